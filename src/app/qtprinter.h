#pragma once

#include "printer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QTextLayout>

#include <array>
#include <memory>
#include <optional>

class QBuffer;
class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

// The real printer: Qt's printers (CUPS) and, after them, a PDF file entry, so
// that a learner without a printer still gets a paper-ready word list.
//
// A real printer gets one print job per document. The PDF entry asks for the
// file name when a job begins and puts every document of the job into that one
// file, each starting on a fresh page. The file is made in memory and, once
// complete, written through the program's one write routine, so a full disk or
// a failing device is reported and leaves an older file of that name whole.
class QtPrinter : public Printer {
public:
    // The name of the PDF file entry in the list of printers (the list shows
    // it in the learner's language).
    static inline const QString kPdfEntry = QStringLiteral("PDF File");

    QtPrinter();
    ~QtPrinter() override;

    QStringList printerNames() override;
    QString deviceName() override;
    void setCurrentPrinter(int index) override;

    void setCopies(qint16 copies) override;
    qint16 copies() override { return m_preview ? 1 : m_copies; }
    void setOrientation(int orientation) override;
    int orientation() override { return m_orientation; }
    void setScaleLeft(double left) override;
    void setScaleTop(double top) override;
    void setScaleInches() override;

    void setFontName(const QString &name) override;
    void setFontSize(double points) override;
    void setFontBold(bool bold) override;
    void setFontItalic(bool italic) override;

    double scaleWidth() override;
    double scaleHeight() override;
    double currentX() override { return m_x; }
    double currentY() override { return m_y; }
    void setCurrentX(double x) override { m_x = x; }
    void setCurrentY(double y) override { m_y = y; }
    double textWidth(const QString &text) override;
    double lineHeight() override;
    void printText(const QString &text, bool endLine) override;
    void setParagraph(const QString &text) override;
    double paragraphWidth(qsizetype from, qsizetype length) override;
    void printParagraphLine(qsizetype from, qsizetype length) override;
    void newPage() override;
    void endDoc() override;

    bool beginJob() override;
    bool endJob() override;
    void abortJob() override;

    bool preview(QWidget *parent, const std::function<void()> &job) override;

    bool failed() override { return !m_error.isEmpty(); }
    QString errorText() override { return m_error; }
    void clearError() override { m_error.clear(); }

    // The file the next PDF job proposes (the last one chosen in this run).
    QString pdfFileName() const { return m_pdfPath; }

private:
    QPagedPaintDevice &device();
    void makeDevice();
    bool usingPdf()
    {
        deviceName(); // settles the first current printer
        return m_currentIndex == -1;
    }
    // The PDF entry and a preview put all documents of a job in one file.
    bool oneFile() { return m_preview || usingPdf(); }
    bool ensureDocument();
    const QFontMetricsF &metrics();
    int fontIndex() const { return (m_bold ? 2 : 0) + (m_italic ? 1 : 0); }
    void shapeParagraph();
    QPointF lineTopLeft(); // of the current position, in device pixels
    void endLine();
    void fontChanged();
    void fail(const QString &text);
    void failPrinter();
    void failPdf(const QString &reason);
    bool finishPdf();

    QStringList m_names;         // as last listed, the PDF entry last
    QString m_currentName;       // the current printer's name
    int m_currentIndex = -2;     // index into the platform's printers; -1: the PDF entry; -2: not chosen yet
    // The current printer's device: a real printer, or the PDF writer with the
    // bytes it makes.
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QBuffer> m_pdfBytes;
    std::unique_ptr<QPdfWriter> m_pdf;
    QPainter m_painter;

    qint16 m_copies = 1;
    int m_orientation = Portrait;
    double m_scaleLeft = 0;
    double m_scaleTop = 0;
    double m_unitsPerInch = 1440; // twips until the unit is set to the inch
    double m_x = 0;
    double m_y = 0;

    QString m_fontName = QStringLiteral("Times New Roman");
    double m_fontSize = 10;
    bool m_bold = false;
    bool m_italic = false;
    // Fonts and metrics for each bold/italic pair, measured on the device;
    // emptied when the name, the size or the device changes.
    std::array<std::optional<QFont>, 4> m_fonts;
    std::array<std::optional<QFontMetricsF>, 4> m_metrics;
    int m_painterFont = -1; // which of them the painter holds

    // The paragraph being printed, shaped once on one line of a layout.
    QString m_paragraph;
    std::unique_ptr<QTextLayout> m_layout;
    QTextLine m_line;
    int m_layoutFont = -1;     // the font it was shaped in; -1: not shaped yet
    bool m_fromLayout = false; // widths and glyphs come from the layout

    QPrinter *m_preview = nullptr; // while a preview draws: its device
    bool m_inJob = false;
    bool m_pageBreakPending = false; // PDF: the next output starts the next document's page
    bool m_pdfChosen = false; // a file name was chosen for this job
    QString m_pdfPath;        // the PDF file chosen (the last one in this run)
    QString m_error;
};
