#include "unicodetrailer.h"

#include "codepage1252.h"

#include <QtEndian>

#include <array>
#include <cstring>

namespace unicodetrailer {
namespace {

constexpr qsizetype kHeadBytes = 8 + 2 + 4; // tag, version, count
constexpr qsizetype kEndBytes = 4 + 8;      // checksum, closing tag

// Eight tables of 256, so the checksum takes eight bytes a step.
struct CrcTables {
    std::array<std::array<quint32, 256>, 8> t{};
    constexpr CrcTables()
    {
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        for (int s = 1; s < 8; ++s) {
            for (int i = 0; i < 256; ++i)
                t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
        }
    }
};
constexpr CrcTables kCrc;

// UTF-8 of text into dst (room for 3 bytes per UTF-16 unit); a lone
// surrogate, which UTF-8 cannot carry, becomes U+FFFD. Returns bytes written.
qsizetype toUtf8(QStringView text, char *dst)
{
    const char16_t *src = text.utf16();
    const qsizetype n = text.size();
    auto *out = reinterpret_cast<unsigned char *>(dst);
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = src[i];
        if (c < 0x80) {
            *out++ = static_cast<unsigned char>(c);
            continue;
        }
        if (c < 0x800) {
            *out++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
            continue;
        }
        if (QChar::isSurrogate(c)) {
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(src[i + 1])) {
                c = QChar::surrogateToUcs4(static_cast<char16_t>(c), src[++i]);
                *out++ = static_cast<unsigned char>(0xF0 | (c >> 18));
                *out++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
                *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
                *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
                continue;
            }
            c = 0xFFFD;
        }
        *out++ = static_cast<unsigned char>(0xE0 | (c >> 12));
        *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    }
    return out - reinterpret_cast<unsigned char *>(dst);
}

// Strict UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF) to
// text; false on any invalid sequence.
bool fromUtf8(const char *data, qsizetype size, QString &text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    const auto *end = p + size;
    text.resize(size); // never more UTF-16 units than UTF-8 bytes
    char16_t *dst = reinterpret_cast<char16_t *>(text.data());
    char16_t *const start = dst;
    while (p < end) {
        const unsigned c = *p;
        if (c < 0x80) {
            *dst++ = static_cast<char16_t>(c);
            ++p;
            continue;
        }
        const auto cont = [&](qsizetype k) { return p + k < end && (p[k] & 0xC0) == 0x80; };
        if (c >= 0xC2 && c <= 0xDF) {
            if (!cont(1))
                return false;
            *dst++ = static_cast<char16_t>(((c & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (!cont(1) || !cont(2))
                return false;
            const char32_t u = ((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF))
                return false;
            *dst++ = static_cast<char16_t>(u);
            p += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (!cont(1) || !cont(2) || !cont(3))
                return false;
            const char32_t u = ((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
            if (u < 0x10000 || u > 0x10FFFF)
                return false;
            *dst++ = QChar::highSurrogate(u);
            *dst++ = QChar::lowSurrogate(u);
            p += 4;
        } else {
            return false;
        }
    }
    text.truncate(dst - start);
    return true;
}

} // namespace

quint32 crc32(const char *data, qsizetype size, quint32 crc)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    crc = ~crc;
    while (size >= 8) {
        const quint32 a = qFromLittleEndian<quint32>(p) ^ crc;
        const quint32 b = qFromLittleEndian<quint32>(p + 4);
        crc = kCrc.t[7][a & 0xFF] ^ kCrc.t[6][(a >> 8) & 0xFF] ^ kCrc.t[5][(a >> 16) & 0xFF] ^ kCrc.t[4][a >> 24]
              ^ kCrc.t[3][b & 0xFF] ^ kCrc.t[2][(b >> 8) & 0xFF] ^ kCrc.t[1][(b >> 16) & 0xFF] ^ kCrc.t[0][b >> 24];
        p += 8;
        size -= 8;
    }
    while (size-- > 0)
        crc = kCrc.t[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

QByteArray build(qsizetype entries, const QList<QStringView> &texts)
{
    qsizetype most = kHeadBytes + kEndBytes;
    for (QStringView t : texts)
        most += 4 + 3 * t.size();
    QByteArray out(most, Qt::Uninitialized);
    char *at = out.data();
    std::memcpy(at, kTag, 8);
    qToLittleEndian(kVersion, at + 8);
    qToLittleEndian(static_cast<quint32>(entries), at + 10);
    at += kHeadBytes;
    for (QStringView t : texts) {
        const qsizetype n = toUtf8(t, at + 4);
        qToLittleEndian(static_cast<quint32>(n), at);
        at += 4 + n;
    }
    const qsizetype body = at - out.constData();
    qToLittleEndian(crc32(out.constData(), body), at);
    std::memcpy(at + 4, kTag, 8);
    out.truncate(body + kEndBytes);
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
    if (size < kHeadBytes || qFromLittleEndian<quint16>(data + 8) != kVersion
        || qFromLittleEndian<quint32>(data + 10) != static_cast<quint64>(entries))
        return Found::Damaged;
    QList<QString> found(records.size());
    qsizetype pos = kHeadBytes;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (size - pos < 4)
            return Found::Damaged;
        const quint32 n = qFromLittleEndian<quint32>(data + pos);
        pos += 4;
        if (static_cast<quint64>(size - pos) < n)
            return Found::Damaged;
        const QByteArrayView record = records.at(i);
        // A character takes at most four UTF-8 bytes and at least one record byte.
        if (n < static_cast<quint64>(record.size()) || n > 4 * static_cast<quint64>(record.size()))
            return Found::Damaged;
        if (!fromUtf8(data + pos, n, found[i])
            || !codepage1252::isReplacedForm(found[i], record.data(), record.size()))
            return Found::Damaged;
        pos += n;
    }
    if (size - pos < kEndBytes || qFromLittleEndian<quint32>(data + pos) != crc32(data, pos)
        || QByteArrayView(data + pos + 4, 8) != tag)
        return Found::Damaged;
    texts = std::move(found);
    return Found::Texts;
}

} // namespace unicodetrailer
