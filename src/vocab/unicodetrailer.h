#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

// The checked Unicode form of a file's texts, written after the file's last
// record where readers of the plain format stop reading. The records keep each
// text in code page 1252 with '?' for what it cannot hold; the trailer holds
// every text exactly. The layout is in docs/unicode-trailer.md.
namespace unicodetrailer {

inline constexpr char kTag[8] = {'T', 'E', 'X', 'T', 'U', 'T', 'F', '8'};
inline constexpr quint16 kVersion = 1;

// The bytes of a trailer holding texts: entries records of texts.size() / entries
// texts each, in record order.
QByteArray build(qsizetype entries, const QList<QStringView> &texts);

enum class Found {
    None,    // no trailer: the bytes after the records are something else
    Texts,   // a sound trailer; texts holds what it carries
    Damaged, // a trailer that cannot be trusted; the record texts stand
};

// Reads the trailer at the start of tail, the bytes after a file's records.
// records holds the stored bytes of every record text in order (entries
// records of records.size() / entries texts each). A trailer is taken only when
// its tag, version, count, lengths, checksum and closing tag are sound, its
// UTF-8 is valid and each of its texts has exactly its record's bytes as
// code page form, so a trailer left behind by a writer that changed the records
// is never believed. On Texts, texts holds one text per record text.
Found read(QByteArrayView tail, qsizetype entries, const QList<QByteArrayView> &records, QList<QString> &texts);

// The CRC-32 used by zlib, PNG and gzip (reflected polynomial 0xEDB88320).
quint32 crc32(const char *data, qsizetype size, quint32 crc = 0);

} // namespace unicodetrailer
