#pragma once

#include "vocabentry.h"
#include "wordnetlist.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>

// The two lists printing is measured on.
namespace benchlists {

inline QString syllableWords(QRandomGenerator &random, int chars)
{
    static const char *syllables[] = {"ab", "ate", "con", "der", "es", "fin", "gra", "ic", "ly", "ment",
                                      "no", "or", "per", "qui", "re", "sion", "ta", "ul", "ven", "y"};
    QString out;
    while (out.size() < chars) {
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        const int n = random.bounded(1, 4);
        for (int i = 0; i < n; ++i)
            out += QLatin1String(syllables[random.bounded(20)]);
    }
    return out;
}

// Definitions of 60 to 260 characters and sentences of 50 to 150, so a good
// part of them wrap.
inline QList<VocabEntry> wrapHeavy(int n)
{
    QRandomGenerator random(2024);
    QList<VocabEntry> out;
    out.reserve(n);
    for (int i = 1; i <= n; ++i) {
        const int defChars = random.bounded(4) == 0 ? random.bounded(140, 261) : random.bounded(60, 121);
        out << VocabEntry{QStringLiteral("word%1").arg(i), syllableWords(random, defChars),
                          QStringLiteral("The ") + syllableWords(random, random.bounded(46, 147)) + QLatin1Char('.')};
    }
    return out;
}

// The list learners really keep; empty when WordNet is not installed.
inline QList<VocabEntry> wordNet(int n)
{
    return wordNetEntries(n);
}

// WordNet's list as a typesetter would write it: curly apostrophes, the
// sentence in curly quotes, en dashes and an ellipsis now and then.
inline QList<VocabEntry> typographic(int n)
{
    QList<VocabEntry> out = wordNet(n);
    for (qsizetype i = 0; i < out.size(); ++i) {
        VocabEntry &e = out[i];
        for (QString *t : {&e.Word, &e.Definition, &e.Sentence})
            t->replace(QLatin1Char('\''), QChar(0x2019)).replace(QLatin1String(" - "), QStringLiteral(" \u2013 "));
        if (!e.Sentence.isEmpty())
            e.Sentence = QChar(0x201c) + e.Sentence + (i % 5 == 0 ? QStringLiteral("\u2026") : QString()) + QChar(0x201d);
    }
    return out;
}

} // namespace benchlists
