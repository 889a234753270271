#pragma once

#include "vocabentry.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

// The program's folders in a throw-away home, like the tests, and the
// offscreen platform unless the caller chose one. Call before QApplication.
inline void useThrowawayHome(const QTemporaryDir &home)
{
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// n distinct entries, "word00001" onwards, with short numbered texts.
inline QList<VocabEntry> numberedEntries(int n)
{
    QList<VocabEntry> out;
    out.reserve(n);
    for (int i = 1; i <= n; ++i)
        out << VocabEntry{QStringLiteral("word%1").arg(i, 5, 10, QLatin1Char('0')),
                          QStringLiteral("the meaning of word number %1").arg(i),
                          QStringLiteral("A sentence that uses word number %1 once.").arg(i)};
    return out;
}
