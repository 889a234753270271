/*
 * Converts a score table to and from file bytes: per entry an 8-byte little-endian double day
 * count, a 16-bit name length, the name in code page 1252 and a signed 16-bit score. Names the
 * code page cannot hold are carried exactly in a Unicode trailer after the tenth record. Writing
 * first reads the file being replaced, because serialize keeps the bytes that lie beyond the new
 * content.
 */
#include "topten.h"

#include "codepage1252.h"
#include "unicodetrailer.h"
#include "wholefile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

const QDate kDayZero(1899, 12, 30);

// The oldest and newest days a stored date may name: 1 January 100 and 31 December 9999.
constexpr double kFirstDay = -657434;
constexpr double kLastDay = 2958465;

// Generous: ten records with names of at most 65535 bytes, plus an old tail.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

} // namespace

double dateToDayCount(const QDate &date)
{
    // An invalid date becomes 0, which dayCountToDate turns into 30 December 1899, not back into
    // an invalid date.
    return date.isValid() ? static_cast<double>(kDayZero.daysTo(date)) : 0.0;
}

QDate dayCountToDate(double days)
{
    // Checked before the cast, since converting NaN or a huge double to an integer is undefined.
    if (!std::isfinite(days) || days < kFirstDay || days > kLastDay)
        return {};
    // The fraction is dropped downwards, also before day zero: 1.75 gives day 1, -1.5 gives day
    // -2.
    return kDayZero.addDays(static_cast<qint64>(std::floor(days)));
}

namespace toptenfile {

// Returns how many leading records were sound. Reading stops at the first bad one, and that entry
// and those after it keep what table held before.
int parse(const QByteArray &bytes, TopTenTable &table)
{
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype pos = 0;
    int read = 0;
    for (TopTenEntry &entry : table) {
        if (size - pos < 10)
            break;
        quint64 bits = qFromLittleEndian<quint64>(data + pos);
        double date;
        std::memcpy(&date, &bits, sizeof date);
        const quint16 n = qFromLittleEndian<quint16>(data + pos + 8);
        if (size - pos - 10 < qsizetype(n) + 2)
            break;
        if (!std::isfinite(date) || date < kFirstDay || date > kLastDay)
            break;
        entry.Date = date;
        entry.Name = codepage1252::decode(data + pos + 10, n);
        entry.Score = qFromLittleEndian<qint16>(data + pos + 10 + n);
        pos += 12 + n;
        ++read;
    }
    // Trailer names replace the decoded ones only after ten sound records. The walk below needs no
    // bounds checks because the loop above made them.
    if (read == 10 && pos < size) {
        QList<QByteArrayView> records;
        qsizetype at = 0;
        for (int i = 0; i < 10; ++i) {
            const quint16 n = qFromLittleEndian<quint16>(data + at + 8);
            records.append(QByteArrayView(data + at + 10, n));
            at += 12 + n;
        }
        QList<QString> names;
        if (unicodetrailer::read(QByteArrayView(data + pos, size - pos), 10, records, names)
            == unicodetrailer::Found::Texts) {
            for (int i = 0; i < 10; ++i)
                table[i].Name = std::move(names[i]);
        }
    }
    return read;
}

QByteArray serialize(const TopTenTable &table, const QByteArray &old)
{
    QByteArray out;
    QList<QStringView> names;
    bool allFit = true;
    for (const TopTenEntry &entry : table) {
        char buf[8];
        quint64 bits;
        std::memcpy(&bits, &entry.Date, sizeof bits);
        qToLittleEndian(bits, buf);
        out.append(buf, 8);
        QStringView whole = entry.Name;
        if (codepage1252::replacedSize(whole) > 65535) {
            // Cut to what a record holds, never between the halves of a pair.
            qsizetype keep = 0;
            // Each step is one character and so one byte in the record, while keep counts UTF-16
            // units: a surrogate pair adds 2 to keep but 1 to chars.
            for (qsizetype chars = 0; keep < whole.size() && chars < 65535; ++chars)
                keep += whole.at(keep).isHighSurrogate() && keep + 1 < whole.size() ? 2 : 1;
            whole = whole.left(keep);
        }
        // A view into the table's own string, so table must stay unchanged until the trailer is
        // built.
        names.append(whole);
        allFit = allFit && codepage1252::firstUnencodable(whole) < 0;
        const QByteArray name = codepage1252::encode(whole);
        qToLittleEndian(static_cast<quint16>(name.size()), buf);
        out.append(buf, 2);
        out.append(name);
        qToLittleEndian(entry.Score, buf);
        out.append(buf, 2);
    }
    if (!allFit)
        out.append(unicodetrailer::build(10, names));
    // The result is never shorter than old: 250 new bytes over an old 300 keep the last 50.
    if (old.size() > out.size())
        out.append(old.constData() + out.size(), old.size() - out.size());
    return out;
}

bool readFile(const QString &path, TopTenTable &table, QString &error)
{
    // A missing file counts as success and leaves table as the caller set it up.
    if (!QFileInfo::exists(path))
        return true;
    QByteArray bytes;
    if (!wholefile::read(path, kMaxFileBytes, bytes, error)) {
        error = QCoreApplication::translate("topten", "Cannot read the top-ten table \"%1\": %2.").arg(path, error);
        return false;
    }
    // The count is ignored, so a file cut short still fills the entries before the cut.
    parse(bytes, table);
    return true;
}

bool writeFile(const QString &path, const TopTenTable &table, QString &error)
{
    QByteArray old;
    QString reason;
    if (QFileInfo(path).isFile() && !wholefile::read(path, kMaxFileBytes, old, reason))
        old.clear(); // an unreadable old tail is not worth failing the write for
    if (!wholefile::write(path, serialize(table, old), reason)) {
        error = QCoreApplication::translate("topten", "Cannot save the top-ten table \"%1\": %2.").arg(path, reason);
        return false;
    }
    return true;
}

} // namespace toptenfile
