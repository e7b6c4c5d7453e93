#include "scenes/StarshipScene.h"

#include "scenes/PlaceholderGame.h"

namespace scenes {

void BuildStarshipScene(engine::World& world) {
    BuildPlaceholderGame(world, "STARSHIP", "VAISSEAUX", "Touch your half to thrust.", "Touchez votre moitié pour accélérer.", "help_starship");
}

}  // namespace scenes
