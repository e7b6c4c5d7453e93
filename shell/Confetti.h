#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

namespace shell {

/// A burst of paper pieces thrown up from a point of its own rectangle, then drifting down:
/// each turns over and sways from side to side, and fades out at the end of its time. It moves on
/// real time, because the game is paused while a panel shows it. Cosmetic, so it draws from the
/// engine's visual random numbers.
class Confetti : public engine::Component {
  public:
    int count = 55;
    /// Where the burst starts, as fractions of this object's rectangle.
    engine::Vec2 origin{0.5f, 0.75f};
    float speed = 1300;
    float gravity = 600;
    /// How quickly the air slows a piece (per second): with gravity, it sets a slow fall.
    float drag = 3.2f;
    /// Pixels a piece swings to each side as it falls.
    float sway = 45;
    /// Seconds before the pieces are put away; the last of them fades the pieces out.
    float lifetime = 4;
    float fadeTime = 0.8f;
    engine::Vec2 pieceSize{20, 34};

    /// Throws a new burst in these colours (one picked per piece); an earlier one is put away.
    void Burst(const std::vector<engine::Color>& colors);
    /// Pieces still flying.
    int flying() const;

    void Update() override;

  private:
    struct Piece {
        engine::GameObject* object = nullptr;
        engine::Vec2 velocity{};
        float flutter = 0, flutterSpeed = 0;
        float swing = 0, swingSpeed = 0;
        engine::Color color{};
    };
    std::vector<Piece> pieces_;
    float age_ = 0;
};

}  // namespace shell
