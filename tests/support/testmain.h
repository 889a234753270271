#pragma once

#include "screenfont.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A test's main: the program's folders live in a fresh temporary home, so no
// test touches a real user's files, and windows use the offscreen platform
// unless the caller chose another, with the program's screen font.
#define JUMBLIX_TEST_MAIN(TestClass)                                                     \
    int main(int argc, char *argv[])                                                     \
    {                                                                                    \
        QTemporaryDir home;                                                              \
        qputenv("HOME", home.path().toLocal8Bit());                                      \
        qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toLocal8Bit());         \
        qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());            \
        qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit()); /* a folder of mode 0700 */ \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                              \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                     \
        QApplication app(argc, argv);                                                    \
        useScreenFont();                                                                 \
        TestClass tc;                                                                    \
        QTEST_SET_MAIN_SOURCE_PATH                                                       \
        return QTest::qExec(&tc, argc, argv);                                            \
    }

// The same on offscreen screens laid out by screensJson (the offscreen
// platform's configuration: "screens" with their sizes, and
// "windowFrameMargins" for windows with frames), for tests of how windows fit.
#define JUMBLIX_TEST_MAIN_ON_SCREENS(TestClass, screensJson)                             \
    int main(int argc, char *argv[])                                                     \
    {                                                                                    \
        QTemporaryDir home;                                                              \
        qputenv("HOME", home.path().toLocal8Bit());                                      \
        qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toLocal8Bit());         \
        qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());            \
        QFile config(home.filePath("screens.json"));                                     \
        if (!config.open(QIODevice::WriteOnly) || config.write(screensJson) < 0)         \
            return 2;                                                                    \
        config.close();                                                                  \
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toLocal8Bit()); \
        qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit()); /* a folder of mode 0700 */ \
        QApplication app(argc, argv);                                                    \
        useScreenFont();                                                                 \
        TestClass tc;                                                                    \
        QTEST_SET_MAIN_SOURCE_PATH                                                       \
        return QTest::qExec(&tc, argc, argv);                                            \
    }
