#pragma once

#include "vocabentry.h"

#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <QSet>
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

// The first n distinct words of Debian's WordNet (package wordnet-base) with
// their glosses: the definition before the first quoted example, the example
// as the sentence. Empty when the data is not installed.
inline QList<VocabEntry> wordNet(int n)
{
    QList<VocabEntry> out;
    QSet<QString> seen;
    for (const char *part : {"noun", "verb", "adj", "adv"}) {
        QFile file(QStringLiteral("/usr/share/wordnet/data.") + QLatin1String(part));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        while (!file.atEnd() && out.size() < n) {
            const QString line = QString::fromLatin1(file.readLine()).trimmed();
            if (line.startsWith(QLatin1Char(' ')) || line.isEmpty() || !line.at(0).isDigit())
                continue;
            const qsizetype bar = line.indexOf(QLatin1String(" | "));
            if (bar < 0)
                continue;
            const QStringList fields = line.left(bar).split(QLatin1Char(' '));
            if (fields.size() < 5)
                continue;
            QString word = fields.at(4);
            word.replace(QLatin1Char('_'), QLatin1Char(' '));
            const qsizetype paren = word.indexOf(QLatin1Char('('));
            if (paren > 0)
                word.truncate(paren); // adjective markers such as "(a)"
            if (seen.contains(word.toLower()))
                continue;
            seen.insert(word.toLower());
            const QString gloss = line.mid(bar + 3);
            const qsizetype quote = gloss.indexOf(QLatin1String("; \""));
            QString definition = (quote < 0 ? gloss : gloss.left(quote)).trimmed();
            QString sentence;
            if (quote >= 0) {
                const qsizetype end = gloss.indexOf(QLatin1Char('"'), quote + 3);
                sentence = gloss.mid(quote + 3, end < 0 ? -1 : end - quote - 3);
            }
            out << VocabEntry{word, definition, sentence};
        }
    }
    return out;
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
