#include "fuzzcheck.h"

#include "textreader.h"

namespace {

// Comma-separated values as a careful spreadsheet writes them: every field
// quoted, quotes doubled, CR LF after each row.
QByteArray csvOf(const QList<VocabEntry> &entries)
{
    QString text;
    for (const VocabEntry &e : entries) {
        QStringList fields;
        for (QString f : {e.Word, e.Definition, e.Sentence})
            fields.append(QLatin1Char('"') + f.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"'));
        text += fields.join(QLatin1Char(',')) + QLatin1String("\r\n");
    }
    return text.toUtf8();
}

} // namespace

// A comma-separated file as the import reads it. Its fields hold no CR (line
// breaks inside quotes are kept as LF), the import's own scanner gives the
// entries the rows give, and those, written back with every field quoted,
// read back as the same entries.
QString fuzzcheck::csv(const char *data, qsizetype size)
{
    const QByteArray bytes(data, size);
    if (textreader::looksBinary(bytes))
        return {}; // the import refuses it before reading
    const QList<QStringList> rows = textreader::csvRows(textreader::decode(bytes));
    for (const QStringList &r : rows) {
        if (r.isEmpty())
            return QStringLiteral("a row without a field");
        for (const QString &field : r) {
            if (field.contains(QLatin1Char('\r')))
                return QStringLiteral("a field holds a CR");
        }
    }
    const QList<VocabEntry> entries = textreader::entriesOf(rows);
    // The import reads the file with its own scanner: the same entries.
    textreader::Entries read;
    textreader::csvEntries(bytes, read);
    if (read.entries.size() != entries.size() || read.wider != textreader::rowsWithMoreColumns(rows))
        return QStringLiteral("the import reads %1 entries, the rows give %2").arg(read.entries.size()).arg(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const textreader::EntryView &e = read.entries.at(i);
        if (VocabEntry{e.word.toString(), e.definition.toString(), e.sentence.toString()} != entries.at(i))
            return QStringLiteral("the import reads entry %1 otherwise than the rows give it").arg(i + 1);
    }
    const QList<VocabEntry> back = textreader::entriesOf(textreader::csvRows(textreader::decode(csvOf(entries))));
    if (back != entries) {
        for (qsizetype i = 0; i < qMin(back.size(), entries.size()); ++i) {
            if (back.at(i) != entries.at(i))
                return QStringLiteral("%1 entries written read back as %2; entry %3 differs (\"%4\" became \"%5\")")
                    .arg(entries.size())
                    .arg(back.size())
                    .arg(i + 1)
                    .arg(entries.at(i).Word + u'|' + entries.at(i).Definition + u'|' + entries.at(i).Sentence,
                         back.at(i).Word + u'|' + back.at(i).Definition + u'|' + back.at(i).Sentence);
        }
        return QStringLiteral("%1 entries written read back as %2").arg(entries.size()).arg(back.size());
    }
    return {};
}
