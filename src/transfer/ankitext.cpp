#include "ankitext.h"

#include "wholefile.h"

#include <QCoreApplication>

namespace ankitext {
namespace {

bool needsQuotes(const QString &field, bool first)
{
    if (first && field.startsWith(QLatin1Char('#')))
        return true;
    for (const QChar c : field) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return true;
    }
    return false;
}

void appendField(QString &out, const QString &field, bool first)
{
    if (!needsQuotes(field, first)) {
        out += field;
        return;
    }
    out += QLatin1Char('"');
    for (const QChar c : field) {
        if (c == QLatin1Char('"'))
            out += QLatin1Char('"');
        out += c;
    }
    out += QLatin1Char('"');
}

} // namespace

QByteArray serialize(const QList<VocabEntry> &entries)
{
    qsizetype total = 64;
    for (const VocabEntry &e : entries)
        total += e.Word.size() + e.Definition.size() + e.Sentence.size() + 9;
    QString text;
    text.reserve(total);
    text += QLatin1String("#separator:tab\n#html:false\n#columns:Word\tDefinition\tSentence\n");
    for (const VocabEntry &e : entries) {
        appendField(text, e.Word, true);
        text += QLatin1Char('\t');
        appendField(text, e.Definition, false);
        text += QLatin1Char('\t');
        appendField(text, e.Sentence, false);
        text += QLatin1Char('\n');
    }
    return text.toUtf8();
}

bool writeFile(const QString &path, const QList<VocabEntry> &entries, QString &error)
{
    QString reason;
    if (!wholefile::write(path, serialize(entries), reason)) {
        error = QCoreApplication::translate("ankitext", "Cannot write the text file \"%1\": %2.").arg(path, reason);
        return false;
    }
    return true;
}

} // namespace ankitext
