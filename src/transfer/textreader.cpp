#include "textreader.h"

#include "codepage1252.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <csv.h>

#include <array>
#include <algorithm>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

const char16_t *nextOf(const char16_t *p, const char16_t *end, char16_t a, char16_t b, char16_t c)
{
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi16(static_cast<short>(a));
    const __m128i vb = _mm_set1_epi16(static_cast<short>(b));
    const __m128i vc = _mm_set1_epi16(static_cast<short>(c));
    while (end - p >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, va), _mm_cmpeq_epi16(v, vb)),
                                         _mm_cmpeq_epi16(v, vc));
        if (const int mask = _mm_movemask_epi8(hit))
            return p + (__builtin_ctz(static_cast<unsigned>(mask)) >> 1);
        p += 8;
    }
#endif
    while (p < end && *p != a && *p != b && *p != c)
        ++p;
    return p;
}

void tabEntries(const QString &text, Entries &out)
{
    out = Entries{};
    out.text = text;
    const char16_t *const begin = reinterpret_cast<const char16_t *>(out.text.utf16());
    const char16_t *const end = begin + out.text.size();
    const char16_t *p = begin;
    while (p < end) {
        // The first three fields as they stand, in one pass over the line; a
        // row is wider when any field after them holds text.
        QStringView fields[3];
        bool wider = false;
        const char16_t *at = p;
        const char16_t *stop = p;
        for (int f = 0;; ++f) {
            stop = nextOf(at, end, u'\t', u'\r', u'\n');
            if (f < 3) {
                fields[f] = QStringView(at, stop);
            } else if (stop > at) {
                wider = true;
                stop = nextOf(stop, end, u'\r', u'\n', u'\n');
                break;
            }
            if (stop == end || *stop != u'\t')
                break;
            at = stop + 1;
        }
        if (stop > p) {
            out.entries.append(EntryView{fields[0], fields[1], fields[2]});
            out.wider += wider;
        }
        p = stop;
        if (p < end && *p == u'\r')
            ++p;
        if (p < end && *p == u'\n')
            ++p;
    }
}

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
    // Each field decoded on its own: fromUtf8 would drop a U+FEFF a field starts with.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    c->row.append(plainBreaks(utf8.decode(QByteArrayView(static_cast<const char *>(data), static_cast<qsizetype>(len)))));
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

namespace {

char16_t unitAt(QStringView text, qsizetype i)
{
    return text[i].unicode();
}

char16_t unitAt(QByteArrayView bytes, qsizetype i)
{
    return static_cast<unsigned char>(bytes[i]);
}

// The separator of a text as characters or as its bytes in ASCII or UTF-8:
// only ASCII characters count, and any other is text between them either way.
template <typename Text>
QChar separatorIn(Text text)
{
    constexpr int kLinesLooked = 20;
    const QChar candidates[3] = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')};
    // How often each candidate stands outside quotes on each of the first lines.
    QList<std::array<int, 3>> lines;
    std::array<int, 3> counts{};
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < text.size() && lines.size() < kLinesLooked; ++i) {
        const char16_t c = unitAt(text, i);
        if (c == u'"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == u'\n' || c == u'\r')) {
            if (any)
                lines.append(counts);
            counts = {};
            any = false;
        } else {
            any = true;
            for (int k = 0; k < 3; ++k)
                counts[k] += !quoted && c == candidates[k].unicode();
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

} // namespace

QChar csvSeparator(const QString &text)
{
    return separatorIn(QStringView(text));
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

namespace {

// The fields of a whole file go into one buffer, each row's first three
// remembered by where they stand in it.
struct CsvSpans {
    explicit CsvSpans(QString &into) : buffer(into) {}
    QString &buffer;
    qsizetype used = 0;
    bool ascii = false; // the parsed bytes are ASCII: each one character
    QStringDecoder utf8{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom};
    struct Span {
        qsizetype at = 0;
        qsizetype size = 0;
    };
    std::vector<std::array<Span, 3>> rows;
    std::array<Span, 3> row{};
    int field = 0;
    qsizetype wider = 0;
    bool rowWider = false;
};

void csvSpanField(void *data, size_t len, void *collector)
{
    auto *c = static_cast<CsvSpans *>(collector);
    const QByteArrayView bytes(static_cast<const char *>(data), static_cast<qsizetype>(len));
    const int f = c->field++;
    if (f >= 3) {
        // Only whether it holds text matters; a text decodes to at least one character.
        c->rowWider = c->rowWider || !bytes.isEmpty();
        return;
    }
    // No field takes more characters than its bytes.
    const qsizetype room = c->ascii ? bytes.size() : c->utf8.requiredSpace(bytes.size());
    if (c->buffer.size() - c->used < room)
        c->buffer.resize(qMax(2 * c->buffer.size(), c->used + room));
    char16_t *const start = reinterpret_cast<char16_t *>(c->buffer.data()) + c->used;
    char16_t *end = start;
    if (c->ascii) {
        for (const char b : bytes)
            *end++ = static_cast<char16_t>(static_cast<unsigned char>(b));
    } else {
        // Each field on its own, as fromUtf8 would drop a U+FEFF a field starts with.
        end = reinterpret_cast<char16_t *>(c->utf8.appendToBuffer(reinterpret_cast<QChar *>(start), bytes));
    }
    // Line breaks inside a field, whatever the writer used, as the list keeps them.
    if (std::find(start, end, u'\r') != end) {
        char16_t *to = start;
        for (const char16_t *from = start; from < end; ++from) {
            *to++ = *from == u'\r' ? u'\n' : *from;
            if (*from == u'\r' && from + 1 < end && from[1] == u'\n')
                ++from;
        }
        end = to;
    }
    c->row[f] = {c->used, end - start};
    c->used += end - start;
}

void csvSpanRowEnd(int, void *collector)
{
    auto *c = static_cast<CsvSpans *>(collector);
    c->rows.push_back(c->row);
    c->wider += c->rowWider;
    c->row = {};
    c->field = 0;
    c->rowWider = false;
}

} // namespace

void csvEntries(const QByteArray &bytes, Entries &out)
{
    out = Entries{};
    // The parser works on the UTF-8 bytes of the file's text. For a file in
    // ASCII, after a byte order mark or without one, they are the file's own
    // bytes; any other file is decoded and its text encoded again.
    QByteArrayView view(bytes);
    const bool marked = view.startsWith("\xEF\xBB\xBF");
    if (marked)
        view = view.sliced(3);
    const bool ascii = QtPrivate::isAscii(QLatin1StringView(view.data(), view.size()));
    QByteArray utf8;
    QChar separator;
    if (ascii) {
        separator = separatorIn(view);
    } else {
        const QString text = decode(bytes);
        separator = csvSeparator(text);
        utf8 = text.toUtf8();
        view = utf8;
    }
    csv_parser parser;
    if (csv_init(&parser, 0) != 0)
        return;
    const std::unique_ptr<csv_parser, void (*)(csv_parser *)> guard(&parser, csv_free);
    csv_set_space_func(&parser, noSpace);
    csv_set_delim(&parser, static_cast<unsigned char>(separator.toLatin1()));
    CsvSpans spans(out.text);
    spans.ascii = ascii;
    out.text.resize(view.size());
    csv_parse(&parser, view.data(), static_cast<size_t>(view.size()), csvSpanField, csvSpanRowEnd, &spans);
    csv_fini(&parser, csvSpanField, csvSpanRowEnd, &spans);
    out.text.truncate(spans.used);
    out.wider = spans.wider;
    const QStringView text(out.text);
    out.entries.reserve(static_cast<qsizetype>(spans.rows.size()));
    for (const auto &r : spans.rows)
        out.entries.append(EntryView{text.sliced(r[0].at, r[0].size), text.sliced(r[1].at, r[1].size),
                                     text.sliced(r[2].at, r[2].size)});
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

namespace {

// One header line's key and value ("#separator:tab" gives "separator", "tab").
bool headerLine(QStringView line, QString &key, QString &value)
{
    if (!line.startsWith(QLatin1Char('#')))
        return false;
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 2)
        return false;
    key = line.sliced(1, colon - 1).trimmed().toString().toLower();
    value = line.sliced(colon + 1).trimmed().toString();
    static const QStringList known = {
        QStringLiteral("separator"), QStringLiteral("html"), QStringLiteral("columns"),
        QStringLiteral("tags"), QStringLiteral("deck"), QStringLiteral("notetype"),
        QStringLiteral("tags column"), QStringLiteral("deck column"), QStringLiteral("notetype column"),
        QStringLiteral("guid column"), QStringLiteral("if matches")};
    return known.contains(key);
}

QChar separatorNamed(const QString &value)
{
    const QString v = value.toLower();
    if (v == QLatin1String("comma"))
        return QLatin1Char(',');
    if (v == QLatin1String("semicolon"))
        return QLatin1Char(';');
    if (v == QLatin1String("space"))
        return QLatin1Char(' ');
    if (v == QLatin1String("pipe"))
        return QLatin1Char('|');
    if (v == QLatin1String("colon"))
        return QLatin1Char(':');
    if (value.size() == 1)
        return value.at(0);
    return QLatin1Char('\t');
}

// A field Anki wrote as HTML, as the plain text the list keeps.
QString htmlToText(const QString &html)
{
    static const QRegularExpression br(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[a-zA-Z]{2,6});"));
    QString text = html;
    text.replace(br, QStringLiteral("\n"));
    text.remove(tag);
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = entity.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).sliced(from, m.capturedStart() - from);
        const QString name = m.captured(1);
        char32_t code = 0;
        if (name.startsWith(QLatin1String("#x")) || name.startsWith(QLatin1String("#X")))
            code = name.mid(2).toUInt(nullptr, 16);
        else if (name.startsWith(QLatin1Char('#')))
            code = name.mid(1).toUInt();
        else if (name == QLatin1String("amp"))
            code = '&';
        else if (name == QLatin1String("lt"))
            code = '<';
        else if (name == QLatin1String("gt"))
            code = '>';
        else if (name == QLatin1String("quot"))
            code = '"';
        else if (name == QLatin1String("apos"))
            code = '\'';
        else if (name == QLatin1String("nbsp"))
            code = ' ';
        if (code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF))
            out += QString::fromUcs4(&code, 1);
        else
            out += m.captured(0);
        from = m.capturedEnd();
    }
    out += QStringView(text).sliced(from);
    return out;
}

} // namespace

bool ankiRows(const QString &text, QList<QStringList> &rows)
{
    rows.clear();
    const qsizetype n = text.size();
    qsizetype at = 0;
    QChar separator = QLatin1Char('\t');
    bool html = false;
    bool header = false;
    QList<int> dropped; // 0-based columns Anki keeps for itself
    // The header: "#key:value" lines at the top, each on its own line.
    while (at < n) {
        qsizetype end = at;
        while (end < n && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
            ++end;
        QString key, value;
        if (!headerLine(QStringView(text).sliced(at, end - at), key, value))
            break;
        header = true;
        if (key == QLatin1String("separator"))
            separator = separatorNamed(value);
        else if (key == QLatin1String("html"))
            html = value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        else if (key.endsWith(QLatin1String(" column")) && value.toInt() > 0)
            dropped.append(value.toInt() - 1);
        at = end;
        if (at < n && text.at(at) == QLatin1Char('\r'))
            ++at;
        if (at < n && text.at(at) == QLatin1Char('\n'))
            ++at;
    }
    if (!header)
        return false;

    std::sort(dropped.begin(), dropped.end(), std::greater<>());
    const auto keep = [&](QStringList row) {
        for (const int c : std::as_const(dropped)) {
            if (c < row.size())
                row.removeAt(c);
        }
        if (html) {
            for (QString &f : row)
                f = htmlToText(f);
        }
        rows.append(std::move(row));
    };

    const auto lineEnd = [&](qsizetype i) { return text.at(i) == QLatin1Char('\r') || text.at(i) == QLatin1Char('\n'); };
    while (at < n) {
        if (lineEnd(at)) { // an empty line
            ++at;
            continue;
        }
        if (text.at(at) == QLatin1Char('#')) { // a comment line
            while (at < n && !lineEnd(at))
                ++at;
            continue;
        }
        QStringList row;
        for (;;) {
            QString field;
            if (at < n && text.at(at) == QLatin1Char('"')) {
                ++at;
                while (at < n) {
                    const QChar c = text.at(at++);
                    if (c != QLatin1Char('"')) {
                        field += c;
                    } else if (at < n && text.at(at) == QLatin1Char('"')) {
                        field += c;
                        ++at;
                    } else {
                        break;
                    }
                }
            }
            // Unquoted text, or whatever stands after a closing quote, up to the separator.
            while (at < n && text.at(at) != separator && !lineEnd(at))
                field += text.at(at++);
            row.append(std::move(field));
            if (at < n && text.at(at) == separator) {
                ++at;
                continue;
            }
            break;
        }
        if (at < n && text.at(at) == QLatin1Char('\r'))
            ++at;
        if (at < n && text.at(at) == QLatin1Char('\n'))
            ++at;
        keep(std::move(row));
    }
    return true;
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
