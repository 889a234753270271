#include "fuzzcheck.h"

#include "kvtmlreader.h"
#include "kvtmlwriter.h"

// A KDE vocabulary file as the import reads it. A refused file gives a reason
// and no entry, so the import adds nothing from it; the quick reader gives
// exactly what Qt's XML reader gives. A file that reads gives no text longer than itself
// (no entity is ever expanded), and its entries, written by the export's
// writer, read back as the same entries.
QString fuzzcheck::kvtml(const char *data, qsizetype size)
{
    const QByteArray bytes(data, size);
    const kvtmlreader::Result r = kvtmlreader::read(bytes);
    const kvtmlreader::Result qt = kvtmlreader::readWithStreamReader(bytes);
    if (r.read != qt.read || r.reason != qt.reason || r.entries != qt.entries || r.version != qt.version
        || r.readAs1252 != qt.readAs1252) {
        return QStringLiteral("the quick reader gave %1 (%2 entries), Qt's reader %3 (%4 entries)")
            .arg(r.read ? QStringLiteral("a read") : r.reason)
            .arg(r.entries.size())
            .arg(qt.read ? QStringLiteral("a read") : qt.reason)
            .arg(qt.entries.size());
    }
    if (!r.read) {
        if (r.reason.isEmpty())
            return QStringLiteral("a refused file gave no reason");
        if (!r.entries.isEmpty())
            return QStringLiteral("a refused file gave %1 entries").arg(r.entries.size());
        return {};
    }
    if (!r.reason.isEmpty())
        return QStringLiteral("a file that reads gave a reason: %1").arg(r.reason);
    for (const VocabEntry &e : r.entries) {
        for (const QString *field : {&e.Word, &e.Definition, &e.Sentence}) {
            if (field->size() > size)
                return QStringLiteral("a text of %1 characters from a file of %2 bytes").arg(field->size()).arg(size);
        }
    }
    QByteArray written;
    QString reason;
    if (!kvtmlwriter::serialize(r.entries, QStringLiteral("fuzz"), written, reason))
        return {}; // a character XML cannot carry; the export says so and writes nothing
    const kvtmlreader::Result back = kvtmlreader::read(written);
    if (!back.read)
        return QStringLiteral("the writer's file is refused: %1").arg(back.reason);
    if (back.entries != r.entries)
        return QStringLiteral("written and read back, the %1 entries come out otherwise").arg(r.entries.size());
    return {};
}
