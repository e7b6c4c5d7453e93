#pragma once
// The two halves of the screen, and so the two players.

namespace shell {

/// The half of the screen, and so the player, that a thing belongs to.
enum class Side { Left, Right };

/// The side of the world a point is on: the left half is at negative x. Games differ on a
/// point on the centre line, so the caller says whose it is.
constexpr Side SideAt(float x, Side onCentreLine = Side::Left) {
    return x < 0 ? Side::Left : x > 0 ? Side::Right : onCentreLine;
}
constexpr Side Opposite(Side side) {
    return side == Side::Left ? Side::Right : Side::Left;
}
/// "left" or "right", as the trace and the win menu write it.
constexpr const char* SideName(Side side) {
    return side == Side::Left ? "left" : "right";
}

}  // namespace shell
