#include "printjob.h"

#include "module1.h"
#include "printer.h"
#include "toolkit.h"

#include <QCoreApplication>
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
        toolkit().msgBox(QCoreApplication::translate("PrintJob", "Not printed: Your current wordlist is empty."),
                         MsgButtons::OK);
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
    for (const Style style : {Italic, Bold, Regular}) {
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
        toolkit().msgBox(QCoreApplication::translate("PrintJob",
                                                     "Not printed: The margins leave no room for text on the page."),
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
        toolkit().startProgress(QCoreApplication::translate("PrintJob", "Printing: %1 of %2 entries"),
                                entries * qMax<int>(1, P.copies()));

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
    // The heading in one piece: number, word and the colon.
    P.printText(M.PrintItemNumber ? QString::number(n) + QStringLiteral(". ") + list.Word() + QStringLiteral(":  ")
                                  : list.Word() + QStringLiteral(":  "),
                true);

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

qsizetype PrintJob::shortestReaching(qsizetype start, qsizetype length, double whole)
{
    // Widths grow with the prefix, so the cut is found by halving the range
    // instead of measuring one more character at a time. The first probe is
    // where the average character width puts it.
    qsizetype lo = 1;
    qsizetype hi = length; // the whole rest reaches the width
    qsizetype probe = whole > 0 ? qsizetype(double(length) * m_width / whole) : 1;
    while (lo < hi) {
        const qsizetype mid = (probe >= lo && probe < hi) ? probe : lo + (hi - lo) / 2;
        probe = -1;
        if (P.paragraphWidth(start, mid) >= m_width)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

void PrintJob::PrintParagraph(const QString &paragraph)
{
    // The paragraph is shaped once; every line is a piece of it, from start.
    P.setParagraph(paragraph);
    const qsizetype size = paragraph.size();
    qsizetype start = 0;
    double width = 0;
    while (!P.failed() && (width = P.paragraphWidth(start, size - start)) > m_width) {
        const qsizetype reach = shortestReaching(start, size - start, width);
        // Cut at the last space within the shortest prefix that reaches the
        // width; that one space belongs to neither line.
        const qsizetype space = paragraph.lastIndexOf(QLatin1Char(' '), start + reach - 1);
        qsizetype length = 0;
        qsizetype next = 0;
        if (space >= start) {
            length = space - start;
            next = space + 1;
        } else {
            // A word wider than the line: as much of it as fits, at least one
            // character, and the rest on the next line.
            length = P.paragraphWidth(start, reach) <= m_width ? reach : qMax<qsizetype>(1, reach - 1);
            next = start + length;
        }
        pageTest();
        P.setCurrentX(m_left);
        P.printParagraphLine(start, length);
        P.setCurrentX(m_left);
        start = next;
    }
    // The last line without the spaces at its ends (only spaces: a tab belongs to the text).
    qsizetype end = size;
    while (start < end && paragraph.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && paragraph.at(end - 1) == QLatin1Char(' '))
        --end;
    pageTest();
    P.setCurrentX(m_left);
    P.printParagraphLine(start, end - start);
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
