#pragma once
// Who plays the right side when nobody said so on the command line: a person or the computer.

namespace shell {

/// The integer preference "opponent": 0 a person (the default), 1 the computer playing easy,
/// 2 fair, 3 hard. Any other stored value reads as 0.
int OpponentStrength();
/// Stores `strength` (0 to 3; anything else stores 0).
void SetOpponentStrength(int strength);

}  // namespace shell
