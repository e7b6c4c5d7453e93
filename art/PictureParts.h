#pragma once
// Parts that more than one set of pictures draws: a hand, a tick, fruits, a rocket, a hat, a gun.
#include "art/Drawing.h"

namespace art::parts {

/// Makes every pixel opaque `grey`.
void FillWhite(engine::Bitmap& image, int grey);
/// A hand pointing up in 128-space; with `gaps` a white icon whose parts are parted by gaps,
/// otherwise filled and outlined.
void DrawHand(const drawing::Pen& pen, drawing::Rgba fill, drawing::Rgba outline, bool gaps);
/// Two arcs above a fingertip: a touch.
void DrawRipples(const drawing::Pen& pen, drawing::Point tip, const drawing::Paint& paint,
                 float width);
void DrawCheck(const drawing::Pen& pen, const drawing::Paint& paint, float width);
/// A rocket in 128-space pointing up.
void Rocket(const drawing::Pen& pen, drawing::Rgba body, drawing::Rgba dark);
/// A cowboy hat in 256-space.
void Hat(const drawing::Pen& pen, drawing::Rgba col);
/// A revolver in 256-space pointing right.
void Revolver(const drawing::Pen& pen);
/// The fruits in 256-space.
using FruitDraw = void (*)(const drawing::Pen&);
void Apple(const drawing::Pen& pen);
void Banana(const drawing::Pen& pen);
void Cherries(const drawing::Pen& pen);
void Grapes(const drawing::Pen& pen);
void Strawberry(const drawing::Pen& pen);
void Watermelon(const drawing::Pen& pen);
void Pear(const drawing::Pen& pen);
void Pineapple(const drawing::Pen& pen);
void Lemon(const drawing::Pen& pen);
void Orange(const drawing::Pen& pen);

}  // namespace art::parts
