#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

// The 8-bit code page every stored text uses (list files, the top-ten file, text files).
namespace codepage1252 {

// The byte of every 16-bit code, 0 where the code page has none (only U+0000
// itself is byte 0). One look-up per character: texts in other scripts are
// mostly characters outside the code page, and a search per character would
// make their saves several times slower than a Western list's.
extern const std::array<std::uint8_t, 0x10000> kByteOf;

// The byte for a 16-bit code, or -1 when the code page has none.
inline int byteFor(char16_t c)
{
    const int b = kByteOf[c];
    return b != 0 || c == 0 ? b : -1;
}

// Decodes bytes one character each. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number,
// so that reading and writing a file gives back the same bytes.
QString decode(const QByteArray &bytes);
QString decode(const char *data, qsizetype size);

// Index of the first character the code page cannot hold, or -1 when all can.
qsizetype firstUnencodable(QStringView text);

// How many bytes text takes in the code page when each character it cannot
// hold becomes one '?': one byte per character, a surrogate pair being one
// character (so an emoji takes one byte, not two).
qsizetype replacedSize(QStringView text);

// The code page form of text with one '?' for each character it cannot hold.
QByteArray encode(QStringView text);

// Writes the encoding of text, one byte per character, to dst (room for
// text.size() bytes); returns false when a character cannot be held (dst then
// holds a partial text).
bool encodeInto(QStringView text, char *dst);

// Writes the form encode() gives to dst (room for replacedSize(text) bytes)
// and returns the number of bytes written.
qsizetype encodeReplacingInto(QStringView text, char *dst);

// Whether bytes are exactly what encode(text) gives, without building it.
bool isReplacedForm(QStringView text, const char *bytes, qsizetype size);

} // namespace codepage1252
