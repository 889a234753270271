#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The 8-bit code page every stored text uses (list files, the top-ten file, text files).
namespace codepage1252 {

// Decodes bytes one character each. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number,
// so that reading and writing a file gives back the same bytes.
QString decode(const QByteArray &bytes);
QString decode(const char *data, qsizetype size);

// Index of the first character the code page cannot hold, or -1 when all can.
qsizetype firstUnencodable(const QString &text);

// Encodes text whose characters can all be held (check with firstUnencodable first);
// a character that cannot be held becomes '?'.
QByteArray encode(const QString &text);

// Writes the encoding of text, one byte per character, to dst (room for
// text.size() bytes); returns false when a character cannot be held (dst then
// holds a partial text).
bool encodeInto(QStringView text, char *dst);

} // namespace codepage1252
