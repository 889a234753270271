#include "textfile.h"

#include "codepage1252.h"
#include "wholefile.h"

namespace textfile {

bool serialize(const QList<VocabEntry> &entries, QByteArray &out, QString &reason)
{
    static const char *const fieldNames[3] = {"word", "definition", "sentence"};
    qsizetype total = 0;
    for (const VocabEntry &e : entries)
        total += e.Word.size() + e.Definition.size() + e.Sentence.size() + 4;
    QByteArray bytes(total, Qt::Uninitialized);
    char *at = bytes.data();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const VocabEntry &e = entries.at(i);
        const QString *texts[3] = {&e.Word, &e.Definition, &e.Sentence};
        for (int f = 0; f < 3; ++f) {
            const QString &text = *texts[f];
            if (!codepage1252::encodeInto(text, at)) {
                const qsizetype bad = codepage1252::firstUnencodable(text);
                const bool pair = text.at(bad).isHighSurrogate() && bad + 1 < text.size();
                const uint code = pair ? QChar::surrogateToUcs4(text.at(bad), text.at(bad + 1))
                                       : text.at(bad).unicode();
                reason = QStringLiteral("the %1 of entry %2 (\"%3\") holds the character \"%4\" (U+%5), "
                                        "which the text file's code page cannot store; change it and try again")
                             .arg(QLatin1String(fieldNames[f]))
                             .arg(i + 1)
                             .arg(e.Word.left(50), text.mid(bad, pair ? 2 : 1),
                                  QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0')));
                return false;
            }
            at += text.size();
            *at++ = f < 2 ? '\t' : '\r';
        }
        *at++ = '\n';
    }
    out = std::move(bytes);
    return true;
}

bool writeFile(const QString &path, const QList<VocabEntry> &entries, QString &error)
{
    QByteArray bytes;
    QString reason;
    if (!serialize(entries, bytes, reason) || !wholefile::write(path, bytes, reason)) {
        error = QStringLiteral("Cannot create the text file \"%1\": %2.").arg(path, reason);
        return false;
    }
    return true;
}

} // namespace textfile
