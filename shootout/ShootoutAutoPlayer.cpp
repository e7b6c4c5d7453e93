#include "shootout/ShootoutAutoPlayer.h"

#include <algorithm>

#include "engine/run/Engine.h"
#include "shell/AbstractMenu.h"
#include "shell/ComputerPlayer.h"
#include "shell/WinMenu.h"
#include "shootout/AutoPlayerStrength.h"

namespace shootout {

namespace {

// The longest a jumpy player holds their nerve once the sign makes them wait.
constexpr float kLongestNerve = 1.5f;

}  // namespace

std::vector<ShootoutAutoPlayer::Claim> ShootoutAutoPlayer::claims_;

void ShootoutAutoPlayer::DeliverClaims(std::uint64_t frame) {
    std::vector<Claim> due;
    for (const Claim& claim : claims_)
        if (claim.frame < frame) due.push_back(claim);
    if (due.empty()) return;
    std::erase_if(claims_, [frame](const Claim& claim) { return claim.frame < frame; });
    std::stable_sort(due.begin(), due.end(),
                     [](const Claim& a, const Claim& b) { return a.early > b.early; });
    for (const Claim& claim : due)
        claim.player->Press();
}

void ShootoutAutoPlayer::OnDestroy() {
    std::erase_if(claims_, [this](const Claim& claim) { return claim.player == this; });
}

float ShootoutAutoPlayer::Reaction() const {
    const AutoPlayerStrength s = StrengthTable(strength);
    return engine::Engine::Get().random.Range(s.minReaction, s.maxReaction);
}

void ShootoutAutoPlayer::Press() {
    shell::PushButton(engine::InputEvent::Kind::Press, touchArea);
    pressed_ = true;
}

void ShootoutAutoPlayer::Update() {
    auto& engine = engine::Engine::Get();
    if (pressed_) {
        shell::PushButton(engine::InputEvent::Kind::Release, touchArea);
        pressed_ = false;
    }
    DeliverClaims(engine.time.frameCount);
    if (winMenu && (winMenu->moving || shell::ShownAt(winMenu))) return;
    if (shell::AbstractMenu::Paused) {
        helpCloser_.WhilePaused(closesHelp, helpMenu);
        return;
    }
    if (!sign) return;

    const engine::Picture* shown = sign->picture;
    if (shown != seen_) {
        seen_ = shown;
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
    const float early = -countdown_;
    countdown_ = -1;
    if (!pressed_) claims_.push_back({engine.time.frameCount, early, this});
    // While the last picture stays up the round is not over: try again, as a player would
    // whose gun was still reloading.
    if (shown == firePicture) countdown_ = Reaction();
}

}  // namespace shootout
