#include "listfile.h"

#include "codepage1252.h"
#include "unicodetrailer.h"
#include "wholefile.h"

#include <QtEndian>

#include <cstring>

namespace listfile {
namespace {

const char *const kFieldNames[3] = {"word", "definition", "sentence"};

// Largest file read whole; far beyond any real list, small enough that a wrong
// choice in the file dialog (a film, a disk image) is refused, not loaded.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;

QString codeText(uint code)
{
    return QStringLiteral("U+") + QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

// Names the character at index for a message: the character and its code, or,
// for half of a surrogate pair standing alone, its code only, since it cannot be shown.
QString describeCharacter(const QString &text, qsizetype index)
{
    const QChar c = text.at(index);
    if (c.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate()) {
        return QStringLiteral("the character \"%1\" (%2)")
            .arg(text.mid(index, 2), codeText(QChar::surrogateToUcs4(c, text.at(index + 1))));
    }
    if (c.isSurrogate())
        return QStringLiteral("a broken character (a lone surrogate, %1)").arg(codeText(c.unicode()));
    return QStringLiteral("the character \"%1\" (%2)").arg(QString(c), codeText(c.unicode()));
}

// Index of the first half of a surrogate pair standing alone, or -1.
qsizetype firstLoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else
            return i;
    }
    return -1;
}

// The stored bytes of every record text, in order, for the trailer to be checked against.
QList<QByteArrayView> recordTexts(const char *data, qsizetype count)
{
    QList<QByteArrayView> texts;
    texts.reserve(3 * count);
    qsizetype pos = 2;
    for (qsizetype i = 0; i < 3 * count; ++i) {
        const quint16 n = qFromLittleEndian<quint16>(data + pos);
        texts.append(QByteArrayView(data + pos + 2, n));
        pos += 2 + n;
    }
    return texts;
}

QString tooLong(const QList<VocabEntry> &entries, qsizetype i, int f, qsizetype bytes)
{
    return QStringLiteral("the %1 of word %2 (\"%3\") is %4 characters long; "
                          "a word list file holds at most %5 in one text")
        .arg(QLatin1String(kFieldNames[f]))
        .arg(i + 1)
        .arg(entries.at(i).Word.left(50))
        .arg(bytes)
        .arg(kMaxTextBytes);
}

// Records with '?' for what the code page cannot hold, then the trailer with
// every text exactly, laid out in one pass over the texts.
bool serializeWithTrailer(const QList<VocabEntry> &entries, QByteArray &out, QString &reason)
{
    // Room for every record at one byte per UTF-16 unit (exact unless a text
    // holds a pair of surrogates) and for the trailer at three bytes per unit.
    qsizetype units = 0;
    for (const VocabEntry &e : entries)
        units += e.Word.size() + e.Definition.size() + e.Sentence.size();
    const qsizetype recordRoom = 2 + 6 * entries.size() + units;
    const qsizetype trailerRoom = unicodetrailer::kHeadBytes + 12 * entries.size() + 3 * units + unicodetrailer::kEndBytes;
    QByteArray bytes(recordRoom + trailerRoom, Qt::Uninitialized);
    char *rec = bytes.data();
    qToLittleEndian(static_cast<quint16>(entries.size()), rec);
    rec += 2;
    char *const trailerStart = bytes.data() + recordRoom;
    unicodetrailer::writeHead(trailerStart, entries.size());
    char *tr = trailerStart + unicodetrailer::kHeadBytes;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const VocabEntry &e = entries.at(i);
        const QString *fields[3] = {&e.Word, &e.Definition, &e.Sentence};
        for (int f = 0; f < 3; ++f) {
            const QString &text = *fields[f];
            qsizetype n = 0;
            qsizetype t = 0;
            if (!unicodetrailer::writeText(text, rec + 2, n, tr, t)) {
                reason = QStringLiteral("the %1 of word %2 (\"%3\") holds %4, which a word list file "
                                        "cannot store; change it and save again")
                             .arg(QLatin1String(kFieldNames[f]))
                             .arg(i + 1)
                             .arg(e.Word.left(50), describeCharacter(text, firstLoneSurrogate(text)));
                return false;
            }
            if (n > kMaxTextBytes) {
                reason = tooLong(entries, i, f, n);
                return false;
            }
            qToLittleEndian(static_cast<quint16>(n), rec);
            rec += 2 + n;
            tr += t;
        }
    }
    // Pairs of surrogates took one record byte for two units: close the gap.
    char *const trailerAt = rec;
    if (trailerAt != trailerStart)
        std::memmove(trailerAt, trailerStart, tr - trailerStart);
    char *const end = trailerAt + (tr - trailerStart);
    unicodetrailer::writeEnd(trailerAt, end);
    bytes.truncate(end + unicodetrailer::kEndBytes - bytes.constData());
    out = std::move(bytes);
    return true;
}

} // namespace

qsizetype recordBytes(QStringView text)
{
    return codepage1252::replacedSize(text);
}

QString damagedTrailerMessage(const QString &path)
{
    return QStringLiteral("The end of the word list \"%1\" is damaged: "
                          "some characters could not be read; the list shows them as ?")
        .arg(path);
}

bool parse(const char *data, qsizetype size, QList<VocabEntry> &out, QString &reason, bool *damagedTrailer)
{
    if (size < 2) {
        reason = size == 0 ? QStringLiteral("the file is empty")
                           : QStringLiteral("the file ends before its word count");
        return false;
    }
    const qint16 count = qFromLittleEndian<qint16>(data);
    if (count < 0) {
        reason = QStringLiteral("its word count is negative (%1)").arg(count);
        return false;
    }
    // First only the lengths, to find where the records end: a list whose
    // trailer is sound never decodes its records' '?' forms.
    qsizetype pos = 2;
    for (int i = 1; i <= count; ++i) {
        for (int f = 0; f < 3; ++f) {
            if (size - pos < 2) {
                reason = QStringLiteral("it ends inside word %1 of %2").arg(i).arg(count);
                return false;
            }
            const quint16 n = qFromLittleEndian<quint16>(data + pos);
            pos += 2;
            if (size - pos < n) {
                reason = QStringLiteral("the %1 of word %2 of %3 runs past the end of the file")
                             .arg(QLatin1String(kFieldNames[f]))
                             .arg(i)
                             .arg(count);
                return false;
            }
            pos += n;
        }
    }
    QList<VocabEntry> entries;
    entries.reserve(count);
    if (pos < size) {
        QList<QString> exact;
        const auto found = unicodetrailer::read(QByteArrayView(data + pos, size - pos), count,
                                                recordTexts(data, count), exact);
        if (found == unicodetrailer::Found::Texts) {
            for (qsizetype i = 0; i < count; ++i)
                entries.append(VocabEntry{std::move(exact[3 * i]), std::move(exact[3 * i + 1]),
                                          std::move(exact[3 * i + 2])});
            out = std::move(entries);
            return true;
        }
        if (damagedTrailer && found == unicodetrailer::Found::Damaged)
            *damagedTrailer = true;
    }
    pos = 2;
    for (int i = 0; i < count; ++i) {
        QString texts[3];
        for (QString &t : texts) {
            const quint16 n = qFromLittleEndian<quint16>(data + pos);
            t = codepage1252::decode(data + pos + 2, n);
            pos += 2 + n;
        }
        entries.append(VocabEntry{std::move(texts[0]), std::move(texts[1]), std::move(texts[2])});
    }
    out = std::move(entries);
    return true;
}

bool serialize(const QList<VocabEntry> &entries, QByteArray &out, QString &reason)
{
    if (entries.size() > 32767) {
        reason = QStringLiteral("a word list file holds at most 32767 words");
        return false;
    }
    qsizetype total = 2;
    for (const VocabEntry &e : entries)
        total += 6 + e.Word.size() + e.Definition.size() + e.Sentence.size();
    // Sized once and filled in place: one byte per character, two per length.
    QByteArray bytes(total, Qt::Uninitialized);
    char *at = bytes.data();
    qToLittleEndian(static_cast<quint16>(entries.size()), at);
    at += 2;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const VocabEntry &e = entries.at(i);
        const QString *texts[3] = {&e.Word, &e.Definition, &e.Sentence};
        for (int f = 0; f < 3; ++f) {
            const QString &text = *texts[f];
            // Text outside the code page: the list takes the trailer's form.
            if (!codepage1252::encodeInto(text, at + 2))
                return serializeWithTrailer(entries, out, reason);
            if (text.size() > kMaxTextBytes) {
                reason = tooLong(entries, i, f, text.size());
                return false;
            }
            qToLittleEndian(static_cast<quint16>(text.size()), at);
            at += 2 + text.size();
        }
    }
    out = std::move(bytes);
    return true;
}

bool readFile(const QString &path, QList<VocabEntry> &out, QString &error, QString *notice)
{
    if (notice)
        notice->clear();
    const auto fail = [&](const QString &reason) {
        error = QStringLiteral("Cannot open the word list \"%1\": %2.").arg(path, reason);
        return false;
    };
    // Ordinary reads, not a mapping: another program may shorten the file meanwhile.
    QByteArray bytes;
    QString reason;
    if (!wholefile::read(path, kMaxFileBytes, bytes, reason))
        return fail(reason);
    bool damaged = false;
    const bool ok = parse(bytes.constData(), bytes.size(), out, reason, &damaged);
    if (!ok)
        return fail(QStringLiteral("it is not a word list or it is damaged: ") + reason);
    if (damaged && notice)
        *notice = damagedTrailerMessage(path);
    return true;
}

bool writeFile(const QString &path, const QList<VocabEntry> &entries, QString &error)
{
    QByteArray bytes;
    QString reason;
    if (!serialize(entries, bytes, reason) || !wholefile::write(path, bytes, reason)) {
        error = QStringLiteral("Cannot save the word list \"%1\": %2.").arg(path, reason);
        return false;
    }
    return true;
}

} // namespace listfile
