// The real programs under a private X server, driven by xdotool.
#include <gtest/gtest.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <thread>

#include "app/ProgramRunner.h"
#include "common/Globals.h"
#include "support/TestGL.h"
#include "support/Wait.h"
#include "tools/texgen/Palette.h"

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

size_t CountDiffering(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  size_t n = 0;
  for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
  return n;
}

// Where player 2's energy bar starts: its HUD panel is at the window's bottom-right.
const int P2_BAR_X = 12 * TILE_SIZE + TILE_SIZE / 2;

// Length in pixels of an energy bar starting at x0: player 1's by default, read from its HUD
// panel at the window's bottom-left.
int EnergyBarLength(const std::vector<unsigned char>& rgb, int w, int h, int x0 = 2 * TILE_SIZE) {
  const int row = h - 1 - TILE_SIZE / 4;  // halfway up the bar
  int len = 0;
  if (rgb.size() < static_cast<size_t>(w) * h * 3) return len;  // the grab failed
  for (int x = x0; x < x0 + 7 * TILE_SIZE / 2 && x < w; ++x) {
    const unsigned char* p = &rgb[(static_cast<size_t>(row) * w + x) * 3];
    if (p[2] > 200 && p[0] < 90 && p[1] > 100 && p[1] < 160) ++len;
  }
  return len;
}

// The colour (0xRRGGBB) of the pixel whose red is at byte i.
unsigned ColourAt(const std::vector<unsigned char>& rgb, size_t i) {
  return static_cast<unsigned>(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
}
// A texture's colour as ColourAt gives it.
constexpr unsigned Hex(Color c) { return static_cast<unsigned>(c.r << 16 | c.g << 8 | c.b); }

// The players' own colours: the knight's dark blue cloth, the mage's copper skin, and the rim
// of a charged player's sheet, cream for player 1 and light blue for player 2.
const unsigned KNIGHT = Hex(Pal::Blue0), MAGE = Hex(Pal::Skin1);
const unsigned P1_RIM = Hex(Pal::Cream), P2_RIM = Hex(Pal::Blue3);

// Pixels of one colour.
size_t CountColour(const std::vector<unsigned char>& rgb, unsigned colour) {
  size_t n = 0;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    if (ColourAt(rgb, i) == colour) ++n;
  return n;
}

// The highest row of the window (0 at its top) that shows a colour; the window's height if none.
int TopRow(const std::vector<unsigned char>& rgb, int w, unsigned colour) {
  for (size_t i = 0; w > 0 && i + 2 < rgb.size(); i += 3)
    if (ColourAt(rgb, i) == colour) return static_cast<int>(i / 3 / w);
  return static_cast<int>(rgb.size() / 3 / std::max(w, 1));
}

// Locks the keyboard's layout group (0 the first).
void LockGroup(const std::string& name, int group) {
  Display* d = XOpenDisplay(name.c_str());
  if (!d) return;
  XkbLockGroup(d, XkbUseCoreKbd, static_cast<unsigned int>(group));
  XSync(d, False);
  XCloseDisplay(d);
}

// A full energy bar, once the level's fade-in is over and it shows its true colour.
const int FULL_BAR = 7 * TILE_SIZE / 2;

// How many of its frames a game may take to end once asked: at its frame cap eight seconds, for
// the release of its sound and GL, the sanitizer build's leak check and the system's reaping of
// its memory on a loaded machine (5.3 s seen after a SIGTERM under the sanitizers at a load of
// 28, with frames of 44.5 ms); a quit of ten seconds is not prompt.
const int ENDING_FRAMES = 240;

class ProgramTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(display.Ok()) << "Xvfb did not start"; }
  // Starts the program in the data folder and waits for its window.
  void Launch(std::vector<std::string> env = {}) {
    env.push_back("DISPLAY=" + display.Name());
    if (!std::getenv("SDL_AUDIODRIVER")) env.push_back("SDL_AUDIODRIVER=dummy");
    ASSERT_TRUE(program.Start(KELVARA_PROGRAM, KELVARA_DATA_DIR, env));
    ASSERT_TRUE(FindWindow(display.Name(), "Dunmoth", WAIT_DEADLINE_MS, &window))
        << program.Stderr();
    RunCapture(display.Name(), "xdotool windowfocus --sync " + std::to_string(window.id));
  }
  void Xdo(const std::string& args) { RunCapture(display.Name(), "xdotool " + args); }
  std::vector<unsigned char> Grab() { return display.Grab(window.id, window.w, window.h); }
  // The energy bar starting at x0 (player 1's by default) as the window shows it now.
  int Bar(int x0 = 2 * TILE_SIZE) { return EnergyBarLength(Grab(), window.w, window.h, x0); }
  // Launches and waits for the end of the level's fade-in.
  void LaunchForPlay() {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_TRUE(WaitUntil([&] { return Bar() == FULL_BAR; }, WAIT_DEADLINE_MS))
        << "no full energy bar";
  }
  // The game's frame on this machine, in ms: the time the knight takes to walk up two tiles at
  // an eighth of a tile a frame, as the window shows it, from the first change that the key
  // makes (its turn or its first step), so that the key's way to the game is not counted. The
  // monsters must stand still.
  double FrameMs() {
    const int still = TopRow(Grab(), window.w, KNIGHT);
    int first = still;
    long long start = 0, end = 0;
    Xdo("keydown i");
    const bool walked = WaitUntil(
        [&] {
          const int row = TopRow(Grab(), window.w, KNIGHT);
          if (!start && row != still) {
            first = row;
            start = SteadyMs();
          }
          end = SteadyMs();
          return start && row <= first - 2 * TILE_SIZE;
        },
        WAIT_DEADLINE_MS, 1);
    Xdo("keyup i");
    EXPECT_TRUE(walked) << "the knight did not walk two tiles";
    return walked ? (end - start) / 16.0 : 0.0;
  }
  // Quits with Escape and returns the exit status (-1 if it did not end in time).
  int Quit() {
    Xdo("keydown Escape");
    int status = program.Wait(WAIT_DEADLINE_MS);
    Xdo("keyup Escape");
    return status;
  }

  PrivateDisplay display;
  ProgramRunner program;
  WindowInfo window;
};

TEST_F(ProgramTest, OpensCentredWindowAndQuitsOnEscape) {
  Launch();
  EXPECT_EQ(window.w, 18 * TILE_SIZE);
  EXPECT_EQ(window.h, 27 * TILE_SIZE);
  EXPECT_EQ(window.x, 960 - 9 * TILE_SIZE);
  EXPECT_EQ(window.y, 540 - 27 * TILE_SIZE / 2);
  EXPECT_EQ(Quit(), 0);
}

TEST_F(ProgramTest, HeldKeysMoveThePlayers) {
  LaunchForPlay();
  Xdo("key F1");  // the monsters stand still
  // Each key is held until its player's colour reaches a tile higher in the window: the
  // knight's dark blue, the mage's copper.
  const struct {
    const char* key;
    unsigned colour;
  } MOVES[] = {{"i", KNIGHT}, {"Up", MAGE}};
  for (const auto& move : MOVES) {
    const int before = TopRow(Grab(), window.w, move.colour);
    ASSERT_GT(before, TILE_SIZE) << move.key;
    Xdo(std::string("keydown ") + move.key);
    EXPECT_TRUE(
        WaitUntil([&] { return TopRow(Grab(), window.w, move.colour) <= before - TILE_SIZE; },
                  WAIT_DEADLINE_MS))
        << move.key;
    Xdo(std::string("keyup ") + move.key);
  }
  EXPECT_EQ(Quit(), 0);
}

// Keyboards on which held attack keys must charge. Each is set up during play, after both
// attack keys were used under the US layout; xdotool then presses the key that types z now
// (on a German layout the one labelled Y) and the keypad's asterisk.
struct Keyboard {
  const char* what;
  const char* setup;
  int group;  // the layout group locked after the set-up
};
const Keyboard KEYBOARDS[] = {
    {"US", "", 0},
    {"switched to German during play", "setxkbmap de", 0},
    {"US and German, the German group active", "setxkbmap -layout us,de", 1},
};

TEST_F(ProgramTest, HeldAttackKeysGiveChargedAttacksOnEveryLayout) {
  for (const Keyboard& k : KEYBOARDS) {
    SCOPED_TRACE(k.what);
    LaunchForPlay();
    // The monsters stand still: only the keys act on the players.
    Xdo("key F1");
    Xdo("keydown z keydown KP_Multiply");
    Sleep(200);
    Xdo("keyup z keyup KP_Multiply");
    // Both attack in one frame; player 2's energy comes back only while it guards.
    ASSERT_TRUE(WaitUntil([&] { return Bar(P2_BAR_X) < FULL_BAR; }, WAIT_DEADLINE_MS))
        << "no fireball";
    ASSERT_TRUE(WaitUntil([&] { return Bar() == FULL_BAR; }, WAIT_DEADLINE_MS))
        << "no regeneration";
    RunCapture(display.Name(), std::string(k.setup) + "; true");
    LockGroup(display.Name(), k.group);
    const std::vector<unsigned char> uncharged = Grab();
    const int p2_before = EnergyBarLength(uncharged, window.w, window.h, P2_BAR_X);
    // Held past the charge threshold of 30 frames, until both players show their charged
    // sheets. Neither the X server's key repeat nor the check for lost releases may turn the
    // hold into normal attacks, each of which would cost 10 energy.
    Xdo("keydown z keydown KP_Multiply");
    int p1_least = FULL_BAR, p2_least = p2_before;
    bool p1_charged = false, p2_charged = false;
    EXPECT_TRUE(WaitUntil(
        [&] {
          const std::vector<unsigned char> rgb = Grab();
          p1_least = std::min(p1_least, EnergyBarLength(rgb, window.w, window.h));
          p2_least = std::min(p2_least, EnergyBarLength(rgb, window.w, window.h, P2_BAR_X));
          p1_charged |= CountColour(rgb, P1_RIM) > CountColour(uncharged, P1_RIM) * 3 / 2;
          p2_charged |= CountColour(rgb, P2_RIM) > CountColour(uncharged, P2_RIM) * 3 / 2;
          return p1_charged && p2_charged;
        },
        WAIT_DEADLINE_MS))
        << "no charged sheet";
    EXPECT_EQ(p1_least, FULL_BAR) << "player 1 attacked while z was held";
    EXPECT_EQ(p2_least, p2_before) << "player 2 threw while the asterisk was held";
    auto charging = Grab();
    Xdo("keyup z keyup KP_Multiply");
    // The charged attack costs 60 of 150, and no energy comes back while it lasts (14 frames);
    // the charged spiral's fireballs cost 5 each, many more than one fireball's 10.
    int after = FULL_BAR;
    EXPECT_TRUE(WaitUntil([&] { return (after = Bar()) != FULL_BAR; }, WAIT_DEADLINE_MS))
        << "no attack";
    EXPECT_NEAR(after, FULL_BAR * 90 / 150, 2);
    EXPECT_GT(CountDiffering(charging, Grab()), 0u);
    EXPECT_TRUE(WaitUntil([&] { return Bar(P2_BAR_X) < p2_before - FULL_BAR * 20 / 150; },
                          WAIT_DEADLINE_MS));
    EXPECT_EQ(Quit(), 0);
    RunCapture(display.Name(), "setxkbmap us");
  }
}

TEST_F(ProgramTest, F10HeldPastTheKeyRepeatSwitchesTheEffectOnce) {
  LaunchForPlay();
  Xdo("key F1");  // the monsters stand still
  const std::vector<unsigned char> plain = Grab();
  // The effect tints nearly every pixel and keeps the picture's brightness; switched off
  // again, its running timer would show as the fade, darkening the picture.
  auto brightness = [](const std::vector<unsigned char>& rgb) {
    return std::accumulate(rgb.begin(), rgb.end(), 0.0) / std::max<size_t>(rgb.size(), 1);
  };
  auto shown = [&] {
    const std::vector<unsigned char> rgb = Grab();
    return CountDiffering(plain, rgb) > plain.size() / 3 / 2 &&
           brightness(rgb) > brightness(plain) / 2;
  };
  Xdo("keydown F10");
  EXPECT_TRUE(WaitUntil(shown, WAIT_DEADLINE_MS)) << "no effect";
  // The X server repeats a key held for more than 660 ms; no repeat may switch it off again.
  Sleep(1000);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(shown()) << i;
  Xdo("keyup F10");
  EXPECT_EQ(Quit(), 0);
}

TEST_F(ProgramTest, RunsWithoutAnAudioDevice) {
  Launch({"SDL_AUDIODRIVER=nonexistent"});
  EXPECT_TRUE(WaitUntil([&] { return Bar() == FULL_BAR; }, WAIT_DEADLINE_MS)) << "no play";
  EXPECT_TRUE(program.Running());
  EXPECT_EQ(Quit(), 0);
}

// Escape, Ctrl+C and kill end a game that would play on (the monsters stand still, so it
// cannot end by itself) within ENDING_FRAMES of its own frames, timed on this machine.
TEST_F(ProgramTest, EscapeInterruptAndTerminateEndTheGamePromptly) {
  const struct {
    const char* what;
    int sig;  // 0: Escape
  } ENDS[] = {{"Escape", 0}, {"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}};
  for (const auto& end : ENDS) {
    SCOPED_TRACE(end.what);
    LaunchForPlay();
    Xdo("key F1");
    const double frame_ms = FrameMs();
    ASSERT_GT(frame_ms, 0.0);
    const int allowed_ms = static_cast<int>(ENDING_FRAMES * frame_ms);
    ASSERT_TRUE(program.Running()) << "ended before it was asked to";
    const long long asked = SteadyMs();
    if (end.sig)
      program.Signal(end.sig);
    else
      Xdo("keydown Escape");
    const int status = program.Wait(allowed_ms);
    const long long took = SteadyMs() - asked;
    if (!end.sig) Xdo("keyup Escape");
    std::printf("%s: a frame of %.1f ms; ended in %lld ms (allowed %d ms)\n", end.what, frame_ms,
                took, allowed_ms);
    EXPECT_FALSE(program.Running())
        << "still running " << took << " ms later, " << allowed_ms << " ms allowed ("
        << ENDING_FRAMES << " frames of " << frame_ms << " ms)";
    if (end.sig)
      EXPECT_TRUE(status == 0 || program.EndingSignal() == end.sig)
          << "status " << status << ", signal " << program.EndingSignal();
    else
      EXPECT_EQ(status, 0);
  }
}

TEST_F(ProgramTest, AnAsteriskTypedAsShift8ThrowsWhenShiftIsLetGoFirst) {
  LaunchForPlay();
  Xdo("key F1");  // the monsters stand still: no game over empties the bar
  auto bar = [&] { return Bar(P2_BAR_X); };
  ASSERT_EQ(bar(), FULL_BAR);
  // The release arrives as "8", not as the "*" that was pressed; while the key is held, the
  // "*" stays down.
  Xdo("keydown Shift_L keydown 8");
  Sleep(800);
  EXPECT_EQ(bar(), FULL_BAR) << "thrown while held";
  Xdo("keyup Shift_L");
  Sleep(100);
  Xdo("keyup 8");
  EXPECT_TRUE(WaitUntil(
      [&] {
        const int now = bar();
        return now > 0 && now < FULL_BAR;
      },
      WAIT_DEADLINE_MS))
      << "no fireball";
  EXPECT_EQ(Quit(), 0);
}

TEST_F(ProgramTest, AKeyLetGoWhileAnotherWindowHasTheFocusIsLetGo) {
  LaunchForPlay();
  Xdo("key F1");  // the monsters stand still: the game cannot end by itself
  Display* other_client = XOpenDisplay(display.Name().c_str());
  ASSERT_NE(other_client, nullptr);
  const Window other =
      XCreateSimpleWindow(other_client, DefaultRootWindow(other_client), 0, 0, 64, 64, 0, 0, 0);
  XMapWindow(other_client, other);
  XSync(other_client, False);
  Xdo("keydown z");
  Sleep(300);
  Xdo("windowfocus --sync " + std::to_string(other));
  Xdo("keyup z");
  // Player 1 attacks as on any release of z: its energy bar drops by the cost.
  EXPECT_TRUE(WaitUntil([&] { return Bar() < FULL_BAR; }, WAIT_DEADLINE_MS)) << "no attack";
  XCloseDisplay(other_client);
  Xdo("windowfocus --sync " + std::to_string(window.id));
  // Back in the game's window, the next press of z is a press, not a repeat of the lost one.
  ASSERT_TRUE(WaitUntil([&] { return Bar() == FULL_BAR; }, WAIT_DEADLINE_MS)) << "no regeneration";
  Xdo("keydown z");
  Sleep(100);
  Xdo("keyup z");
  EXPECT_TRUE(WaitUntil([&] {
    const int bar = Bar();
    return bar < FULL_BAR && bar > 0;
  })) << "no next attack";
  EXPECT_EQ(Quit(), 0);
}

TEST(ProgramStart, WithoutTheDataFolderPrintsAClearErrorAndExits1) {
  PrivateDisplay display;
  ASSERT_TRUE(display.Ok());
  TempDir empty;
  ProgramRunner program;
  ASSERT_TRUE(program.Start(KELVARA_PROGRAM, empty.Path(),
                            {"DISPLAY=" + display.Name(), "SDL_AUDIODRIVER=dummy"}));
  EXPECT_EQ(program.Wait(WAIT_DEADLINE_MS), 1);
  std::string err = program.Stderr();
  EXPECT_NE(err.find("Levels/static_layer01.txt"), std::string::npos) << err;
  EXPECT_NE(err.find(empty.Path()), std::string::npos) << err;
  // The line went over the room made for it, which is all still there.
  EXPECT_EQ(std::filesystem::file_size(program.StderrFile()), ProgramRunner::ROOM + 0u);
}

TEST(ProgramStart, WithoutADisplayFreeglutsErrorIsSaidInTheGamesVoice) {
  const struct {
    const char* env;  // "DISPLAY" alone unsets it
    const char* says;
  } rows[] = {
      {"DISPLAY=:4242", "Kelvara: cannot open the X display ':4242' that DISPLAY names\n"},
      {"DISPLAY", "Kelvara: no X display: DISPLAY is not set\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.env);
    ProgramRunner program;
    ASSERT_TRUE(
        program.Start(KELVARA_PROGRAM, KELVARA_DATA_DIR, {row.env, "SDL_AUDIODRIVER=dummy"}));
    EXPECT_EQ(program.Wait(WAIT_DEADLINE_MS), 1);
    EXPECT_EQ(program.Stderr(), row.says);
  }
}

// The display lost during play: one line in the game's voice and status 1, no word of Xlib's.
TEST(ProgramEnd, ALostDisplayIsSaidOnceInTheGamesVoice) {
  const struct {
    const char* how;  // xdotool's command on the window; none: the X server ends
    const char* says;
  } LOSSES[] = {
      {"", "Kelvara: the connection to the display was lost\n"},
      {"windowkill", "Kelvara: the connection to the display was lost\n"},
      {"windowclose", "Kelvara: the game's window was closed\n"},
  };
  for (const auto& loss : LOSSES) {
    SCOPED_TRACE(*loss.how ? loss.how : "the X server ends");
    auto display = std::make_unique<PrivateDisplay>();
    ASSERT_TRUE(display->Ok());
    ProgramRunner program;
    ASSERT_TRUE(program.Start(KELVARA_PROGRAM, KELVARA_DATA_DIR,
                              {"DISPLAY=" + display->Name(), "SDL_AUDIODRIVER=dummy"}));
    WindowInfo window;
    ASSERT_TRUE(FindWindow(display->Name(), "Dunmoth", WAIT_DEADLINE_MS, &window));
    if (*loss.how)
      RunCapture(display->Name(),
                 std::string("xdotool ") + loss.how + " " + std::to_string(window.id));
    else
      display.reset();
    EXPECT_EQ(program.Wait(WAIT_DEADLINE_MS), 1);
    const std::string err = program.Stderr();
    EXPECT_EQ(err, loss.says);
  }
}

}  // namespace
