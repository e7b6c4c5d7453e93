#include "shootout/AutoPlayerStrength.h"

namespace shootout {

AutoPlayerStrength StrengthTable(int strength) {
    // People react to a picture in about a quarter of a second; the nervous jump the gun.
    static constexpr AutoPlayerStrength kTable[] = {
        {0.42f, 0.70f, 0.30f},  // easy
        {0.28f, 0.46f, 0.12f},  // fair
        {0.19f, 0.30f, 0.04f},  // hard
    };
    const int index = strength < 1 ? 0 : strength > 3 ? 2 : strength - 1;
    return kTable[index];
}

}  // namespace shootout
