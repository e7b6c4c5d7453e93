#pragma once
// A lead for the weaker player: none, or one or two steps for one side. Each game turns a
// step into a lead of its own worth (a point, three points, a heart, two points).
#include <string>

#include "engine/core/Object.h"
#include "shell/Side.h"

namespace shell {

struct HeadStart {
    Side side = Side::Left;
    /// 0 (no lead), 1 or 2.
    int steps = 0;

    /// The lead `of` starts with, given what one step is worth in the game.
    int LeadOf(Side of, int perStep) const { return of == side ? steps * perStep : 0; }
    bool operator==(const HeadStart&) const = default;
};

/// The integer preference "headStart": 0 none (the default), -1 and -2 one and two steps for
/// the left player, 1 and 2 for the right one, so its sign says the side as x does.
int HeadStartValue(HeadStart headStart);
/// Any other value than -2 to 2 reads as none.
HeadStart HeadStartFromValue(int value);
/// As stored right now; none without an engine.
HeadStart StoredHeadStart();
void StoreHeadStart(HeadStart headStart);

/// Writes the trace line "head start left|right LEAD" before the game's first frame, since no
/// score line tells the lead until the score first changes.
class HeadStartNotice : public engine::Component {
  public:
    Side side = Side::Left;
    /// In the game's own units; no line when 0.
    int lead = 0;

    void Start() override;
};

}  // namespace shell
