/*
 * Runs the game for GLUT's callbacks. Key callbacks fill the key table and attack requests; Loop
 * runs one frame: Process applies the table to the players, then culls, attacks, moves and heals
 * in a fixed order, and Render draws the result. Finishing a level, losing and winning are played
 * as blocking sequences inside one Loop call. Init loads the textures, the level's static layer
 * and its dynamic layer, which fills the monster, projectile and token lists; the game owns those
 * actors and DeleteActors frees them before the next level's Init.
 */
#include "core/cGame.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <type_traits>

#include "actors/cArrow.h"
#include "actors/cEnemy.h"
#include "actors/cFireball.h"
#include "actors/cHeart.h"
#include "actors/cMonster1.h"
#include "actors/cMonster2.h"
#include "io/DataFile.h"
#include "io/Message.h"

namespace {

// Its entry being down makes Process return false, which ends the game.
const int KEY_ESCAPE = 27;
// Guard and attack keys of both players, as indices of the key table.
const int KEY_P1_GUARD = 'x';
const int KEY_P1_ATTACK = 'z';
const int KEY_P2_GUARD = '-';
const int KEY_P2_ATTACK = '*';
// Frames an attack key must be held for a charged attack. ChargeUp adds one a frame, and with
// Loop's 33 ms frames that is about one second; the charged sound plays only at exactly this
// count.
const int CHARGE_FULL = 30;
// Frames after a served request before another is served; counted down only while the player is
// not attacking.
const int ATTACK_COOLDOWN = 6;
const int P1_ATTACK_COST = 10;
const int P1_CHARGED_COST = 60;
const int P2_LEAST_ENERGY = 10;
// The view's height: Init's view runs from 1 to 28 tiles, and UpdateCamera keeps 25/2 + 29/2 = 27
// tiles.
const int SCREEN_H = 27 * TILE_SIZE;
const double NEAR_PLANE = 3.0;
// glOrtho takes both planes as distances along -z, so depths from -3 to 160 tiles plus 3 are kept.
const double FAR_PLANE = -(160.0 * TILE_SIZE + 3.0);

// Its callers take this as the end of a one-shot animation: attacking, hurt or dead.
bool FramesAtStart(const cBicho* b) { return b->GetFrame() == 0 && b->GetDelay() == 0; }

// Texture units came with OpenGL 1.3; below it there is only unit 0, already in use.
void UseTextureUnit0() {
  if (glActiveTexture) glActiveTexture(GL_TEXTURE0);
}

// A sprite sheet smaller than one of its square cells of `cell` texels loads but shows nothing.
// Sheets that did not load have been named already.
void CheckSheetSize(cData& data, int img, int cell) {
  int w = 0, h = 0;
  data.GetSize(img, &w, &h);
  // Example: cells of 32 and a 64x16 sheet: the height falls short, so it says 64x16 against
  // 32x32.
  if (data.GetID(img) == 0 || (w >= cell && h >= cell)) return;
  const std::string size = std::to_string(w) + "x" + std::to_string(h);
  const std::string needed = std::to_string(cell) + "x" + std::to_string(cell);
  Say(std::string("the sprite sheet ") + cData::FileName(img) + " is " + size +
      " texels, smaller than one of its " + needed + " cells; it is not drawn");
}

// The one place that tells an actor's kind from its dynamic type: `act` is called with the
// actor as its own class (an actor of no kind the game knows is left alone). The frame's rules
// and the drawing act on the kind through overloads and `if constexpr`.
template <typename Act>
void WithKind(cBicho* monster, Act&& act) {
  if (auto* melee = dynamic_cast<cMonster1*>(monster))
    act(melee);
  else if (auto* archer = dynamic_cast<cMonster2*>(monster))
    act(archer);
}
template <typename Act>
void WithKind(cProjectile* projectile, Act&& act) {
  if (auto* fireball = dynamic_cast<cFireball*>(projectile))
    act(fireball);
  else if (auto* arrow = dynamic_cast<cArrow*>(projectile))
    act(arrow);
}
template <typename Act>
void WithKind(cToken* token, Act&& act) {
  if (auto* heart = dynamic_cast<cHeart*>(token)) act(heart);
}

// The sheet each kind is drawn with.
int SheetOf(const cMonster1*) { return TEX_MONSTER1; }
int SheetOf(const cMonster2*) { return TEX_MONSTER2; }
int SheetOf(const cFireball*) { return TEX_FIREBALL; }
int SheetOf(const cArrow*) { return TEX_ARROW; }
int SheetOf(const cHeart*) { return TEX_HEART; }

// Draws a monster, projectile or token with its kind's sheet.
template <typename Actor>
void DrawWithSheet(cData& data, Actor* actor, bool animate) {
  WithKind(actor, [&](auto* a) {
    const int tex = SheetOf(a);
    int w = 0, h = 0;
    data.GetSize(tex, &w, &h);
    a->Draw(data.GetID(tex), w, h, animate);
  });
}

long long MonotonicMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Example: 2 s and 500 000 000 ns give 2500 ms.
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

// Taken when this file's statics are initialised; ElapsedMs counts from it.
const long long start_ms = MonotonicMs();

}  // namespace

// Up, down, left, right, in the order of player 2's arrows.
const cGame::MoveKeys cGame::P1_MOVES = {'i', 'k', 'j', 'l'};
const cGame::MoveKeys cGame::P2_MOVES = {GLUT_KEY_UP, GLUT_KEY_DOWN, GLUT_KEY_LEFT, GLUT_KEY_RIGHT};
// Player 1 pays when its attack starts; player 2 pays for each fireball as it is made.
const cGame::AttackRules cGame::P1_ATTACKS = {{P1_ATTACK_COST, P1_ATTACK_COST, SOUND_SLASH},
                                              {P1_CHARGED_COST, P1_CHARGED_COST, SOUND_SUPERSLASH}};
const cGame::AttackRules cGame::P2_ATTACKS = {{P2_LEAST_ENERGY, 0, SOUND_FIREBALL},
                                              {P2_LEAST_ENERGY, 0, SOUND_SUPERFIREBALL}};

long long ElapsedMs() { return MonotonicMs() - start_ms; }

void SwapGlutBuffers() { glutSwapBuffers(); }

cGame::~cGame() { DeleteActors(); }

// The lists own their actors. They are emptied as well as freed, because LoadDynamicLayer only
// appends to them.
void cGame::DeleteActors() {
  for (cBicho* m : enemies) delete m;
  enemies.clear();
  for (cProjectile* p : projectiles) delete p;
  projectiles.clear();
  for (cToken* t : tokens) delete t;
  tokens.clear();
}

// Each sound played also goes to the listener when one is set.
void cGame::PlaySound(int id) {
  sound.Play(id);
  if (sound_listener) sound_listener(id);
}

// Leaves GL_PROJECTION as the matrix mode; its callers switch back to GL_MODELVIEW.
void cGame::SetProjection() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(view.left, view.right, view.bottom, view.top, NEAR_PLANE, FAR_PLANE);
}

// Called by main for level 1, and by Loop for each next level after DeleteActors. It returns false
// with level_fault set, and level_fault_why too when a file gives a reason. The textures load
// first because the tileset's size goes to LoadLevel.
bool cGame::Init(int lvl) {
  state = GAME_PLAYING;
  level = lvl;
  level_fault = LEVEL_FAULT_NONE;
  level_fault_why.clear();
  fade = 1.0f;
  ai_enabled = true;
  epileptic = false;

  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);

  // The first view is 18 tiles wide and 27 tall.
  view.left = TILE_SIZE;
  view.right = 19 * TILE_SIZE;
  view.bottom = TILE_SIZE;
  view.top = 28 * TILE_SIZE;
  SetProjection();
  glMatrixMode(GL_MODELVIEW);

  // Texels with alpha of 0.05 or less are dropped, so they write neither colour nor depth.
  glAlphaFunc(GL_GREATER, 0.05f);
  glEnable(GL_ALPHA_TEST);
  glEnable(GL_DEPTH_TEST);

  data.Load();
  // Each sheet's cell is the actor's frame size in sheet tiles; a heart's is one tile.
  CheckSheetSize(data, TEX_PLAYER1, player1.GetFrameSize() * SHEET_TILE_SIZE);
  CheckSheetSize(data, TEX_PLAYER2, player2.GetFrameSize() * SHEET_TILE_SIZE);
  CheckSheetSize(data, TEX_MONSTER1, cMonster1().GetFrameSize() * SHEET_TILE_SIZE);
  CheckSheetSize(data, TEX_MONSTER2, cMonster2().GetFrameSize() * SHEET_TILE_SIZE);
  CheckSheetSize(data, TEX_FIREBALL, cFireball().GetFrameSize() * SHEET_TILE_SIZE);
  CheckSheetSize(data, TEX_ARROW, cArrow().GetFrameSize() * SHEET_TILE_SIZE);
  CheckSheetSize(data, TEX_HEART, SHEET_TILE_SIZE);
  int tex_w = 0, tex_h = 0;
  data.GetSize(TEX_TILESET, &tex_w, &tex_h);
  if (!scene.LoadLevel(level, tex_w, tex_h, &level_fault_why)) {
    level_fault = LEVEL_FAULT_STATIC_UNREADABLE;
    return false;
  }
  scene.BuildCollisionMaps();

  // Player 1's panel sits at the view's left edge and player 2's ends at its right; both follow
  // view.bottom as the camera moves.
  panel1.SetBarX(2 * TILE_SIZE);
  panel1.SetX(view.left);
  panel1.SetY(view.bottom);
  panel2.SetBarX(TILE_SIZE / 2);
  panel2.SetX(view.right - panel2.GetWidth());
  panel2.SetY(view.bottom);

  // A level without both players' starts cannot be played.
  if (!LoadDynamicLayer(level)) return false;

  sound.Load();
  // Only levels 1 and 2 have ambient music.
  if (level == 1)
    PlaySound(SOUND_AMBIENT1);
  else if (level == 2)
    PlaySound(SOUND_AMBIENT2);

  shader.Init();
  return true;
}

bool cGame::LoadDynamicLayer(int lvl) {
  FILE* f = OpenDataFile(LevelFilePath("dynamic_layer", lvl).c_str(), &level_fault_why);
  if (!f) {
    level_fault = LEVEL_FAULT_DYNAMIC_UNREADABLE;
    return false;
  }
  bool placed1 = false, placed2 = false;
  // Top row first, each row from column 0; a value that cannot be read ends the reading.
  for (int i = 0; i < MAP_CELLS; ++i) {
    // Example: i = MAP_COLS + 3 is row MAP_ROWS - 2, column 3.
    const int row = MAP_ROWS - 1 - i / MAP_COLS;
    const int col = i % MAP_COLS;
    int id = 0;
    if (!ReadLevelValue(f, &id)) break;
    // A second start for the same player moves it to the later cell; ids the game does not know
    // leave the cell empty.
    switch (id) {
      case ENTITY_PLAYER1:
        player1.SetTile(col, row);
        placed1 = true;
        break;
      case ENTITY_PLAYER2:
        player2.SetTile(col, row);
        placed2 = true;
        break;
      case ENTITY_MONSTER1:
        enemies.push_back(new cMonster1());
        enemies.back()->SetTile(col, row);
        break;
      case ENTITY_MONSTER2:
        enemies.push_back(new cMonster2());
        enemies.back()->SetTile(col, row);
        break;
      case ENTITY_HEART:
        tokens.push_back(new cHeart());
        tokens.back()->SetTile(col, row);
        break;
      default: break;
    }
  }
  std::fclose(f);
  if (!placed1 || !placed2) {
    // Example: neither start found gives LEVEL_FAULT_NO_PLAYERS rather than either single fault.
    level_fault = !placed1 && !placed2 ? LEVEL_FAULT_NO_PLAYERS
                  : !placed1           ? LEVEL_FAULT_NO_PLAYER1
                                       : LEVEL_FAULT_NO_PLAYER2;
    return false;
  }
  return true;
}

// The level-cleared and victory sequence: the jingle, then a fade to black over the last 3 of
// 6 seconds counted from the frame's start t0.
void cGame::PlayVictorySequence(long long t0) {
  sound.StopMusic();
  PlaySound(SOUND_VICTORY);
  long long t;
  // Blocks for six seconds with no input read. Example: at 4500 ms past t0, fade is 1500 / 3000 =
  // 0.5; before 3000 ms fade is left as it was.
  do {
    t = elapsed_ms();
    if (t - t0 - 3000 > 0) fade = static_cast<float>((t - t0 - 3000) / 3000.0);
    Render();
  } while (t - t0 < 6000);
}

// Returns false when the game should end. The checks run in this order so that a state Process has
// just set is handled in the same call; after Init, whether it succeeds or fails, state is
// GAME_PLAYING again, so the later branches are skipped.
bool cGame::Loop() {
  const long long t0 = elapsed_ms();
  bool result = true;

  if (state == GAME_PLAYING) {
    result = Process();
    // With Escape down, the frame is not drawn.
    if (result) Render();
  }

  if (state == GAME_LEVEL_CLEARED) {
    PlayVictorySequence(t0);
    DeleteActors();
    // A next level that cannot be played ends the game; level_fault says why.
    if (Init(level + 1))
      state = GAME_PLAYING;
    else
      result = false;
  }

  if (state == GAME_OVER) {
    sound.StopMusic();
    PlaySound(SOUND_GAMEOVER);
    long long t;
    // Example: fade is 0.5 at 1500 ms and 1 from 3000 to 7000 ms, then rises past 1, reaching 1 +
    // 3700 / 3700 = 2 at 10 700 ms. Render does not lower fade in GAME_OVER.
    do {
      t = elapsed_ms();
      fade = static_cast<float>((t - t0) / 3000.0);
      if (fade > 1.0f) fade = 1.0f;
      if (t - t0 - 7000 > 0) fade = static_cast<float>(fade + (t - t0 - 7000) / 3700.0);
      Render();
    } while (t - t0 < 10700);
    result = false;
  }

  if (state == GAME_VICTORY) {
    PlayVictorySequence(t0);
    result = false;
  }

  // Frame cap: busy-wait until 33 ms have passed since the frame began.
  while (elapsed_ms() - t0 < 33) {
  }
  // After a blocking sequence the 33 ms have long passed, so the wait ends at once.
  return result;
}

// Turns a GLUT key into a key-table index, or -1. Only arrows are special entries; F1 and F10 get
// none and are handled directly. Capitals fold to lower case, so 'K' (75) becomes 'k' (107). A
// character whose code lies in the arrows' range gets -1, leaving those entries to the arrows.
int cGame::KeyEntry(int key, bool special) {
  if (key < 0 || key > 255) return -1;
  if (special) return IsArrowEntry(key) ? key : -1;
  if (key >= 'A' && key <= 'Z') key += 32;
  return IsArrowEntry(key) ? -1 : key;
}

bool cGame::IsArrowEntry(int entry) { return entry >= GLUT_KEY_LEFT && entry <= GLUT_KEY_DOWN; }

// Also receives the releases that HeldKeys makes up, with zero coordinates.
void cGame::ReadKeyboard(unsigned char key, int, int, bool press) {
  const int entry = KeyEntry(key, false);

  // Releasing j or l stops player 1, unless an attack is running.
  if (!press && (entry == 'j' || entry == 'l')) {
    if (!player1.IsAttacking()) player1.StopAndSave();
  }
  if (!press && entry == 'x') player1.LeaveGuardAndSave();
  if (!press && entry == '-') player2.LeaveGuard();
  // The table is read before it is updated below: only a recorded press counts.
  if (!press && entry == 'z' && keys[KEY_P1_ATTACK] && !keys[KEY_P1_GUARD])
    p1_attack_request = true;
  if (!press && entry == '*' && keys[KEY_P2_ATTACK] && !keys[KEY_P2_GUARD])
    p2_attack_request = true;
  // A guard press drops any charge built up.
  if (press && entry == 'x') player1.SetCharge(0);
  if (press && entry == '-') player2.SetCharge(0);

  // Keys with no entry are never recorded.
  if (entry >= 0) keys[entry] = press;
}

void cGame::ReadSpecialKeyboard(unsigned char key, int, int, bool press) {
  if (!press && (key == GLUT_KEY_LEFT || key == GLUT_KEY_RIGHT)) {
    if (!player2.IsAttacking()) player2.Stop();
  }
  const int entry = KeyEntry(key, true);
  if (entry >= 0) keys[entry] = press;
  // F10's release also resets fade, so the flashing timer restarts from 0 after each toggle.
  if (press && key == GLUT_KEY_F1) ai_enabled = !ai_enabled;
  if (press && key == GLUT_KEY_F10) {
    epileptic = !epileptic;
    // Its timer goes with the effect: left in fade, Render would draw it as a fade.
    if (!epileptic) fade = 0.0f;
  }
  if (!press && key == GLUT_KEY_F10) fade = 0.0f;
}

void cGame::ReadMouse(int, int, int, int) {}

// Escape is read before the frame, but the frame still runs in full. The steps run in order:
// control, cull, end animations, serve requests, strike or shoot, monsters, projectiles, hearts,
// then EndFrame.
bool cGame::Process() {
  // Both players' y, read once: the frame's vertical moves and the camera use these.
  const int y1 = player1.GetY();
  const int y2 = player2.GetY();
  const bool result = !keys[KEY_ESCAPE];

  ControlPlayer1(y1, y2);
  ControlPlayer2(y1, y2);
  std::list<cBicho*> players = ListPlayers();
  CullProjectiles();
  CullMonsters();
  EndPlayerAnimations();
  StartPendingAttacks();
  Player1CoolDownOrStrike();
  Player2CoolDownOrShoot();
  RunMonsters(players);
  FlyProjectiles(players);
  HandOutHearts();
  EndFrame(y1, y2);

  return result;
}

// Up beats down and left beats right; a vertical key held turns off sliding sideways. Returns true
// when no move key is down.
bool cGame::MovePlayer(cPlayer& p, const MoveKeys& k, int my_y, int other_y) {
  char* walk_map = scene.GetWalkMap();
  bool idle = true;
  if (keys[k.up]) {
    p.TryMoveUp(walk_map, &enemies, my_y, other_y, SCREEN_H);
    idle = false;
  } else if (keys[k.down]) {
    p.TryMoveDown(walk_map, &enemies, my_y, other_y, SCREEN_H, view.bottom);
    idle = false;
  }
  const bool no_slide = keys[k.up] || keys[k.down];
  if (keys[k.left]) {
    p.MoveLeft(walk_map, &enemies, no_slide);
    idle = false;
  } else if (keys[k.right]) {
    p.MoveRight(walk_map, &enemies, no_slide);
    idle = false;
  }
  return idle;
}

void cGame::ChargeUp(cPlayer& p) {
  p.SetCharge(p.GetCharge() + 1);
  if (p.GetCharge() == CHARGE_FULL) PlaySound(SOUND_CHARGED);
}

// When player 1 is already guarding, prev_state is the guard state from before the moves;
// otherwise it is the state the moves just set. The guard key beats the attack key, so no charge
// builds while guarding.
void cGame::ControlPlayer1(int y1, int y2) {
  if (player1.IsAttacking() || player1.IsHurt()) return;
  int prev_state = player1.GetState();
  const bool guarding = player1.IsGuarding();
  // While guarding, the moves act on the state the guard was raised from.
  if (guarding) player1.SetState(player1.GetSavedState());
  const bool idle = MovePlayer(player1, P1_MOVES, y1, y2);
  player1.SetSavedState(player1.GetState());
  if (!guarding) prev_state = player1.GetState();
  if (keys[KEY_P1_GUARD]) {
    if (player1.GetEnergy() > 0)
      player1.GuardWalk(prev_state);
    else
      player1.LeaveGuardAndSave();
  } else if (keys[KEY_P1_ATTACK]) {
    ChargeUp(player1);
  }
  if (idle) player1.StopAndSave();
}

// Unlike player 1's, player 2's guard refills energy by one a frame and drops the guard once
// energy is full.
void cGame::ControlPlayer2(int y1, int y2) {
  if (player2.IsAttacking() || player2.IsHurt()) return;
  const bool idle = MovePlayer(player2, P2_MOVES, y2, y1);
  if (keys[KEY_P2_GUARD]) {
    if (player2.GetEnergy() < player2.GetMaxEnergy()) {
      player2.SetEnergy(player2.GetEnergy() + 1);
      if (!player2.IsGuarding()) player2.EnterGuard();
    } else {
      player2.LeaveGuard();
    }
  } else if (keys[KEY_P2_ATTACK]) {
    ChargeUp(player2);
  }
  if (idle) player2.Stop();
}

std::list<cBicho*> cGame::ListPlayers() { return {&player1, &player2}; }

// A projectile goes once its explosion has run out, or once its frame box no longer overlaps the
// view; a box only touching the view's edge counts as outside.
void cGame::CullProjectiles() {
  for (auto it = projectiles.begin(); it != projectiles.end();) {
    cProjectile* p = *it;
    bool gone;
    if (p->IsExploding() && p->GetFrame() == 0 && p->GetDelay() == 0) {
      gone = true;
    } else {
      const cRect fb = p->GetFramebox();
      gone = !(fb.left < view.right && fb.right > view.left && fb.bottom < view.top &&
               fb.top > view.bottom);
    }
    if (gone) {
      delete p;
      it = projectiles.erase(it);
    } else {
      ++it;
    }
  }
}

void cGame::CullMonsters() {
  for (auto it = enemies.begin(); it != enemies.end();) {
    cEnemy* m = static_cast<cEnemy*>(*it);  // the list holds only monsters
    // A monster goes when its death animation ends or when its frame drops below the view.
    if ((m->GetState() == STATE_DEAD && FramesAtStart(m)) || m->GetFrameTop() < view.bottom) {
      delete m;
      it = enemies.erase(it);
      continue;
    }
    if ((m->IsAttacking() || m->IsHurt()) && FramesAtStart(m)) m->Stop();
    // A walk ends on every tile boundary, so the monster stops and looks again after each tile.
    if (m->IsWalking() && m->GetX() % TILE_SIZE == 0 && m->GetY() % TILE_SIZE == 0) m->Stop();
    ++it;
  }
}

void cGame::EndPlayerAnimations() {
  if ((player1.IsAttacking() || player1.IsHurt()) && FramesAtStart(&player1)) player1.StopAndSave();
  if ((player2.IsAttacking() || player2.IsHurt()) && FramesAtStart(&player2)) player2.Stop();
}

void cGame::StartPendingAttacks() {
  ServeAttackRequest(player1, p1_attack_request, P1_ATTACKS);
  ServeAttackRequest(player2, p2_attack_request, P2_ATTACKS);
}

// A request waits while the player attacks, is hurt or cools down. Example: charge 30 and energy
// 45 against a charged cost of 60 plays the fail sound. The charge and the request are dropped
// either way, and the cooldown starts either way.
void cGame::ServeAttackRequest(cPlayer& p, bool& request, const AttackRules& rules) {
  if (p.IsAttacking() || p.IsHurt() || !request || p.GetCooldown() != 0) return;
  const bool charged = p.GetCharge() >= CHARGE_FULL;
  const AttackTerms& terms = charged ? rules.charged : rules.normal;
  if (p.GetEnergy() >= terms.least_energy) {
    if (charged)
      p.StartChargedAttack();
    else
      p.StartAttack();
    if (terms.cost > 0) p.SetEnergy(p.GetEnergy() - terms.cost);
    PlaySound(terms.sound);
  } else {
    PlaySound(SOUND_FAIL);
  }
  p.SetCharge(0);
  request = false;
  p.SetCooldown(ATTACK_COOLDOWN);
}

// While player 1 is not attacking, energy returns one a frame unless hurt or holding guard. While
// attacking, every monster is tested on every frame of the attack.
void cGame::Player1CoolDownOrStrike() {
  if (!player1.IsAttacking()) {
    if (player1.GetCooldown() > 0) player1.SetCooldown(player1.GetCooldown() - 1);
    if (!player1.IsHurt() && !keys[KEY_P1_GUARD] && player1.GetEnergy() < player1.GetMaxEnergy())
      player1.SetEnergy(player1.GetEnergy() + 1);
    return;
  }
  for (cBicho* m : enemies) {
    if (player1.Attack(m)) {
      PlaySound(SOUND_HIT);
      if (m->GetState() == STATE_DEAD) PlaySound(SOUND_DEATH);
    }
  }
}

// Player 2 gets no energy back here; its guard refills it.
void cGame::Player2CoolDownOrShoot() {
  if (!player2.IsAttacking()) {
    if (player2.GetCooldown() > 0) player2.SetCooldown(player2.GetCooldown() - 1);
    return;
  }
  // A fireball made inside a monster or a wall explodes at once.
  if (player2.Shoot(&enemies, &projectiles, scene.GetProjectileMap()) && !projectiles.empty() &&
      projectiles.back()->IsExploding())
    PlaySound(SOUND_EXPLOSION);
}

void cGame::RunMonsters(std::list<cBicho*>& players) {
  char* walk_map = scene.GetWalkMap();
  char* proj_map = scene.GetProjectileMap();
  for (cBicho* b : enemies) {
    cEnemy* m = static_cast<cEnemy*>(b);
    // With the AI off, monsters freeze, but a hurt animation runs on.
    if (!ai_enabled) {
      if (!m->IsHurt()) m->Stop();
      continue;
    }
    // Monsters are skipped while wholly above the view.
    if (m->GetFrameBottom() > view.top) continue;  // still wholly above the view
    if (m->IsWalking()) {
      m->Walk();
    } else if (m->IsAttacking()) {
      WithKind(m, [&](auto* a) {
        if constexpr (std::is_same_v<decltype(a), cMonster1*>) {
          for (cBicho* p : players)
            if (a->Attack(p)) PlaySound(SOUND_HIT);
        } else {
          a->Shoot(&players, &projectiles, proj_map);
        }
      });
    } else if (m->IsLooking() && m->GetY() <= view.top) {
      WithKind(m, [&](auto* a) {
        if constexpr (std::is_same_v<decltype(a), cMonster1*>) {
          if (a->Think(walk_map, &enemies, &player1, &player2)) PlaySound(SOUND_SLASH);
        } else {
          if (a->Think(walk_map, proj_map, &enemies, &player1, &player2)) PlaySound(SOUND_ARROW);
        }
      });
    }
  }
}

void cGame::FlyProjectiles(std::list<cBicho*>& players) {
  char* proj_map = scene.GetProjectileMap();
  for (cProjectile* p : projectiles) {
    WithKind(p, [&](auto* a) {
      // Fireballs hit the monsters, arrows the players.
      if constexpr (std::is_same_v<decltype(a), cFireball*>) {
        if (a->Logic(proj_map, &enemies)) PlaySound(SOUND_EXPLOSION);
      } else {
        a->Logic(proj_map, &players);
      }
    });
  }
}

void cGame::HandOutHearts() {
  // Player 1 is tested first; player 2 only when player 1 does not touch the heart.
  for (auto it = tokens.begin(); it != tokens.end();) {
    cToken* t = *it;
    cPlayer* touching = nullptr;
    if (player1.Collides(player1.GetHitbox(), t->GetHitbox()))
      touching = &player1;
    else if (player2.Collides(player2.GetHitbox(), t->GetHitbox()))
      touching = &player2;
    bool taken = false;
    if (touching) WithKind(t, [&](cHeart* heart) { taken = heart->Heal(touching); });
    if (taken) {
      delete t;
      it = tokens.erase(it);
      PlaySound(SOUND_TOKEN);
    } else {
      ++it;
    }
  }
}

// The game is lost when either player dies. The level ends when both are within a tile of the
// view's top: level 1 leads on, level 2 wins. Otherwise the camera and sound go on.
void cGame::EndFrame(int y1, int y2) {
  if (player1.GetState() == STATE_DEAD || player2.GetState() == STATE_DEAD) {
    state = GAME_OVER;
  } else if (player1.GetY() >= view.top - TILE_SIZE && player2.GetY() >= view.top - TILE_SIZE) {
    state = level < 2 ? GAME_LEVEL_CLEARED : GAME_VICTORY;
  } else {
    UpdateCamera(y1, y2);
    sound.Update();
  }
}

void cGame::UpdateCamera(int y1, int y2) {
  const int low = y1 < y2 ? y1 : y2;
  const int high = y1 < y2 ? y2 : y1;
  const int mid = low + (high - low) / 2;
  if (mid > 27 * TILE_SIZE / 2 && mid < 289 * TILE_SIZE / 2 &&
      mid - 25 * TILE_SIZE / 2 > view.bottom) {
    view.bottom = mid - 25 * TILE_SIZE / 2;
    view.top = mid + 29 * TILE_SIZE / 2;
    SetProjection();
    panel1.SetY(view.bottom);
    panel2.SetY(view.bottom);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
}

void cGame::Reshape(int w, int h) { glViewport(0, 0, w, h); }

// Fills each monster, token and player draw with its own sheet's size; projectiles are blended,
// the last added drawn first.
void cGame::Render() {
  const bool animate = state == GAME_PLAYING;
  int w = 0, h = 0;

  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();

  // Effect set-up.
  if (epileptic) {
    // fade serves as the flash timer here: 0.8 a frame, wrapping at 180, which is 225 frames.
    fade += 0.8f;
    if (!(fade < 180.0f)) fade = 0.0f;
    UseTextureUnit0();
    shader.Attach(SHADER_EPILEPTIC);
    shader.LinkAndUse();
    shader.SetUniform("time", std::fabs(std::sin(fade)));
    shader.SetUniform("tex", 0);
    shader.SetUniform("flatcolor", 0);
  } else if (fade > 0.0f) {
    UseTextureUnit0();
    shader.Attach(state == GAME_OVER ? SHADER_GREYSCALEFADE : SHADER_FADE);
    shader.LinkAndUse();
    shader.SetUniform("time", fade);
    shader.SetUniform("tex", 0);
    shader.SetUniform("flatcolor", 0);
  }

  data.GetSize(TEX_TILESET, &w, &h);
  scene.Draw(data.GetID(TEX_TILESET), w, h, animate);

  // Charged players flicker: the charged sheet in two of every four frames.
  const int c1 = player1.GetCharge();
  data.GetSize(TEX_PLAYER1, &w, &h);
  // The plain sheet's size is used for the charged sheet too.
  player1.Draw(data.GetID(c1 >= CHARGE_FULL && c1 % 4 < 2 ? TEX_SUPERP1 : TEX_PLAYER1), w, h,
               animate);
  const int c2 = player2.GetCharge();
  data.GetSize(TEX_PLAYER2, &w, &h);
  player2.Draw(data.GetID(c2 >= CHARGE_FULL && c2 % 4 < 2 ? TEX_SUPERP2 : TEX_PLAYER2), w, h,
               animate);

  for (cBicho* m : enemies) DrawWithSheet(data, m, animate);
  for (cToken* t : tokens) DrawWithSheet(data, t, animate);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  for (auto it = projectiles.rbegin(); it != projectiles.rend(); ++it)
    DrawWithSheet(data, *it, animate);

  // The bars are flat-coloured under every effect, the flashing one's frame whose timer has
  // just wrapped to 0 too: sampling a texture there would darken them for that frame.
  const bool effect = epileptic || fade > 0.0f;
  if (effect) shader.SetUniform("flatcolor", 1);
  panel1.DrawBars(player1.GetMaxLife(), player1.GetLife(), player1.GetMaxEnergy(),
                  player1.GetEnergy());
  panel2.DrawBars(player2.GetMaxLife(), player2.GetLife(), player2.GetMaxEnergy(),
                  player2.GetEnergy());
  if (effect) shader.SetUniform("flatcolor", 0);

  panel1.Draw(data.GetID(TEX_OVERLAY1));
  panel2.Draw(data.GetID(TEX_OVERLAY2));

  glDisable(GL_BLEND);
  glAlphaFunc(GL_GREATER, 0.05f);

  // Effect tear-down.
  if (epileptic) {
    shader.Detach(SHADER_EPILEPTIC);
    shader.Disable();
  } else if (fade > 0.0f) {
    if (state == GAME_OVER) {
      shader.Detach(SHADER_GREYSCALEFADE);
    } else {
      shader.Detach(SHADER_FADE);
      // A plain fade loses 0.01 a frame, so Init's 1.0 fades in over 100 frames, about 3.3
      // seconds.
      fade -= 0.01f;
    }
    shader.Disable();
  }

  swap_buffers();
}
