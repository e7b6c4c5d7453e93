#include "shootout/AutoPlayerStrength.h"

namespace shootout {

AutoPlayerStrength StrengthTable(shell::Strength strength) {
    // People react to a picture in about a quarter of a second; the nervous jump the gun.
    static constexpr AutoPlayerStrength kTable[] = {
        {0.42f, 0.70f, 0.30f},  // easy
        {0.28f, 0.46f, 0.12f},  // fair
        {0.19f, 0.30f, 0.04f},  // hard
    };
    return kTable[shell::Row(strength)];
}

}  // namespace shootout
