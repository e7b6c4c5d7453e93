#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/draw/Pictures.h"
#include "engine/ui/UI.h"
#include "shell/ComputerPlayer.h"
#include "shell/Strength.h"

namespace shell {
class HelpMenu;
class WinMenu;
}  // namespace shell

namespace shootout {

/// A computer gunslinger. It plays through its touch area like a person: it watches the sign,
/// and once the sign shows its last picture it presses after a reaction time (again now and
/// then while the picture stays, as a player keeps trying); while the sign makes everyone
/// wait it sometimes loses its nerve and fires too early.
class ShootoutAutoPlayer : public shell::ComputerPlayer {
  public:
    /// The sign's image, and its waiting and last pictures.
    engine::Image* sign = nullptr;
    const engine::Picture* waitPicture = nullptr;
    const engine::Picture* firePicture = nullptr;

    void Update() override;

  private:
    /// A press decided in one frame and delivered in the next, in the order of the moments
    /// the players meant: two computer players who react within the same frame are then not
    /// ordered by the order in which they happen to update.
    /// The first computer player to update in a frame delivers every player's claims.
    struct Claim {
        std::uint64_t frame;
        /// How long before the end of its frame the press was meant.
        float early;
    };
    void DeliverClaims(std::uint64_t frame);

    float Reaction() const;

    std::optional<Claim> claim_;
    const engine::Picture* seen_ = nullptr;
    /// Seconds until the next press; below 0 none is planned.
    float countdown_ = -1;
};

}  // namespace shootout
