#include "fuzzcheck.h"

#include "listfile.h"

#include <cstring>

// A list file that reads is written back to the very bytes it was read from,
// up to the end of its last entry (the reader ignores what follows). One that
// is refused says why and leaves the list it was to fill as it was.
QString fuzzcheck::listfile(const char *data, qsizetype size)
{
    const QList<VocabEntry> before{{QStringLiteral("untouched"), QStringLiteral("d"), QStringLiteral("s")}};
    QList<VocabEntry> entries = before;
    QString reason;
    if (!listfile::parse(data, size, entries, reason)) {
        if (entries != before)
            return QStringLiteral("a refused file changed the list");
        if (reason.isEmpty())
            return QStringLiteral("a refused file gave no reason");
        return {};
    }
    if (!reason.isEmpty())
        return QStringLiteral("an accepted file gave a reason: ") + reason;
    QByteArray written;
    if (!listfile::serialize(entries, written, reason))
        return QStringLiteral("a file that reads cannot be written back: ") + reason;
    if (written.size() > size)
        return QStringLiteral("written back as %1 bytes, longer than the %2 read").arg(written.size()).arg(size);
    if (std::memcmp(written.constData(), data, written.size()) != 0)
        return QStringLiteral("written back to other bytes than the first %1 read").arg(written.size());
    return {};
}
