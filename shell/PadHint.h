#pragma once
// What a pad player is shown beside what a finger does.
#include "engine/core/Object.h"
#include "shell/Side.h"

namespace shell {

/// Shows the object's children while a pad plays `side`, and hides them while none does.
class PadHint : public engine::Component {
  public:
    Side side = Side::Left;
    void Start() override { Update(); }
    void Update() override;
};

}  // namespace shell
