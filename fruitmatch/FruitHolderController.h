#pragma once
#include "engine/core/Object.h"
#include "engine/draw/Pictures.h"

namespace fruitmatch {

/// The frame on a wheel: a trigger area that remembers the picture of the fruit that last
/// entered it, also after that fruit has moved on.
class FruitHolderController : public engine::Component {
  public:
    /// nullptr until the first fruit enters.
    const engine::Picture* actualFruit = nullptr;

    void OnTriggerEnter(engine::GameObject& other) override;
};

}  // namespace fruitmatch
