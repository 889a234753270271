/*
 * Starts the application, installs the toolkit, then lets the splash decide whether to go on; its
 * finished signal brings up the main window.
 */
#include "frmmain.h"
#include "frmsplash.h"
#include "paths.h"
#include "qttoolkit.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(kApplicationTitle);
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(JUMBLIX_VERSION_MAJOR)
                                            .arg(JUMBLIX_VERSION_MINOR)
                                            .arg(JUMBLIX_VERSION_PATCH));
    QtToolkit qtToolkit;
    setToolkit(&qtToolkit);
    paths::ensureFolders();

    // Comes after setToolkit because Form_Load calls toolkit(). Once shown, the splash deletes
    // itself; when refused, its timer never started, so it is deleted here.
    auto *splash = new frmSplash;
    if (!splash->Form_Load()) {
        delete splash;
        return 0;
    }
    QObject::connect(splash, &frmSplash::finished, [] { frmMain::instance()->show(); });
    if (const QScreen *screen = QApplication::primaryScreen())
        splash->move(screen->geometry().center() - splash->rect().center());
    splash->show();
    return app.exec();
}
