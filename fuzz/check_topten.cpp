#include "fuzzcheck.h"

#include "codepage1252.h"
#include "topten.h"

// The top-ten reader takes the whole, sound records at the start of the file
// and leaves the other places as they were. Every record it takes has a real
// date, and writing the table over the file gives back the bytes of those
// records unchanged; when all ten were read the whole file comes back.
QString fuzzcheck::topten(const char *data, qsizetype size)
{
    const QByteArray bytes = QByteArray::fromRawData(data, size);
    TopTenTable before;
    for (int i = 0; i < 10; ++i)
        before[i] = TopTenEntry{1000.0 + i, QStringLiteral("place %1").arg(i + 1), qint16(100 - i)};
    TopTenTable table = before;
    const int read = toptenfile::parse(bytes, table);
    if (read < 0 || read > 10)
        return QStringLiteral("read %1 records").arg(read);
    qsizetype recordBytes = 0;
    for (int i = 0; i < read; ++i) {
        if (!dayCountToDate(table[i].Date).isValid())
            return QStringLiteral("record %1 was taken with an impossible date").arg(i + 1);
        recordBytes += 12 + codepage1252::replacedSize(table[i].Name);
    }
    for (int i = read; i < 10; ++i) {
        if (!(table[i] == before[i]))
            return QStringLiteral("place %1, not in the file, was changed").arg(i + 1);
    }
    if (recordBytes > size)
        return QStringLiteral("%1 records take %2 bytes, more than the %3 read").arg(read).arg(recordBytes).arg(size);
    const QByteArray written = toptenfile::serialize(table, bytes);
    if (written.left(recordBytes) != bytes.left(recordBytes))
        return QStringLiteral("the %1 records read are written back to other bytes").arg(read);
    if (read == 10 && written != bytes)
        return QStringLiteral("a file of ten records is written back to other bytes");
    return {};
}
