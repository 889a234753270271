#include "textfile.h"

#include "codepage1252.h"
#include "wholefile.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace textfile {

namespace {

const char *const kFieldNames[3] = {QT_TRANSLATE_NOOP("textfile", "word"), QT_TRANSLATE_NOOP("textfile", "definition"),
                                    QT_TRANSLATE_NOOP("textfile", "sentence")};

// The same lines as UTF-8 after a byte-order mark, for a list in other scripts.
bool serializeUtf8(const QList<VocabEntry> &entries, QByteArray &out, QString &reason)
{
    QString text;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const VocabEntry &e = entries.at(i);
        const QString *texts[3] = {&e.Word, &e.Definition, &e.Sentence};
        for (int f = 0; f < 3; ++f) {
            const QString &t = *texts[f];
            for (qsizetype k = 0; k < t.size(); ++k) {
                const QChar c = t.at(k);
                if (c.isHighSurrogate() && k + 1 < t.size() && t.at(k + 1).isLowSurrogate()) {
                    ++k;
                } else if (c.isSurrogate()) {
                    reason = QCoreApplication::translate("textfile",
                                                         "the %1 of entry %2 (\"%3\") holds a broken character (a "
                                                         "lone surrogate, U+%4), which a text file cannot store; "
                                                         "change it and try again")
                                 .arg(QCoreApplication::translate("textfile", kFieldNames[f]))
                                 .arg(i + 1)
                                 .arg(e.Word.left(50), QString::number(c.unicode(), 16).toUpper());
                    return false;
                }
            }
            text += t;
            text += f < 2 ? QStringLiteral("\t") : QStringLiteral("\r\n");
        }
    }
    out = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    return true;
}

} // namespace

bool serialize(const QList<VocabEntry> &entries, QByteArray &out, QString &reason)
{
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
            // A character outside the code page: the whole file goes as UTF-8.
            if (!codepage1252::encodeInto(text, at))
                return serializeUtf8(entries, out, reason);
            at += text.size();
            *at++ = f < 2 ? '\t' : '\r';
        }
        *at++ = '\n';
    }
    // Bytes the text import would take for UTF-8 (a start like a byte-order
    // mark, or Western text that happens to be valid UTF-8, as "Ã©" is) go as
    // UTF-8 after the mark, so the program's own text file always reads back
    // as it was written.
    if (bytes.startsWith("\xEF\xBB\xBF") || !QtPrivate::isAscii(QLatin1StringView(bytes))) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString asUtf8 = utf8.decode(bytes); // decoding happens only when a string is made
        if (bytes.startsWith("\xEF\xBB\xBF") || !utf8.hasError())
            return serializeUtf8(entries, out, reason);
    }
    out = std::move(bytes);
    return true;
}

bool writeFile(const QString &path, const QList<VocabEntry> &entries, QString &error)
{
    QByteArray bytes;
    QString reason;
    if (!serialize(entries, bytes, reason) || !wholefile::write(path, bytes, reason)) {
        error = QCoreApplication::translate("textfile", "Cannot create the text file \"%1\": %2.").arg(path, reason);
        return false;
    }
    return true;
}

} // namespace textfile
