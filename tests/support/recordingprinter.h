#pragma once

#include "printer.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// A line as the recording printer received it: where it began, its text (the
// pieces printed on it joined) and the font it began in.
struct PrintedLine {
    double x = 0;
    double y = 0;
    QString text;
    bool bold = false;
    bool italic = false;
    QString fontName;
    double fontSize = 0;
};

struct PrintedPage {
    QList<PrintedLine> lines;
};

struct PrintedDocument {
    QList<PrintedPage> pages;
};

// A printer for tests that measures text with fixed widths: every character is
// charWidth inches wide and every line lineInches inches high, on a printable
// area of pageWidth by pageHeight inches (swapped in landscape). It records the
// ended documents page by page and the settings it was given.
class RecordingPrinter : public Printer {
public:
    // Set up by the test.
    QStringList names{QStringLiteral("Office Laser")};
    int current = 0;
    double pageWidth = 8.0;
    double pageHeight = 10.0;
    double charWidth = 0.125;
    double lineInches = 0.25;
    // Operations that fail: "names", "select", "copies", "orientation",
    // "origin", "inches", "begin", "print", "newpage", "enddoc".
    QSet<QString> failing;
    int failAfterLines = -1; // the line after this many ended lines fails
    bool cancelJob = false;  // beginJob() as when the user cancels a file name

    // What happened.
    QStringList calls; // "copies 3", "orientation 2", "scaleLeft 0", "scaleTop 0", "inches", "select 1", ...
    QList<PrintedDocument> documents; // ended documents
    PrintedDocument open;             // the document being printed, if any
    bool documentOpen = false;
    int measurements = 0; // textWidth calls
    int jobs = 0;         // jobs begun
    int aborted = 0;      // jobs aborted

    // All lines of all ended documents, in order.
    QList<PrintedLine> allLines() const;
    QStringList allTexts() const;

    QStringList printerNames() override;
    QString deviceName() override { return names.value(current); }
    void setCurrentPrinter(int index) override;
    void setCopies(qint16 copies) override;
    qint16 copies() override { return m_previewing ? 1 : m_copies; }
    void setOrientation(int orientation) override;
    int orientation() override { return m_orientation; }
    void setScaleLeft(double left) override;
    void setScaleTop(double top) override;
    void setScaleInches() override;
    void setFontName(const QString &name) override { m_fontName = name; }
    void setFontSize(double points) override { m_fontSize = points; }
    void setFontBold(bool bold) override { m_bold = bold; }
    void setFontItalic(bool italic) override { m_italic = italic; }
    double scaleWidth() override;
    double scaleHeight() override;
    double currentX() override { return m_x; }
    double currentY() override { return m_y; }
    void setCurrentX(double x) override { m_x = x; }
    void setCurrentY(double y) override { m_y = y; }
    double textWidth(const QString &text) override;
    double lineHeight() override { return lineInches * m_unitsPerInch; }
    void printText(const QString &text, bool endLine) override;
    void setParagraph(const QString &text) override { m_paragraph = text; }
    double paragraphWidth(qsizetype from, qsizetype length) override { return textWidth(m_paragraph.mid(from, length)); }
    void printParagraphLine(qsizetype from, qsizetype length) override { printText(m_paragraph.mid(from, length), true); }
    void newPage() override;
    void endDoc() override;
    bool beginJob() override;
    bool endJob() override;
    void abortJob() override;
    // Runs the job once as a preview: what it prints is kept in previewed,
    // not in documents; returns previewPrints.
    bool preview(QWidget *parent, const std::function<void()> &job) override;
    QList<PrintedDocument> previewed;
    bool previewPrints = false;
    int previews = 0;

    bool failed() override { return !m_error.isEmpty(); }
    QString errorText() override { return m_error; }
    void clearError() override { m_error.clear(); }

    double unitsPerInch() const { return m_unitsPerInch; }

private:
    bool check(const QString &operation);
    void startDocument();
    void closeLine();

    qint16 m_copies = 1;
    int m_orientation = Portrait;
    double m_scaleLeft = 0;
    double m_scaleTop = 0;
    double m_unitsPerInch = 1440; // twips until the unit is set to the inch
    double m_x = 0;
    double m_y = 0;
    QString m_fontName = QStringLiteral("Arial");
    double m_fontSize = 8;
    bool m_bold = false;
    bool m_italic = false;
    bool m_previewing = false;
    QString m_paragraph;
    bool m_lineOpen = false;
    PrintedLine m_line;
    int m_endedLines = 0;
    QString m_error;
};
