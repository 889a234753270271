#include "contrast.h"
#include "returnkey.h"
#include "frmmain.h"
#include "frmsplash.h"
#include "importkinds.h"
#include "paths.h"
#include "qttoolkit.h"
#include "screenfont.h"
#include "startfile.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QTranslator>

#include <fontconfig/fontconfig.h>

#include <thread>

namespace {

// The program's texts in the desktop's language: the first of the learner's
// languages that is English (the program's own) or has a translation beside
// the program or in the installed share folder; Qt's own dialogs and buttons
// then speak it too.
void useDesktopLanguage(QTranslator &own, QTranslator &qt)
{
    const QString here = QCoreApplication::applicationDirPath();
    const QStringList folders{here, here + QStringLiteral("/../share/jumblix/translations")};
    for (const QString &language : QLocale().uiLanguages()) {
        const QLocale locale(language);
        if (locale.language() == QLocale::English || locale.language() == QLocale::C)
            return;
        for (const QString &folder : folders) {
            if (own.load(locale, QStringLiteral("jumblix"), QStringLiteral("_"), folder)) {
                QCoreApplication::installTranslator(&own);
                if (qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                    QCoreApplication::installTranslator(&qt);
                return;
            }
        }
    }
}

// The desktop's task bar and window list show our own icon. Reading its
// pictures takes a few milliseconds, which the splash (no frame, no task bar
// entry) does not wait for: it is set once the splash is on the screen, or
// before any message that comes first.
void useProgramIcon()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QIcon icon;
    for (const char *size : {"16", "48", "256"})
        icon.addFile(QStringLiteral(":/icons/jumblix-%1.png").arg(QLatin1String(size)));
    QApplication::setWindowIcon(icon);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    useScreenFont();
    QTranslator ownTexts, qtTexts;
    useDesktopLanguage(ownTexts, qtTexts);
    QApplication::setApplicationName(kApplicationTitle);
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(JUMBLIX_VERSION_MAJOR)
                                            .arg(JUMBLIX_VERSION_MINOR)
                                            .arg(JUMBLIX_VERSION_PATCH));
    // The desktop matches the windows to the installed menu entry.
    QApplication::setDesktopFileName(QStringLiteral("jumblix"));
    // Whatever the desktop's theme, dark or high-contrast, its texts read:
    // the theme's palette and the ones it gives kinds of control of their own.
    for (const char *kind : {"QAbstractItemView", "QHeaderView", "QMenu", "QMenuBar", "QTextEdit", "QTextControl",
                             "QLineEdit", "QComboBox", "QAbstractButton", "QToolButton", "QCheckBox",
                             "QRadioButton", "QTabBar", "QLabel", "QGroupBox", "QMessageBoxLabel", "QToolTip"}) {
        const QPalette own = QApplication::palette(kind);
        if (own != QApplication::palette())
            QApplication::setPalette(contrast::readablePalette(own), kind);
    }
    QApplication::setPalette(contrast::readablePalette(QApplication::palette()));
    ReturnThroughFrames returnThroughFrames;
    app.installEventFilter(&returnThroughFrames);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("main", "A vocabulary trainer: word lists, a scrambled-letters game and flash cards."));
    parser.addHelpOption();
    parser.addVersionOption();
    QStringList kinds;
    for (const importkinds::ImportKind &kind : importkinds::all())
        kinds << QStringLiteral(".") + kind.extensions.join(QStringLiteral(", ."));
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QCoreApplication::translate("main", "A word list to open, or a file to import "
                                                                     "words from (%1); a path or a file:// URI.")
                                     .arg(kinds.join(QStringLiteral(", "))),
                                 QStringLiteral("[file]"));
    parser.process(app);
    const QStringList given = parser.positionalArguments();
    if (given.size() > 1) {
        fprintf(stderr, "%s\n", qPrintable(QCoreApplication::translate("main", "jumblix opens one file at a time.")));
        parser.showHelp(1);
    }

    // The system's font configuration takes a few milliseconds to read; it is
    // read on a thread of its own while the splash is made, and is ready
    // before the first letter is drawn.
    std::thread readFontConfiguration([] { FcInit(); });
    const auto fontsReady = [&readFontConfiguration] {
        if (readFontConfiguration.joinable())
            readFontConfiguration.join();
    };

    QtToolkit qtToolkit;
    setToolkit(&qtToolkit);
    paths::ensureFolders();
    // Taking the instance lock writes its file through to the disk, which
    // takes a moment; the splash is made meanwhile.
    bool anotherRun = false;
    std::thread takeInstanceLock([&qtToolkit, &anotherRun] { anotherRun = qtToolkit.anotherInstanceRunning(); });
    const auto lockTaken = [&takeInstanceLock] {
        if (takeInstanceLock.joinable())
            takeInstanceLock.join();
    };

    QString startFile;
    if (!given.isEmpty()) {
        QString error;
        startFile = startfile::localPath(given.constFirst(), error);
        if (startFile.isEmpty()) {
            lockTaken();
            fontsReady();
            useProgramIcon();
            toolkit().msgBox(error, MsgButtons::OK);
        }
    }

    auto *splash = new frmSplash;
    lockTaken();
    fontsReady();
    // A second start tells the learner so (or hands its file over) before any splash.
    if (anotherRun)
        useProgramIcon();
    if (!splash->Form_Load(startFile)) {
        delete splash;
        return 0;
    }
    // Files that later starts hand over while the splash still shows wait for the main window.
    QPointer<frmMain> main;
    QStringList waiting;
    qtToolkit.acceptHandOvers([&main, &waiting](const QString &path) {
        if (main)
            main->openGivenFile(path, frmMain::FileFrom::OtherStart);
        else
            waiting << path;
    });
    QObject::connect(splash, &frmSplash::finished, [&main, &waiting, startFile] {
        main = frmMain::instance();
        main->show();
        if (!startFile.isEmpty())
            main->openGivenFile(startFile, frmMain::FileFrom::CommandLine);
        for (const QString &path : std::as_const(waiting))
            main->openGivenFile(path, frmMain::FileFrom::OtherStart);
        waiting.clear();
    });
    if (const QScreen *screen = QApplication::primaryScreen())
        splash->move(screen->geometry().center() - splash->rect().center());
    splash->show();
    useProgramIcon();
    return app.exec();
}
