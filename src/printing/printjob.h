#pragma once

#include <QString>
#include <QStringList>

class Module1;
class Printer;

// The paragraphs of a definition or sentence: split at each line break
// (carriage return and line feed, or a line feed alone). A break at the very
// end adds no paragraph; two in a row give an empty one.
QStringList splitParagraphs(const QString &text);

// The print job: the chosen range of the open list as a typeset word list, a
// bold heading per entry, the definition wrapped in regular type, the sentence
// in italics and an empty line; once per copy, each copy a document of its own.
// Reads the print settings and the list from m, prints on printer and tells the
// user through message boxes what kept it from printing.
class PrintJob {
public:
    PrintJob(Printer &printer, Module1 &m);

    // Prints the list, or tells the user why it cannot be printed. Returns
    // false when the job stopped short: the file name question was cancelled
    // or the printer or the file failed, so the choices stay for another try.
    bool PrintList();
    // Prints one paragraph wrapped between the margins from the current line;
    // the position ends at the start of the line after it.
    void PrintParagraph(const QString &paragraph);

private:
    void printEntry(int n);
    enum Style { Regular, Italic, Bold };
    // A line of height h at y goes on a new page: it would start below the
    // bottom margin or end below the printable area.
    bool startsPage(double y, double h) const { return y > m_bottom || y + h > m_paper; }
    void pageTest();
    void newPage();
    // The fewest leading characters of the paragraph's piece from start that
    // reach m_width; the whole piece of length characters is wider (whole).
    qsizetype shortestReaching(qsizetype start, qsizetype length, double whole);

    Printer &P;
    Module1 &M;
    double m_left = 0;   // LeftMargin as a position
    double m_top = 0;    // TopMargin as a position
    double m_width = 0;  // room between the margins
    double m_bottom = 0; // lowest position a wrapped line may start from
    double m_paper = 0;  // the printable area's height
    double m_heights[3] = {};
    double m_lineHeight = 0; // of the text being printed
};
