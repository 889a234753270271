/*
 * Turns the raw bytes of a text file into rows of fields and those into vocabulary entries. Bytes
 * are decoded first; one of three splitters (plain tab lines, CSV, or an Anki export with its
 * "#key:value" header) then cuts the text into rows, and the first three columns of a row make an
 * entry. The check for binary content works on the raw bytes, so it needs no decoding first. The
 * Anki splitter also reports whether its header was there at all, so its answer can decide whether
 * another splitter is needed. No state is kept from one call to the next.
 */
#include "textreader.h"

#include "codepage1252.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <csv.h>

#include <algorithm>
#include <memory>

namespace textreader {

// Picks the encoding by trial: mark, then strict UTF-8, then code page 1252. The bytes C3 A9 come
// out as one "é", while a lone E9 before a space is not valid UTF-8 and becomes "é" through the
// code page.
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
    // Pure ASCII reads the same either way, so it skips the trial. Stateless makes a sequence cut
    // off at the end of the bytes count as an error instead of being held back for a next call.
    if (!QtPrivate::isAscii(QLatin1StringView(view.data(), view.size()))) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(view);
        // The error state is known only after the result has been stored in a QString, so this
        // test must follow the line above.
        if (!utf8.hasError())
            return text;
    }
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
    // CR LF goes first; replacing single CRs before it would turn one break into two.
    field.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    field.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return field;
}

} // namespace

// Quotes have no meaning here, and empty lines give no row: "a\tb\r\n\r\nc" gives [a, b] and [c].
// A line holding just a tab is kept, as two empty fields.
QList<QStringList> tabRows(const QString &text)
{
    QList<QStringList> rows;
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
            ++end;
        if (end > start)
            rows.append(text.sliced(start, end - start).split(QLatin1Char('\t')));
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

QList<QStringList> csvRows(const QString &text)
{
    // The parser works on bytes; UTF-8 keeps every separator and quote a single byte.
    const QByteArray bytes = text.toUtf8();
    csv_parser parser;
    if (csv_init(&parser, 0) != 0)
        return {};
    // Created only after csv_init has succeeded, so csv_free runs on an initialised parser, on
    // every way out.
    const std::unique_ptr<csv_parser, void (*)(csv_parser *)> guard(&parser, csv_free);
    csv_set_space_func(&parser, noSpace);
    CsvCollector collector;
    // Without the strict option the parser accepts every input: a stray quote
    // is kept as a character and an unclosed quote runs to the end of the text.
    csv_parse(&parser, bytes.constData(), static_cast<size_t>(bytes.size()), csvField, csvRowEnd, &collector);
    // Delivers the last row when the text ends without a line break; it must run before rows is
    // read.
    csv_fini(&parser, csvField, csvRowEnd, &collector);
    return collector.rows;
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
