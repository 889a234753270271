#include "frmmain.h"
#include "frmsplash.h"
#include "paths.h"
#include "qttoolkit.h"
#include "screenfont.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    useScreenFont();
    QApplication::setApplicationName(kApplicationTitle);
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(JUMBLIX_VERSION_MAJOR)
                                            .arg(JUMBLIX_VERSION_MINOR)
                                            .arg(JUMBLIX_VERSION_PATCH));
    // The desktop's task bar and window list show our own icon, and match the
    // windows to the installed menu entry.
    QApplication::setDesktopFileName(QStringLiteral("jumblix"));
    QIcon icon;
    for (const char *size : {"16", "48", "256"})
        icon.addFile(QStringLiteral(":/icons/jumblix-%1.png").arg(QLatin1String(size)));
    QApplication::setWindowIcon(icon);
    QtToolkit qtToolkit;
    setToolkit(&qtToolkit);
    paths::ensureFolders();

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
