// The main window's two ways into the Scramble game.
#include "frmmain.h"

#include "frmjumblix.h"
#include "module1.h"
#include "toolkit.h"

void frmMain::cmdPlayScramble_Click()
{
    if (Module1::get().CurrentList.NumWords() == 0) {
        toolkit().msgBox(tr("Your current wordlist is empty"), MsgButtons::OK);
        return;
    }
    // The game is modeless; its unload shows this window again.
    hide();
    frmJumblix *game = frmJumblix::instance(this);
    game->show();
    game->raise();
    game->activateWindow();
}

void frmMain::mnuPlayScramble_Click()
{
    cmdPlayScramble_Click();
}
