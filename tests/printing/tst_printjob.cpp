// The print job's layout on a printer with fixed text widths: ranges,
// headings, paragraphs, line breaking, page breaks, copies and failures.
#include "printjob.h"
#include "testfixture.h"
#include "testmain.h"

#include <QRandomGenerator>

#include <memory>

using Lines = QList<PrintedLine>;

// Runs PrintJob against a recording printer and compares the recorded lines, positions, documents
// and calls with expected ones. A printing case fills the current word list, sets the range and
// margins on the shared state behind m() and the paper size on rp(), prints, and then reads the
// recorder. These settings must be in place before the job runs, and init() must have built the
// toolkit that holds the recorder. Margins are Fixed4 values in ten-thousandths of an inch, so
// 2500 is 0.25, while page sizes and line positions are plain inches. The style of a line tells
// its role: headings are bold, definitions regular, and sentences and separators italic.
class TestPrintJob : public QObject, TestFixture {
    Q_OBJECT

    RecordingPrinter &rp() { return tk->recorder; }

    // Words "w1".."wn" with definitions "d1".. and sentences "s1"..
    static void loadWords(int n)
    {
        // Counting starts at 1 so that the word's number equals its place in the list: in a
        // freshly started list entry 3 is "w3", "d3", "s3", and its numbered heading reads "3. w3:
        // ".
        for (int i = 1; i <= n; ++i)
            m().CurrentList.AddVocab(QStringLiteral("w%1").arg(i), QStringLiteral("d%1").arg(i),
                                     QStringLiteral("s%1").arg(i));
    }
    static void addEntry(const QString &word, const QString &def, const QString &sen)
    {
        m().CurrentList.AddVocab(word, def, sen);
    }
    // A printable width that holds exactly `chars` characters.
    void widthInChars(int chars) { rp().pageWidth = chars * rp().charWidth; }
    // Builds a new PrintJob for each call and drops the result of PrintList(). Cases that check
    // whether the job ran to its end call PrintList() themselves.
    void print() { PrintJob(rp(), m()).PrintList(); }

    // Picks headings out by their bold style, so it works with and without item numbers. The texts
    // keep the colon and the two spaces after the word.
    QStringList headings() const
    {
        QStringList out;
        for (const PrintedLine &l : tk->recorder.allLines()) {
            if (l.bold)
                out << l.text;
        }
        return out;
    }
    // The lines printed for entry 1's definition (between its heading and the sentence).
    QStringList definitionLines() const
    {
        // The separator after an entry is an empty italic line, so the italic test drops it along
        // with the sentence. An empty regular line is kept, because it stands for a blank
        // paragraph inside the definition. With several entries in the range their definitions
        // would run together, so callers print one entry.
        QStringList out;
        for (const PrintedLine &l : tk->recorder.allLines()) {
            if (!l.bold && !l.italic)
                out << l.text;
        }
        return out;
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row. Cases that print
    // several times also call it themselves to get an empty list and an empty recorder. Settings
    // made earlier and references into the old toolkit do not survive the call, so everything must
    // be set again afterwards.
    void init()
    {
        tk.reset(); // a case that starts again puts its own toolkit back first
        start();
        // As the Print Text command leaves the printer.
        rp().setScaleLeft(0);
        rp().setScaleTop(0);
        rp().setScaleInches();
        // Cleared last, so that the scale calls above do not count and the recorded calls are
        // those of the job under test.
        rp().calls.clear();
    }

    // Qt Test calls this after each data row, so problems that finish() returns fail the row even
    // when its own comparisons passed.
    void cleanup()
    {
        const QStringList problems = finish();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The order of the two bounds gives the direction of printing: 5 to 3 prints the entries from
    // 5 down to 3. Each bound is held within the six loaded entries, so 30 to 5 becomes 6 to 5.
    void range_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("3..5") << 3 << 5 << QStringList{"3. w3:  ", "4. w4:  ", "5. w5:  "};
        QTest::newRow("5..3 backwards") << 5 << 3 << QStringList{"5. w5:  ", "4. w4:  ", "3. w3:  "};
        QTest::newRow("one entry") << 4 << 4 << QStringList{"4. w4:  "};
        // A range remembered from a longer list stays within this one.
        QTest::newRow("beyond the end") << 5 << 9 << QStringList{"5. w5:  ", "6. w6:  "};
        QTest::newRow("backwards from beyond") << 30 << 5 << QStringList{"6. w6:  ", "5. w5:  "};
    }
    // The expected cursor is the upper or lower bound held to the list: for 5 to 9 it is qBound(1,
    // 9, 6) = 6, and for 30 to 5 it is 5. PrintItemNumber is not set here, so the expected
    // headings also rely on numbering being on by default.
    void range()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        loadWords(6);
        m().FromWord = qint16(from);
        m().ToWord = qint16(to);
        print();
        QFETCH(QStringList, expected);
        QCOMPARE(headings(), expected);
        // The list's cursor stays on the last entry printed.
        QCOMPARE(int(m().CurrentList.CurrentWord()), qBound(1, to, 6));
    }

    void heading_data()
    {
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("numbered") << true << 1 << 2 << QStringList{"1. w1:  ", "2. w2:  "};
        QTest::newRow("numbered backwards") << true << 2 << 1 << QStringList{"2. w2:  ", "1. w1:  "};
        QTest::newRow("plain") << false << 1 << 2 << QStringList{"w1:  ", "w2:  "};
        QTest::newRow("plain backwards") << false << 2 << 1 << QStringList{"w2:  ", "w1:  "};
    }
    // Besides the heading texts this checks the font and the left edge of each printed line. A
    // margin of 5000 puts the lines with text at x = 0.5.
    void heading()
    {
        QFETCH(bool, numbered);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, expected);
        loadWords(2);
        m().PrintItemNumber = numbered;
        m().FromWord = qint16(from);
        m().ToWord = qint16(to);
        m().LeftMargin = Fixed4{5000};
        print();
        QCOMPARE(headings(), expected);
        for (const PrintedLine &l : rp().allLines()) {
            QCOMPARE(l.fontName, QString("Times New Roman"));
            QCOMPARE(l.fontSize, 10.0);
            if (!l.text.isEmpty()) // the separator line starts wherever the line before ended
                QCOMPARE(l.x, 0.5);
        }
    }

    void entryLayout_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("styles"); // per line: B bold, R regular, I italic
        QTest::newRow("full") << "a pet" << "The cat sleeps." << QStringList{"1. cat:  ", "a pet", "The cat sleeps.", ""}
                              << "BRII";
        QTest::newRow("empty definition and sentence") << "" << "" << QStringList{"1. cat:  ", ""} << "BI";
        QTest::newRow("sentence only") << "" << "Purr." << QStringList{"1. cat:  ", "Purr.", ""} << "BII";
        QTest::newRow("paragraphs") << "abc\r\n\r\ndef" << "" << QStringList{"1. cat:  ", "abc", "", "def", ""}
                                    << "BRRRI";
    }
    // The texts are compared before the loop because QCOMPARE leaves the function on a mismatch,
    // so styles.at(i) is reached only when the number of lines is as expected. With a top margin
    // of 1.0 line i must stand i line heights below 1.0, blank paragraphs and the separator
    // included.
    void entryLayout()
    {
        QFETCH(QString, definition);
        QFETCH(QString, sentence);
        QFETCH(QStringList, texts);
        QFETCH(QString, styles);
        addEntry("cat", definition, sentence);
        m().FromWord = 1;
        m().ToWord = 1;
        m().LeftMargin = Fixed4{2500};
        m().TopMargin = Fixed4{10000};
        print();
        const Lines lines = rp().allLines();
        QCOMPARE(rp().allTexts(), texts);
        for (int i = 0; i < lines.size(); ++i) {
            const QChar style = lines[i].bold ? 'B' : lines[i].italic ? 'I' : 'R';
            QCOMPARE(style, styles.at(i));
            if (i < lines.size() - 1)
                QCOMPARE(lines[i].x, 0.25);
            QCOMPARE(lines[i].y, 1.0 + i * rp().lineInches);
        }
    }

    // A line feed, with or without a carriage return before it, ends a paragraph rather than
    // separating two. So "abc\r\n" gives one paragraph, "abc\r\n\r\n" gives "abc" and an empty
    // one, and a single break gives one empty paragraph. A carriage return without a line feed is
    // ordinary text.
    void splitting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("paragraphs");
        QTest::newRow("one") << "abc" << QStringList{"abc"};
        QTest::newRow("blank paragraph between") << "abc\r\n\r\ndef" << QStringList{"abc", "", "def"};
        QTest::newRow("break at the end adds nothing") << "abc\r\n" << QStringList{"abc"};
        QTest::newRow("two breaks at the end") << "abc\r\n\r\n" << QStringList{"abc", ""};
        QTest::newRow("only a break") << "\r\n" << QStringList{""};
        QTest::newRow("lone line feed") << "abc\ndef" << QStringList{"abc", "def"};
        QTest::newRow("lone carriage return stays") << "abc\rdef" << QStringList{"abc\rdef"};
    }
    void splitting()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, paragraphs);
        QCOMPARE(splitParagraphs(text), paragraphs);
    }

    // The rule behind these rows: a paragraph that fits is printed whole. Otherwise the last space
    // among the first ten characters is the cut, and that one space is dropped. Without a space
    // there, ten characters are taken. What remains as the last line is trimmed at both ends.
    void lineBreaking_data()
    {
        QTest::addColumn<int>("width"); // characters between the margins
        QTest::addColumn<QString>("paragraph");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("exactly the width") << 10 << "abcdefghij" << QStringList{"abcdefghij"};
        QTest::newRow("cut at the space that reaches the width") << 10 << "aaaa bbbb cccc"
                                                                 << QStringList{"aaaa bbbb", "cccc"};
        // The first ten characters are "aaa bbb cc". Going back to the last space leaves "aaa
        // bbb", and the seven characters "ccc ddd" then fit as the last line.
        QTest::newRow("cut at the last space before") << 10 << "aaa bbb ccc ddd" << QStringList{"aaa bbb", "ccc ddd"};
        // One space is dropped per cut, not the run: the first ten characters "aa  bb  cc" end at
        // the second space after bb, so the first of the two stays on the line.
        QTest::newRow("a run keeps its other spaces at the end") << 10 << "aa  bb  cc  dd"
                                                                 << QStringList{"aa  bb ", "cc  dd"};
        // Three spaces follow the a's. The tenth character is the second of them and is dropped,
        // the first stays at the end of the line and the third opens the next one. That line is
        // not trimmed, as it is not the last.
        QTest::newRow("and at the start of the next line") << 10 << "aaaaaaaa   bbbbbb ccc"
                                                           << QStringList{"aaaaaaaa ", " bbbbbb", "ccc"};
        QTest::newRow("last line trimmed") << 10 << "aaaa bbbb   cc  " << QStringList{"aaaa bbbb", "cc"};
        QTest::newRow("short line trimmed") << 10 << "  ab  " << QStringList{"ab"};
        // "three four" is exactly ten characters, yet "four" moves down: more text follows, and
        // the cut needs a space within the ten characters, which is the one after "three".
        QTest::newRow("several lines") << 10 << "one two three four five six seven"
                                       << QStringList{"one two", "three", "four five", "six seven"};
        QTest::newRow("word wider than the line") << 10 << "abcdefghijklmnopqrstuvwxy"
                                                  << QStringList{"abcdefghij", "klmnopqrst", "uvwxy"};
        QTest::newRow("wide word after a short one") << 10 << "ab cdefghijklmnop"
                                                     << QStringList{"ab", "cdefghijkl", "mnop"};
        QTest::newRow("spaces only") << 10 << "   " << QStringList{""};
        QTest::newRow("empty paragraph between") << 10 << "ab\r\n\r\ncd" << QStringList{"ab", "", "cd"};
    }
    // The sentence is left empty and the range is one entry, so the regular lines are exactly the
    // broken definition. Both side margins are left unset, which gives the text the whole width of
    // the page.
    void lineBreaking()
    {
        QFETCH(int, width);
        QFETCH(QString, paragraph);
        QFETCH(QStringList, lines);
        addEntry("w", paragraph, "");
        m().FromWord = m().ToWord = 1;
        widthInChars(width);
        print();
        QCOMPARE(definitionLines(), lines);
    }

    void wideWordWithFractionalRoom()
    {
        // Room for 10.4 characters: the 11th would pass the right margin.
        addEntry("w", "abcdefghijklmnopqrstuvwxy", "");
        m().FromWord = m().ToWord = 1;
        m().RightMargin = Fixed4{500};
        // The extra 0.05 is the right margin of 500 given back, so the room for text is 10.4
        // character widths. Lines of ten show that a part of a character is rounded down.
        rp().pageWidth = 10.4 * rp().charWidth + 0.05;
        print();
        QCOMPARE(definitionLines(), (QStringList{"abcdefghij", "klmnopqrst", "uvwxy"}));
    }

    // Prints twice, with init() between, since margins and recorder carry over otherwise. In the
    // second half the paper holds the twelve characters of "abcdefgh ijk" exactly, so the line
    // breaks only because the margins of 0.125 on each side narrow it.
    void marginsShapeTheLine()
    {
        // Margins 0: the first line at the corner of the printable area, using its whole width.
        addEntry("w", "abcde fghi", "");
        m().FromWord = m().ToWord = 1;
        widthInChars(10);
        print();
        Lines lines = rp().allLines();
        QCOMPARE(lines.at(0).x, 0.0);
        QCOMPARE(lines.at(0).y, 0.0);
        QCOMPARE(lines.at(1).text, QString("abcde fghi"));
        QCOMPARE(lines.at(1).x, 0.0);

        // Left and right margins take their width off the line.
        init();
        addEntry("w", "abcdefgh ijk", "");
        m().FromWord = m().ToWord = 1;
        widthInChars(12);
        m().LeftMargin = Fixed4{1250};
        m().RightMargin = Fixed4{1250};
        print();
        QCOMPARE(definitionLines(), (QStringList{"abcdefgh", "ijk"}));
        lines = rp().allLines();
        lines.removeLast(); // the separator
        for (const PrintedLine &l : lines)
            QCOMPARE(l.x, 0.125);
    }

    // Cutting the way the rule reads, one character at a time, for comparing.
    static QStringList referenceLines(const QString &paragraph, int width)
    {
        QStringList out;
        QString r = paragraph;
        // Runs while the text is wider than a line, so a text of exactly the width goes straight
        // to the trimming below.
        while (r.size() > width) {
            QString l;
            do {
                l += r.at(0);
                r.remove(0, 1);
            } while (l.size() < width);
            // Gives characters back to the rest until the line ends in a space or is empty. Empty
            // means there was no space to cut at. For width 10 and "ab cdefghijklmnop" it takes
            // "ab cdefghi" and backs up to "ab ", and the space is then chopped.
            while (!l.isEmpty() && l.back() != QLatin1Char(' ')) {
                r.prepend(l.back());
                l.chop(1);
            }
            if (l.isEmpty()) // a word wider than the line: as much as fits
                l = r.left(width), r.remove(0, width);
            else
                l.chop(1);
            out << l;
        }
        // Only the last line is trimmed, and from both sides. A paragraph of nothing but spaces
        // ends up as one empty line, not as no line.
        while (r.startsWith(' '))
            r.remove(0, 1);
        while (r.endsWith(' '))
            r.chop(1);
        out << r;
        return out;
    }

    void longParagraphsCutAsTheRuleReads()
    {
        // The fixed seed gives the same paragraphs on each run, so a failure can be repeated.
        QRandomGenerator random(7);
        QStringList paragraphs;
        for (int p = 0; p < 40; ++p) {
            QString text;
            const int words = random.bounded(1, 120);
            for (int w = 0; w < words; ++w) {
                // Words have 1 to 13 letters and are followed by 1 to 3 spaces. At a width of 37 a
                // word never has to be split, so these texts test cuts at spaces, including runs
                // of them and spaces at the end. Words wider than the line are covered by
                // lineBreaking().
                text += QString(random.bounded(1, 14), QChar('a' + random.bounded(26)));
                text += QString(random.bounded(1, 4), ' ');
            }
            paragraphs << text;
        }
        const int width = 37;
        for (const QString &paragraph : paragraphs) {
            init();
            addEntry("w", paragraph, "");
            m().FromWord = m().ToWord = 1;
            widthInChars(width);
            print();
            QCOMPARE(definitionLines(), referenceLines(paragraph, width));
            // The cut is searched, not found by measuring one more character at a time.
            const int lines = int(definitionLines().size());
            // The limit grows with the number of lines: ten lines allow 122 measurements.
            // Measuring after each added character would take up to 37 for a full line and go past
            // it. The count starts anew for each paragraph because init() replaces the recorder.
            QVERIFY2(rp().measurements <= 2 + 12 * lines,
                     qPrintable(QString("%1 measurements for %2 lines").arg(rp().measurements).arg(lines)));
        }
    }

    // The first page ends after d2 at 1.5, as s2 would start at 1.75, below the limit. The new
    // page begins again at the top margin, 0.25, and goes on with the same entry without repeating
    // its heading.
    void pageBreaksOnlyBeforeWrappedLines()
    {
        // Lines 0.25 high; wrapped lines may start down to 2.0 - 0.5 = 1.5.
        loadWords(3);
        m().FromWord = 1;
        m().ToWord = 3;
        m().TopMargin = Fixed4{2500};
        m().BottomMargin = Fixed4{5000};
        rp().pageHeight = 2.0;
        print();
        QCOMPARE(rp().documents.size(), 1);
        const QList<PrintedPage> pages = rp().documents.at(0).pages;
        QCOMPARE(pages.size(), 2);
        // Joins text and height into one string, so that a failure shows both. QString::arg writes
        // whole numbers without decimals, so a line at 1.0 reads "@1".
        const auto show = [](const PrintedPage &p) {
            QStringList out;
            for (const PrintedLine &l : p.lines)
                out << QString("%1@%2").arg(l.text).arg(l.y);
            return out;
        };
        // The second heading and the separator are printed without a test; the
        // definition at 1.5 passes it and the sentence below starts a new page.
        QCOMPARE(show(pages.at(0)), (QStringList{"1. w1:  @0.25", "d1@0.5", "s1@0.75", "@1", "2. w2:  @1.25", "d2@1.5"}));
        QCOMPARE(show(pages.at(1)), (QStringList{"s2@0.25", "@0.5", "3. w3:  @0.75", "d3@1", "s3@1.25", "@1.5"}));
    }

    // Where a line that would end in the bottom margin or below the paper goes.
    void pageFoot_data()
    {
        QTest::addColumn<int>("bottom"); // BottomMargin, ten-thousandths of an inch
        QTest::addColumn<int>("lead");   // lines of entry 1's definition
        QTest::addColumn<double>("paper");
        QTest::addColumn<QStringList>("page1");
        QTest::addColumn<QStringList>("page2");
        // Page 2.0 high, lines 0.25: eight lines; with a bottom margin of 0.5
        // a wrapped line may start down to 1.5.
        QTest::newRow("heading whose first line would start a page moves with it")
            << 5000 << 3 << 2.0 << QStringList{"1. w1:  @0", "x@0.25", "x@0.5", "x@0.75", "s1@1", "@1.25"}
            << QStringList{"2. w2:  @0", "d2@0.25", "s2@0.5", "@0.75"};
        // The second heading is at 1.25 and its definition at 1.5, just within the limit. One more
        // line in the first entry, as in the row above, would put them at 1.5 and 1.75, and the
        // heading moves.
        QTest::newRow("heading with room for its first line stays")
            << 5000 << 2 << 2.0 << QStringList{"1. w1:  @0", "x@0.25", "x@0.5", "s1@0.75", "@1", "2. w2:  @1.25", "d2@1.5"}
            << QStringList{"s2@0", "@0.25"};
        // Margin 0 on paper 2.1 high: a line at 2.0 passes the bottom margin but
        // would end below the paper.
        QTest::newRow("margin 0: a line that would pass the paper's edge moves")
            << 0 << 8 << 2.1
            << QStringList{"1. w1:  @0", "x@0.25", "x@0.5", "x@0.75", "x@1", "x@1.25", "x@1.5", "x@1.75"}
            << QStringList{"x@0", "s1@0.25", "@0.5", "2. w2:  @0.75", "d2@1", "s2@1.25", "@1.5"};
        // The heading itself would fit, from 1.75 to 2.0. Its definition would start at 2.0 and
        // end at 2.25, below the paper, so both go to the next page.
        QTest::newRow("margin 0: and a heading whose line would, with it")
            << 0 << 4 << 2.0 << QStringList{"1. w1:  @0", "x@0.25", "x@0.5", "x@0.75", "x@1", "s1@1.25", "@1.5"}
            << QStringList{"2. w2:  @0", "d2@0.25", "s2@0.5", "@0.75"};
    }
    // The number of x lines in the first entry sets the height at which the second heading falls,
    // which is what the rows vary. The top margin stays unset, so pages start at 0.
    void pageFoot()
    {
        QFETCH(int, bottom);
        QFETCH(int, lead);
        QFETCH(double, paper);
        QStringList x;
        for (int i = 0; i < lead; ++i)
            x << "x";
        addEntry("w1", x.join("\r\n"), "s1");
        addEntry("w2", "d2", "s2");
        m().FromWord = 1;
        m().ToWord = 2;
        m().BottomMargin = Fixed4{bottom};
        rp().pageHeight = paper;
        print();
        const auto show = [](const PrintedPage &p) {
            QStringList out;
            for (const PrintedLine &l : p.lines)
                out << QString("%1@%2").arg(l.text).arg(l.y);
            return out;
        };
        QCOMPARE(rp().documents.size(), 1);
        const QList<PrintedPage> pages = rp().documents.at(0).pages;
        QCOMPARE(pages.size(), 2);
        QFETCH(QStringList, page1);
        QFETCH(QStringList, page2);
        QCOMPARE(show(pages.at(0)), page1);
        QCOMPARE(show(pages.at(1)), page2);
    }

    // Every position of a heading near the page's foot, with and without
    // numbers, for entries of one line and of many: no text below the
    // printable area, no heading last on its page, no page started early,
    // nothing lost.
    void headingAtEachPositionNearTheFoot_data()
    {
        QTest::addColumn<int>("bottom");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("sentence");
        const QString many = "one two three four five six seven eight nine ten eleven twelve";
        QTest::newRow("one line, margin 0.5") << 5000 << true << "short" << "";
        QTest::newRow("one line, margin 0.5, no numbers") << 5000 << false << "short" << "";
        QTest::newRow("many lines, margin 0.5") << 5000 << true << many << "A sentence of some length here.";
        QTest::newRow("many lines, margin 0") << 0 << true << many << "A sentence of some length here.";
        QTest::newRow("one line, margin 0, no numbers") << 0 << false << "" << "only a sentence";
        QTest::newRow("paragraphs, margin 0.3") << 3000 << true << "a\r\n\r\nb\r\nc" << "s";
        QTest::newRow("fractional lines, margin 0.1") << 1000 << true << many << "s";
    }
    void headingAtEachPositionNearTheFoot()
    {
        QFETCH(int, bottom);
        QFETCH(bool, numbered);
        QFETCH(QString, definition);
        QFETCH(QString, sentence);
        // Each step pushes the later entries down by one line, except the first, where an empty
        // definition prints nothing and one x also adds one. The paper holds nine lines of 0.25,
        // so thirteen steps cover more than a page of positions.
        for (int lead = 0; lead <= 12; ++lead) {
            // An entry of lead lines first, then four of the row's shape.
            const auto setUp = [&](double pageHeight) {
                init();
                QStringList x;
                for (int i = 0; i < lead; ++i)
                    x << "x";
                addEntry("lead", x.join("\r\n"), "");
                for (int i = 0; i < 4; ++i)
                    addEntry(QString("w%1").arg(i), definition, sentence);
                m().FromWord = 1;
                m().ToWord = 5;
                m().PrintItemNumber = numbered;
                m().BottomMargin = Fixed4{bottom};
                widthInChars(20);
                rp().pageHeight = pageHeight;
                if (QByteArray(QTest::currentDataTag()).contains("fractional"))
                    rp().lineInches = 0.3;
            };
            setUp(2.3); // not a whole number of lines
            // Read after setUp(), which changes the line height to 0.3 for the row with fractional
            // lines.
            const double h = rp().lineInches;
            const double paper = rp().pageHeight;
            const double foot = paper - bottom / 10000.0;

            print();
            QCOMPARE(rp().documents.size(), 1);
            const QList<PrintedPage> pages = rp().documents.at(0).pages;
            QStringList texts;
            for (int p = 0; p < pages.size(); ++p) {
                const QList<PrintedLine> &lines = pages.at(p).lines;
                const QString where = QString("lead %1, page %2").arg(lead).arg(p + 1);
                QVERIFY2(!lines.isEmpty(), qPrintable(where + " is empty"));
                for (const PrintedLine &l : lines) {
                    texts << l.text;
                    if (!l.text.isEmpty())
                        QVERIFY2(l.y + h <= paper + 1e-9, qPrintable(where + ": below the paper: " + l.text));
                }
                qsizetype last = lines.size() - 1;
                // Skips the separators and blank lines at the foot, so a heading followed by
                // nothing but empty lines also counts as last on its page.
                while (last > 0 && lines.at(last).text.isEmpty())
                    --last;
                QVERIFY2(!lines.at(last).bold, qPrintable(where + " ends with the heading " + lines.at(last).text));
                if (p + 1 < pages.size()) {
                    // The page ended because the next line did not fit on it.
                    const PrintedLine &next = pages.at(p + 1).lines.first();
                    const double y = lines.last().y + h;
                    const auto starts = [&](double at) { return at > foot + 1e-9 || at + h > paper + 1e-9; };
                    // A heading needs room for its first line too, so it is tested one line lower.
                    // With a margin of 0.5 the foot is 1.8: at 1.75 a plain line still fits, but a
                    // heading's next line would be at 2.0, so the heading moves.
                    const bool full = next.bold ? starts(y + h) : starts(y);
                    QVERIFY2(full, qPrintable(where + ": a new page while " + next.text + " fitted at "
                                              + QString::number(y)));
                }
            }
            // The layout on one endless page holds the same lines in the same order.
            const QStringList paged = texts;
            // The texts were copied out before this, because setUp() replaces the toolkit and its
            // recorder. At a height of 1000 no page break occurs, so a line lost or doubled at a
            // break shows up as a difference.
            setUp(1000);
            print();
            QCOMPARE(paged, rp().allTexts());
        }
    }

    // Copies are separate documents within one job. Two entries of four lines each, separators
    // included, make the eight lines, and each copy starts again at the top margin.
    void copiesAreDocuments()
    {
        loadWords(2);
        m().FromWord = 1;
        m().ToWord = 2;
        m().TopMargin = Fixed4{5000};
        rp().setCopies(3);
        print();
        QCOMPARE(rp().documents.size(), 3);
        QCOMPARE(rp().jobs, 1);
        for (const PrintedDocument &d : rp().documents) {
            QCOMPARE(d.pages.size(), 1);
            QCOMPARE(d.pages.at(0).lines.at(0).text, QString("1. w1:  "));
            QCOMPARE(d.pages.at(0).lines.at(0).y, 0.5);
            QCOMPARE(d.pages.at(0).lines.size(), 8);
        }
        QCOMPARE(rp().calls.count("endDoc"), 3);
        QVERIFY(!rp().calls.contains("newPage"));
    }

    void progressCountsEveryEntryOfEveryCopy_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("copies");
        QTest::newRow("all") << 1 << 6 << 1;
        QTest::newRow("backwards, two copies") << 5 << 2 << 2;
        QTest::newRow("one entry, three copies") << 4 << 4 << 3;
    }
    void progressCountsEveryEntryOfEveryCopy()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, copies);
        loadWords(6);
        m().FromWord = qint16(from);
        m().ToWord = qint16(to);
        rp().setCopies(qint16(copies));
        QVERIFY(PrintJob(rp(), m()).PrintList());
        QCOMPARE(tk->progresses.size(), 1);
        const ScriptedToolkit::ProgressShown &p = tk->progresses.at(0);
        // Both directions count alike, and copies multiply: 5 to 2 in two copies is 4 * 2 = 8
        // steps, reported as 1 to 8 without starting again for the second copy.
        const int total = (qAbs(to - from) + 1) * copies;
        QCOMPARE(p.label, QString("Printing: %1 of %2 entries"));
        QCOMPARE(p.maximum, total);
        QList<int> expected;
        for (int i = 1; i <= total; ++i)
            expected << i;
        QCOMPARE(p.values, expected);
        QVERIFY(p.closed);
        QCOMPARE(rp().documents.size(), copies);
    }

    // Two copies of six entries make twelve steps. Step 8 is the second entry of the second copy,
    // so one document has ended. At step 6 the first copy is still open, so it is dropped although
    // its last entry was reached.
    void cancelEndsTheJob_data()
    {
        QTest::addColumn<int>("cancelAt");
        QTest::addColumn<int>("ended"); // documents already ended
        QTest::newRow("in the first copy") << 3 << 0;
        QTest::newRow("at the first copy's last entry") << 6 << 0;
        QTest::newRow("in the second copy") << 8 << 1;
    }
    void cancelEndsTheJob()
    {
        QFETCH(int, cancelAt);
        QFETCH(int, ended);
        loadWords(6);
        m().FromWord = 1;
        m().ToWord = 6;
        rp().setCopies(2);
        tk->cancelProgressAt = cancelAt;
        QVERIFY(!PrintJob(rp(), m()).PrintList());
        // Nothing more was printed after Cancel, the open document was dropped
        // and the job aborted, not ended; no message.
        QCOMPARE(tk->progresses.at(0).values.last(), cancelAt);
        QCOMPARE(rp().documents.size(), ended);
        QVERIFY(!rp().documentOpen);
        QCOMPARE(rp().aborted, 1);
        QVERIFY(!rp().calls.contains("endJob"));
        QVERIFY(tk->messages.isEmpty());
        QVERIFY(tk->progresses.at(0).closed);
    }

    void emptyListPrintsNothing()
    {
        tk->expectMessage("Not printed: Your current wordlist is empty.", MsgResult::OK, MsgButtons::OK);
        print();
        QCOMPARE(rp().jobs, 0);
        QVERIFY(rp().documents.isEmpty());
    }

    // The paper is 4 by 4 inches. The margins leave exactly nothing, less than nothing, or, with
    // 1.95 on each side, a strip of 0.1 inch. Each is refused with a message before a job begins.
    void marginsWithoutRoom_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::newRow("sides meet") << 30000 << 10000 << 0 << 0;
        QTest::newRow("sides cross") << 30000 << 30000 << 0 << 0;
        QTest::newRow("top and bottom meet") << 0 << 0 << 30000 << 10000;
        QTest::newRow("narrower than a letter") << 19500 << 19500 << 0 << 0;
    }
    void marginsWithoutRoom()
    {
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(int, top);
        QFETCH(int, bottom);
        loadWords(2);
        m().FromWord = 1;
        m().ToWord = 2;
        rp().pageWidth = 4.0;
        rp().pageHeight = 4.0;
        m().LeftMargin = Fixed4{left};
        m().RightMargin = Fixed4{right};
        m().TopMargin = Fixed4{top};
        m().BottomMargin = Fixed4{bottom};
        tk->expectMessage("Not printed: The margins leave no room for text on the page.", MsgResult::OK,
                          MsgButtons::OK);
        print();
        QCOMPARE(rp().jobs, 0);
        QVERIFY(rp().documents.isEmpty());
    }

    // In "ab cd" the space is itself a full line; dropping it at the cut leaves the empty line
    // between b and c.
    void narrowRoomStillEnds()
    {
        // Room for one character: one a line, a space cut as any other, and the job ends.
        addEntry("w", "ab cd", "");
        m().FromWord = m().ToWord = 1;
        widthInChars(1);
        print();
        QCOMPARE(definitionLines(), (QStringList{"a", "b", "", "c", "d"}));
    }

    void printerFailureStopsTheJob()
    {
        loadWords(2);
        m().FromWord = 1;
        m().ToWord = 2;
        rp().setCopies(3);
        // Ten lines fall in the second copy, after its second line. Unlike Cancel, which aborts, a
        // failure still ends the job once, and the third copy is not started.
        rp().failAfterLines = 10; // a copy is 8 lines
        tk->expectMessage("Office Laser has encountered an error", MsgResult::OK, MsgButtons::OK);
        print();
        // The first copy was ended and stays printed; the job stopped in the second.
        QCOMPARE(rp().documents.size(), 1);
        QCOMPARE(rp().calls.count("endJob"), 1);
    }

    void cancelledFileNamePrintsNothing()
    {
        loadWords(2);
        m().FromWord = 1;
        m().ToWord = 2;
        rp().cancelJob = true;
        print();
        QVERIFY(rp().documents.isEmpty());
        QVERIFY(!rp().documentOpen);
    }
};

// The class with Q_OBJECT is defined in this source file, so the code moc generates for it has to
// be included below, after the class.
JUMBLIX_TEST_MAIN(TestPrintJob)
#include "tst_printjob.moc"
