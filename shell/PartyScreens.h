#pragma once
// The screens between and after the games of a series.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

namespace shell {

class Confetti;

/// A screen of the series: fades in as it comes, and goes on with the fade.
class SeriesScreen : public engine::Component {
  public:
    engine::Image* blackFadeQuitEnter = nullptr;

    void Start() override;
    /// Fades out to scene `sceneIndex`, with the restart sound; refused while a fade runs.
    bool GoTo(int sceneIndex);
};

/// The champion's party: the fanfare, then a burst of confetti from each side again and again
/// while the screen stands. A computer that beat a person gets only the softer sound.
class ChampionCelebration : public engine::Component {
  public:
    std::vector<Confetti*> confetti;
    std::vector<engine::Color> colors;
    bool party = true;
    /// Seconds of real time between bursts.
    float every = 2.2f;

    void Start() override;
    void Update() override;

  private:
    float sinceBurst_ = 0;
    float age_ = 0;
    bool announced_ = false;
};

}  // namespace shell
