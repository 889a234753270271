/*
 * Wraps a target printer so that layout code can run unchanged while a text record of its output
 * builds up. Calls are forwarded, and position and measurements come from the target, so the
 * layout is the one the target itself would give. Style, paragraph text and the document and page
 * counts are also kept here, because the log needs them. Text gathers in one open line, which
 * joins the log once a call ends it.
 */
#pragma once

#include "printer.h"

#include <QString>
#include <QStringList>

// A printer that passes everything on to another and writes down each printed
// line: its document, page, position and style and its text, so two builds'
// layouts of one list can be compared line by line.
class LineLog : public Printer {
public:
    explicit LineLog(Printer &target) : T(target) {}

    // Finished lines in print order; a line still open is not in here yet.
    QStringList lines;

    QStringList printerNames() override { return T.printerNames(); }
    QString deviceName() override { return T.deviceName(); }
    void setCurrentPrinter(int index) override { T.setCurrentPrinter(index); }
    void setCopies(qint16 copies) override { T.setCopies(copies); }
    qint16 copies() override { return T.copies(); }
    void setOrientation(int orientation) override { T.setOrientation(orientation); }
    int orientation() override { return T.orientation(); }
    void setScaleLeft(double left) override { T.setScaleLeft(left); }
    void setScaleTop(double top) override { T.setScaleTop(top); }
    void setScaleInches() override { T.setScaleInches(); }
    void setFontName(const QString &name) override { T.setFontName(name); }
    void setFontSize(double points) override { T.setFontSize(points); }
    void setFontBold(bool bold) override { m_bold = bold, T.setFontBold(bold); }
    void setFontItalic(bool italic) override { m_italic = italic, T.setFontItalic(italic); }
    double scaleWidth() override { return T.scaleWidth(); }
    double scaleHeight() override { return T.scaleHeight(); }
    double currentX() override { return T.currentX(); }
    double currentY() override { return T.currentY(); }
    void setCurrentX(double x) override { T.setCurrentX(x); }
    void setCurrentY(double y) override { T.setCurrentY(y); }
    double textWidth(const QString &text) override { return T.textWidth(text); }
    double lineHeight() override { return T.lineHeight(); }
    void printText(const QString &text, bool endLine) override
    {
        // Must come before the target prints, since printing may move the position that the header
        // records.
        begin();
        m_line += text;
        T.printText(text, endLine);
        if (endLine) {
            lines << m_line;
            m_open = false;
        }
    }
    void begin()
    {
        if (!m_open) {
            // For example, bold text at y 1 and x 0.5 on the first page starts "1 1 1.0000 0.5000
            // B ", with y before x. Later pieces of the same line add only their text, so a style
            // change midway does not show.
            m_line = QStringLiteral("%1 %2 %3 %4 %5 ")
                         .arg(m_doc)
                         .arg(m_page)
                         .arg(T.currentY(), 0, 'f', 4)
                         .arg(T.currentX(), 0, 'f', 4)
                         .arg(m_bold ? (m_italic ? "BI" : "B") : (m_italic ? "I" : "R"));
            m_open = true;
        }
    }
    void setParagraph(const QString &text) override { m_paragraph = text, T.setParagraph(text); }
    double paragraphWidth(qsizetype from, qsizetype length) override { return T.paragraphWidth(from, length); }
    void printParagraphLine(qsizetype from, qsizetype length) override
    {
        begin();
        // The caller passes only a range, so the words are cut from the copy kept by setParagraph.
        m_line += m_paragraph.mid(from, length);
        T.printParagraphLine(from, length);
        lines << m_line;
        m_open = false;
    }
    void newPage() override { ++m_page, T.newPage(); }
    // Pages count from 1 again in each document.
    void endDoc() override { ++m_doc, m_page = 1, T.endDoc(); }
    bool beginJob() override { return T.beginJob(); }
    bool endJob() override { return T.endJob(); }
    void abortJob() override { T.abortJob(); }
    bool preview(QWidget *parent, const std::function<void()> &job) override { return T.preview(parent, job); }
    bool failed() override { return T.failed(); }
    QString errorText() override { return T.errorText(); }
    void clearError() override { T.clearError(); }

private:
    // Held by reference, so the target must outlive this object.
    Printer &T;
    bool m_bold = false;
    bool m_italic = false;
    bool m_open = false;
    QString m_line;
    QString m_paragraph;
    int m_doc = 1;
    int m_page = 1;
};
