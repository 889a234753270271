/*
 * Stands in for a real printer: it keeps position, font and scale as a printer would, and collects
 * the text it is given into lines, pages and documents. A line stays open while pieces are added
 * to it and then joins the last page of the open document; endDoc() moves that document to the
 * ended ones. Positions are kept in the current unit but recorded in inches from the origin.
 * Operations named in failing set an error, which blocks further checked operations until it is
 * cleared.
 */
#include "recordingprinter.h"

QList<PrintedLine> RecordingPrinter::allLines() const
{
    QList<PrintedLine> out;
    for (const PrintedDocument &d : documents) {
        for (const PrintedPage &p : d.pages)
            out << p.lines;
    }
    return out;
}

QStringList RecordingPrinter::allTexts() const
{
    QStringList out;
    for (const PrintedLine &l : allLines())
        out << l.text;
    return out;
}

// The first error sticks: later operations return false before their own name is looked up, so the
// text of the first failure is kept.
bool RecordingPrinter::check(const QString &operation)
{
    if (failed())
        return false;
    if (failing.contains(operation)) {
        m_error = deviceName() + QStringLiteral(" has encountered an error");
        return false;
    }
    return true;
}

QStringList RecordingPrinter::printerNames()
{
    if (!check(QStringLiteral("names")))
        return {};
    return names;
}

void RecordingPrinter::setCurrentPrinter(int index)
{
    // Recorded before the check, here and in the other setters, so that calls also shows attempts
    // that failed and left the setting unchanged.
    calls << QStringLiteral("select %1").arg(index);
    if (check(QStringLiteral("select")))
        current = index;
}

void RecordingPrinter::setCopies(qint16 copies)
{
    calls << QStringLiteral("copies %1").arg(copies);
    if (check(QStringLiteral("copies")))
        m_copies = copies;
}

void RecordingPrinter::setOrientation(int orientation)
{
    calls << QStringLiteral("orientation %1").arg(orientation);
    if (check(QStringLiteral("orientation")))
        m_orientation = orientation;
}

void RecordingPrinter::setScaleLeft(double left)
{
    calls << QStringLiteral("scaleLeft %1").arg(left);
    // Left and top share the name "origin", so a test makes both fail together.
    if (check(QStringLiteral("origin")))
        m_scaleLeft = left;
}

void RecordingPrinter::setScaleTop(double top)
{
    calls << QStringLiteral("scaleTop %1").arg(top);
    if (check(QStringLiteral("origin")))
        m_scaleTop = top;
}

void RecordingPrinter::setScaleInches()
{
    calls << QStringLiteral("inches");
    if (check(QStringLiteral("inches")))
        m_unitsPerInch = 1;
}

double RecordingPrinter::scaleWidth()
{
    return (m_orientation == Landscape ? pageHeight : pageWidth) * m_unitsPerInch;
}

double RecordingPrinter::scaleHeight()
{
    return (m_orientation == Landscape ? pageWidth : pageHeight) * m_unitsPerInch;
}

double RecordingPrinter::textWidth(const QString &text)
{
    ++measurements;
    // Four characters at 0.125 inch are 0.5 with the unit set to inches, or 720 in the initial
    // unit of 1440 to the inch.
    return double(text.size()) * charWidth * m_unitsPerInch;
}

void RecordingPrinter::startDocument()
{
    // A document begins with the first text or page break, not with beginJob(), so a job that
    // prints nothing leaves none. Its first page is added at once because closeLine() needs a last
    // page.
    if (!documentOpen) {
        documentOpen = true;
        open = PrintedDocument{};
        open.pages << PrintedPage{};
    }
}

void RecordingPrinter::closeLine()
{
    if (m_lineOpen) {
        open.pages.last().lines << m_line;
        m_lineOpen = false;
    }
}

void RecordingPrinter::printText(const QString &text, bool endLine)
{
    // With failAfterLines at 2, two lines end normally and the next call fails. The count runs on
    // across documents and jobs, and "print" stays in failing until the test removes it.
    if (failAfterLines >= 0 && m_endedLines >= failAfterLines)
        failing << QStringLiteral("print");
    if (!check(QStringLiteral("print")))
        return;
    startDocument();
    if (!m_lineOpen) {
        // Position and font are taken from the first piece only; later pieces just add text. At x
        // = 1440 with the origin at 0 and 1440 units to the inch, the line is recorded at 1.0.
        m_line = PrintedLine{(m_x - m_scaleLeft) / m_unitsPerInch, (m_y - m_scaleTop) / m_unitsPerInch, QString(),
                             m_bold, m_italic, m_fontName, m_fontSize};
        m_lineOpen = true;
    }
    m_line.text += text;
    if (endLine) {
        closeLine();
        ++m_endedLines;
        m_x = m_scaleLeft;
        m_y += lineInches * m_unitsPerInch;
    } else {
        m_x += textWidth(text);
        --measurements; // the printer's own move, not a measurement the caller asked for
    }
}

void RecordingPrinter::newPage()
{
    calls << QStringLiteral("newPage");
    if (!check(QStringLiteral("newpage")))
        return;
    startDocument();
    // The open line must be stored before the new page is added, or it would end up on the wrong
    // page.
    closeLine();
    open.pages << PrintedPage{};
    m_x = m_scaleLeft;
    m_y = m_scaleTop;
}

void RecordingPrinter::endDoc()
{
    calls << QStringLiteral("endDoc");
    if (!check(QStringLiteral("enddoc")))
        return;
    closeLine();
    // Without an open document nothing is added, but the position still returns to the origin.
    if (documentOpen)
        documents << open;
    documentOpen = false;
    open = PrintedDocument{};
    m_x = m_scaleLeft;
    m_y = m_scaleTop;
}

bool RecordingPrinter::preview(QWidget *, const std::function<void()> &job)
{
    calls << QStringLiteral("preview");
    ++previews;
    // The job writes to documents as usual, so the real ones are set aside and put back
    // afterwards. While it runs, copies() reports 1 and beginJob() does not count a job.
    QList<PrintedDocument> printed = documents;
    documents.clear();
    m_previewing = true;
    job();
    m_previewing = false;
    previewed = documents;
    documents = printed;
    return previewPrints;
}

bool RecordingPrinter::beginJob()
{
    if (m_previewing) {
        calls << QStringLiteral("beginPreviewJob");
        return true;
    }
    calls << QStringLiteral("beginJob");
    // A cancelled job skips check() and so leaves no error, which lets the caller tell cancelling
    // from a failure.
    if (cancelJob || !check(QStringLiteral("begin")))
        return false;
    ++jobs;
    return true;
}

// Drops the open line and document but keeps documents already ended, as well as any error.
void RecordingPrinter::abortJob()
{
    calls << QStringLiteral("abortJob");
    ++aborted;
    m_lineOpen = false;
    documentOpen = false;
    open = PrintedDocument{};
    m_x = m_scaleLeft;
    m_y = m_scaleTop;
}

bool RecordingPrinter::endJob()
{
    calls << QStringLiteral("endJob");
    // Completes a line left open but does not end the document; that takes endDoc().
    closeLine();
    return !failed();
}
