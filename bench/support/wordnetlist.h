#pragma once

#include "vocabentry.h"

#include <QFile>
#include <QList>
#include <QSet>
#include <QString>

// The list learners really keep: the first n distinct words of Debian's WordNet
// (package wordnet-base) with their glosses, the definition before the first
// quoted example and that example as the sentence. Empty when the data is not
// installed.
inline QList<VocabEntry> wordNetEntries(int n)
{
    QList<VocabEntry> out;
    out.reserve(n);
    QSet<QString> seen;
    for (const char *part : {"noun", "verb", "adj", "adv"}) {
        QFile file(QStringLiteral("/usr/share/wordnet/data.") + QLatin1String(part));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        while (!file.atEnd() && out.size() < n) {
            const QString line = QString::fromLatin1(file.readLine()).trimmed();
            if (line.isEmpty() || !line.at(0).isDigit())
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
