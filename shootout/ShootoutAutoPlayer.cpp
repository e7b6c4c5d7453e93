/*
 * Plays a gun for the computer by watching the sign's picture. A new picture can start a
 * countdown, a countdown that runs out becomes a claim, and DeliverClaims presses it in a later
 * frame. Claims of one frame are thus pressed by how early they fell due, not by whose Update ran
 * first.
 */
#include "shootout/ShootoutAutoPlayer.h"

#include <algorithm>

#include "engine/run/Engine.h"
#include "shell/ComputerPlayer.h"
#include "shell/MenuPanel.h"
#include "shell/WinMenu.h"
#include "shootout/AutoPlayerStrength.h"

namespace shootout {

namespace {

// The longest a jumpy player holds their nerve once the sign makes them wait.
constexpr float kLongestNerve = 1.5f;

}  // namespace

void ShootoutAutoPlayer::DeliverClaims(std::uint64_t frame) {
    std::vector<std::pair<float, ShootoutAutoPlayer*>> due;
    world().ForEach<ShootoutAutoPlayer>([&due, frame](ShootoutAutoPlayer& player) {
        // A claim of the present frame stays, since players updated later in this frame may still
        // add theirs.
        if (!player.claim_ || player.claim_->frame >= frame) return;
        due.emplace_back(player.claim_->early, &player);
        player.claim_.reset();
    });
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [early, player] : due)
        player->PressArea();
}

float ShootoutAutoPlayer::Reaction() const {
    const AutoPlayerStrength s = StrengthTable(strength);
    return engine::Engine::Get().random.Range(s.minReaction, s.maxReaction);
}

void ShootoutAutoPlayer::Update() {
    auto& engine = engine::Engine::Get();
    EndTap();
    DeliverClaims(engine.time.frameCount);
    if (MatchOver() || WaitWhilePaused()) return;
    if (!sign) return;

    const engine::Picture* shown = sign->picture;
    if (shown != seen_) {
        seen_ = shown;
        // A new picture cancels what was pending: an early shot not yet fired when the last
        // picture appears gives way to a normal reaction. Negative means nothing is pending.
        countdown_ = -1;
        if (shown == firePicture) {
            countdown_ = Reaction();
        } else if (shown == waitPicture &&
                   engine.random.Range(0.0f, 1.0f) < StrengthTable(strength).earlyShotChance) {
            countdown_ = engine.random.Range(0.0f, kLongestNerve);
        }
    }
    if (countdown_ < 0) return;
    countdown_ -= engine.time.deltaTime;
    if (countdown_ > 0) return;
    // The overshoot tells how long before the frame's end the press fell due: 0.010 left in a
    // frame of 0.016 gives 0.006, and a rival with 0.004 left gets 0.012 and goes first.
    const float early = -countdown_;
    countdown_ = -1;
    if (!held()) claim_ = Claim{engine.time.frameCount, early};
    // While the last picture stays up the round is not over: try again, as a player would
    // whose gun was still reloading.
    if (shown == firePicture) countdown_ = Reaction();
}

}  // namespace shootout
