#include "fuzzcheck.h"

#include "textfile.h"
#include "textreader.h"

// A tab-separated text file as the import reads it. Its rows lose no text: put
// back together with tabs and line ends, they are the file's text without its
// empty lines; the import's own reading gives the entries they give. The entries they give, written with the program's own text file
// writer, read back as the same entries; only an entry holding half a
// surrogate pair is refused, with a reason and nothing written.
QString fuzzcheck::tabtext(const char *data, qsizetype size)
{
    const QByteArray bytes(data, size);
    if (textreader::looksBinary(bytes))
        return {}; // the import refuses it before reading
    const QString text = textreader::decode(bytes);
    const QList<QStringList> rows = textreader::tabRows(text);

    QStringList lines;
    for (const QStringList &r : rows) {
        for (const QString &field : r) {
            if (field.contains(QLatin1Char('\r')) || field.contains(QLatin1Char('\n')))
                return QStringLiteral("a field holds a line end");
        }
        lines.append(r.join(QLatin1Char('\t')));
    }
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList expected = plain.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines != expected)
        return QStringLiteral("the rows hold %1 lines of text, the file %2 non-empty ones, or other text")
            .arg(lines.size())
            .arg(expected.size());

    // The import reads the file in one pass of its own: the same entries.
    const QList<VocabEntry> entries = textreader::entriesOf(rows);
    textreader::Entries read;
    textreader::tabEntries(text, read);
    if (read.entries.size() != entries.size() || read.wider != textreader::rowsWithMoreColumns(rows))
        return QStringLiteral("the import reads %1 entries, the rows give %2").arg(read.entries.size()).arg(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const textreader::EntryView &e = read.entries.at(i);
        if (VocabEntry{e.word.toString(), e.definition.toString(), e.sentence.toString()} != entries.at(i))
            return QStringLiteral("the import reads entry %1 otherwise than the rows give it").arg(i + 1);
    }

    QList<VocabEntry> writable;
    for (const VocabEntry &e : entries) {
        QByteArray out("untouched");
        QString reason;
        if (textfile::serialize({e}, out, reason)) {
            writable.append(e);
            continue;
        }
        if (reason.isEmpty() || out != "untouched")
            return QStringLiteral("a refused entry gave no reason or wrote bytes");
        if (!reason.contains(QLatin1String("lone surrogate")))
            return QStringLiteral("an entry was refused: ") + reason;
    }
    QByteArray written;
    QString reason;
    if (!textfile::serialize(writable, written, reason))
        return QStringLiteral("entries each written alone were refused together: ") + reason;
    // Read back as the import reads it: the program's own file comes back whole.
    const QList<VocabEntry> back = textreader::entriesOf(textreader::tabRows(textreader::decode(written)));
    if (back != writable)
        return QStringLiteral("%1 entries written read back as %2 others").arg(writable.size()).arg(back.size());
    return {};
}
