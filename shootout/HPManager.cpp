#include "shootout/HPManager.h"

#include <string>

#include "engine/draw/Sprite.h"
#include "engine/run/Engine.h"
#include "engine/ui/UI.h"
#include "shell/AudioManager.h"
#include "shell/Pulses.h"
#include "shell/WinMenu.h"
#include "shootout/AnimationController.h"
#include "shootout/BulletController.h"
#include "shootout/Resetter.h"
#include "shootout/ShootController.h"

namespace shootout {

namespace {

void ShowPicture(engine::GameObject* holder, const engine::Picture* picture) {
    if (!holder) return;
    if (auto* sprite = holder->GetComponent<engine::SpriteRenderer>())
        sprite->picture = picture;
    else if (auto* image = holder->GetComponent<engine::Image>())
        image->picture = picture;
}

}  // namespace

HPManager* HPManager::Opponent() const {
    return otherPlayerAnim ? otherPlayerAnim->GetComponent<HPManager>() : nullptr;
}

void HPManager::OnTriggerEnter(engine::GameObject& other) {
    // A dead character takes no more hits: a late one would count below zero and start a reset.
    if (other.tag != "bullet" || other.destroyed() || Dead()) return;
    // Once the opponent lies dead the match is decided; only a hit of that same frame still
    // counts, so that two fatal hits of one frame are a tie rather than the first one's win.
    const HPManager* opponent = Opponent();
    if (opponent && opponent->Dead() &&
        opponent->diedInFrame_ != engine::Engine::Get().time.frameCount)
        return;
    const auto* bullet = other.GetComponent<BulletController>();
    // A bullet without a shooter belongs to nobody, so it cannot be this player's own.
    if (bullet && bullet->shooter && bullet->shooter->tag == gameObject().tag) return;
    TakeOneDamage(other);
}

void HPManager::TakeOneDamage(engine::GameObject& bullet) {
    shell::PlayGameSound(world(), "touched");
    if (otherPlayerAnim) otherPlayerAnim->PlayRoundVictoryAnimation();
    hp -= 1;
    engine::Engine::Get().trace.Event(
        "hit", std::string(shell::SideName(side())) + " " + std::to_string(hp));
    shell::Pulse(shell::Opposite(side()));
    if (hp >= 0 && static_cast<std::size_t>(hp) < sprites.size())
        ShowPicture(hitPointsHolder, sprites[static_cast<std::size_t>(hp)]);
    world().Destroy(bullet);
    if (hurtParticles) hurtParticles->Play();
    if (hp == 0) {
        Death();
        return;
    }
    if (auto* animation = GetComponent<AnimationController>()) animation->PlayHurtAnimation();
    if (resetter) StartRoutine(resetter->Reset());
}

void HPManager::Death() {
    diedInFrame_ = engine::Engine::Get().time.frameCount;
    for (ShootController* gun : shootControllers)
        if (gun) gun->Disarm();
    shell::PlayGameSound(world(), "death");
    if (deathParticles) deathParticles->Play();
    if (auto* animation = GetComponent<AnimationController>()) animation->PlayDead();
    // The opponent died first in this frame: its wait names the tie, and one menu opens.
    const HPManager* opponent = Opponent();
    if (opponent && opponent->Dead()) return;
    StartRoutine(WaitAndWinScreen());
}

engine::Routine HPManager::WaitAndWinScreen() {
    co_await engine::Seconds(waitTimeToWinScreen);
    const HPManager* other = Opponent();
    const std::string winner =
        other && other->Dead() ? "tie" : shell::SideName(shell::Opposite(side()));
    if (winMenu) {
        winMenu->SetWinner(winner);
        // The result is the hearts each side has left, as their displays show them.
        const int otherHp = other ? other->hp : 0;
        const bool right = side() == shell::Side::Right;
        const int leftHp = right ? otherHp : hp, rightHp = right ? hp : otherHp;
        winMenu->SetResult(std::to_string(leftHp), std::to_string(rightHp));
        winMenu->ActivateMenu();
    }
}

}  // namespace shootout
