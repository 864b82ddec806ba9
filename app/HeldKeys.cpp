/*
 * Lets go of key-table entries whose release never arrived. Pressed and Released only note what
 * happened; ReleaseLetGo, once a frame, reads the keyboard through the derived class's Refresh,
 * Down and Makes after any key event, or every FRAMES_BETWEEN_READINGS quiet frames while some
 * entry is down. For each entry just pressed it records the keys down that make it, and it gives
 * the game a release for an entry once all of its recorded keys are up.
 */
#include "app/HeldKeys.h"

#include <algorithm>

#include "core/cGame.h"

static_assert(sizeof cGame::keys / sizeof cGame::keys[0] == HeldKeys::ENTRIES,
              "one entry for each of the key table's");

HeldKeys::~HeldKeys() {}

void HeldKeys::Pressed(const cGame& game, unsigned char key, bool special) {
  const int entry = cGame::KeyEntry(key, special);
  if (entry < 0) return;
  // An entry the table shows up starts a fresh key list; a second press while it is still down
  // keeps the keys gathered so far.
  if (!game.keys[entry]) pressed[entry].clear();
  unmade[entry] = false;
  unread[entry] = true;
  event_since_reading = true;
}

void HeldKeys::Released() { event_since_reading = true; }

bool HeldKeys::AnyDownMaking(int entry, bool* made) {
  for (int k = 0; k < KEYCODES; ++k)
    if (Down(k) && Makes(k, entry)) return *made = true;
  // Reached only when no key that makes the entry is down; it then stops at the first key that
  // makes it at all.
  for (int k = 0; k < KEYCODES && !*made; ++k) *made = Makes(k, entry);
  return false;
}

void HeldKeys::ReleaseLetGo(cGame& game) {
  bool any_down = false;
  for (bool down : game.keys) any_down = any_down || down;
  if (!any_down) return;
  // With no event, the counter goes 1, 2, … and the eighth quiet frame reads the keyboard.
  if (!event_since_reading && ++frames_unread < FRAMES_BETWEEN_READINGS) return;
  event_since_reading = false;
  frames_unread = 0;
  if (!Refresh()) return;
  for (int entry = 0; entry < ENTRIES; ++entry) {
    const bool read_press = unread[entry];
    unread[entry] = false;
    if (!game.keys[entry]) continue;
    std::vector<int>& keys = pressed[entry];
    if (read_press)
      for (int k = 0; k < KEYCODES; ++k)
        if (Down(k) && Makes(k, entry) && std::find(keys.begin(), keys.end(), k) == keys.end())
          keys.push_back(k);
    if (keys.empty()) {
      // A press that found none of its keys down (let go at once, or not seen here) is judged
      // by the keys that make the entry now; an entry that no key makes waits for its release.
      bool made = false;
      if (unmade[entry] || AnyDownMaking(entry, &made)) continue;
      if (!made) {
        unmade[entry] = true;
        continue;
      }
    } else {
      bool held = false;
      for (int k : keys) held = held || Down(k);
      if (held) continue;
    }
    const unsigned char key = static_cast<unsigned char>(entry);
    if (cGame::IsArrowEntry(entry))
      game.ReadSpecialKeyboard(key, 0, 0, false);
    else
      game.ReadKeyboard(key, 0, 0, false);
  }
}
