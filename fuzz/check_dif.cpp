#include "fuzzcheck.h"

#include "difreader.h"
#include "textreader.h"

namespace {

struct Outcome {
    bool read = false;
    QString reason;
    difreader::Table table;
};

// The file as the import reads it: its text, its lines, its records.
Outcome readDif(const QByteArray &bytes)
{
    Outcome o;
    QStringList lines;
    o.read = difreader::splitLines(textreader::decode(bytes), lines, o.reason)
             && difreader::parse(lines, o.table, o.reason);
    return o;
}

// The same bytes as the import reads them, in its one pass over the text.
Outcome readDifInOnePass(const QByteArray &bytes)
{
    Outcome o;
    const QString text = textreader::decode(bytes); // the records are views into it
    difreader::TableViews views;
    o.read = difreader::read(text, views, o.reason);
    o.table.recordGuard = views.recordGuard;
    o.table.cellCount = views.cellCount;
    o.table.swapped = views.swapped;
    for (const textreader::EntryView &e : std::as_const(views.records))
        o.table.records.append(VocabEntry{e.word.toString(), e.definition.toString(), e.sentence.toString()});
    return o;
}

bool same(const Outcome &a, const Outcome &b)
{
    return a.read == b.read && a.reason == b.reason && a.table.records == b.table.records
           && a.table.recordGuard == b.table.recordGuard && a.table.cellCount == b.table.cellCount
           && a.table.swapped == b.table.swapped;
}

// Every line end made a lone LF; CR LF counts as one line end, a lone CR as one.
QByteArray withLfEnds(const char *data, qsizetype size)
{
    QByteArray out;
    out.reserve(size);
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] != '\r') {
            out.append(data[i]);
            continue;
        }
        out.append('\n');
        if (i + 1 < size && data[i + 1] == '\n')
            ++i;
    }
    return out;
}

} // namespace

// A DIF file that is refused says why and gives no record, so the import adds
// nothing from it. One that reads gives records whose cells are no longer than
// the file, and reads the same again and with every line end written as LF
// (CR LF, CR and LF each end a line, inside a quoted text too). The import's
// one pass over the text reads it exactly so.
QString fuzzcheck::dif(const char *data, qsizetype size)
{
    const QByteArray bytes(data, size);
    const Outcome first = readDif(bytes);
    if (!first.read) {
        if (first.reason.isEmpty())
            return QStringLiteral("a refused file gave no reason");
        if (!first.table.records.isEmpty())
            return QStringLiteral("a refused file gave %1 records").arg(first.table.records.size());
    } else {
        for (const VocabEntry &e : first.table.records) {
            for (const QString *field : {&e.Word, &e.Definition, &e.Sentence}) {
                if (field->size() > size)
                    return QStringLiteral("a cell of %1 characters from a file of %2 bytes").arg(field->size()).arg(size);
            }
        }
    }
    if (!same(first, readDif(bytes)))
        return QStringLiteral("the same bytes read twice gave two results");
    const Outcome onePass = readDifInOnePass(bytes);
    if (!same(first, onePass)) {
        return QStringLiteral("in one pass the file reads otherwise: %1 records (%2), not the %3 (%4)")
            .arg(onePass.table.records.size())
            .arg(onePass.read ? QStringLiteral("read") : onePass.reason)
            .arg(first.table.records.size())
            .arg(first.read ? QStringLiteral("read") : first.reason);
    }
    const Outcome lf = readDif(withLfEnds(data, size));
    if (!same(first, lf)) {
        return QStringLiteral("with LF line ends the file reads otherwise: %1 records (%2), not the %3 (%4)")
            .arg(lf.table.records.size())
            .arg(lf.read ? QStringLiteral("read, other texts") : lf.reason)
            .arg(first.table.records.size())
            .arg(first.read ? QStringLiteral("read") : first.reason);
    }
    return {};
}
