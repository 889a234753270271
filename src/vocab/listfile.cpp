#include "listfile.h"

#include "codepage1252.h"
#include "unicodetrailer.h"
#include "wholefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>

namespace listfile {
namespace {

const char *const kFieldNames[3] = {QT_TRANSLATE_NOOP("listfile", "word"), QT_TRANSLATE_NOOP("listfile", "definition"),
                                    QT_TRANSLATE_NOOP("listfile", "sentence")};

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
        return QCoreApplication::translate("listfile", "the character \"%1\" (%2)")
            .arg(text.mid(index, 2), codeText(QChar::surrogateToUcs4(c, text.at(index + 1))));
    }
    if (c.isSurrogate())
        return QCoreApplication::translate("listfile", "a broken character (a lone surrogate, %1)").arg(codeText(c.unicode()));
    return QCoreApplication::translate("listfile", "the character \"%1\" (%2)").arg(QString(c), codeText(c.unicode()));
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
class RecordWalk final : public unicodetrailer::RecordTexts {
public:
    explicit RecordWalk(const char *data) : m_at(data + 2) {}
    QByteArrayView next() override
    {
        const quint16 n = qFromLittleEndian<quint16>(m_at);
        const QByteArrayView text(m_at + 2, n);
        m_at += 2 + n;
        return text;
    }

private:
    const char *m_at;
};

// Where a list's bytes come from: the reader asks for the file's start as far
// as its records and trailer go, so what is held is bounded by the list.
class Source {
public:
    virtual ~Source() = default;
    // Makes the first n bytes available, or all there are when the file is
    // shorter; false only when reading fails.
    virtual bool need(qsizetype n) = 0;
    virtual const char *data() const = 0;
    virtual qsizetype have() const = 0; // bytes available from the start
    virtual qint64 size() const = 0;    // the length of the whole file
    // The file's last 8 bytes (size() is at least 8).
    virtual bool last8(char *out) = 0;
};

class MemorySource final : public Source {
public:
    MemorySource(const char *data, qsizetype size) : m_data(data), m_size(size) {}
    bool need(qsizetype) override { return true; }
    const char *data() const override { return m_data; }
    qsizetype have() const override { return m_size; }
    qint64 size() const override { return m_size; }
    bool last8(char *out) override
    {
        std::memcpy(out, m_data + m_size - 8, 8);
        return true;
    }

private:
    const char *m_data;
    qsizetype m_size;
};

// Ordinary reads, not a mapping: another program may shorten the file meanwhile.
class FileSource final : public Source {
public:
    bool open(const QString &path, QString &reason)
    {
        if (path.isEmpty()) {
            reason = QCoreApplication::translate("listfile", "no file name was given");
            return false;
        }
        const QFileInfo info(path);
        if (!info.exists()) {
            reason = QCoreApplication::translate("listfile", "the file does not exist");
            return false;
        }
        // A folder, a pipe or a device is refused: reading a pipe could wait forever.
        if (!info.isFile()) {
            reason = QCoreApplication::translate("listfile", "it is not a file");
            return false;
        }
        m_file.setFileName(path);
        if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            reason = m_file.errorString();
            return false;
        }
        m_size = m_file.size();
        return true;
    }
    bool need(qsizetype n) override
    {
        if (n <= m_have || m_atEnd)
            return true;
        // Most lists are read whole in one read; a file far longer than its
        // records (a count of 0 before a gigabyte of anything) is read in
        // steps that double, never much beyond what the records take.
        qsizetype target = qMax<qsizetype>(n, qMax<qsizetype>(2 * m_have, kFirstRead));
        if (target > m_size)
            target = qMax<qsizetype>(n, m_size);
        if (m_bytes.isNull()) {
            // Room for the whole file (up to a bound) taken at once: the steps
            // then fill it in place, and only what is read takes memory.
            m_bytes.reserve(qMax<qsizetype>(target, qMin<qint64>(m_size, kRoomAtMost)));
            wholefile::preferLargePages(m_bytes.data(), m_bytes.capacity());
        }
        m_bytes.resize(target);
        while (m_have < target) {
            const qint64 got = m_file.read(m_bytes.data() + m_have, target - m_have);
            if (got < 0) {
                m_error = m_file.errorString();
                return false;
            }
            if (got == 0) {
                m_atEnd = true;
                break;
            }
            m_have += got;
        }
        m_bytes.truncate(m_have);
        return true;
    }
    const char *data() const override { return m_bytes.constData(); }
    qsizetype have() const override { return m_have; }
    qint64 size() const override { return qMax<qint64>(m_size, m_have); }
    bool last8(char *out) override
    {
        if (size() <= m_have) {
            std::memcpy(out, m_bytes.constData() + size() - 8, 8);
            return true;
        }
        if (!m_file.seek(size() - 8) || m_file.read(out, 8) != 8) {
            m_error = m_file.errorString();
            return false;
        }
        return true;
    }
    bool failed() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    // The bytes read, cut to the first n.
    QByteArray take(qsizetype n)
    {
        m_bytes.truncate(n);
        // A short list before much else gives back the room it did not need.
        if (m_bytes.capacity() > 2 * n + kFirstRead)
            m_bytes.squeeze();
        return std::move(m_bytes);
    }

private:
    static constexpr qsizetype kFirstRead = 64 * 1024;
    static constexpr qint64 kRoomAtMost = qint64(256) * 1024 * 1024;
    QFile m_file;
    QByteArray m_bytes;
    qsizetype m_have = 0;
    qint64 m_size = 0;
    bool m_atEnd = false;
    QString m_error;
};

// Walks the records, then looks at what follows them for a Unicode trailer.
// Fails with a reason when the records are not whole; a read error fails with
// no reason (the source holds it).
bool readRecords(Source &src, Records &out, qsizetype &end, QString &reason, bool &damaged)
{
    if (!src.need(2))
        return false;
    if (src.have() < 2) {
        reason = src.have() == 0 ? QCoreApplication::translate("listfile", "the file is empty")
                                 : QCoreApplication::translate("listfile", "the file ends before its word count");
        return false;
    }
    const qint16 count = qFromLittleEndian<qint16>(src.data());
    if (count < 0) {
        reason = QCoreApplication::translate("listfile", "its word count is negative (%1)").arg(count);
        return false;
    }
    QList<qint64> at;
    // Each entry takes at least 6 bytes, so the file's size bounds what is reserved.
    at.reserve(qMin<qint64>(count, (src.size() - 2) / 6 + 1));
    qsizetype pos = 2;
    // What is at hand, asked of the source only when the walk reaches its end.
    const char *data = src.data();
    qsizetype have = src.have();
    const auto reach = [&](qsizetype n) {
        if (n <= have)
            return true;
        if (!src.need(n))
            return false;
        data = src.data();
        have = src.have();
        return true;
    };
    for (int i = 1; i <= count; ++i) {
        at.append(pos);
        // The walk's next loads depend on this one's: the bytes a little ahead
        // are asked for now, so each step does not wait on memory.
        if (have - pos > 4096)
            __builtin_prefetch(data + pos + 4096);
        for (int f = 0; f < 3; ++f) {
            if (!reach(pos + 2))
                return false;
            if (have - pos < 2) {
                reason = QCoreApplication::translate("listfile", "it ends inside entry %1 of %2").arg(i).arg(count);
                return false;
            }
            const quint16 n = qFromLittleEndian<quint16>(data + pos);
            pos += 2;
            if (!reach(pos + n))
                return false;
            if (have - pos < n) {
                reason = QCoreApplication::translate("listfile", "the %1 of entry %2 of %3 runs past the end of the file")
                             .arg(QCoreApplication::translate("listfile", kFieldNames[f]))
                             .arg(i)
                             .arg(count);
                return false;
            }
            pos += n;
        }
    }
    const qint64 rest = src.size() - pos;
    qsizetype trailerEnd = 0;
    QList<qint64> exactStarts;
    if (rest > 0) {
        // The most a trailer for these records can take: its head and end, and
        // per text a length and at most four UTF-8 bytes per record byte.
        const qint64 most = 26 + 4 * (3 * qint64(count)) + 4 * (pos - 2 - 6 * qint64(count));
        const QByteArrayView tag(unicodetrailer::kTag, 8);
        auto found = unicodetrailer::Found::None;
        const auto check = [&](qsizetype size) {
            RecordWalk walk(src.data());
            return unicodetrailer::check(QByteArrayView(src.data() + pos, size), count, 3, walk, exactStarts,
                                         &trailerEnd);
        };
        if (rest > most) {
            // Far more than a trailer: one only if it opens with the tag; a
            // damaged one is also known by the tag at the file's end.
            if (!src.need(pos + 8))
                return false;
            if (src.have() - pos < 8) { // the file was cut short meanwhile
                found = check(src.have() - pos);
            } else if (QByteArrayView(src.data() + pos, 8) == tag) {
                if (!src.need(pos + most))
                    return false;
                found = check(qMin<qint64>(most, src.have() - pos));
            } else {
                char last[8];
                if (!src.last8(last))
                    return false;
                found = QByteArrayView(last, 8) == tag ? unicodetrailer::Found::Damaged : unicodetrailer::Found::None;
            }
        } else {
            if (!src.need(pos + rest))
                return false;
            found = check(src.have() - pos);
        }
        damaged = found == unicodetrailer::Found::Damaged;
        if (found != unicodetrailer::Found::Texts)
            trailerEnd = 0;
    }
    out.starts = std::move(at);
    out.trailer = trailerEnd > 0 ? pos : 0;
    if (trailerEnd > 0) {
        for (qint64 &start : exactStarts)
            start += pos;
        out.exactStarts = std::move(exactStarts);
    }
    end = pos + trailerEnd;
    return true;
}

QString cannotSave(const QString &path, const QString &reason)
{
    return QCoreApplication::translate("listfile", "Cannot save the word list \"%1\": %2.").arg(path, reason);
}

QString tooLong(const QList<VocabEntry> &entries, qsizetype i, int f, qsizetype bytes)
{
    return QCoreApplication::translate("listfile", "the %1 of entry %2 (\"%3\") is %4 characters long; "
                          "a word list file holds at most %5 in one text")
        .arg(QCoreApplication::translate("listfile", kFieldNames[f]))
        .arg(i + 1)
        .arg(entries.at(i).Word.left(50))
        .arg(bytes)
        .arg(kMaxTextBytes);
}

QString loneSurrogate(const QList<VocabEntry> &entries, qsizetype i, int f, const QString &text)
{
    return QCoreApplication::translate("listfile", "the %1 of entry %2 (\"%3\") holds %4, which a word list file "
                                       "cannot store; change it and save again")
        .arg(QCoreApplication::translate("listfile", kFieldNames[f]))
        .arg(i + 1)
        .arg(entries.at(i).Word.left(50), describeCharacter(text, firstLoneSurrogate(text)));
}

// Records with '?' for what the code page cannot hold, then the trailer with
// every text exactly, made in one pass over the texts: the trailer's place is
// known before the records are made (one record byte per UTF-16 unit, exact
// unless a text holds a pair of surrogates, which starts the file again with
// the place counted), so records and trailer are two runs of the same file.
// units is the UTF-16 units of all the texts.
bool produceWithTrailer(const QList<VocabEntry> &entries, qsizetype units, wholefile::Output &out, QString &reason)
{
    qint64 trailerAt = 2 + 6 * qint64(entries.size()) + units;
    bool counted = false;
    for (;;) {
        // Most texts of other scripts take two UTF-8 bytes a character.
        out.expect(trailerAt + unicodetrailer::kHeadBytes + 12 * qint64(entries.size()) + 2 * units
                   + unicodetrailer::kEndBytes);
        wholefile::Run &rec = out.run();
        wholefile::Run &tr = out.runAt(trailerAt);
        quint32 crc = 0;
        tr.watch([&crc](const char *data, qsizetype size) { crc = unicodetrailer::crc32c(data, size, crc); });
        char *at = rec.room(2);
        qToLittleEndian(static_cast<quint16>(entries.size()), at);
        rec.made(at + 2);
        char *t = tr.room(unicodetrailer::kHeadBytes);
        unicodetrailer::writeHead(t, entries.size());
        tr.made(t + unicodetrailer::kHeadBytes);
        bool again = false;
        for (qsizetype i = 0; i < entries.size() && !again; ++i) {
            const VocabEntry &e = entries.at(i);
            const QString *fields[3] = {&e.Word, &e.Definition, &e.Sentence};
            for (int f = 0; f < 3; ++f) {
                const QString &text = *fields[f];
                at = rec.room(2 + text.size());
                t = tr.room(4 + 3 * text.size());
                qsizetype n = 0;
                qsizetype tn = 0;
                if (!unicodetrailer::writeText(text, at + 2, n, t, tn)) {
                    reason = loneSurrogate(entries, i, f, text);
                    return false;
                }
                if (n > kMaxTextBytes) {
                    reason = tooLong(entries, i, f, n);
                    return false;
                }
                if (n != text.size() && !counted) {
                    again = true;
                    break;
                }
                qToLittleEndian(static_cast<quint16>(n), at);
                rec.made(at + 2 + n);
                tr.made(t + tn);
            }
        }
        if (again) {
            // A pair of surrogates takes one record byte for two units: the
            // records end earlier than was thought.
            trailerAt = 2;
            for (const VocabEntry &e : entries)
                trailerAt += 6 + codepage1252::replacedSize(e.Word) + codepage1252::replacedSize(e.Definition)
                           + codepage1252::replacedSize(e.Sentence);
            counted = true;
            out.restart();
            continue;
        }
        Q_ASSERT(rec.offset() == trailerAt);
        tr.flush();
        t = tr.room(unicodetrailer::kEndBytes);
        unicodetrailer::writeEndWith(crc, t);
        tr.made(t + unicodetrailer::kEndBytes);
        tr.watch({}); // the checksum is done; the closing bytes are handed on after this returns
        return true;
    }
}

// Makes a list's file: the plain records while every text fits the code
// page; at the first that does not, the file starts again in the trailer's form.
bool produceList(const QList<VocabEntry> &entries, wholefile::Output &out, QString &reason)
{
    if (entries.size() > 32767) {
        reason = QCoreApplication::translate("listfile", "a word list file holds at most 32767 words");
        return false;
    }
    qsizetype units = 0;
    for (const VocabEntry &e : entries)
        units += e.Word.size() + e.Definition.size() + e.Sentence.size();
    out.expect(2 + 6 * qint64(entries.size()) + units); // exact for a list in the code page
    wholefile::Run &run = out.run();
    char *at = run.room(2);
    qToLittleEndian(static_cast<quint16>(entries.size()), at);
    run.made(at + 2);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const VocabEntry &e = entries.at(i);
        const QString *texts[3] = {&e.Word, &e.Definition, &e.Sentence};
        for (int f = 0; f < 3; ++f) {
            const QString &text = *texts[f];
            at = run.room(2 + text.size());
            // Text outside the code page: the list takes the trailer's form.
            if (!codepage1252::encodeInto(text, at + 2)) {
                out.restart();
                return produceWithTrailer(entries, units, out, reason);
            }
            if (text.size() > kMaxTextBytes) {
                reason = tooLong(entries, i, f, text.size());
                return false;
            }
            qToLittleEndian(static_cast<quint16>(text.size()), at);
            run.made(at + 2 + text.size());
        }
    }
    return true;
}

} // namespace

qsizetype recordBytes(QStringView text)
{
    return codepage1252::replacedSize(text);
}

QString damagedTrailerMessage(const QString &path)
{
    return QCoreApplication::translate("listfile", "The end of the word list \"%1\" is damaged: "
                          "some characters could not be read; the list shows them as ?")
        .arg(path);
}

bool parse(const char *data, qsizetype size, QList<VocabEntry> &out, QString &reason, bool *damagedTrailer)
{
    MemorySource source(data, size);
    Records records;
    qsizetype end = 0;
    bool damaged = false;
    if (!readRecords(source, records, end, reason, damaged))
        return false;
    // The texts are made before parse returns, so the caller's bytes can stand in.
    records.bytes = QByteArray::fromRawData(data, end);
    out = entriesOf(records);
    if (damagedTrailer && damaged)
        *damagedTrailer = true;
    return true;
}

QList<VocabEntry> entriesOf(const Records &records)
{
    QList<VocabEntry> entries;
    entries.reserve(records.starts.size());
    for (qsizetype i = 0; i < records.starts.size(); ++i) {
        const char *at = records.bytes.constData()
                       + (records.trailer > 0 ? records.exactStarts.at(i) : records.starts.at(i));
        QString texts[3];
        for (int f = 0; f < 3; ++f) {
            if (records.trailer > 0) {
                texts[f] = unicodetrailer::textAt(at);
                at = unicodetrailer::nextText(at);
            } else {
                const quint16 n = qFromLittleEndian<quint16>(at);
                texts[f] = codepage1252::decode(at + 2, n);
                at += 2 + n;
            }
        }
        entries.append(VocabEntry{std::move(texts[0]), std::move(texts[1]), std::move(texts[2])});
    }
    return entries;
}

QString text(const Records &records, qsizetype index, int field)
{
    if (records.trailer == 0)
        return recordText(records.bytes, records.starts.at(index), field);
    const char *at = records.bytes.constData() + records.exactStarts.at(index);
    for (int f = 0; f < field; ++f)
        at = unicodetrailer::nextText(at);
    return unicodetrailer::textAt(at);
}

bool appendRecord(QByteArray &bytes, QStringView word, QStringView definition, QStringView sentence)
{
    const QStringView texts[3] = {word, definition, sentence};
    const qsizetype old = bytes.size();
    qsizetype total = 6;
    for (const QStringView t : texts) {
        if (t.size() > kMaxTextBytes)
            return false;
        total += t.size();
    }
    bytes.resize(old + total);
    char *at = bytes.data() + old;
    for (const QStringView t : texts) {
        if (!codepage1252::encodeInto(t, at + 2)) {
            bytes.truncate(old);
            return false;
        }
        qToLittleEndian(static_cast<quint16>(t.size()), at);
        at += 2 + t.size();
    }
    return true;
}

QString recordText(const QByteArray &bytes, qint64 start, int field)
{
    const QByteArrayView text = recordField(bytes, start, field);
    return codepage1252::decode(text.data(), text.size());
}

bool serialize(const QList<VocabEntry> &entries, QByteArray &out, QString &reason)
{
    return wholefile::produce([&](wholefile::Output &o, QString &why) { return produceList(entries, o, why); }, out,
                              reason);
}

bool readFile(const QString &path, Records &out, QString &error, QString *notice)
{
    if (notice)
        notice->clear();
    const auto fail = [&](const QString &reason) {
        error = QCoreApplication::translate("listfile", "Cannot open the word list \"%1\": %2.").arg(path, reason);
        return false;
    };
    FileSource source;
    QString reason;
    if (!source.open(path, reason))
        return fail(reason);
    bool damaged = false;
    Records records;
    qsizetype end = 0;
    if (!readRecords(source, records, end, reason, damaged)) {
        if (source.failed())
            return fail(source.error());
        return fail(QCoreApplication::translate("listfile", "it is not a word list or it is damaged: %1").arg(reason));
    }
    records.bytes = source.take(end);
    out = std::move(records);
    if (damaged && notice)
        *notice = damagedTrailerMessage(path);
    return true;
}

bool readFile(const QString &path, QList<VocabEntry> &out, QString &error, QString *notice)
{
    Records records;
    if (!readFile(path, records, error, notice))
        return false;
    out = entriesOf(records);
    return true;
}

bool writeFile(const QString &path, const QList<VocabEntry> &entries, QString &error)
{
    QString reason;
    // Written as it is made: storing the first pieces overlaps making the rest.
    if (!wholefile::write(path, [&](wholefile::Output &o, QString &why) { return produceList(entries, o, why); },
                          reason)) {
        error = cannotSave(path, reason);
        return false;
    }
    return true;
}

bool writeRecords(const QString &path, const Records &records, QString &error)
{
    QString reason;
    if (!wholefile::write(path, records.bytes, reason)) {
        error = cannotSave(path, reason);
        return false;
    }
    return true;
}

QByteArrayView recordField(const QByteArray &bytes, qint64 start, int field)
{
    const char *at = bytes.constData() + start;
    for (int f = 0; f < field; ++f)
        at += 2 + qFromLittleEndian<quint16>(at);
    return QByteArrayView(at + 2, qFromLittleEndian<quint16>(at));
}

} // namespace listfile
