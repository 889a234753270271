#pragma once

// Every window of the program by its name, for the tests that look at all of
// them alike (names for screen readers, the keyboard, the German texts).

#include "dlgexport.h"
#include "exportkinds.h"
#include "dlggameover.h"
#include "dlgincorrectanswer.h"
#include "dlgmissedwords.h"
#include "dlgquickflash.h"
#include "dlgreview.h"
#include "dlgwordexist.h"
#include "frmjumblix.h"
#include "frmprint.h"
#include "frmprogress.h"
#include "frmsplash.h"

#include <QString>
#include <QWidget>

#include <memory>

// The window called name over the main window: the program's own single
// instance, or one made here and kept in owned (the dialogs the program
// makes for each use). The main window itself for "frmMain". The review and
// the missed-words window show the first three words of the list.
inline QWidget *openWindow(const QString &name, QWidget *main, std::unique_ptr<QWidget> &owned)
{
    if (name == QLatin1String("frmMain"))
        return main;
    if (name == QLatin1String("frmJumblix"))
        return frmJumblix::instance(main);
    if (name == QLatin1String("dlgQuickFlash"))
        return dlgQuickFlash::instance(main);
    if (name == QLatin1String("frmPrint"))
        return frmPrint::instance(main);
    if (name == QLatin1String("dlgGameOver"))
        return dlgGameOver::instance(main);
    if (name == QLatin1String("dlgIncorrectAnswer"))
        return dlgIncorrectAnswer::instance(main);
    if (name == QLatin1String("dlgExport"))
        owned = std::make_unique<dlgExport>(main);
    else if (name == QLatin1String("dlgExportKvtml")) // the export as another program's file
        owned = std::make_unique<dlgExport>(main, &exportkinds::kvtml());

    else if (name == QLatin1String("dlgWordExist"))
        owned = std::make_unique<dlgWordExist>(main);
    else if (name == QLatin1String("dlgReview"))
        owned = std::make_unique<dlgReview>(QList<qint16>{1, 2, 3}, main);
    else if (name == QLatin1String("dlgMissedWords"))
        owned = std::make_unique<dlgMissedWords>(QList<qint16>{1, 2, 3}, main);
    else if (name == QLatin1String("frmProgress"))
        owned = std::make_unique<frmProgress>(main);

    else
        owned = std::make_unique<frmSplash>();
    return owned.get();
}
