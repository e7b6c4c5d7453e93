#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/draw/Pictures.h"
#include "engine/ui/UI.h"

namespace fruitmatch {

/// The fruit both players must catch: a user-interface image that shrinks, takes a new
/// random picture and grows back after every good answer.
class TargetFruitController : public engine::Component {
  public:
    engine::Text* endTextHolder = nullptr;
    std::vector<const engine::Picture*> fruitSprites;
    /// Scale units per second.
    float speed = 4;
    engine::Vec3 initScale{1, 1, 1};
    engine::RectTransform* rect = nullptr;
    bool running = false;

    /// Restarts the picture change from the current scale.
    void ReactToGoodAnswer();
    /// Stops any change where it is and shrinks the target away for good.
    void End();
    /// The picture players must match (until a change reaches its new picture, the old one).
    const engine::Picture* picture() const;

    void Start() override;

  private:
    /// One frame's move of the scale towards `goal`; false once it is there.
    bool ScaleStep(engine::Vec3 goal);
    engine::Vec3 Hidden() const { return {0, 0, initScale.z}; }
    engine::Routine ChangeFruit();
    engine::Routine EndAnimation();
    engine::RoutineHandle changeRoutine_;
};

}  // namespace fruitmatch
