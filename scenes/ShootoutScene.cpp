#include "scenes/ShootoutScene.h"

#include "scenes/PlaceholderGame.h"

namespace scenes {

void BuildShootoutScene(engine::World& world) {
    BuildPlaceholderGame(world, "SHOOT-OUT", "DUEL", "Touch your half to shoot after the sign.", "Touchez votre moitié pour tirer après le signal.", "help_shootout");
}

}  // namespace scenes
