#pragma once

#include <QString>

// A window's file dialog settings, kept as one object per window. Like the
// common file dialog a window of the program's first platform carried, it
// remembers every setting between uses: a command changes only what it sets,
// and the next dialog proposes the file last chosen. The dialogs themselves
// are shown through the toolkit.
class CommonDialog {
public:
    QString DialogTitle;
    QString Filter; // "desc|pattern|desc|pattern"
    QString DefaultExt;
    QString InitDir;
    QString FileName;  // the proposed file; after a dialog, the full path chosen
    QString FileTitle; // after a dialog, the chosen file's name without folder
    bool OverwritePrompt = false;

    // The printer settings the same control carries.
    qint16 Copies = 1;
    bool Landscape = false;

    // Each returns false when the user cancelled; FileName and FileTitle then stay.
    bool ShowOpen();
    bool ShowSave();
};

// The filter of a dialog that opens or saves word lists, in the learner's language.
QString listFileFilter();
