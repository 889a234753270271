#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class QWidget;

// The printer as the print job sees it: the installed printers, fonts, text
// measured on the device, positions in the printer's unit (the inch) from the
// printable area's top-left corner, pages, documents, copies and orientation.
//
// A document starts with the first output after the job started or after the
// previous document ended. A failure is kept (failed(), errorText()) until
// clearError(); operations after a failure do nothing, so a caller checks once
// where it can stop.
class Printer {
public:
    static constexpr int Portrait = 1;
    static constexpr int Landscape = 2;

    virtual ~Printer() = default;

    // The installed printers in the platform's order.
    virtual QStringList printerNames() = 0;
    // The name of the current printer.
    virtual QString deviceName() = 0;
    // Makes printerNames()[index] the current printer.
    virtual void setCurrentPrinter(int index) = 0;

    // The program's own number of copies; the job repeats the document this
    // often, so the device itself always prints each document once.
    virtual void setCopies(qint16 copies) = 0;
    virtual qint16 copies() = 0;
    virtual void setOrientation(int orientation) = 0; // Portrait or Landscape
    virtual int orientation() = 0;
    // The coordinates of the printable area's top-left corner.
    virtual void setScaleLeft(double left) = 0;
    virtual void setScaleTop(double top) = 0;
    // Positions, widths and heights from now on in inches.
    virtual void setScaleInches() = 0;

    // Font settings apply to all later text and measurements.
    virtual void setFontName(const QString &name) = 0;
    virtual void setFontSize(double points) = 0;
    virtual void setFontBold(bool bold) = 0;
    virtual void setFontItalic(bool italic) = 0;

    // The printable area, in inches.
    virtual double scaleWidth() = 0;
    virtual double scaleHeight() = 0;
    virtual double currentX() = 0;
    virtual double currentY() = 0;
    virtual void setCurrentX(double x) = 0;
    virtual void setCurrentY(double y) = 0;
    virtual double textWidth(const QString &text) = 0;
    // The height of a line in the current font: how far printText with endLine moves down.
    virtual double lineHeight() = 0;
    // Prints text at the current position; the horizontal position moves by
    // its width, or, with endLine, goes back to 0 one line height lower.
    virtual void printText(const QString &text, bool endLine) = 0;
    // A paragraph shaped once and printed in pieces: after setParagraph(text)
    // in the current font, paragraphWidth(from, length) is what
    // textWidth(text.mid(from, length)) measures, and printParagraphLine()
    // prints that piece as printText(piece, true) would.
    virtual void setParagraph(const QString &text) = 0;
    virtual double paragraphWidth(qsizetype from, qsizetype length) = 0;
    virtual void printParagraphLine(qsizetype from, qsizetype length) = 0;
    virtual void newPage() = 0;
    virtual void endDoc() = 0;

    // A print job brackets the documents of one Print. beginJob() returns false
    // when the user cancelled (asked for a file name) or the printer failed;
    // endJob() finishes what the job printed and returns false on a failure.
    virtual bool beginJob() = 0;
    virtual bool endJob() = 0;
    // Ends the job at once, as its Cancel does: a printer drops what it was
    // sent, a PDF file is not written (an older one stays as it was).
    virtual void abortJob() = 0;

    // Shows the pages job prints, laid out as they would be printed, in a
    // preview window over parent; meanwhile a job asks for no file, writes
    // none and prints one copy. True when the learner chose there to print.
    virtual bool preview(QWidget *parent, const std::function<void()> &job) = 0;

    virtual bool failed() = 0;
    // Says what failed, naming the printer or the file and the reason.
    virtual QString errorText() = 0;
    virtual void clearError() = 0;
};
