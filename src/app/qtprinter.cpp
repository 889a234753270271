#include "qtprinter.h"

#include "paths.h"
#include "toolkit.h"
#include "wholefile.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGlyphRun>
#include <QLineEdit>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>

#include <cerrno>

namespace {

// kPdfEntry in the learner's language.
QString pdfEntry()
{
    return QCoreApplication::translate("QtPrinter", "PDF File");
}

} // namespace

QtPrinter::QtPrinter() = default;


QtPrinter::~QtPrinter()
{
    if (m_painter.isActive())
        m_painter.end();
}

QStringList QtPrinter::printerNames()
{
    m_names = QPrinterInfo::availablePrinterNames();
    m_names << pdfEntry();
    return m_names;
}

QString QtPrinter::deviceName()
{
    if (m_currentIndex == -2) {
        // At first the system's default printer is current; without one, the PDF file.
        const QStringList installed = QPrinterInfo::availablePrinterNames();
        const QString standard = QPrinterInfo::defaultPrinterName();
        m_currentIndex = standard.isEmpty() ? -1 : int(installed.indexOf(standard));
        m_currentName = m_currentIndex >= 0 ? standard : pdfEntry();
    }
    return m_currentName;
}

void QtPrinter::setCurrentPrinter(int index)
{
    if (m_names.isEmpty())
        printerNames();
    if (index < 0 || index >= m_names.size()) {
        fail(QCoreApplication::translate("QtPrinter", "There is no printer number %1.").arg(index + 1));
        return;
    }
    if (m_painter.isActive())
        endJob();
    m_currentIndex = index == m_names.size() - 1 ? -1 : index;
    m_currentName = m_names.at(index);
    m_printer.reset();
    m_pdf.reset();
    m_pdfBytes.reset();
    fontChanged();
}

QPagedPaintDevice &QtPrinter::device()
{
    // A preview takes precedence over the current printer, so the same measuring and drawing code
    // serves both. The reference is good only until the device is replaced or the preview's
    // drawing ends.
    if (m_preview)
        return *m_preview;
    if (!m_printer && !m_pdf)
        makeDevice();
    return m_pdf ? static_cast<QPagedPaintDevice &>(*m_pdf) : *m_printer;
}

void QtPrinter::makeDevice()
{
    deviceName(); // settles the first current printer
    if (usingPdf()) {
        // A fresh writer for every job: it writes one whole file into its buffer.
        m_pdf.reset();
        m_pdfBytes = std::make_unique<QBuffer>();
        m_pdfBytes->open(QIODevice::WriteOnly);
        m_pdf = std::make_unique<QPdfWriter>(m_pdfBytes.get());
        m_pdf->setResolution(1200);
        m_pdf->setTitle(QCoreApplication::translate("QtPrinter", "Word list"));
        const bool us = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
        m_pdf->setPageSize(QPageSize(us ? QPageSize::Letter : QPageSize::A4));
        // The edge a printer cannot reach, so the file looks like the printed page.
        m_pdf->setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    } else {
        m_printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(m_currentName), QPrinter::HighResolution);
        m_printer->setDocName(QCoreApplication::translate("QtPrinter", "Word list"));
        m_printer->setCopyCount(1);
    }
    device().setPageOrientation(m_orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    fontChanged();
}

void QtPrinter::setCopies(qint16 copies)
{
    // The number is only remembered; a real printer is also made here, if need be, so that an
    // unusable one is reported early.
    m_copies = copies;
    if (usingPdf())
        return;
    device();
    if (!m_printer->isValid())
        failPrinter();
}

void QtPrinter::setOrientation(int orientation)
{
    // Every value other than Landscape counts as Portrait.
    m_orientation = orientation == Landscape ? Landscape : Portrait;
    device().setPageOrientation(m_orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!usingPdf() && !m_printer->isValid())
        failPrinter();
}

void QtPrinter::setScaleLeft(double left)
{
    // The position moves with the edge, so its place on the paper stays. With the left edge going
    // from 0 to -360, a position of 720 becomes 360, still 720 from the edge.
    m_x += left - m_scaleLeft;
    m_scaleLeft = left;
}

void QtPrinter::setScaleTop(double top)
{
    m_y += top - m_scaleTop;
    m_scaleTop = top;
}

void QtPrinter::setScaleInches()
{
    // Converts the distance from the edge, not the edge itself: with the edge at 0, 2880 twips
    // become 2 inches. A second call divides by 1 and changes nothing.
    m_x = m_scaleLeft + (m_x - m_scaleLeft) / m_unitsPerInch;
    m_y = m_scaleTop + (m_y - m_scaleTop) / m_unitsPerInch;
    m_unitsPerInch = 1;
}

void QtPrinter::setFontName(const QString &name)
{
    if (name != m_fontName) {
        m_fontName = name;
        fontChanged();
    }
}

void QtPrinter::setFontSize(double points)
{
    if (points != m_fontSize) {
        m_fontSize = points;
        fontChanged();
    }
}

void QtPrinter::setFontBold(bool bold)
{
    // No fontChanged() is needed: bold and italic only select another of the four cached fonts
    // through fontIndex().
    m_bold = bold;
}

void QtPrinter::setFontItalic(bool italic)
{
    m_italic = italic;
}

void QtPrinter::fontChanged()
{
    for (auto &f : m_fonts)
        f.reset();
    for (auto &m : m_metrics)
        m.reset();
    // No index equals -1, so the next text sets the painter's font again and the next paragraph
    // call shapes anew, even when the bold/italic pair is the same.
    m_painterFont = -1;
    m_layoutFont = -1;
}

const QFontMetricsF &QtPrinter::metrics()
{
    // This is the one place that fills m_fonts, so code that reads *m_fonts[i] must call metrics()
    // first. The returned reference ends with the next fontChanged().
    const int i = fontIndex();
    if (!m_metrics[i]) {
        QFont font(m_fontName);
        font.setPointSizeF(m_fontSize);
        font.setBold(m_bold);
        font.setItalic(m_italic);
        // Resolved for the printer, so text is measured as it will be printed.
        m_fonts[i] = QFont(font, &device());
        m_metrics[i].emplace(*m_fonts[i], &device());
    }
    return *m_metrics[i];
}

double QtPrinter::scaleWidth()
{
    // Device pixels become inches and then the current unit: 9600 pixels at 1200 dpi are 8 inches,
    // or 11520 while the unit is still the twip.
    return device().width() / double(device().logicalDpiX()) * m_unitsPerInch;
}

double QtPrinter::scaleHeight()
{
    return device().height() / double(device().logicalDpiY()) * m_unitsPerInch;
}

double QtPrinter::textWidth(const QString &text)
{
    return metrics().horizontalAdvance(text) / device().logicalDpiX() * m_unitsPerInch;
}

double QtPrinter::lineHeight()
{
    return metrics().lineSpacing() / device().logicalDpiY() * m_unitsPerInch;
}

bool QtPrinter::ensureDocument()
{
    if (failed())
        return false;
    if (m_painter.isActive()) {
        if (m_pageBreakPending) {
            m_pageBreakPending = false;
            if (!device().newPage()) {
                failPdf(QCoreApplication::translate("QtPrinter", "a new page could not be started"));
                return false;
            }
        }
        return true;
    }
    if (usingPdf() && !m_pdfChosen && !m_preview) {
        fail(QCoreApplication::translate("QtPrinter",
                                         "Nothing can be printed to a PDF file before its name is chosen."));
        return false;
    }
    if (m_printer)
        m_printer->setCopyCount(1);
    if (!m_painter.begin(&device())) {
        if (usingPdf())
            failPdf(QCoreApplication::translate("QtPrinter", "it could not be opened for writing"));
        else
            failPrinter();
        return false;
    }
    m_painterFont = -1;
    return true;
}

QPointF QtPrinter::lineTopLeft()
{
    // Undoes the edge offset and the unit: with the edge at 0, 1.5 inches at 1200 dpi give pixel
    // 1800.
    const QPaintDevice &d = device();
    return QPointF((m_x - m_scaleLeft) / m_unitsPerInch * d.logicalDpiX(),
                   (m_y - m_scaleTop) / m_unitsPerInch * d.logicalDpiY());
}

void QtPrinter::endLine()
{
    m_x = m_scaleLeft;
    m_y += metrics().lineSpacing() / device().logicalDpiY() * m_unitsPerInch;
}

void QtPrinter::printText(const QString &text, bool endLine)
{
    // Empty text opens the document as well, so a blank line counts as output.
    if (!ensureDocument())
        return;
    const QFontMetricsF &fm = metrics();
    const int i = fontIndex();
    if (m_painterFont != i) {
        m_painter.setFont(*m_fonts[i]);
        m_painterFont = i;
    }
    // drawText() takes the baseline, while the current position is the top of the line, hence the
    // ascent.
    if (!text.isEmpty())
        m_painter.drawText(lineTopLeft() + QPointF(0, fm.ascent()), text);
    // The parameter hides the method of the same name, so the call needs this->.
    if (endLine)
        this->endLine();
    else
        m_x += fm.horizontalAdvance(text) / device().logicalDpiX() * m_unitsPerInch;
}

namespace {

// Text whose pieces measure alone as they do within it: characters drawn one
// glyph each, left to right, with no tab whose width depends on where it stands
// and no invisible format character: Latin letters and the punctuation, quotes,
// dashes and currency signs printed beside them.
bool piecesMeasureAlike(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Leaves out control characters and the soft hyphen 0xad. Combining accents lie above this
        // range: an "e" followed by U+0301 fails, while the single character 0xe9 passes.
        const bool latin = u >= 0x20 && u < 0x2b0 && u != 0xad && !(u >= 0x7f && u < 0xa0);
        // The gap between the two ranges holds the line and paragraph separators and the text
        // direction controls.
        const bool punctuation = (u >= 0x2010 && u <= 0x2027) || (u >= 0x2030 && u <= 0x205e);
        const bool currency = u >= 0x20a0 && u <= 0x20c0;
        if (!latin && !punctuation && !currency)
            return false;
    }
    return true;
}

} // namespace

void QtPrinter::setParagraph(const QString &text)
{
    m_paragraph = text;
    // Shaping waits until a width or a line is asked for, so it uses the font that is current
    // then.
    m_layoutFont = -1;
}

void QtPrinter::shapeParagraph()
{
    const int i = fontIndex();
    if (m_layoutFont == i)
        return;
    metrics(); // resolves the font on the device
    m_layoutFont = i;
    // Stays false for text that cannot be cut from one shaping; widths and output then measure and
    // draw each piece by itself.
    m_fromLayout = false;
    if (!piecesMeasureAlike(m_paragraph))
        return;
    if (!m_layout)
        m_layout = std::make_unique<QTextLayout>();
    m_layout->setText(m_paragraph);
    m_layout->setFont(*m_fonts[i]);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    m_layout->setTextOption(option);
    m_layout->beginLayout();
    // One unwrapped line takes all the characters, so every piece of the paragraph can be located
    // by its cursor positions on it.
    m_line = m_layout->createLine();
    if (m_line.isValid())
        m_line.setNumColumns(int(m_paragraph.size()));
    m_layout->endLayout();
    // A line that took only part of the text could not place the rest, so the layout is used only
    // if it covers the whole paragraph.
    m_fromLayout = m_line.isValid() && m_line.textLength() == m_paragraph.size();
}

double QtPrinter::paragraphWidth(qsizetype from, qsizetype length)
{
    if (length <= 0)
        return 0;
    shapeParagraph();
    const QFontMetricsF &fm = metrics();
    double pixels = 0;
    // The piece must lie within the paragraph, because its last character is read by index. If it
    // starts at 100 and its last character stands at 340 with an advance of 60, the width is 300
    // pixels, or half an inch at 600 dpi.
    if (m_fromLayout) {
        // Within the paragraph the last character's advance includes its
        // kerning with the next one, which the piece alone does not have.
        const int last = int(from + length - 1);
        pixels = m_line.cursorToX(last) - m_line.cursorToX(int(from)) + fm.horizontalAdvance(m_paragraph.at(last));
    } else {
        pixels = fm.horizontalAdvance(m_paragraph.mid(from, length));
    }
    return pixels / device().logicalDpiX() * m_unitsPerInch;
}

void QtPrinter::printParagraphLine(qsizetype from, qsizetype length)
{
    if (!ensureDocument())
        return;
    shapeParagraph();
    const QFontMetricsF &fm = metrics();
    if (length > 0) {
        const QPointF topLeft = lineTopLeft();
        // Glyph positions count from the start of the paragraph: a piece that begins at 500 there
        // and belongs at pixel 0 needs an offset of -500.
        if (m_fromLayout) {
            // The glyphs of the one shaping, moved so the piece starts here on
            // the baseline printText would use.
            const QPointF at(topLeft.x() - m_line.cursorToX(int(from)), topLeft.y() + fm.ascent() - m_line.ascent());
            if (from == 0 && length == m_paragraph.size()) {
                m_line.draw(&m_painter, at);
            } else {
                // The runs keep their positions within the layout, so the same offset fits them as
                // fits the whole line.
                const QList<QGlyphRun> runs = m_layout->glyphRuns(int(from), int(length));
                for (const QGlyphRun &run : runs)
                    m_painter.drawGlyphRun(at, run);
            }
        } else {
            // Only drawText() relies on the painter's font; the layout was given its own.
            const int i = fontIndex();
            if (m_painterFont != i) {
                m_painter.setFont(*m_fonts[i]);
                m_painterFont = i;
            }
            m_painter.drawText(topLeft + QPointF(0, fm.ascent()), m_paragraph.mid(from, length));
        }
    }
    // Reached for a length of 0 too, so an empty piece still moves down one line.
    endLine();
}

void QtPrinter::newPage()
{
    if (!ensureDocument())
        return;
    if (!device().newPage()) {
        if (usingPdf())
            failPdf(QCoreApplication::translate("QtPrinter", "a new page could not be started"));
        else
            failPrinter();
        return;
    }
    m_x = m_scaleLeft;
    m_y = m_scaleTop;
}

void QtPrinter::endDoc()
{
    if (failed())
        return;
    // A document without output never opened the painter, so there is nothing to end and no page
    // comes out.
    if (m_painter.isActive()) {
        if (oneFile()) {
            // The next document of this job goes on in the same file, on a fresh page.
            m_pageBreakPending = true;
        } else if (!m_painter.end()) {
            failPrinter();
        }
    }
    m_x = m_scaleLeft;
    m_y = m_scaleTop;
}

bool QtPrinter::beginJob()
{
    if (failed())
        return false;
    m_pageBreakPending = false;
    if (m_preview) {
        m_inJob = true;
        return true;
    }
    if (!usingPdf()) {
        device();
        if (!m_printer->isValid()) {
            failPrinter();
            return false;
        }
        m_inJob = true;
        return true;
    }

    FileDialogRequest request;
    request.title = QCoreApplication::translate("QtPrinter", "Print to PDF File");
    request.filter = QCoreApplication::translate("QtPrinter", "PDF Files (*.pdf)") + QStringLiteral("|*.pdf");
    request.defaultExt = QStringLiteral("pdf");
    request.initialDir = m_pdfPath.isEmpty() ? paths::myListsFolder() : QFileInfo(m_pdfPath).absolutePath();
    request.fileName = m_pdfPath.isEmpty() ? QCoreApplication::translate("QtPrinter", "Word list.pdf")
                                           : QFileInfo(m_pdfPath).fileName();
    request.confirmOverwrite = true;
    const FileDialogResult chosen = toolkit().showSaveDialog(request);
    if (chosen.cancelled)
        return false;
    m_pdfPath = chosen.filePath;

    // What can be told before printing is told before it.
    const QFileInfo target(m_pdfPath);
    if (target.exists() && !target.isFile()) {
        failPdf(QCoreApplication::translate("QtPrinter", "it is not a file"));
        return false;
    }
    if (!QFileInfo(target.absolutePath()).isDir()) {
        failPdf(qt_error_string(ENOENT));
        return false;
    }
    makeDevice();
    m_pdfChosen = true;
    m_inJob = true;
    return true;
}

bool QtPrinter::endJob()
{
    if (m_preview) {
        if (m_painter.isActive())
            m_painter.end();
        m_pageBreakPending = false;
        m_inJob = false;
        return !failed();
    }
    bool ok = !failed();
    const bool printed = m_painter.isActive();
    if (m_painter.isActive()) {
        if (!ok && m_printer)
            m_printer->abort();
        if (m_painter.isActive() && !m_painter.end() && ok) {
            if (usingPdf())
                failPdf(QCoreApplication::translate("QtPrinter", "it could not be completed"));
            else
                failPrinter();
            ok = false;
        }
    }
    m_pageBreakPending = false;
    m_inJob = false;
    if (usingPdf() && m_pdfChosen) {
        m_pdfChosen = false;
        if (ok && printed)
            ok = finishPdf();
        makeDevice(); // the bytes are let go; measuring goes on as before
    }
    return ok;
}

void QtPrinter::abortJob()
{
    // Aborting keeps no error text and clears none. The PDF path never reaches finishPdf(), so the
    // bytes are simply dropped.
    if (m_painter.isActive()) {
        if (m_printer && !m_preview)
            m_printer->abort();
        if (m_painter.isActive())
            m_painter.end();
    }
    m_pageBreakPending = false;
    m_inJob = false;
    if (usingPdf() && m_pdfChosen && !m_preview) {
        m_pdfChosen = false;
        makeDevice(); // the bytes made so far are let go
    }
    m_x = m_scaleLeft;
    m_y = m_scaleTop;
}

bool QtPrinter::preview(QWidget *parent, const std::function<void()> &job)
{
    // The preview needs the one painter for itself, so it cannot open while a document is being
    // drawn.
    if (m_painter.isActive() || failed())
        return false;
    // The PDF entry previews on a printer laid out like its writer.
    std::unique_ptr<QPrinter> pdfPage;
    QPrinter *target = nullptr;
    if (usingPdf()) {
        pdfPage = std::make_unique<QPrinter>(QPrinter::HighResolution);
        pdfPage->setOutputFormat(QPrinter::PdfFormat);
        // Takes over page size, margins and orientation, so lines and pages break as they will in
        // the file.
        pdfPage->setPageLayout(device().pageLayout());
        target = pdfPage.get();
    } else {
        device();
        target = m_printer.get();
    }

    QPrintPreviewDialog dialog(target, parent);
    dialog.setObjectName(QStringLiteral("printPreview"));
    bool print = false;
    // Qt's own texts, in the language the program speaks.
    const auto qtText = [](const char *text) { return QCoreApplication::translate("QPrintPreviewDialog", text); };
    // The actions are recognised by their translated text, so the lookup must use the same
    // translation context as Qt's dialog.
    for (QAction *action : dialog.findChildren<QAction *>()) {
        const QString text = action->text();
        // Pages and orientation are the Print dialog's choices; its Print
        // prints through that dialog, with its file name and progress.
        if (text == qtText("Page setup") || text == qtText("Portrait") || text == qtText("Landscape")) {
            action->setVisible(false);
        } else if (text == qtText("Print")) {
            // The dialog's own handler has to go first, or it would print by itself as well. The
            // new one only notes the choice and closes the window; the caller prints after
            // preview() returns true.
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, &dialog, [&] {
                print = true;
                dialog.accept();
            });
        }
    }
    // Qt leaves the zoom box, the page number and the page itself without a
    // name a screen reader could speak.
    for (QComboBox *zoom : dialog.findChildren<QComboBox *>()) {
        zoom->setAccessibleName(QCoreApplication::translate("printing", "Zoom"));
        if (zoom->lineEdit())
            zoom->lineEdit()->setAccessibleName(zoom->accessibleName());
    }
    // Runs after the zoom box was named, so its edit field is skipped and the page number box gets
    // this name.
    for (QLineEdit *box : dialog.findChildren<QLineEdit *>()) {
        if (box->accessibleName().isEmpty())
            box->setAccessibleName(QCoreApplication::translate("printing", "Page number"));
    }
    for (QPrintPreviewWidget *page : dialog.findChildren<QPrintPreviewWidget *>()) {
        page->setAccessibleName(QCoreApplication::translate("printing", "Page preview"));
        for (QWidget *inside : page->findChildren<QWidget *>()) {
            if (inside->accessibleName().isEmpty())
                inside->setAccessibleName(page->accessibleName());
        }
    }
    // The dialog can ask for the pages more than once. The current position is saved and put back
    // each time, so no drawing shifts the next one or the later print.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter *device) {
        const double x = m_x;
        const double y = m_y;
        m_preview = device;
        // Fonts measured on the printer do not fit the preview's device, nor the other way round,
        // so the caches are emptied on the way in and on the way out.
        fontChanged();
        job();
        // A job that stopped early may leave the painter open; it must end while the preview's
        // device is still there.
        if (m_painter.isActive())
            m_painter.end();
        m_preview = nullptr;
        fontChanged();
        m_inJob = false;
        m_pageBreakPending = false;
        m_x = x;
        m_y = y;
    });
    toolkit().showModal(dialog);
    return print;
}

bool QtPrinter::finishPdf()
{
    const QByteArray &bytes = m_pdfBytes->data();
    // Output went in, so an empty or unfinished file means the writer lost it.
    if (bytes.isEmpty() || !bytes.right(64).contains("%%EOF")) {
        failPdf(QCoreApplication::translate("QtPrinter", "the PDF writer produced no complete file"));
        return false;
    }
    QString error;
    if (!wholefile::write(m_pdfPath, bytes, error)) {
        failPdf(error);
        return false;
    }
    return true;
}

void QtPrinter::fail(const QString &text)
{
    // The first failure is kept until clearError(), so errors that follow from it do not hide the
    // cause.
    if (m_error.isEmpty())
        m_error = text;
}

void QtPrinter::failPrinter()
{
    fail(QCoreApplication::translate("QtPrinter", "%1 has encountered an error").arg(m_currentName));
}

void QtPrinter::failPdf(const QString &reason)
{
    fail(QCoreApplication::translate("QtPrinter", "Cannot write the PDF file \"%1\": %2.").arg(m_pdfPath, reason));
}
