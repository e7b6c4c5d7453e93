/*
 * Throws paper pieces up from a point in the object's rectangle and lets them drift down and fade.
 * Burst fills a pool of child objects and gives every piece a fresh random start, and Update moves
 * the active ones on real time. One age_ serves the whole burst, so all pieces fade and are hidden
 * together.
 */
#include "shell/Confetti.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/run/Engine.h"

namespace shell {

void Confetti::Burst(const std::vector<engine::Color>& colors) {
    auto& engine = engine::Engine::Get();
    auto& random = engine.visualRandom;
    const auto* area = GetComponent<engine::RectTransform>();
    if (!area || colors.empty()) return;
    const engine::Vec2 size = area->size();
    // Pieces are kept for the next burst, so a replayed celebration makes no new objects.
    while (static_cast<int>(pieces_.size()) < count) {
        auto& object = world().CreateObject("ConfettiPiece", &gameObject());
        auto& rect = object.AddComponent<engine::RectTransform>();
        // Anchored at the lower-left corner, a piece's position counts in the same units as the
        // area's size: in a 1000 by 800 area, the default origin gives (500, 600) before the
        // random spread.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.sizeDelta = pieceSize;
        // Pieces must not catch clicks meant for the buttons beneath them.
        object.AddComponent<engine::Image>().raycastTarget = false;
        pieces_.push_back({&object});
    }
    // The whole pool is launched, so lowering count after a burst does not reduce the next one.
    for (Piece& piece : pieces_) {
        auto* rect = piece.object->GetComponent<engine::RectTransform>();
        auto* image = piece.object->GetComponent<engine::Image>();
        rect->anchoredPosition = {size.x * origin.x + random.Range(-40.0f, 40.0f),
                                  size.y * origin.y + random.Range(-20.0f, 20.0f)};
        // Mostly upwards, fanned out to both sides.
        const float angle = random.Range(20.0f, 160.0f) * engine::kDegToRad;
        const float launch = speed * random.Range(0.45f, 1.0f);
        piece.velocity = {std::cos(angle) * launch, std::sin(angle) * launch};
        piece.flutter = random.Range(0.0f, 2 * engine::kPi);
        piece.flutterSpeed = random.Range(5.0f, 11.0f);
        piece.swing = random.Range(0.0f, 2 * engine::kPi);
        piece.swingSpeed = random.Range(2.0f, 4.0f);
        // The integer range has to leave out its upper bound for the index to stay inside colors.
        piece.color =
            colors[static_cast<std::size_t>(random.Range(0, static_cast<int>(colors.size())))];
        image->color = piece.color;
        piece.object->SetActive(true);
    }
    age_ = 0;
}

int Confetti::flying() const {
    int n = 0;
    for (const Piece& piece : pieces_)
        if (piece.object->activeSelf()) ++n;
    return n;
}

void Confetti::Update() {
    if (pieces_.empty()) return;
    const float dt = engine::Engine::Get().time.unscaledDeltaTime;
    age_ += dt;
    for (Piece& piece : pieces_) {
        if (!piece.object->activeSelf()) continue;
        if (age_ > lifetime) {
            piece.object->SetActive(false);
            continue;
        }
        auto* rect = piece.object->GetComponent<engine::RectTransform>();
        // Air slows the pieces to a drifting fall.
        piece.velocity.y -= gravity * dt;
        // The exponential keeps the slowing nearly the same at any frame rate. The fall settles
        // near gravity / drag, 600 / 3.2 or about 188 units per second.
        piece.velocity = piece.velocity * std::exp(-drag * dt);
        const float swingBefore = std::sin(piece.swing);
        piece.swing += piece.swingSpeed * dt;
        // Only the change of the sine is added, so the sway swings around the piece's path without
        // building up.
        const engine::Vec2 swayStep{sway * (std::sin(piece.swing) - swingBefore), 0};
        rect->anchoredPosition = rect->anchoredPosition + piece.velocity * dt + swayStep;
        piece.flutter += piece.flutterSpeed * dt;
        // A piece turning over shows its edge: its width swings through zero, and it tips
        // back and forth, so its height breathes too.
        piece.object->localScale = {std::cos(piece.flutter),
                                    0.7f + 0.3f * std::cos(0.6f * piece.flutter), 1};
        if (auto* image = piece.object->GetComponent<engine::Image>()) {
            // The colour is restored before it is faded, otherwise the factor would multiply up
            // frame after frame. With the default times, age 3.6 gives (4 - 3.6) / 0.8, half the
            // alpha.
            image->color = piece.color;
            image->color.a *= std::clamp((lifetime - age_) / fadeTime, 0.0f, 1.0f);
        }
    }
}

}  // namespace shell
