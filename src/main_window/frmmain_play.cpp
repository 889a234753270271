// The main window's two ways into the Scramble game.
#include "frmmain.h"

#include "module1.h"
#include "toolkit.h"

void frmMain::cmdPlayScramble_Click()
{
    if (Module1::get().CurrentList.NumWords() == 0) {
        toolkit().msgBox(QStringLiteral("Your current wordlist is empty"), MsgButtons::OK);
        return;
    }
    // The game window opens here once it exists.
}

void frmMain::mnuPlayScramble_Click()
{
    cmdPlayScramble_Click();
}
