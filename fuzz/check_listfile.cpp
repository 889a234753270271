#include "fuzzcheck.h"

#include "listfile.h"

#include <QtEndian>

#include <cstring>

namespace {

// Where the records end, for a file the reader took (so every record is whole).
qsizetype recordsEnd(const char *data)
{
    const qint16 count = qFromLittleEndian<qint16>(data);
    qsizetype pos = 2;
    for (int i = 0; i < 3 * count; ++i)
        pos += 2 + qFromLittleEndian<quint16>(data + pos);
    return pos;
}

} // namespace

// A list file that reads is written back to the very bytes it was read from,
// up to the end of its last entry or of its Unicode trailer (the reader
// ignores what follows). One that is refused says why and leaves the list it
// was to fill as it was. A trailer that is refused leaves the record texts
// exactly as a reader that stops after the records gets them.
QString fuzzcheck::listfile(const char *data, qsizetype size)
{
    const QList<VocabEntry> before{{QStringLiteral("untouched"), QStringLiteral("d"), QStringLiteral("s")}};
    QList<VocabEntry> entries = before;
    QString reason;
    bool damaged = false;
    if (!listfile::parse(data, size, entries, reason, &damaged)) {
        if (entries != before)
            return QStringLiteral("a refused file changed the list");
        if (reason.isEmpty())
            return QStringLiteral("a refused file gave no reason");
        return {};
    }
    if (!reason.isEmpty())
        return QStringLiteral("an accepted file gave a reason: ") + reason;
    const qsizetype end = recordsEnd(data);
    QList<VocabEntry> records;
    bool again = false;
    if (!listfile::parse(data, end, records, reason, &again) || again)
        return QStringLiteral("the records alone do not read: ") + reason;
    if (damaged && entries != records)
        return QStringLiteral("a refused trailer did not leave the record texts");
    if (end == size && entries != records)
        return QStringLiteral("a file without bytes after its records read other texts than its records");
    QByteArray written;
    if (!listfile::serialize(entries, written, reason))
        return QStringLiteral("a file that reads cannot be written back: ") + reason;
    if (written.size() > size)
        return QStringLiteral("written back as %1 bytes, longer than the %2 read").arg(written.size()).arg(size);
    if (std::memcmp(written.constData(), data, written.size()) != 0)
        return QStringLiteral("written back to other bytes than the first %1 read").arg(written.size());
    if (entries != records && written.size() == end)
        return QStringLiteral("texts taken from a trailer were written back without one");
    return {};
}
