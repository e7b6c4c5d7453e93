#pragma once
// How well a computer player plays.

namespace shell {

/// The computer's strength, by the numbers the "opponent" preference stores.
enum class Strength : int { Easy = 1, Fair = 2, Hard = 3 };

/// The row of a table of easy, fair and hard that `strength` reads.
constexpr int Row(Strength strength) {
    return static_cast<int>(strength) - 1;
}

}  // namespace shell
