#pragma once
// Building blocks for scenes: the user-interface kit, the shell every mini-game scene shares,
// and the players' seats.
#include "engine/draw/Sprite.h"
#include "scenes/Bodies.h"
#include "scenes/GameShell.h"
#include "scenes/Seats.h"
#include "scenes/UiKit.h"
