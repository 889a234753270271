#pragma once

// What every window test shares, on top of TestFixture's fresh shared state
// and scripted toolkit `tk`:
// - start() also makes the program's folders, as start-up does, with no
//   top-ten table left in them by an earlier test;
// - the test names its window by overriding windowUnderTest();
// - child<T>("name") finds one of that window's controls by objectName, and
//   child<T>(widget, "name") one of any widget's (a missing control ends the
//   test run);
// - finish() deletes the window first, then does what TestFixture's does; its
//   problems are for cleanup() to check:
//
//     class tst_dlgX : public QObject, WindowFixture {
//         QPointer<dlgX> dlg;
//         QWidget *windowUnderTest() const override { return dlg; }
//         ...
//         void init() { start(); }
//         void cleanup()
//         {
//             const QStringList problems = finish();
//             QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
//         }
//     };

#include "paths.h"
#include "testfixture.h"

#include <QFile>
#include <QTest>
#include <QWidget>

class WindowFixture : public TestFixture {
public:
    virtual ~WindowFixture() = default;

    virtual QWidget *windowUnderTest() const = 0;

    void start()
    {
        TestFixture::start();
        QVERIFY(paths::ensureFolders());
        QFile::remove(paths::mapFixedPath(paths::kTopTenFile));
    }

    [[nodiscard]] QStringList finish()
    {
        delete windowUnderTest();
        return TestFixture::finish();
    }

    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return child<T>(windowUnderTest(), name);
    }
    template <typename T = QWidget>
    static T *child(const QWidget *in, const char *name)
    {
        T *c = in ? in->findChild<T *>(QLatin1String(name)) : nullptr;
        if (!c)
            qFatal("no child %s in %s", name, in ? qPrintable(in->objectName()) : "no window");
        return c;
    }
};
