/*
 * Turns a learning history into checksummed bytes and back, and manages the files that hold them.
 * Writing goes from writeFile through serialize, which lays the fields out with put; reading goes
 * from readFile through parse, which checks the checksum first and then walks the fields with
 * Reader. Both sides must keep the same field order and widths, since the bytes carry no field
 * tags. readHead serves both parse and peek, so findMoved can identify a file from its opening
 * bytes alone.
 */
#include "historyfile.h"

#include "wholefile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <limits>

namespace historyfile {

namespace {

const QByteArray kMagic = QByteArrayLiteral("JMBXHIS1");
constexpr qsizetype kCardBytes = 8 + 1 + 4;
constexpr qsizetype kDayBytes = 4 + 4;
// A history is read whole; no list has more entries than this many times
// over, so anything bigger is not one of ours.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
// Also bounds what findMoved reads of each file: 8 + 4 + 65536 + 8 = 65556 bytes at most.
constexpr qsizetype kMaxPathBytes = 64 * 1024;
const qint64 kFirstDay = QDate(1900, 1, 1).toJulianDay();
const qint64 kLastDay = QDate(9999, 12, 31).toJulianDay();
const QString kExtension = QStringLiteral(".history");

// CRC-32 (the polynomial of zip and PNG) eight bytes at a time: the
// history of a long list is checked on every opening.
using CrcTables = std::array<std::array<quint32, 256>, 8>;

// Entry t[s][i] is the checksum step for byte i followed by s zero bytes, which lets crc32 combine
// eight lookups into one step.
CrcTables makeCrcTables()
{
    CrcTables t{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xedb88320U ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    // Needs t[0] complete, because each entry looks up an arbitrary slot of it.
    for (quint32 i = 0; i < 256; ++i) {
        for (int s = 1; s < 8; ++s)
            t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xff];
    }
    return t;
}

quint32 crc32(const char *data, qsizetype size)
{
    static const CrcTables t = makeCrcTables();
    const auto *p = reinterpret_cast<const uchar *>(data);
    quint32 c = 0xffffffffU;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        // The running checksum is folded into the first four bytes only; the other four are looked
        // up as they are. The byte farthest from the end of the block uses t[7], the last one
        // t[0].
        const quint32 lo = qFromLittleEndian<quint32>(p + i) ^ c;
        const quint32 hi = qFromLittleEndian<quint32>(p + i + 4);
        c = t[7][lo & 0xff] ^ t[6][(lo >> 8) & 0xff] ^ t[5][(lo >> 16) & 0xff] ^ t[4][lo >> 24]
            ^ t[3][hi & 0xff] ^ t[2][(hi >> 8) & 0xff] ^ t[1][(hi >> 16) & 0xff] ^ t[0][hi >> 24];
    }
    // The up to seven bytes left over: a size of 51 takes six rounds of eight above and three
    // single steps here.
    for (; i < size; ++i)
        c = t[0][(c ^ p[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffU;
}

// Callers name T explicitly because it fixes the width in the file; a different T changes the
// format.
template <typename T>
void put(QByteArray &out, T value)
{
    char b[sizeof(T)];
    qToLittleEndian(value, b);
    out.append(b, sizeof(T));
}

// Reads fixed-size little-endian numbers, refusing to pass the end.
class Reader {
public:
    // Keeps a bare pointer into bytes, so the array must outlive the reader unchanged. The end is
    // given separately so that parse can keep the checksum out of reach.
    Reader(const QByteArray &bytes, qsizetype end)
        : m_data(bytes.constData())
        , m_end(end)
    {
    }
    qsizetype left() const { return m_end - m_pos; }
    template <typename T>
    bool get(T &value)
    {
        if (left() < qsizetype(sizeof(T)))
            return false;
        value = qFromLittleEndian<T>(m_data + m_pos);
        m_pos += sizeof(T);
        return true;
    }
    bool bytes(qsizetype n, QByteArray &out)
    {
        if (n < 0 || left() < n)
            return false;
        out = QByteArray(m_data + m_pos, n);
        m_pos += n;
        return true;
    }
    qsizetype pos() const { return m_pos; }

private:
    const char *m_data;
    qsizetype m_end;
    qsizetype m_pos = 0;
};

bool readHead(Reader &r, QString &listPath, quint64 &fingerprint, QString &reason)
{
    QByteArray magic;
    if (!r.bytes(kMagic.size(), magic) || magic != kMagic) {
        reason = QCoreApplication::translate("historyfile", "it is not a history file of this program");
        return false;
    }
    quint32 pathBytes = 0;
    QByteArray path;
    // The length is tested against the cap before any path byte is taken.
    if (!r.get(pathBytes) || pathBytes > kMaxPathBytes || !r.bytes(pathBytes, path)) {
        reason = QCoreApplication::translate("historyfile", "its list path is cut short");
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    listPath = utf8(path);
    // The decoder runs only when its result is assigned to the string, so the error flag means
    // nothing before that line.
    if (utf8.hasError()) {
        reason = QCoreApplication::translate("historyfile", "its list path is not UTF-8");
        return false;
    }
    if (!r.get(fingerprint)) {
        reason = QCoreApplication::translate("historyfile", "it ends before the list's fingerprint");
        return false;
    }
    return true;
}

// Zero lies outside the range, so it can stand for "never answered" without clashing with a real
// day.
bool dayInRange(qint32 day)
{
    return day >= kFirstDay && day <= kLastDay;
}

} // namespace

QString fileNameFor(const QString &listPath)
{
    QFileInfo info(listPath);
    QString canonical = info.canonicalFilePath();
    // The canonical path is empty when the list file does not exist; the cleaned absolute path
    // then stands in, with symbolic links left unresolved.
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(info.absoluteFilePath());
    return QString::fromLatin1(QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex())
        + kExtension;
}

// A two-byte path, one card and one day give 8 + 4 + 2 + 8 + 4 + 13 + 4 + 8 + 4 = 55 bytes. Cards
// and days are written in the order their containers yield them, which must be ascending or parse
// refuses the result.
QByteArray serialize(const learning::History &history)
{
    const QByteArray path = history.listPath.toUtf8();
    QByteArray out;
    out.reserve(kMagic.size() + 4 + path.size() + 8 + 4 + history.cards.size() * kCardBytes + 4
                + history.answersPerDay.size() * kDayBytes + 4);
    out.append(kMagic);
    put<quint32>(out, quint32(path.size()));
    out.append(path);
    put<quint64>(out, history.fingerprint);
    put<quint32>(out, quint32(history.cards.size()));
    for (const learning::CardTable::Card &card : history.cards) {
        const learning::CardState &s = card.state;
        put<quint64>(out, card.key);
        out.append(char(qBound(learning::kFirstBox, s.box, learning::kLastBox)));
        put<qint32>(out, s.due.isValid() ? qint32(s.due.toJulianDay()) : 0);
    }
    put<quint32>(out, quint32(history.answersPerDay.size()));
    for (auto it = history.answersPerDay.cbegin(); it != history.answersPerDay.cend(); ++it) {
        put<qint32>(out, qint32(it.key().toJulianDay()));
        put<quint32>(out, quint32(qMax(0, it.value())));
    }
    // The checksum is computed before put appends it, so it covers everything but itself.
    put<quint32>(out, crc32(out.constData(), out.size()));
    return out;
}

bool parse(const QByteArray &bytes, learning::History &out, QString &reason)
{
    // An empty path, no cards and no days still take 32 bytes; this also keeps the checksum's
    // offset from going negative.
    if (bytes.size() < kMagic.size() + 4 + 8 + 4 + 4 + 4) {
        reason = QCoreApplication::translate("historyfile", "it is too short");
        return false;
    }
    const qsizetype body = bytes.size() - 4;
    if (qFromLittleEndian<quint32>(bytes.constData() + body) != crc32(bytes.constData(), body)) {
        reason = QCoreApplication::translate("historyfile", "its checksum does not match");
        return false;
    }
    Reader r(bytes, body);
    learning::History h;
    if (!readHead(r, h.listPath, h.fingerprint, reason))
        return false;
    quint32 cardCount = 0;
    // Two cards need 26 bytes. Checking the whole block here stops an absurd count before the
    // reserve, and is why the reads in the loop ignore their results.
    if (!r.get(cardCount) || r.left() < qsizetype(cardCount) * kCardBytes) {
        reason = QCoreApplication::translate("historyfile", "it ends inside its cards");
        return false;
    }
    h.cards.reserve(cardCount);
    for (quint32 i = 0; i < cardCount; ++i) {
        quint64 key = 0;
        quint8 box = 0;
        qint32 due = 0;
        r.get(key);
        r.get(box);
        r.get(due);
        if (box < learning::kFirstBox || box > learning::kLastBox || (due != 0 && !dayInRange(due))) {
            reason = QCoreApplication::translate("historyfile", "card %1 has an impossible box or day").arg(i + 1);
            return false;
        }
        if (!h.cards.append(key, {box, due == 0 ? QDate() : QDate::fromJulianDay(due)})) {
            reason = QCoreApplication::translate("historyfile", "its cards are out of order");
            return false;
        }
    }
    quint32 dayCount = 0;
    // Must match exactly: three days mean 24 bytes left, and a single extra byte is refused.
    if (!r.get(dayCount) || r.left() != qsizetype(dayCount) * kDayBytes) {
        reason = QCoreApplication::translate("historyfile", "its days do not fill the rest of it");
        return false;
    }
    qint32 previousDay = 0;
    for (quint32 i = 0; i < dayCount; ++i) {
        qint32 day = 0;
        quint32 count = 0;
        r.get(day);
        r.get(count);
        // Days must strictly increase, so a repeated day is refused instead of overwriting the
        // earlier count. A count above the int maximum would not survive the cast below.
        if (!dayInRange(day) || (i > 0 && day <= previousDay) || count > quint32(std::numeric_limits<int>::max())) {
            reason = QCoreApplication::translate("historyfile", "day %1 is impossible or out of order").arg(i + 1);
            return false;
        }
        previousDay = day;
        h.answersPerDay.insert(QDate::fromJulianDay(day), int(count));
    }
    // The only assignment to out, reached after every check has passed.
    out = std::move(h);
    return true;
}

// Checks no checksum, since the bytes may be just a prefix. On false, listPath may already have
// been filled.
bool peek(const QByteArray &bytes, QString &listPath, quint64 &fingerprint)
{
    Reader r(bytes, bytes.size());
    QString reason;
    return readHead(r, listPath, fingerprint, reason);
}

// A missing file is an ordinary result and leaves error unset.
ReadResult readFile(const QString &path, learning::History &out, QString &error)
{
    if (!QFileInfo::exists(path))
        return ReadResult::Missing;
    QByteArray bytes;
    QString reason;
    if (!wholefile::read(path, kMaxFileBytes, bytes, reason)) {
        error = path + QStringLiteral(": ") + reason;
        return ReadResult::Unreadable;
    }
    if (!parse(bytes, out, reason)) {
        error = path + QStringLiteral(": ") + reason;
        return ReadResult::Damaged;
    }
    return ReadResult::Read;
}

bool writeFile(const QString &path, const learning::History &history, QString &error)
{
    QString reason;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        error = QCoreApplication::translate("historyfile", "%1: its folder cannot be made").arg(path);
        return false;
    }
    if (!wholefile::write(path, serialize(history), reason)) {
        error = path + QStringLiteral(": ") + reason;
        return false;
    }
    return true;
}

QString setAside(const QString &path, QString &error)
{
    QString target = path + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".damaged-%1").arg(n);
    // QFile's rename does not overwrite, so a target that appears after the loop gives an error
    // and not a lost file.
    QFile file(path);
    if (!file.rename(target)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return {};
    }
    return target;
}

QString findMoved(const QString &folder, quint64 fingerprint)
{
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*") + kExtension}, QDir::Files);
    for (const QFileInfo &info : files) {
        QFile f(info.filePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray head = f.read(kMagic.size() + 4 + kMaxPathBytes + 8);
        QString listPath;
        quint64 fp = 0;
        // A match whose list file still exists belongs to that list and is passed over. The disk
        // is asked only once the fingerprint agrees, and the first match wins.
        if (peek(head, listPath, fp) && fp == fingerprint && !QFileInfo::exists(listPath))
            return info.filePath();
    }
    return {};
}

} // namespace historyfile
