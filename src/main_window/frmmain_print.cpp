// The main window's way into printing.
#include "frmmain.h"

#include "printtext.h"

void frmMain::mnuPrint_Click()
{
    PrintTextCommand(Cdlg, this);
}
