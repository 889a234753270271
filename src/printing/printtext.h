#pragma once

class CommonDialog;
class QWidget;

// The Print Text command: prepares the printer (the copies and orientation the
// window's dialog control holds, the origin at the printable area's corner,
// inches) and opens the print options over parent. A printer error is reported
// with the printer's name; nothing else stops the window.
void PrintTextCommand(const CommonDialog &cdlg, QWidget *parent);
