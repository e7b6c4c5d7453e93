/*
 * Builds a game scene from the usual shell, with its help and win menus, plus a drifting
 * background, a banner and three buttons. The table of results drives the loop that makes the
 * buttons, and each handler gives its fixed winner to the win menu and then opens it.
 */
#include "scenes/PlaceholderGame.h"

#include "scenes/Kit.h"
#include "shell/MenuDecorations.h"

namespace scenes {

void BuildPlaceholderGame(engine::World& world, const char* title, const char* titleFR,
                          const char* help, const char* helpFR, const char* helpPicture) {
    GameShellPlan plan;
    plan.help = {title, titleFR, help, helpFR, help, helpFR, helpPicture};
    GameShell shell = BuildGameShell(world, plan);
    shell::AddDriftingBackground(world, *shell.camera);
    auto& label = MakeRect(world, *shell.hud, "ComingSoon", {0.5f, 0.5f}, {0, 180}, {1400, 160});
    AddText(label, std::string(title) + ": COMING SOON", std::string(titleFR) + " : BIENTÔT", 90,
            {1, 1, 1, 1}, true);
    struct Result {
        const char* button;
        const char* winner;
        const char* english;
        const char* french;
        float x;
        engine::Color color;
    };
    const Result results[] = {
        {"LeftWinsButton", "left", "LEFT WINS", "GAUCHE GAGNE", -520, LeftButtonColor()},
        {"TieButton", "tie", "TIE", "ÉGALITÉ", 0, InkColor()},
        {"RightWinsButton", "right", "RIGHT WINS", "DROITE GAGNE", 520, RightButtonColor()},
    };
    // The handlers run after this function has returned and the local shell is gone, so they
    // capture the menu pointer itself, never the shell.
    shell::WinMenu* win = shell.winMenu;
    for (const Result& r : results) {
        auto& button = MakeButton(world, *shell.hud, r.button, {0.5f, 0.5f}, {r.x, -100},
                                  {440, 140}, r.color, "", r.english, r.french);
        const std::string winner = r.winner;
        button.onClick = [win, winner] {
            // A press while the game is paused is dropped, so no result can open over the pause.
            if (shell::AbstractMenu::Paused) return;
            win->SetWinner(winner);
            win->ActivateMenu();
        };
    }
}

}  // namespace scenes
