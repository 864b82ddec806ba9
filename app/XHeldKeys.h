#pragma once

#include "app/HeldKeys.h"

// The X server's keyboard behind the key table. Its key state is global: it does not depend
// on which window has the focus. A key makes a character entry when it types that character
// under the layout group active at the last reading, with or without Shift, Caps Lock, Ctrl,
// Num Lock and AltGr; it makes an arrow's entry when it is that arrow, on the keypad too.
// Each reading asks the server for the keys that are down; the layout group is asked for only
// when a key's character is looked up after it.
//
// The design assumes that the server sees every key of the keyboard whichever window has the
// focus. On XWayland it sees them only while one of its own windows has the focus: a key let
// go in another program's window still reads as down until the game's window has the focus
// again, when the server sends the keys down afresh.
class XHeldKeys : public HeldKeys {
public:
  // Once GLUT's window exists: the X server's key repeat no longer reaches GLUT; false when
  // the server cannot repeat a key without releasing it. GLUT's own way to ignore the repeat
  // asks the server, at every release, whether its key is still down: a round trip some 25
  // times a second for as long as a key is held, and one for every key let go. Worse, GLUT
  // reads the keyboard when it handles a release, not when the release happened, so a key let
  // go and pressed again in between loses both. Here the server repeats a held key as presses
  // alone, and Xlib's conversion of key events is hooked to drop a press of a key already
  // down as each event arrives, in the order the server sent them; the hooks then hand the
  // event to the converter they replaced. The keys down are taken afresh from the server each
  // time the window gets the focus or the pointer (KeymapStateMask is selected on the window;
  // freeglut never selects its input again), so a release that went to another window does
  // not turn the key's next press into a repeat. The hooks are installed once, on the first
  // display asked; a second call hooks nothing more and tells whether they serve this one.
  bool DropRepeats();

protected:
  bool Refresh() override;
  bool Down(int keycode) override;
  bool Makes(int keycode, int entry) override;

private:
  // The keys down as the hooked key events tell, and the converters the hooks replaced. Xlib
  // keeps one converter per display and event, with no pointer of ours: the record is the
  // class's, one for the process.
  struct Hooks;
  static Hooks hooks;

  // The display of the current GL context (GLUT's), or null before the window exists.
  void* display = nullptr;
  char keymap[KEYCODES / 8] = {};
  unsigned int group = 0;
  bool group_read = false;
};
