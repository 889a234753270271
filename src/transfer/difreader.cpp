#include "difreader.h"

#include <QCoreApplication>

namespace difreader {
namespace {

bool isLineEnd(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

// The first of p..end that is a line end or, when withQuote, a quote; end when none is.
const char16_t *nextStop(const char16_t *p, const char16_t *end, bool withQuote)
{
    return textreader::nextOf(p, end, u'\r', u'\n', withQuote ? u'"' : u'\n');
}

// The text being split, as 16-bit units.
struct Text {
    const char16_t *at;
    qsizetype n;

    // Past the line end that starts at i (CR LF counts as one).
    qsizetype skipLineEnd(qsizetype i) const
    {
        if (i < n && at[i] == u'\r')
            ++i;
        if (i < n && at[i] == u'\n')
            ++i;
        return i;
    }
    // The raw line starting at i, without its end.
    QStringView rawLine(qsizetype i) const { return QStringView(at + i, nextStop(at + i, at + n, false)); }
    bool lineEndAt(qsizetype i) const { return isLineEnd(at[i]); }
};

// A cell's type line: exactly "-1,0" (a special cell), "1,0" (a text) or
// "0," and a number (a numeric cell).
bool isTypeLine(QStringView line)
{
    if (line == QLatin1String("-1,0") || line == QLatin1String("1,0"))
        return true;
    if (!line.startsWith(QLatin1String("0,")) || line.size() < 3)
        return false;
    bool ok = false;
    (void)line.sliced(2).toDouble(&ok);
    return ok;
}

// A line that may follow a text's closing quote: a cell's type line or, in
// the header, a section name ("VECTORS"). Past the header a line in capitals
// is text: only type lines follow a cell there.
bool followsText(QStringView line, bool inHeader)
{
    if (isTypeLine(line))
        return true;
    if (line.isEmpty() || !inHeader)
        return false;
    for (QChar c : line) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return false;
    }
    return true;
}

// The whole number after the first comma of a header line, if there is one.
bool numberAfterComma(QStringView line, int &value)
{
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0)
        return false;
    bool ok = false;
    value = line.sliced(comma + 1).trimmed().toInt(&ok);
    return ok;
}

bool isSpecial(QStringView typeLine)
{
    return typeLine.size() >= 3 && typeLine[0] == u'-' && typeLine[1] == u'1' && typeLine[2] == u',';
}

// Lines compared against the few words of the format; a length test first,
// as nearly every line is a cell's text.
bool is(QStringView line, QLatin1StringView word)
{
    if (line.size() != word.size())
        return false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] != QLatin1Char(word[i]))
            return false;
    }
    return true;
}

QString shortened(QStringView line)
{
    return line.size() > 40 ? line.left(40).toString() + QStringLiteral("...") : line.toString();
}

} // namespace

namespace {

// How a doubled quote right before a line end is read: by the line after it
// (a type line or section name ends the text there), or always as one quote
// inside a text that goes on.
enum class DoubledQuote { ByNextLine, AlwaysInside };

// Splits text into lines. A line is text as it stands, save a quoted text that
// runs over line ends: that one is written into out.built with each line end
// as "\n".
bool splitWith(const QString &text, LineViews &out, QString &reason, DoubledQuote doubled, bool &guessed)
{
    out.lines.clear();
    out.built.clear();
    // A guess on the low side (word lists run to a dozen characters a line):
    // the list grows as it must, and an overlarge one would be memory touched for nothing.
    out.lines.reserve(text.size() / 16 + 16);
    guessed = false;
    const Text t{reinterpret_cast<const char16_t *>(text.utf16()), text.size()};
    const qsizetype n = t.n;
    qsizetype i = 0;
    bool inHeader = true;
    while (i < n) {
        if (t.at[i] != u'"') {
            const QStringView line = t.rawLine(i);
            if (inHeader && is(line, QLatin1StringView("DATA")))
                inHeader = false;
            out.lines.append(line);
            i = t.skipLineEnd(i + line.size());
            continue;
        }
        // A quoted text. A doubled quote stands for one quote; a lone quote
        // before the line end closes it; a lone quote anywhere else is one
        // quote of the text, as some spreadsheets write them. The text is
        // the file's characters from the opening quote to the closing one,
        // each line end inside made "\n"; lineEnds counts those.
        qsizetype j = i + 1;
        qsizetype close = -1; // one past the closing quote
        int lineEnds = 0;
        for (;;) {
            if (j >= n) {
                reason = QCoreApplication::translate("difreader", "the quoted text on line %1 is never closed")
                             .arg(out.lines.size() + 1);
                return false;
            }
            j = nextStop(t.at + j, t.at + n, true) - t.at;
            if (j >= n)
                continue;
            if (t.lineEndAt(j)) {
                ++lineEnds;
                j = t.skipLineEnd(j);
                continue;
            }
            // A quote.
            if (j + 1 >= n || t.lineEndAt(j + 1)) {
                close = j + 1;
                j = t.skipLineEnd(j + 1);
                break;
            }
            if (t.at[j + 1] != u'"') {
                ++j;
                continue;
            }
            j += 2;
            // A doubled quote right before the line end is either one quote
            // inside a text that goes on, or a text that ends in an undoubled
            // quote. The next line tells: a cell's type line or, in the
            // header, a section name means the text is over.
            if (j >= n || t.lineEndAt(j)) {
                const qsizetype next = t.skipLineEnd(j);
                if (next >= n) {
                    close = j;
                    j = next;
                    break;
                }
                if (doubled == DoubledQuote::ByNextLine && followsText(t.rawLine(next), inHeader)) {
                    guessed = true;
                    close = j;
                    j = next;
                    break;
                }
            }
        }
        if (lineEnds == 0) {
            out.lines.append(QStringView(t.at + i, close - i));
        } else {
            QString token(close - i, Qt::Uninitialized);
            char16_t *to = reinterpret_cast<char16_t *>(token.data());
            const char16_t *const first = to;
            for (qsizetype k = i; k < close;) {
                if (t.lineEndAt(k)) {
                    *to++ = u'\n';
                    k = t.skipLineEnd(k);
                } else {
                    *to++ = t.at[k++];
                }
            }
            token.truncate(to - first); // each CR LF became one character
            out.built.append(std::move(token));
            out.lines.append(QStringView(out.built.constLast()));
        }
        i = j;
    }
    return true;
}

// Every record holds as many cells as the header says a record has.
bool recordsAgree(const QList<QStringView> &lines)
{
    TableViews table;
    QString reason;
    if (!parse(lines, table, reason))
        return false;
    const qsizetype last = lines.size();
    for (qsizetype p = 14; p <= last && !is(lines.at(p - 1), QLatin1StringView("EOD")); ++p) {
        if (!is(lines.at(p - 1), QLatin1StringView("BOT")))
            continue;
        int cells = 0;
        qsizetype q = p + 1;
        while (q + 1 <= last && !isSpecial(lines.at(q - 1))) {
            ++cells;
            q += 2;
        }
        if (cells != table.cellCount)
            return false;
        p = q - 1;
    }
    return true;
}

} // namespace

bool splitLines(const QString &text, LineViews &lines, QString &reason)
{
    bool guessed = false;
    const bool split = splitWith(text, lines, reason, DoubledQuote::ByNextLine, guessed);
    // Only a text that ended at a doubled quote before a line end can have been
    // read wrong; the records tell, by holding the cells the header promises.
    if (!guessed || (split && recordsAgree(lines.lines)))
        return split;
    LineViews strict;
    QString strictReason;
    bool unused = false;
    if (splitWith(text, strict, strictReason, DoubledQuote::AlwaysInside, unused) && recordsAgree(strict.lines)) {
        lines = std::move(strict);
        return true;
    }
    if (split) {
        lines.lines.clear();
        lines.built.clear();
        reason = QCoreApplication::translate("difreader", "a quoted text ends in a doubled quote at a line end, and neither way of reading "
                                "it gives every record the cells the file's header promises");
    }
    return false;
}

bool splitLines(const QString &text, QStringList &lines, QString &reason)
{
    LineViews views;
    const bool split = splitLines(text, views, reason);
    lines.clear();
    lines.reserve(views.lines.size());
    for (const QStringView line : std::as_const(views.lines))
        lines.append(line.toString());
    return split;
}

namespace {

// A cell's text, as a view into its lines, or into built when doubled quotes
// had to be made one: a quoted text without its enclosing quotes and with
// each doubled quote made one; a number as its digits.
// A reader that saw no quote between a text's enclosing ones says so in
// quotesInside, sparing a second look at the text.
QStringView cellView(QStringView typeLine, QStringView valueLine, QList<QString> &built, bool quotesInside = true)
{
    if (typeLine.size() >= 2 && typeLine[0] == u'0' && typeLine[1] == u',') {
        const QStringView indicator = valueLine.trimmed();
        if (indicator == QLatin1String("V"))
            return typeLine.sliced(2).trimmed();
        if (indicator == QLatin1String("TRUE") || indicator == QLatin1String("FALSE"))
            return indicator;
        return QStringView(); // NA, ERROR: no value
    }
    if (valueLine.size() >= 2 && valueLine.front() == u'"' && valueLine.back() == u'"') {
        const QStringView inner = valueLine.sliced(1, valueLine.size() - 2);
        const char16_t *const end = inner.utf16() + inner.size();
        if (!quotesInside || textreader::nextOf(inner.utf16(), end, u'"', u'"', u'"') == end)
            return inner;
        built.append(inner.toString().replace(QLatin1String("\"\""), QLatin1String("\"")));
        return built.constLast();
    }
    return valueLine;
}

// The record guard and the cell count from the header's lines 5 and 8; a
// writer that put them the other way round is known by its widest record
// (mostCells, below 0 when there is none).
void settleCounts(TableViews &table, int line5, int line8, int mostCells)
{
    table.recordGuard = line5;
    table.cellCount = line8;
    if (mostCells >= 0 && line8 != mostCells && line5 == mostCells) {
        table.recordGuard = line8;
        table.cellCount = line5;
        table.swapped = true;
    }
}

} // namespace

bool parse(const QList<QStringView> &lines, TableViews &table, QString &reason)
{
    table = TableViews{};
    // Lines are numbered from 1 as the file's readers count them.
    const auto line = [&lines](qsizetype number) { return lines.at(number - 1); };
    const qsizetype last = lines.size();
    if (last < 14) {
        reason = QCoreApplication::translate("difreader", "it has only %1 lines, too few for a Data Interchange Format file").arg(last);
        return false;
    }
    int line5 = 0;
    int line8 = 0;
    for (const auto &[number, value] : {std::pair<int, int *>{5, &line5}, {8, &line8}}) {
        if (!numberAfterComma(line(number), *value)) {
            reason = QCoreApplication::translate("difreader", "line %1 (\"%2\") holds no whole number after a comma")
                         .arg(number)
                         .arg(shortened(line(number)));
            return false;
        }
    }

    // The most cells any record holds, to tell which of the two numbers counts them.
    int mostCells = -1;
    qsizetype records = 0;
    for (qsizetype p = 14; p <= last && !is(line(p), QLatin1StringView("EOD")); ++p) {
        if (!is(line(p), QLatin1StringView("BOT")))
            continue;
        ++records;
        int cells = 0;
        qsizetype q = p + 1;
        while (q + 1 <= last && !isSpecial(line(q))) {
            ++cells;
            q += 2;
        }
        mostCells = qMax(mostCells, cells);
        p = q - 1;
    }
    settleCounts(table, line5, line8, mostCells);
    if (table.recordGuard < 1)
        return true;

    const int wanted = table.cellCount == 2 || table.cellCount == 3 ? table.cellCount : 1;
    table.records.reserve(records);
    qsizetype p = 14;
    while (p <= last) {
        if (is(line(p), QLatin1StringView("EOD")))
            break;
        if (!is(line(p), QLatin1StringView("BOT"))) {
            ++p;
            continue;
        }
        // The cells follow as pairs of lines: a type line, then a value line.
        textreader::EntryView entry;
        QStringView *fields[3] = {&entry.word, &entry.definition, &entry.sentence};
        qsizetype next = p + 1;
        for (int c = 1; c <= wanted; ++c) {
            const qsizetype typeAt = p + 2 * c - 1;
            if (typeAt <= last && isSpecial(line(typeAt))) {
                next = typeAt; // a short record: the rest of its fields stay empty
                break;
            }
            if (typeAt + 1 > last) {
                reason = QCoreApplication::translate("difreader", "the record that starts on line %1 ends before its %2 cells")
                             .arg(p)
                             .arg(wanted);
                table.records.clear(); // a refused file gives no record, not the ones before the damage
                table.built.clear();
                return false;
            }
            *fields[c - 1] = cellView(line(typeAt), line(typeAt + 1), table.built);
            next = typeAt + 2;
        }
        table.records.append(entry);
        p = next;
    }
    return true;
}

bool parse(const QList<QStringView> &lines, Table &table, QString &reason)
{
    TableViews views;
    const bool parsed = parse(lines, views, reason);
    table = Table{};
    table.recordGuard = views.recordGuard;
    table.cellCount = views.cellCount;
    table.swapped = views.swapped;
    table.records.reserve(views.records.size());
    for (const textreader::EntryView &e : std::as_const(views.records))
        table.records.append(VocabEntry{e.word.toString(), e.definition.toString(), e.sentence.toString()});
    return parsed;
}

bool parse(const QStringList &lines, Table &table, QString &reason)
{
    QList<QStringView> views;
    views.reserve(lines.size());
    for (const QString &line : lines)
        views.append(line);
    return parse(views, table, reason);
}

namespace {

// The records of a text read as its lines come, for read; what parse makes of
// splitLines's lines, for every file whose reading is settled line by line.
// The others are left to those two (run gives false): a doubled quote right
// before a line end, which the lines after it decide; a damaged file, whose
// reason they give; and a record with more cells than are read, after whose
// last read cell the record scan goes on line by line, not cell by cell.
class OnePass {
public:
    OnePass(const QString &text, TableViews &table)
        : m_at(reinterpret_cast<const char16_t *>(text.utf16()))
        , m_end(m_at + text.size())
        , m_table(table)
    {
    }

    bool run();

private:
    // The next line as splitWith gives it; false at the end of the text, and
    // when its reading is not settled (m_unsettled). quotesInside says whether
    // a quoted text holds a quote between its enclosing ones.
    bool next(QStringView &line, bool &quotesInside);

    // Past the line end that starts at p (CR LF counts as one).
    const char16_t *skipLineEnd(const char16_t *p) const
    {
        if (p < m_end && *p == u'\r')
            ++p;
        if (p < m_end && *p == u'\n')
            ++p;
        return p;
    }

    const char16_t *m_at;
    const char16_t *const m_end;
    TableViews &m_table;
    bool m_unsettled = false;
};

bool OnePass::next(QStringView &line, bool &quotesInside)
{
    const char16_t *const from = m_at;
    if (from >= m_end)
        return false;
    quotesInside = false;
    if (*from != u'"') {
        // Nearly every line that is no quoted text is a type line or a
        // record's mark, a few characters long: looked at one by one first.
        const char16_t *stop = from;
        const char16_t *const near = m_end - from > 8 ? from + 8 : m_end;
        while (stop < near && !isLineEnd(*stop))
            ++stop;
        if (stop == near)
            stop = textreader::nextOf(stop, m_end, u'\r', u'\n', u'\n');
        line = QStringView(from, stop);
        m_at = skipLineEnd(stop);
        return true;
    }
    // A quoted text, up to the lone quote before a line end or the text's end.
    const char16_t *j = from + 1;
    bool overLines = false;
    for (;;) {
        j = textreader::nextOf(j, m_end, u'\r', u'\n', u'"');
        if (j == m_end) {
            m_unsettled = true; // never closed
            return false;
        }
        if (*j != u'"') {
            overLines = true;
            j = skipLineEnd(j);
            continue;
        }
        if (j + 1 == m_end || isLineEnd(j[1]))
            break;
        quotesInside = true;
        if (j[1] != u'"') {
            ++j;
            continue;
        }
        j += 2;
        if (j == m_end || isLineEnd(*j)) {
            m_unsettled = true; // the lines after it tell where the text ends
            return false;
        }
    }
    const char16_t *const close = j + 1;
    m_at = skipLineEnd(close);
    if (!overLines) {
        line = QStringView(from, close);
        return true;
    }
    QString token(close - from, Qt::Uninitialized);
    char16_t *to = reinterpret_cast<char16_t *>(token.data());
    const char16_t *const first = to;
    for (const char16_t *k = from; k < close;) {
        if (isLineEnd(*k)) {
            *to++ = u'\n';
            k = skipLineEnd(k);
        } else {
            *to++ = *k++;
        }
    }
    token.truncate(to - first); // each CR LF became one character
    m_table.built.append(std::move(token));
    line = m_table.built.constLast();
    return true;
}

bool OnePass::run()
{
    TableViews &table = m_table;
    // Where the line just read stands: in the header (lines 1 to 13), between
    // records, at a record's type line or value line, or past the end of data.
    enum class At { Header, Between, TypeLine, ValueLine, Over } at = At::Header;
    qsizetype number = 0;
    QStringView line5;
    QStringView line8;
    textreader::EntryView entry;
    QStringView *const fields[3] = {&entry.word, &entry.definition, &entry.sentence};
    int cells = 0; // of the record being read
    int mostCells = -1;
    QStringView typeLine;
    QStringView line;
    bool quotesInside = false;
    while (next(line, quotesInside)) {
        ++number;
        switch (at) {
        case At::Header:
            if (number == 5)
                line5 = line;
            else if (number == 8)
                line8 = line;
            else if (number == 13)
                at = At::Between;
            break;
        case At::Between:
            if (is(line, QLatin1StringView("EOD"))) {
                at = At::Over;
            } else if (is(line, QLatin1StringView("BOT"))) {
                entry = {};
                cells = 0;
                at = At::TypeLine;
            }
            break;
        case At::TypeLine:
            // A special cell ends the record, and is no record's start.
            if (isSpecial(line)) {
                table.records.append(entry);
                mostCells = qMax(mostCells, cells);
                at = At::Between;
            } else {
                typeLine = line;
                at = At::ValueLine;
            }
            break;
        case At::ValueLine:
            if (cells == 3)
                return false; // wider than any cell count reads
            *fields[cells++] = cellView(typeLine, line, table.built, quotesInside);
            at = At::TypeLine;
            break;
        case At::Over:
            break;
        }
    }
    int value5 = 0;
    int value8 = 0;
    if (m_unsettled || number < 14 || !numberAfterComma(line5, value5) || !numberAfterComma(line8, value8))
        return false;
    // A record the text ends in holds the cells before its last type line.
    // Past that type line, when it has no value line, the record scan reads it
    // as a line of its own: a record's start there has no cells to read.
    const bool endsInRecord = at == At::TypeLine || at == At::ValueLine;
    if (endsInRecord) {
        if (at == At::ValueLine && is(typeLine, QLatin1StringView("BOT")))
            return false;
        table.records.append(entry);
        mostCells = qMax(mostCells, cells);
    }
    settleCounts(table, value5, value8, mostCells);
    if (table.recordGuard < 1) {
        table.records.clear();
        table.built.clear();
        return true;
    }
    const int wanted = table.cellCount == 2 || table.cellCount == 3 ? table.cellCount : 1;
    // A record cut short by the text's end is a damaged file.
    return mostCells <= wanted && !(endsInRecord && cells < wanted);
}

} // namespace

bool read(const QString &text, TableViews &table, QString &reason)
{
    table = TableViews{};
    if (OnePass(text, table).run())
        return true;
    table = TableViews{};
    LineViews lines;
    if (!splitLines(text, lines, reason))
        return false;
    const bool parsed = parse(lines.lines, table, reason);
    // Records may stand in the texts the split built; copies share their characters.
    table.built += lines.built;
    return parsed;
}

} // namespace difreader
