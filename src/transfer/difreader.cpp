#include "difreader.h"

#include <QCoreApplication>

namespace difreader {
namespace {

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Past the line end that starts at i (CR LF counts as one).
qsizetype skipLineEnd(const QString &text, qsizetype i)
{
    if (i < text.size() && text.at(i) == QLatin1Char('\r'))
        ++i;
    if (i < text.size() && text.at(i) == QLatin1Char('\n'))
        ++i;
    return i;
}

// The raw line starting at i, without its end.
QStringView rawLine(const QString &text, qsizetype i)
{
    qsizetype e = i;
    while (e < text.size() && !isLineEnd(text.at(e)))
        ++e;
    return QStringView(text).sliced(i, e - i);
}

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
bool numberAfterComma(const QString &line, int &value)
{
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0)
        return false;
    bool ok = false;
    value = line.sliced(comma + 1).trimmed().toInt(&ok);
    return ok;
}

bool isSpecial(const QString &typeLine)
{
    return typeLine.startsWith(QLatin1String("-1,"));
}

QString shortened(const QString &line)
{
    return line.size() > 40 ? line.left(40) + QStringLiteral("...") : line;
}

} // namespace

namespace {

// How a doubled quote right before a line end is read: by the line after it
// (a type line or section name ends the text there), or always as one quote
// inside a text that goes on.
enum class DoubledQuote { ByNextLine, AlwaysInside };

bool splitWith(const QString &text, QStringList &lines, QString &reason, DoubledQuote doubled, bool &guessed)
{
    lines.clear();
    guessed = false;
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool inHeader = true;
    while (i < n) {
        if (text.at(i) != QLatin1Char('"')) {
            const QStringView line = rawLine(text, i);
            if (line == QLatin1String("DATA"))
                inHeader = false;
            lines.append(line.toString());
            i = skipLineEnd(text, i + line.size());
            continue;
        }
        // A quoted text. A doubled quote stands for one quote; a lone quote
        // before the line end closes it; a lone quote anywhere else is one
        // quote of the text, as some spreadsheets write them.
        QString token(QLatin1Char('"'));
        qsizetype j = i + 1;
        for (;;) {
            if (j >= n) {
                reason = QCoreApplication::translate("difreader", "the quoted text on line %1 is never closed").arg(lines.size() + 1);
                return false;
            }
            // The run up to the next quote or line end goes in whole.
            qsizetype k = j;
            while (k < n && text.at(k) != QLatin1Char('"') && !isLineEnd(text.at(k)))
                ++k;
            if (k > j) {
                token.append(QStringView(text).sliced(j, k - j));
                j = k;
                continue;
            }
            const QChar c = text.at(j);
            if (c == QLatin1Char('"')) {
                const bool atEnd = j + 1 >= n || isLineEnd(text.at(j + 1));
                if (atEnd) {
                    token.append(c);
                    j = skipLineEnd(text, j + 1);
                    break;
                }
                if (text.at(j + 1) == QLatin1Char('"')) {
                    token.append(QLatin1String("\"\""));
                    j += 2;
                    // A doubled quote right before the line end is either one
                    // quote inside a text that goes on, or a text that ends in an
                    // undoubled quote. The next line tells: a cell's type line or,
                    // in the header, a section name means the text is over.
                    if (j >= n || isLineEnd(text.at(j))) {
                        const qsizetype next = skipLineEnd(text, j);
                        if (next >= n) {
                            j = next;
                            break;
                        }
                        if (doubled == DoubledQuote::ByNextLine && followsText(rawLine(text, next), inHeader)) {
                            guessed = true;
                            j = next;
                            break;
                        }
                    }
                    continue;
                }
                token.append(c);
                ++j;
                continue;
            }
            if (isLineEnd(c)) {
                token.append(QLatin1Char('\n'));
                j = skipLineEnd(text, j);
                continue;
            }
            token.append(c);
            ++j;
        }
        lines.append(std::move(token));
        i = j;
    }
    return true;
}

// Every record holds as many cells as the header says a record has.
bool recordsAgree(const QStringList &lines)
{
    Table table;
    QString reason;
    if (!parse(lines, table, reason))
        return false;
    const qsizetype last = lines.size();
    for (qsizetype p = 14; p <= last && lines.at(p - 1) != QLatin1String("EOD"); ++p) {
        if (lines.at(p - 1) != QLatin1String("BOT"))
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

bool splitLines(const QString &text, QStringList &lines, QString &reason)
{
    bool guessed = false;
    const bool split = splitWith(text, lines, reason, DoubledQuote::ByNextLine, guessed);
    // Only a text that ended at a doubled quote before a line end can have been
    // read wrong; the records tell, by holding the cells the header promises.
    if (!guessed || (split && recordsAgree(lines)))
        return split;
    QStringList strict;
    QString strictReason;
    bool unused = false;
    if (splitWith(text, strict, strictReason, DoubledQuote::AlwaysInside, unused) && recordsAgree(strict)) {
        lines = std::move(strict);
        return true;
    }
    if (split) {
        lines.clear();
        reason = QCoreApplication::translate("difreader", "a quoted text ends in a doubled quote at a line end, and neither way of reading "
                                "it gives every record the cells the file's header promises");
    }
    return false;
}

QString cellValue(const QString &typeLine, const QString &valueLine)
{
    if (typeLine.startsWith(QLatin1String("0,"))) {
        const QString indicator = valueLine.trimmed();
        if (indicator == QLatin1String("V"))
            return typeLine.sliced(2).trimmed();
        if (indicator == QLatin1String("TRUE") || indicator == QLatin1String("FALSE"))
            return indicator;
        return QString(); // NA, ERROR: no value
    }
    if (valueLine.size() >= 2 && valueLine.startsWith(QLatin1Char('"')) && valueLine.endsWith(QLatin1Char('"'))) {
        QString v = valueLine.sliced(1, valueLine.size() - 2);
        if (v.contains(QLatin1Char('"')))
            v.replace(QLatin1String("\"\""), QLatin1String("\""));
        return v;
    }
    return valueLine;
}

bool parse(const QStringList &lines, Table &table, QString &reason)
{
    table = Table{};
    // Lines are numbered from 1 as the file's readers count them.
    const auto line = [&lines](qsizetype number) -> const QString & { return lines.at(number - 1); };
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
    for (qsizetype p = 14; p <= last && line(p) != QLatin1String("EOD"); ++p) {
        if (line(p) != QLatin1String("BOT"))
            continue;
        int cells = 0;
        qsizetype q = p + 1;
        while (q + 1 <= last && !isSpecial(line(q))) {
            ++cells;
            q += 2;
        }
        mostCells = qMax(mostCells, cells);
        p = q - 1;
    }
    table.recordGuard = line5;
    table.cellCount = line8;
    if (mostCells >= 0 && line8 != mostCells && line5 == mostCells) {
        table.recordGuard = line8;
        table.cellCount = line5;
        table.swapped = true;
    }
    if (table.recordGuard < 1)
        return true;

    const int wanted = table.cellCount == 2 || table.cellCount == 3 ? table.cellCount : 1;
    qsizetype p = 14;
    while (p <= last) {
        if (line(p) == QLatin1String("EOD"))
            break;
        if (line(p) != QLatin1String("BOT")) {
            ++p;
            continue;
        }
        // The cells follow as pairs of lines: a type line, then a value line.
        QString fields[3];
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
                return false;
            }
            fields[c - 1] = cellValue(line(typeAt), line(typeAt + 1));
            next = typeAt + 2;
        }
        table.records.append(VocabEntry{fields[0], fields[1], fields[2]});
        p = next;
    }
    return true;
}

} // namespace difreader
