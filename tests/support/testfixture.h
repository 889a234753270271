#pragma once

// What every test that runs the program's code shares: before each test,
// start() gives a fresh shared state (Module1) and installs a scripted toolkit
// `tk`, which answers only the questions the test announced; after it,
// finish() runs the deletions left queued (while the toolkit still answers),
// removes the toolkit and returns every problem it saw (a question nobody
// announced, an announced one never asked) for cleanup() to check:
//
//     class tst_Rules : public QObject, TestFixture {
//         ...
//         void init() { start(); }
//         void cleanup()
//         {
//             const QStringList problems = finish();
//             QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
//         }
//     };
//
// Window tests use WindowFixture, which adds the window under test.

#include "module1.h"
#include "scriptedtoolkit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

#include <memory>

class TestFixture {
public:
    std::unique_ptr<ScriptedToolkit> tk;

    void start()
    {
        Module1::reset();
        tk = std::make_unique<ScriptedToolkit>();
    }

    [[nodiscard]] QStringList finish()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList problems = tk->problems();
        tk.reset();
        return problems;
    }

    static Module1 &m() { return Module1::get(); }
    static cVocabList &list() { return Module1::get().CurrentList; }
};
