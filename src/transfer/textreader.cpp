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
    // Checked before it is decoded: a code page file stops the check at its
    // first letter beyond ASCII, where decoding would go on to the end.
    if (!QtPrivate::isAscii(QLatin1StringView(view.data(), view.size())) && view.isValidUtf8())
        return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless).decode(view);
    return codepage1252::decode(view.data(), view.size());
}

// A NUL byte decides. Western text saved as UTF-16 is full of them and counts as binary too.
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
    return nextOf(p, end, a, b, c, c);
}

const char16_t *nextOf(const char16_t *p, const char16_t *end, char16_t a, char16_t b, char16_t c, char16_t d)
{
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi16(static_cast<short>(a));
    const __m128i vb = _mm_set1_epi16(static_cast<short>(b));
    const __m128i vc = _mm_set1_epi16(static_cast<short>(c));
    const __m128i vd = _mm_set1_epi16(static_cast<short>(d));
    while (end - p >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, va), _mm_cmpeq_epi16(v, vb)),
                                         _mm_or_si128(_mm_cmpeq_epi16(v, vc), _mm_cmpeq_epi16(v, vd)));
        if (const int mask = _mm_movemask_epi8(hit))
            return p + (__builtin_ctz(static_cast<unsigned>(mask)) >> 1);
        p += 8;
    }
#endif
    while (p < end && *p != a && *p != b && *p != c && *p != d)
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

// Passed through the parser's void pointer: fields gather in row until the row's end moves them to
// rows.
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
    // A moved-from list has no promised content, so the next row starts from a fresh one.
    c->row = QStringList();
}

// Spaces around a field belong to it: the list keeps its texts as they stand.
int noSpace(unsigned char)
{
    return 0;
}

} // namespace

namespace {

QChar separatorIn(QStringView text)
{
    constexpr int kLinesLooked = 20;
    const QChar candidates[3] = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')};
    // How often each candidate stands outside quotes on each of the first lines.
    QList<std::array<int, 3>> lines;
    std::array<int, 3> counts{};
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < text.size() && lines.size() < kLinesLooked; ++i) {
        const char16_t c = text[i].unicode();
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

// The comma-separated reading of csvRows, done here on the text itself: the
// same states and the same answer to every character as the parser csvRows
// uses, without a call for each field and with runs of plain text passed over
// whole. A field is a view into the text while it stands there as it is read
// (most do, quoted or not); one with a doubled quote or a line break made
// plain is built on its own.
class CsvScanner {
public:
    CsvScanner(const QString &text, char16_t separator, Entries &out)
        : m_at(reinterpret_cast<const char16_t *>(text.utf16())), m_end(m_at + text.size()), m_sep(separator),
          m_out(out)
    {
        m_out.text = text;
        m_start = m_contentEnd = m_at;
    }

    void run()
    {
        while (m_at < m_end) {
            const char16_t c = *m_at++;
            switch (m_state) {
            case RowNotBegun:
            case FieldNotBegun:
                if (isLineEnd(c)) {
                    // An empty line gives no row.
                    if (m_state == FieldNotBegun) {
                        submitField();
                        submitRow();
                    }
                    m_start = m_contentEnd = m_at;
                } else if (c == m_sep) {
                    submitField();
                } else if (c == u'"') {
                    m_state = FieldBegun;
                    m_quoted = true;
                    m_start = m_contentEnd = m_at;
                } else {
                    m_state = FieldBegun;
                    m_quoted = false;
                    m_start = m_at - 1;
                    put(c);
                    passRun();
                }
                break;
            case FieldBegun:
                if (c == u'"') {
                    put(c);
                    if (m_quoted)
                        m_state = MightHaveEnded; // dropped again if the field ends here
                } else if (c == m_sep && !m_quoted) {
                    submitField();
                } else if (isLineEnd(c) && !m_quoted) {
                    submitField();
                    submitRow();
                } else {
                    put(c);
                    passRun();
                }
                break;
            case MightHaveEnded:
                if (c == m_sep || isLineEnd(c)) {
                    dropLast(); // the closing quote
                    submitField();
                    if (c != m_sep)
                        submitRow();
                } else if (c == u'"') {
                    // A doubled quote: the one already put stands, this one goes.
                    m_state = FieldBegun;
                    build();
                } else {
                    m_state = FieldBegun;
                    put(c);
                    passRun();
                }
                break;
            }
        }
        // The end of the text ends the field and the row it is in.
        if (m_state == MightHaveEnded)
            dropLast();
        if (m_state != RowNotBegun) {
            submitField();
            submitRow();
        }
    }

private:
    enum State { RowNotBegun, FieldNotBegun, FieldBegun, MightHaveEnded };

    static bool isLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }

    // The character just read joins the field: in the text it is the next one
    // after the field's end so far.
    void put(char16_t c)
    {
        m_lineBreakMade = m_lineBreakMade || c == u'\r';
        if (m_building)
            m_built.append(QChar(c));
        else
            m_contentEnd = m_at;
    }
    void dropLast()
    {
        if (m_building)
            m_built.chop(1);
        else
            --m_contentEnd;
    }
    // From here on the field no longer stands in the text as it is.
    void build()
    {
        if (m_building)
            return;
        m_built = QString(reinterpret_cast<const QChar *>(m_start), m_contentEnd - m_start);
        m_building = true;
    }

    // The characters up to the next one that could change the state join the
    // field; inside quotes a CR is read on its own too, so that put marks it.
    void passRun()
    {
        const char16_t *const stop = m_quoted ? nextOf(m_at, m_end, u'"', u'\r', u'\r')
                                              : nextOf(m_at, m_end, u'"', m_sep, u'\r', u'\n');
        if (m_building)
            m_built.append(QStringView(m_at, stop));
        else
            m_contentEnd = stop;
        m_at = stop;
    }

    void submitField()
    {
        QStringView field = m_building ? QStringView(m_built) : QStringView(m_start, m_contentEnd);
        if (m_field < 3) {
            // Line breaks inside a field, whatever the writer used, as the list keeps them.
            if (m_lineBreakMade) {
                build();
                m_built.replace(QLatin1String("\r\n"), QLatin1String("\n"));
                m_built.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            }
            if (m_building) {
                m_out.built.append(std::move(m_built));
                field = m_out.built.constLast();
            }
            m_row[m_field] = field;
        } else {
            m_rowWider = m_rowWider || !field.isEmpty();
        }
        ++m_field;
        m_built = QString();
        m_building = false;
        m_lineBreakMade = false;
        m_start = m_contentEnd = m_at;
        m_quoted = false;
        m_state = FieldNotBegun;
    }

    void submitRow()
    {
        m_out.entries.append(EntryView{m_row[0], m_row[1], m_row[2]});
        m_out.wider += m_rowWider;
        m_row = {};
        m_field = 0;
        m_rowWider = false;
        m_quoted = false;
        m_state = RowNotBegun;
    }

    const char16_t *m_at;
    const char16_t *const m_end;
    const char16_t m_sep;
    Entries &m_out;
    // The field read so far: m_start up to m_contentEnd in the text, or m_built.
    const char16_t *m_start = nullptr;
    const char16_t *m_contentEnd = nullptr;
    QString m_built;
    bool m_building = false;
    // Whether a CR joined the field, which the list keeps as a plain line break.
    bool m_lineBreakMade = false;
    State m_state = RowNotBegun;
    bool m_quoted = false;
    std::array<QStringView, 3> m_row{};
    int m_field = 0;
    bool m_rowWider = false;
};

} // namespace

void csvEntries(const QByteArray &bytes, Entries &out)
{
    out = Entries{};
    const QString text = decode(bytes);
    CsvScanner(text, csvSeparator(text).unicode(), out).run();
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
    // Covers both no colon (-1) and an empty key, as in "#:x".
    if (colon < 2)
        return false;
    key = line.sliced(1, colon - 1).trimmed().toString().toLower();
    value = line.sliced(colon + 1).trimmed().toString();
    static const QStringList known = {
        QStringLiteral("separator"), QStringLiteral("html"), QStringLiteral("columns"),
        QStringLiteral("tags"), QStringLiteral("deck"), QStringLiteral("notetype"),
        QStringLiteral("tags column"), QStringLiteral("deck column"), QStringLiteral("notetype column"),
        QStringLiteral("guid column"), QStringLiteral("if matches")};
    // An unknown key ends the header. key and value are already filled by then, so they count only
    // when this returns true.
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
    // "tab", an unknown name and an empty value all end here; a literal tab after the colon
    // arrives empty because the value was trimmed.
    return QLatin1Char('\t');
}

// A field Anki wrote as HTML, as the plain text the list keeps.
QString htmlToText(const QString &html)
{
    static const QRegularExpression br(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[a-zA-Z]{2,6});"));
    QString text = html;
    // The order matters: breaks are saved before tags go, and tags go before entities are decoded,
    // so "&lt;b&gt;" survives as the text "<b>".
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
        // Code 0 stands for an unknown name. That, a surrogate or a number past U+10FFFF leaves
        // the entity as written. Decoding is a single pass: "&amp;lt;" gives "&lt;".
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

// Returns false, with rows emptied, when the first line is no known header line; true may still
// come with no rows.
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
        // at stays on this line's start, so the body loop below reads it as data or as a comment.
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

    // Highest column first, so a removal does not shift those still to go: with 0 and 2 dropped,
    // [a, b, c] loses c, then a, leaving [b].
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
        // Tested at the start of a row only; a "#" in a later field or behind an opening quote is
        // data.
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
                // Inside quotes, separators and line breaks are data and a doubled quote gives
                // one: "say ""hi""" reads as say "hi". An unclosed quote runs to the end of the
                // text.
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
            // A separator promises one more field, even at the end of a line or of the text: "a",
            // tab, line end gives [a, empty].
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

// One entry per row, in order. value() gives an empty string for a missing column, so short rows
// are fine, and columns past the third are ignored.
QList<VocabEntry> entriesOf(const QList<QStringList> &rows)
{
    QList<VocabEntry> entries;
    entries.reserve(rows.size());
    for (const QStringList &r : rows)
        entries.append(VocabEntry{r.value(0), r.value(1), r.value(2)});
    return entries;
}

} // namespace textreader
