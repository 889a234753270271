/*
 * Stores texts as UTF-8 behind a file's code page 1252 records and takes them back only while they
 * still agree with those records. build() writes the head, then a length and UTF-8 per text
 * through writeText(), and last writeEnd(), whose checksum covers all before it. read() walks the
 * same layout front to back, lets decodeChecked() compare each text with its record, and tests the
 * checksum once the texts' end is known. Both directions rely on crc32c(), which gives one result
 * whether the processor's instruction or the tables compute it.
 */
#include "unicodetrailer.h"

#include "codepage1252.h"

#include <QtEndian>

#include <array>
#include <cstring>

namespace unicodetrailer {
namespace {

// Eight tables of 256, so the checksum takes eight bytes a step where the
// processor has no instruction for it.
struct CrcTables {
    // t[s][b] is what byte b adds to the checksum once s more bytes have followed it.
    std::array<std::array<quint32, 256>, 8> t{};
    constexpr CrcTables()
    {
        // Bits leave at the low end, as the polynomial is reflected. For i = 128 seven plain
        // shifts bring the bit down to 1 and the eighth step gives 0x82F63B78, so that is
        // t[0][128].
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0x82F63B78u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        // Each table pushes the one before it through one more zero byte, so the tables must be
        // filled in rising order of s.
        for (int s = 1; s < 8; ++s) {
            for (int i = 0; i < 256; ++i)
                t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
        }
    }
};
constexpr CrcTables kCrc;

quint32 crcByTables(const unsigned char *p, qsizetype size, quint32 crc)
{
    while (size >= 8) {
        // The running checksum is 32 bits wide, so it mixes into the first four bytes only. The
        // little-endian load puts the first byte in the low bits on any processor.
        const quint32 a = qFromLittleEndian<quint32>(p) ^ crc;
        const quint32 b = qFromLittleEndian<quint32>(p + 4);
        // The first byte of the block still has seven behind it and so uses t[7]; the last has
        // none and uses t[0].
        crc = kCrc.t[7][a & 0xFF] ^ kCrc.t[6][(a >> 8) & 0xFF] ^ kCrc.t[5][(a >> 16) & 0xFF] ^ kCrc.t[4][a >> 24]
              ^ kCrc.t[3][b & 0xFF] ^ kCrc.t[2][(b >> 8) & 0xFF] ^ kCrc.t[1][(b >> 16) & 0xFF] ^ kCrc.t[0][b >> 24];
        p += 8;
        size -= 8;
    }
    // The up to seven bytes left over go one at a time: 20 bytes make two steps of eight and four
    // of one.
    while (size-- > 0)
        crc = kCrc.t[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return crc;
}

#if defined(__x86_64__)
// The attribute lets this one function use the instruction in a program built for older
// processors, so call it only when kHasCrcInstruction is true.
__attribute__((target("sse4.2"))) quint32 crcByInstruction(const unsigned char *p, qsizetype size, quint32 crc)
{
    quint64 c = crc;
    while (size >= 8) {
        quint64 v;
        // Copied rather than read through a cast pointer, as p may lie at any alignment.
        std::memcpy(&v, p, 8);
        c = __builtin_ia32_crc32di(c, v);
        p += 8;
        size -= 8;
    }
    auto c32 = static_cast<quint32>(c);
    while (size-- > 0)
        c32 = __builtin_ia32_crc32qi(c32, *p++);
    return c32;
}

const bool kHasCrcInstruction = __builtin_cpu_supports("sse4.2");
#endif

// Strict UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF) to
// text, checking in the same pass that record holds exactly its code page
// form; false on any invalid sequence or any difference.
bool decodeChecked(const char *data, qsizetype size, QByteArrayView record, QString &text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    const auto *end = p + size;
    const auto *r = reinterpret_cast<const unsigned char *>(record.data());
    const auto *rEnd = r + record.size();
    // One UTF-16 unit per record byte, two for a character beyond 16 bits
    // (a four-byte sequence): sized exactly, as a list's texts are many.
    qsizetype units = record.size();
    // Only a four-byte sequence starts with 0xF0 or more. "a" and an emoji have a 2-byte record
    // and 5 bytes of UTF-8 with one such start, giving 3 units.
    for (qsizetype i = 0; i < size; ++i)
        units += static_cast<unsigned char>(data[i]) >= 0xF0;
    text.resize(qMin(units, size));
    char16_t *dst = reinterpret_cast<char16_t *>(text.data());
    char16_t *const limit = dst + text.size();
    char16_t *const start = dst;
    while (p < end) {
        if (r == rEnd)
            return false;
        const unsigned c = *p;
        if (dst == limit)
            return false;
        if (c < 0x80) {
            if (*r++ != c)
                return false;
            *dst++ = static_cast<char16_t>(c);
            ++p;
            continue;
        }
        char32_t u;
        // 0xC0 and 0xC1 could only start overlong forms of ASCII, so the range begins at 0xC2. In
        // every branch the length test comes before p[1] is read.
        if (c >= 0xC2 && c <= 0xDF) {
            if (end - p < 2 || (p[1] & 0xC0) != 0x80)
                return false;
            // C3 A9 gives (3 << 6) | 0x29 = 0xE9, the letter é.
            u = ((c & 0x1F) << 6) | (p[1] & 0x3F);
            p += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (end - p < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80)
                return false;
            u = ((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            // Values under 0x800 fit in two bytes and are overlong here; surrogate halves are not
            // characters.
            if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF))
                return false;
            p += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (end - p < 4 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80 || (p[3] & 0xC0) != 0x80)
                return false;
            u = ((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
            if (u < 0x10000 || u > 0x10FFFF)
                return false;
            p += 4;
            // No character past 16 bits is in the code page, so its record holds a single '?',
            // while the text needs two units.
            if (*r++ != '?' || limit - dst < 2)
                return false;
            *dst++ = QChar::highSurrogate(u);
            *dst++ = QChar::lowSurrogate(u);
            continue;
        } else {
            return false;
        }
        // The '?' is demanded, not merely allowed: a record edited to hold another byte there no
        // longer matches.
        const int b = codepage1252::byteFor(static_cast<char16_t>(u));
        if (*r++ != static_cast<unsigned>(b < 0 ? '?' : b))
            return false;
        *dst++ = static_cast<char16_t>(u);
    }
    // Record bytes left over mean the record is longer than this text.
    if (r != rEnd)
        return false;
    text.truncate(dst - start);
    return true;
}

} // namespace

// The value is complemented on the way in and out, so calls can be chained: passing the checksum
// of one piece as crc for the next gives that of both together. Empty data returns crc unchanged.
quint32 crc32c(const char *data, qsizetype size, quint32 crc)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
#if defined(__x86_64__)
    if (kHasCrcInstruction)
        return ~crcByInstruction(p, size, ~crc);
#endif
    return ~crcByTables(p, size, ~crc);
}

void writeHead(char *dst, qsizetype entries)
{
    std::memcpy(dst, kTag, 8);
    qToLittleEndian(kVersion, dst + 8);
    qToLittleEndian(static_cast<quint32>(entries), dst + 10);
}

// record needs room for text.size() bytes, since no unit gives more than one. On false the two
// byte counts are left unset.
bool writeText(QStringView text, char *record, qsizetype &recordBytes, char *trailer, qsizetype &trailerBytes)
{
    const char16_t *src = text.utf16();
    const qsizetype n = text.size();
    auto *rec = reinterpret_cast<unsigned char *>(record);
    // The first four bytes are kept for the length, known only after the loop.
    auto *out = reinterpret_cast<unsigned char *>(trailer) + 4;
    const auto *recStart = rec;
    const auto *outStart = out;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i];
        if (c < 0x80) {
            *rec++ = static_cast<unsigned char>(c);
            *out++ = static_cast<unsigned char>(c);
            continue;
        }
        if (QChar::isSurrogate(c)) {
            if (!QChar::isHighSurrogate(c) || i + 1 >= n || !QChar::isLowSurrogate(src[i + 1]))
                return false;
            // The increment consumes the low half as well. D83D DE00 is U+1F600 and becomes F0 9F
            // 98 80.
            const char32_t u = QChar::surrogateToUcs4(c, src[++i]);
            *rec++ = '?';
            *out++ = static_cast<unsigned char>(0xF0 | (u >> 18));
            *out++ = static_cast<unsigned char>(0x80 | ((u >> 12) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
            continue;
        }
        const int b = codepage1252::byteFor(c);
        *rec++ = static_cast<unsigned char>(b < 0 ? '?' : b);
        // U+20AC takes the three-byte branch: E2 82 AC.
        if (c < 0x800) {
            *out++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else {
            *out++ = static_cast<unsigned char>(0xE0 | (c >> 12));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
    }
    recordBytes = rec - recStart;
    const qsizetype utf8 = out - outStart;
    qToLittleEndian(static_cast<quint32>(utf8), trailer);
    trailerBytes = 4 + utf8;
    return true;
}

// end is both where the checked range stops and where writing begins. The closing tag lies outside
// the checksum.
void writeEnd(const char *start, char *end)
{
    qToLittleEndian(crc32c(start, end - start), end);
    std::memcpy(end + 4, kTag, 8);
}

QByteArray build(qsizetype entries, const QList<QStringView> &texts)
{
    // Three bytes a unit is the worst case, so the buffer never grows while at points into it.
    // "cat" reserves 13 bytes and uses 7; the rest is cut off at the end.
    qsizetype most = kHeadBytes + kEndBytes;
    qsizetype longest = 0;
    for (QStringView t : texts) {
        most += 4 + 3 * t.size();
        longest = qMax(longest, t.size());
    }
    QByteArray out(most, Qt::Uninitialized);
    QByteArray record(longest, Qt::Uninitialized); // the caller writes the records; only the trailer is kept
    writeHead(out.data(), entries);
    char *at = out.data() + kHeadBytes;
    for (QStringView t : texts) {
        qsizetype recordBytes = 0;
        qsizetype n = 0;
        if (!writeText(t, record.data(), recordBytes, at, n)) {
            // Half a surrogate pair is carried as U+FFFD, whose record form is '?' too.
            QString mended = t.toString();
            // Each replacement is one unit for one unit, so the reserved room still suffices, and
            // the second writeText() starts again at the same place, over the partial bytes.
            for (QChar &c : mended) {
                if (c.isSurrogate() && !(c.isHighSurrogate() && &c + 1 < mended.constEnd() && (&c)[1].isLowSurrogate())
                    && !(c.isLowSurrogate() && &c > mended.constBegin() && (&c)[-1].isHighSurrogate()))
                    c = QChar(QChar::ReplacementCharacter);
            }
            writeText(mended, record.data(), recordBytes, at, n);
        }
        at += n;
    }
    writeEnd(out.constData(), at);
    out.truncate(at + kEndBytes - out.constData());
    return out;
}

Found read(QByteArrayView tail, qsizetype entries, const QList<QByteArrayView> &records, QList<QString> &texts)
{
    const QByteArrayView tag(kTag, 8);
    // A trailer is recognised by its opening tag, by a start cut inside that
    // tag, or, when its head is damaged, by its closing tag at the file's end.
    const bool opens = tail.startsWith(tag) || (!tail.isEmpty() && tail.size() < 8 && tag.startsWith(tail));
    if (!opens)
        return tail.endsWith(tag) ? Found::Damaged : Found::None;
    const char *data = tail.data();
    const qsizetype size = tail.size();
    // The size test comes first because the other two read inside the head. The count is compared
    // in 64 bits, so an entries value too big for the field cannot match by wrapping.
    if (size < kHeadBytes || qFromLittleEndian<quint16>(data + 8) != kVersion
        || qFromLittleEndian<quint32>(data + 10) != static_cast<quint64>(entries))
        return Found::Damaged;
    // Filled apart from texts, so a trailer that fails halfway leaves the caller's list untouched.
    QList<QString> found(records.size());
    qsizetype pos = kHeadBytes;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (size - pos < 4)
            return Found::Damaged;
        const quint32 n = qFromLittleEndian<quint32>(data + pos);
        pos += 4;
        // Compared with the bytes left rather than by adding n to pos, so a huge length cannot
        // overflow.
        if (static_cast<quint64>(size - pos) < n)
            return Found::Damaged;
        // A 3-byte record admits 3 to 12 bytes of UTF-8; an empty one admits only 0.
        const QByteArrayView record = records.at(i);
        // A character takes at most four UTF-8 bytes and at least one record byte.
        if (n < static_cast<quint64>(record.size()) || n > 4 * static_cast<quint64>(record.size()))
            return Found::Damaged;
        if (!decodeChecked(data + pos, n, record, found[i]))
            return Found::Damaged;
        pos += n;
    }
    // The checksum runs from the opening tag up to pos, the same range writeEnd() covered.
    if (size - pos < kEndBytes || qFromLittleEndian<quint32>(data + pos) != crc32c(data, pos)
        || QByteArrayView(data + pos + 4, 8) != tag)
        return Found::Damaged;
    texts = std::move(found);
    return Found::Texts;
}

} // namespace unicodetrailer
