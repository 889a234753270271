#include "textreader.h"

#include "codepage1252.h"

#include <QHash>
#include <QStringDecoder>

#include <csv.h>

#include <array>
#include <memory>

namespace textreader {

QString decode(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    // A byte-order mark settles it: the text is UTF-8, whatever its bytes look like.
    if (view.startsWith("\xEF\xBB\xBF")) {
        // Only the mark is dropped: a U+FEFF the text itself starts with stays.
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        return utf8.decode(view.sliced(3));
    }
    if (!QtPrivate::isAscii(QLatin1StringView(view.data(), view.size()))) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(view);
        if (!utf8.hasError())
            return text;
    }
    return codepage1252::decode(view.data(), view.size());
}

bool looksBinary(const QByteArray &bytes)
{
    return bytes.contains('\0');
}

namespace {

// Line breaks inside a field, whatever the writer used, as the list keeps them.
QString plainBreaks(QString field)
{
    if (!field.contains(QLatin1Char('\r')))
        return field;
    field.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    field.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return field;
}

} // namespace

QList<QStringList> tabRows(const QString &text)
{
    QList<QStringList> rows;
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
            ++end;
        if (end > start) {
            // Split the line where it stands: only the fields become strings.
            QStringList fields;
            for (QStringView f : QStringView(text).sliced(start, end - start).split(u'\t'))
                fields.append(f.toString());
            rows.append(std::move(fields));
        }
        start = end;
        if (start < n && text.at(start) == QLatin1Char('\r'))
            ++start;
        if (start < n && text.at(start) == QLatin1Char('\n'))
            ++start;
    }
    return rows;
}

namespace {

struct CsvCollector {
    QList<QStringList> rows;
    QStringList row;
};

void csvField(void *data, size_t len, void *collector)
{
    auto *c = static_cast<CsvCollector *>(collector);
    c->row.append(plainBreaks(QString::fromUtf8(static_cast<const char *>(data), static_cast<qsizetype>(len))));
}

void csvRowEnd(int, void *collector)
{
    auto *c = static_cast<CsvCollector *>(collector);
    c->rows.append(std::move(c->row));
    c->row = QStringList();
}

// Spaces around a field belong to it: the list keeps its texts as they stand.
int noSpace(unsigned char)
{
    return 0;
}

} // namespace

QChar csvSeparator(const QString &text)
{
    constexpr int kLinesLooked = 20;
    const QChar candidates[3] = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')};
    // How often each candidate stands outside quotes on each of the first lines.
    QList<std::array<int, 3>> lines;
    std::array<int, 3> counts{};
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < text.size() && lines.size() < kLinesLooked; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r'))) {
            if (any)
                lines.append(counts);
            counts = {};
            any = false;
        } else {
            any = true;
            for (int k = 0; k < 3; ++k)
                counts[k] += !quoted && c == candidates[k];
        }
    }
    if (any && lines.size() < kLinesLooked)
        lines.append(counts);

    int best = 0;
    std::array<int, 3> bestScore{-1, -1, -1};
    for (int k = 0; k < 3; ++k) {
        QHash<int, int> seen; // count on a line -> lines with it
        int on = 0;
        for (const auto &l : std::as_const(lines)) {
            if (l[k] > 0) {
                ++on;
                ++seen[l[k]];
            }
        }
        int same = 0;
        int times = 0;
        for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
            if (it.value() > same || (it.value() == same && it.key() > times)) {
                same = it.value();
                times = it.key();
            }
        }
        const std::array<int, 3> score{on, same, times};
        if (on > 0 && score > bestScore) {
            bestScore = score;
            best = k;
        }
    }
    return candidates[best];
}

QList<QStringList> csvRows(const QString &text)
{
    // The parser works on bytes; UTF-8 keeps every separator and quote a single byte.
    const QByteArray bytes = text.toUtf8();
    csv_parser parser;
    if (csv_init(&parser, 0) != 0)
        return {};
    const std::unique_ptr<csv_parser, void (*)(csv_parser *)> guard(&parser, csv_free);
    csv_set_space_func(&parser, noSpace);
    csv_set_delim(&parser, static_cast<unsigned char>(csvSeparator(text).toLatin1()));
    CsvCollector collector;
    // Without the strict option the parser accepts every input: a stray quote
    // is kept as a character and an unclosed quote runs to the end of the text.
    csv_parse(&parser, bytes.constData(), static_cast<size_t>(bytes.size()), csvField, csvRowEnd, &collector);
    csv_fini(&parser, csvField, csvRowEnd, &collector);
    return collector.rows;
}

qsizetype rowsWithMoreColumns(const QList<QStringList> &rows)
{
    qsizetype wider = 0;
    for (const QStringList &r : rows) {
        for (qsizetype f = 3; f < r.size(); ++f) {
            if (!r.at(f).isEmpty()) {
                ++wider;
                break;
            }
        }
    }
    return wider;
}

QList<VocabEntry> entriesOf(const QList<QStringList> &rows)
{
    QList<VocabEntry> entries;
    entries.reserve(rows.size());
    for (const QStringList &r : rows)
        entries.append(VocabEntry{r.value(0), r.value(1), r.value(2)});
    return entries;
}

} // namespace textreader
