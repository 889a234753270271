#include "printjob.h"

#include "module1.h"
#include "printer.h"
#include "toolkit.h"

#include <QtGlobal>

#include <cmath>
#include <memory>

namespace {

// A printer measure taken to four decimal places, as the margins are held.
qint64 toFourPlaces(double inches)
{
    return static_cast<qint64>(std::nearbyint(inches * 10000.0));
}

double fromFourPlaces(qint64 raw)
{
    return static_cast<double>(raw) / 10000.0;
}

// Only spaces are trimmed; a tab belongs to the text.
QString trimSpaces(const QString &s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

} // namespace

QStringList splitParagraphs(const QString &text)
{
    QStringList out;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype lf = text.indexOf(QLatin1Char('\n'), start);
        if (lf < 0) {
            out << text.mid(start);
            break;
        }
        qsizetype end = lf;
        if (end > start && text.at(end - 1) == QLatin1Char('\r'))
            --end;
        out << text.mid(start, end - start);
        start = lf + 1;
    }
    return out;
}

PrintJob::PrintJob(Printer &printer, Module1 &m)
    : P(printer)
    , M(m)
{
}

bool PrintJob::PrintList()
{
    const int numWords = M.CurrentList.NumWords();
    if (numWords < 1) {
        toolkit().msgBox(QStringLiteral("Not printed: Your current wordlist is empty."), MsgButtons::OK);
        return true;
    }

    P.setFontName(QStringLiteral("Times New Roman"));
    P.setFontSize(10);
    m_left = static_cast<float>(M.LeftMargin.toDouble());
    m_top = static_cast<float>(M.TopMargin.toDouble());
    m_width = fromFourPlaces(toFourPlaces(P.scaleWidth()) - M.LeftMargin.raw - M.RightMargin.raw);
    m_paper = P.scaleHeight();
    m_bottom = fromFourPlaces(toFourPlaces(m_paper) - M.BottomMargin.raw);
    // The line heights of the three styles, for the page tests.
    for (const Style style : {Regular, Italic, Bold}) {
        P.setFontBold(style == Bold);
        P.setFontItalic(style == Italic);
        m_heights[style] = P.lineHeight();
    }
    m_lineHeight = m_heights[Regular];
    if (P.failed()) {
        toolkit().msgBox(P.errorText(), MsgButtons::OK);
        return false;
    }
    // Margins that leave no room for a letter, or none below the top margin,
    // would only print a letter a line beyond the margins, or a line a page.
    if (m_width < P.textWidth(QStringLiteral("W")) || m_bottom <= m_top) {
        toolkit().msgBox(QStringLiteral("Not printed: The margins leave no room for text on the page."),
                         MsgButtons::OK);
        return true;
    }

    if (!P.beginJob()) {
        if (P.failed())
            toolkit().msgBox(P.errorText(), MsgButtons::OK);
        return false; // or the user cancelled the file name
    }

    // A range remembered from a longer list stays within the list.
    const int from = qBound(1, int(M.FromWord), numWords);
    const int to = qBound(1, int(M.ToWord), numWords);
    const int step = from <= to ? 1 : -1;
    const int entries = (to - from) * step + 1;
    const std::unique_ptr<Progress> progress =
        toolkit().startProgress(QStringLiteral("Printing: %1 of %2 entries"), entries * qMax<int>(1, P.copies()));
    int done = 0;
    for (int copy = 0; copy < P.copies() && !P.failed(); ++copy) {
        P.setCurrentX(m_left);
        P.setCurrentY(m_top);
        for (int n = from; !P.failed(); n += step) {
            printEntry(n);
            progress->setValue(++done);
            if (progress->wasCanceled()) {
                // Nothing of a cancelled job reaches the paper or the file.
                P.abortJob();
                return false;
            }
            if (n == to)
                break;
        }
        P.endDoc();
    }
    if (!P.endJob() || P.failed()) {
        toolkit().msgBox(P.errorText(), MsgButtons::OK);
        return false;
    }
    return true;
}

void PrintJob::printEntry(int n)
{
    cVocabList &list = M.CurrentList;
    list.setCurrentWord(static_cast<qint16>(n));

    const QString definition = list.Definition();
    const QString sentence = list.Sentence();

    P.setFontBold(true);
    P.setFontItalic(false);
    // A heading never ends a page: when the line after it would start a new
    // page, the heading goes there first, on the paper with its first line.
    // Alone, it goes there when it would itself end past the margin or paper.
    const double y = P.currentY();
    if (!definition.isEmpty() ? startsPage(y + m_heights[Bold], m_heights[Regular])
        : !sentence.isEmpty() ? startsPage(y + m_heights[Bold], m_heights[Italic])
                              : startsPage(y, m_heights[Bold]))
        newPage();
    P.setCurrentX(m_left);
    if (M.PrintItemNumber)
        P.printText(QString::number(n) + QStringLiteral(". "), false);
    P.printText(list.Word() + QStringLiteral(":  "), true);

    // Each paragraph of a text starts at the left margin; an empty text prints nothing.
    const auto printParagraphs = [&](const QString &text) {
        if (text.isEmpty())
            return;
        for (const QString &paragraph : splitParagraphs(text)) {
            P.setCurrentX(m_left);
            PrintParagraph(paragraph);
        }
    };
    P.setFontBold(false);
    m_lineHeight = m_heights[Regular];
    printParagraphs(definition);
    P.setFontItalic(true);
    m_lineHeight = m_heights[Italic];
    printParagraphs(sentence);

    P.printText(QString(), true);
}

qsizetype PrintJob::shortestReaching(const QString &text, double whole)
{
    // Widths grow with the prefix, so the cut is found by halving the range
    // instead of measuring one more character at a time. The first probe is
    // where the average character width puts it.
    qsizetype lo = 1;
    qsizetype hi = text.size(); // the whole text reaches the width
    qsizetype probe = whole > 0 ? qsizetype(double(text.size()) * m_width / whole) : 1;
    while (lo < hi) {
        const qsizetype mid = (probe >= lo && probe < hi) ? probe : lo + (hi - lo) / 2;
        probe = -1;
        if (P.textWidth(text.left(mid)) >= m_width)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

void PrintJob::PrintParagraph(const QString &paragraph)
{
    QString rest = paragraph;
    double width = 0;
    while (!P.failed() && (width = P.textWidth(rest)) > m_width) {
        const qsizetype reach = shortestReaching(rest, width);
        // Cut at the last space within the shortest prefix that reaches the
        // width; that one space belongs to neither line.
        const qsizetype space = rest.lastIndexOf(QLatin1Char(' '), reach - 1);
        QString line;
        if (space >= 0) {
            line = rest.left(space);
            rest.remove(0, space + 1);
        } else {
            // A word wider than the line: as much of it as fits, at least one
            // character, and the rest on the next line.
            const qsizetype fits = P.textWidth(rest.left(reach)) <= m_width ? reach : qMax<qsizetype>(1, reach - 1);
            line = rest.left(fits);
            rest.remove(0, fits);
        }
        pageTest();
        P.setCurrentX(m_left);
        P.printText(line, true);
        P.setCurrentX(m_left);
    }
    rest = trimSpaces(rest);
    pageTest();
    P.setCurrentX(m_left);
    P.printText(rest, true);
}

void PrintJob::pageTest()
{
    // Past the bottom margin, or a line that would reach below the paper's
    // printable area (with a bottom margin of 0), goes on the next page.
    if (startsPage(P.currentY(), m_lineHeight))
        newPage();
}

void PrintJob::newPage()
{
    // A page with nothing on it yet is the new page already.
    if (P.currentY() <= m_top)
        return;
    P.newPage();
    P.setCurrentY(m_top);
    P.setCurrentX(m_left);
}
