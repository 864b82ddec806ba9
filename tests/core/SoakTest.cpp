// Many frames of the real levels with monsters on, fed random key presses and releases: 20,000
// frames in all, in shards by starting level and seed that ctest runs side by side.
#include <gtest/gtest.h>
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <random>

#include "core/cGame.h"
#include "support/TestGL.h"

namespace {

struct Key {
  bool special;
  int code;
};

// Both players' keys (letters in both cases), F1 and F10; never Escape.
const Key kKeys[] = {
    {false, 'i'},          {false, 'k'},           {false, 'j'},        {false, 'l'},
    {false, 'z'},          {false, 'x'},           {false, 'I'},        {false, 'K'},
    {false, 'J'},          {false, 'L'},           {false, 'Z'},        {false, 'X'},
    {false, '*'},          {false, '-'},           {true, GLUT_KEY_UP}, {true, GLUT_KEY_DOWN},
    {true, GLUT_KEY_LEFT}, {true, GLUT_KEY_RIGHT}, {true, GLUT_KEY_F1}, {true, GLUT_KEY_F10},
};
const int kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]);

bool InsideMap(int x, int y, int w, int h) {
  return x >= 0 && y >= 0 && x + w <= MAP_COLS * TILE_SIZE && y + h <= MAP_ROWS * TILE_SIZE;
}

struct Shard {
  int level;  // where each run starts, again after a game over or victory
  unsigned seed;
};

const int kFramesPerShard = 2500;
// Every frame is drawn, as in the game; one in kShownEvery is drawn over the whole window and
// shown, the rest into a corner an eighth as wide and high and only finished: filling the
// whole window's pixels in Mesa's software renderer was most of this test's time.
const int kShownEvery = 10;

void FinishFrame() { glFinish(); }

void RandomPlay(const Shard shard) {
  ASSERT_TRUE(TestGL::Ready());
  ASSERT_EQ(chdir(KELVARA_DATA_DIR), 0);
  std::mt19937 rng(shard.seed);
  const int kFrames = kFramesPerShard;

  std::unique_ptr<cGame> game;
  bool down[kKeyCount] = {};
  size_t max_enemies = 0, max_tokens = 0, most_projectiles = 0;
  int runs = 0;
  int frames_at_level[2] = {};
  for (int frame = 0; frame < kFrames; ++frame) {
    if (!game || game->state != GAME_PLAYING) {
      game.reset();  // game over or victory: start again
      game = std::make_unique<cGame>();
      ASSERT_TRUE(game->Init(shard.level));
      for (bool& d : down) d = false;
      max_enemies = game->enemies.size();
      max_tokens = game->tokens.size();
      ++runs;
    }
    // A few key transitions per frame, chosen at random.
    int changes = static_cast<int>(rng() % 3);
    for (int c = 0; c < changes; ++c) {
      int k = static_cast<int>(rng() % kKeyCount);
      down[k] = !down[k];
      if (kKeys[k].special)
        game->ReadSpecialKeyboard(static_cast<unsigned char>(kKeys[k].code), 0, 0, down[k]);
      else
        game->ReadKeyboard(static_cast<unsigned char>(kKeys[k].code), 0, 0, down[k]);
    }
    ASSERT_TRUE(game->Process()) << "frame " << frame;
    if (game->state == GAME_LEVEL_CLEARED) {
      // What Loop does at a level change, without its timed sequence.
      for (cBicho* m : game->enemies) delete m;
      game->enemies.clear();
      for (cProjectile* p : game->projectiles) delete p;
      game->projectiles.clear();
      for (cToken* t : game->tokens) delete t;
      game->tokens.clear();
      ASSERT_TRUE(game->Init(game->level + 1));
      max_enemies = game->enemies.size();
      max_tokens = game->tokens.size();
    }
    const bool shown = frame % kShownEvery == 0;
    if (shown)
      glViewport(0, 0, TestGL::Width(), TestGL::Height());
    else
      glViewport(0, 0, TestGL::Width() / 8, TestGL::Height() / 8);
    game->swap_buffers = shown ? SwapGlutBuffers : FinishFrame;
    game->Render();
    ++frames_at_level[game->level == 2];

    const int s = game->state;
    ASSERT_TRUE(s == GAME_OVER || s == GAME_PLAYING || s == GAME_LEVEL_CLEARED ||
                s == GAME_VICTORY);
    ASSERT_LE(game->enemies.size(), max_enemies);
    ASSERT_LE(game->tokens.size(), max_tokens);
    ASSERT_LE(game->projectiles.size(), 200u) << "frame " << frame;
    most_projectiles = std::max(most_projectiles, game->projectiles.size());
    for (cPlayer* p :
         {static_cast<cPlayer*>(&game->player1), static_cast<cPlayer*>(&game->player2)})
      ASSERT_TRUE(InsideMap(p->GetX(), p->GetY(), p->GetWidth(), p->GetHeight()))
          << "frame " << frame;
    for (cBicho* m : game->enemies)
      ASSERT_TRUE(InsideMap(m->GetX(), m->GetY(), m->GetWidth(), m->GetHeight()))
          << "frame " << frame;
    for (cProjectile* p : game->projectiles) {
      cRect r = p->GetHitbox();
      ASSERT_TRUE(InsideMap((r.left + r.right) / 2, (r.bottom + r.top) / 2, 0, 0))
          << "frame " << frame;
    }
  }
  std::printf("soak: %d frames (%d at level 1, %d at level 2), %d runs, at most %zu projectiles\n",
              kFrames, frames_at_level[0], frames_at_level[1], runs, most_projectiles);
}

// Both levels, four seeds each.
TEST(Soak, Level1Seed20261208) { RandomPlay({1, 20261208}); }
TEST(Soak, Level1Seed1) { RandomPlay({1, 1}); }
TEST(Soak, Level1Seed2) { RandomPlay({1, 2}); }
TEST(Soak, Level1Seed3) { RandomPlay({1, 3}); }
TEST(Soak, Level2Seed20261208) { RandomPlay({2, 20261208}); }
TEST(Soak, Level2Seed1) { RandomPlay({2, 1}); }
TEST(Soak, Level2Seed2) { RandomPlay({2, 2}); }
TEST(Soak, Level2Seed3) { RandomPlay({2, 3}); }

}  // namespace
