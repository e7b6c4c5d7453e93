#pragma once
// The game's sounds by kind; the registry in Sounds.cpp names them.
#include "engine/sound/Audio.h"
#include "engine/sound/Synth.h"

namespace art {

namespace effects {
using engine::synth::Buffer;
Buffer ClickPause();
Buffer ClickResume();
Buffer Quit();
Buffer PlayRestart();
Buffer PongHitPaddle();
Buffer PongHitWall();
Buffer BallShrink();
Buffer PongExplosion();
Buffer BallRespawn();
Buffer End();
Buffer UpdatePoint();
Buffer Contact();
Buffer GoForward();
Buffer SpeedBoost();
Buffer Teleport();
Buffer Win();
Buffer Explosion();
Buffer Spawn();
Buffer PickPowerUp();
Buffer PowerUpStar();
Buffer Shoot();
Buffer PanneauChange();
Buffer PanneauFire();
Buffer PanneauGo();
Buffer Touched();
Buffer Death();
Buffer GoodChoice();
Buffer BadChoice();
Buffer DisplayScore();
Buffer Fanfare();
/// The computer's win over a person: no party, a soft close.
Buffer Consolation();
}  // namespace effects

namespace theme {
/// The main theme, a seamless loop, whole.
engine::synth::Buffer Render();
/// The same samples made a block at a time as they play: the drums and an echo line are kept,
/// and the other notes are made a sample at a time as they sound, instead of the whole loop.
engine::StreamedSamples Stream();
}  // namespace theme

}  // namespace art
