#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <QtEndian>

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

// The pieces build() is made of, for a writer that lays out records and
// trailer in one pass over its texts:
inline constexpr qsizetype kHeadBytes = 8 + 2 + 4; // tag, version, count
inline constexpr qsizetype kEndBytes = 4 + 8;      // checksum, closing tag
// Writes the head for entries records at dst (kHeadBytes).
void writeHead(char *dst, qsizetype entries);
// Writes text's record form (code page 1252, '?' for what it cannot hold) at
// record, and its 32-bit length and UTF-8 at trailer (room for 4 + 3 *
// text.size() bytes); gives the bytes each took. Returns false, having
// written a part, when text holds half a surrogate pair, which UTF-8 cannot carry.
bool writeText(QStringView text, char *record, qsizetype &recordBytes, char *trailer, qsizetype &trailerBytes);
// Writes the checksum of [start, end) and the closing tag at end (kEndBytes).
void writeEnd(const char *start, char *end);
// The same for a trailer written in pieces, whose checksum crc32c() was
// carried over every piece from its head on.
void writeEndWith(quint32 crc, char *end);

enum class Found {
    None,    // no trailer: the bytes after the records are something else
    Texts,   // a sound trailer; texts holds what it carries
    Damaged, // a trailer that cannot be trusted; the record texts stand
};

// The stored bytes of a file's record texts, handed to a check one by one in record order.
class RecordTexts {
public:
    virtual ~RecordTexts() = default;
    virtual QByteArrayView next() = 0;
};

// Checks the trailer at the start of tail as read() does, without making its
// texts (a list keeps the checked bytes and makes a text when it is shown). On
// Texts, entryStarts holds for each of the entries records where its first
// text's length lies, counted from tail's start, and *end the number of tail's
// bytes the trailer takes. records gives textsPerEntry texts per entry.
Found check(QByteArrayView tail, qsizetype entries, int textsPerEntry, RecordTexts &records,
            QList<qint64> &entryStarts, qsizetype *end);

// The text whose 32-bit length lies at at, in a trailer check() found sound.
QString textAt(const char *at);
// Where the text after the one at at begins.
inline const char *nextText(const char *at)
{
    return at + 4 + qFromLittleEndian<quint32>(at);
}

// Reads the trailer at the start of tail, the bytes after a file's records.
// records holds the stored bytes of every record text in order (entries
// records of records.size() / entries texts each). A trailer is taken only when
// its tag, version, count, lengths, checksum and closing tag are sound, its
// UTF-8 is valid and each of its texts has exactly its record's bytes as
// code page form, so a trailer left behind by a writer that changed the records
// is never believed. On Texts, texts holds one text per record text.
Found read(QByteArrayView tail, qsizetype entries, const QList<QByteArrayView> &records, QList<QString> &texts);

// For tests: the widest steps the checks and writers may take, 64, 16 or 1
// byte (the widest the processor offers is the default); returns the last limit.
int limitSteps(int widest);

// CRC-32C (Castagnoli: reflected polynomial 0x82F63B78, as in iSCSI, ext4 and
// SSE 4.2's crc32 instruction, which computes it where the processor has it).
quint32 crc32c(const char *data, qsizetype size, quint32 crc = 0);

} // namespace unicodetrailer
