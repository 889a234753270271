/*
 * Converts text between UTF-16 and code page 1252. Decoding looks bytes up in kHigh, and encoding
 * uses kByteOf, the inverse table computed from that same array, so the two directions cannot
 * drift apart. Encoding either stops at a character without a byte or writes '?' for it. The
 * replacing functions must all count surrogate pairs alike, because encode sizes its buffer with
 * replacedSize and then lets encodeReplacingInto fill it unchecked.
 */
#include "codepage1252.h"


namespace codepage1252 {
namespace {

// Characters of bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<std::uint8_t, 0x10000> makeByteTable()
{
    std::array<std::uint8_t, 0x10000> bytes{};
    for (int c = 0; c < 0x100; ++c) {
        if (c < 0x80 || c >= 0xA0)
            bytes[c] = static_cast<std::uint8_t>(c);
    }
    // The first loop leaves U+0080 to U+009F at 0, and only codes listed in kHigh get a byte here:
    // U+20AC gets 0x80 and U+0081 gets 0x81, while U+0080 stays without one.
    for (int i = 0; i < 32; ++i)
        bytes[kHigh[i]] = static_cast<std::uint8_t>(0x80 + i);
    return bytes;
}

inline bool isPairAt(const char16_t *src, qsizetype i, qsizetype n)
{
    return QChar::isHighSurrogate(src[i]) && i + 1 < n && QChar::isLowSurrogate(src[i + 1]);
}

} // namespace

// constinit makes the build fail unless the table is a compile-time constant, so code running
// during static initialisation can already use it.
extern constinit const std::array<std::uint8_t, 0x10000> kByteOf = makeByteTable();

QString decode(const char *data, qsizetype size)
{
    // Most texts are plain ASCII, which Qt converts and checks with vector code.
    if (QtPrivate::isAscii(QLatin1StringView(data, size)))
        return QString::fromLatin1(data, size);
    QString out(size, Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        dst[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

QString decode(const QByteArray &bytes)
{
    return decode(bytes.constData(), bytes.size());
}

qsizetype firstUnencodable(QStringView text)
{
    const char16_t *src = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (byteFor(src[i]) < 0)
            return i;
    }
    return -1;
}

qsizetype replacedSize(QStringView text)
{
    const qsizetype n = text.size();
    const char16_t *src = text.utf16();
    qsizetype pairs = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (isPairAt(src, i, n)) {
            ++pairs;
            ++i;
        }
    }
    return n - pairs;
}

qsizetype encodeReplacingInto(QStringView text, char *dst)
{
    const qsizetype n = text.size();
    const char16_t *src = text.utf16();
    qsizetype out = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const int b = byteFor(src[i]);
        if (b >= 0) {
            dst[out++] = static_cast<char>(b);
            continue;
        }
        // Skipping the low half gives a pair one '?', while a lone surrogate gets its own. An a,
        // an emoji and a b are four codes but three bytes.
        if (isPairAt(src, i, n))
            ++i;
        dst[out++] = '?';
    }
    return out;
}

QByteArray encode(QStringView text)
{
    QByteArray out(replacedSize(text), Qt::Uninitialized);
    encodeReplacingInto(text, out.data());
    return out;
}

bool encodeInto(QStringView text, char *dst)
{
    // The size is read once: a store through char* could alias it, which
    // would keep the loops from being vectorised.
    const qsizetype n = text.size();
    const char16_t *src = text.utf16();
    if (QtPrivate::isAscii(text)) {
        for (qsizetype i = 0; i < n; ++i)
            dst[i] = static_cast<char>(src[i]);
        return true;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const int b = byteFor(src[i]);
        // Surrogates have no byte either, so this loop needs no pair handling.
        if (b < 0)
            return false;
        dst[i] = static_cast<char>(b);
    }
    return true;
}

bool isReplacedForm(QStringView text, const char *bytes, qsizetype size)
{
    const qsizetype n = text.size();
    const char16_t *src = text.utf16();
    qsizetype at = 0;
    for (qsizetype i = 0; i < n; ++i, ++at) {
        if (at == size)
            return false;
        int b = byteFor(src[i]);
        if (b < 0) {
            if (isPairAt(src, i, n))
                ++i;
            b = '?';
        }
        // The cast matters where char is signed: é is byte 0xE9, which would read as -23 and never
        // equal 233.
        if (static_cast<unsigned char>(bytes[at]) != b)
            return false;
    }
    // Bytes left over after the last character also mean a mismatch.
    return at == size;
}

} // namespace codepage1252
