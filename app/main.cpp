/*
 * Hands the command line and scene registration to the engine and returns its result as the exit
 * code.
 */
#include "engine/run/Runner.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
    return engine::RunGame(argc, argv, scenes::RegisterAll);
}
