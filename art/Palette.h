#pragma once
// One palette for the whole game. Components are 8-bit; divide by 255 for engine colours.
#include <cstdint>

namespace art {

struct Rgb8 {
    std::uint8_t r, g, b;
};

inline constexpr Rgb8 kLeftBlue{52, 120, 246};  // everything that belongs to the left player
inline constexpr Rgb8 kLeftBlueDark{30, 64, 175};
inline constexpr Rgb8 kRightRed{239, 68, 68};  // everything that belongs to the right player
inline constexpr Rgb8 kRightRedDark{153, 27, 27};
inline constexpr Rgb8 kInk{35, 31, 32};       // text on light panels, the fade colour
inline constexpr Rgb8 kNight{22, 27, 46};     // deep backgrounds
inline constexpr Rgb8 kPanel{250, 246, 236};  // panels and cards (warm off-white)
inline constexpr Rgb8 kPanelEdge{214, 205, 186};
inline constexpr Rgb8 kAccent{250, 204, 21};  // highlights, stars, titles
// Actions have colours of their own, so no button reads as one player's.
inline constexpr Rgb8 kGo{21, 122, 80};   // on with the game: resume, replay
inline constexpr Rgb8 kBack{58, 66, 84};  // away from it: menus, close
inline constexpr Rgb8 kGood{134, 255, 151};
inline constexpr Rgb8 kBad{255, 121, 121};
inline constexpr Rgb8 kWhite{255, 255, 255};

}  // namespace art
