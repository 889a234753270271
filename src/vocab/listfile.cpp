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
// every text exactly.
bool serializeWithTrailer(const QList<VocabEntry> &entries, QByteArray &out, QString &reason)
{
    qsizetype total = 2;
    QList<QStringView> texts;
    texts.reserve(3 * entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const VocabEntry &e = entries.at(i);
        const QString *fields[3] = {&e.Word, &e.Definition, &e.Sentence};
        for (int f = 0; f < 3; ++f) {
            const QString &text = *fields[f];
            const qsizetype bad = firstLoneSurrogate(text);
            if (bad >= 0) {
                reason = QStringLiteral("the %1 of word %2 (\"%3\") holds %4, which a word list file "
                                        "cannot store; change it and save again")
                             .arg(QLatin1String(kFieldNames[f]))
                             .arg(i + 1)
                             .arg(e.Word.left(50), describeCharacter(text, bad));
                return false;
            }
            const qsizetype n = codepage1252::replacedSize(text);
            if (n > kMaxTextBytes) {
                reason = tooLong(entries, i, f, n);
                return false;
            }
            total += 2 + n;
            texts.append(text);
        }
    }
    const QByteArray trailer = unicodetrailer::build(entries.size(), texts);
    QByteArray bytes(total + trailer.size(), Qt::Uninitialized);
    char *at = bytes.data();
    qToLittleEndian(static_cast<quint16>(entries.size()), at);
    at += 2;
    for (QStringView text : std::as_const(texts)) {
        const qsizetype n = codepage1252::encodeReplacingInto(text, at + 2);
        qToLittleEndian(static_cast<quint16>(n), at);
        at += 2 + n;
    }
    std::memcpy(at, trailer.constData(), trailer.size());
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
    QList<VocabEntry> entries;
    // Each entry takes at least 6 bytes, so the file's size bounds what is reserved.
    entries.reserve(qMin<qsizetype>(count, (size - 2) / 6));
    qsizetype pos = 2;
    for (int i = 1; i <= count; ++i) {
        QString texts[3];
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
            texts[f] = codepage1252::decode(data + pos, n);
            pos += n;
        }
        entries.append(VocabEntry{std::move(texts[0]), std::move(texts[1]), std::move(texts[2])});
    }
    if (pos < size) {
        QList<QString> exact;
        const auto found = unicodetrailer::read(QByteArrayView(data + pos, size - pos), count,
                                                recordTexts(data, count), exact);
        if (found == unicodetrailer::Found::Texts) {
            for (qsizetype i = 0; i < entries.size(); ++i) {
                VocabEntry &e = entries[i];
                e.Word = std::move(exact[3 * i]);
                e.Definition = std::move(exact[3 * i + 1]);
                e.Sentence = std::move(exact[3 * i + 2]);
            }
        }
        if (damagedTrailer && found == unicodetrailer::Found::Damaged)
            *damagedTrailer = true;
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
