/*
 * Feeds byte arrays and fixture files to the KVTML reader and compares the entries, version,
 * encoding flag and refusal reason with literal values or with what readWithStreamReader gives for
 * the same bytes. The writers go the other way: a list is serialized, its bytes are checked, and
 * it is read back and compared with the start. Many slots come as a pair: the _data function fills
 * rows, and the slot of the same name runs once for each row and fetches the columns by name and
 * type, so the two must change together. Slots pass nothing to each other; the step width set
 * through kvtmlreader::limitSteps outlives a call, and the slot that changes it puts it back.
 */
#include "ankitext.h"
#include "codepage1252.h"
#include "kvtmlreader.h"
#include "kvtmlwriter.h"
#include "listfile.h"
#include "textfile.h"
#include "textreader.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// QTest keeps the cells of a data row as meta-type values, so addColumn<VocabEntry> and QFETCH
// need the type declared. QList<VocabEntry> columns work from this too, as Qt registers a QList of
// a declared type by itself. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(VocabEntry)

namespace QTest {
// QCOMPARE calls this to print both sides when two entries differ. It must be in namespace QTest
// and come before the first comparison of entries, or the failure message would show no values.
template <>
char *toString(const VocabEntry &e)
{
    // QTest frees the returned text with delete[], hence the copy by qstrdup. The three-string
    // form of arg fills all places in one pass, so a word that itself holds "%2" is printed as it
    // is. An entry without a sentence prints as {cat | a pet | }.
    return qstrdup(qPrintable(QStringLiteral("{%1 | %2 | %3}").arg(e.Word, e.Definition, e.Sentence)));
}
} // namespace QTest

// The KDE vocabulary reader and writer and the text for Anki: what each
// element of a file gives, the damaged and hostile files, the published files
// of Debian's packages, and the round trips of both exports.
class tst_Kvtml : public QObject {
    Q_OBJECT

    static QByteArray fixture(const char *name)
    {
        QFile f(QFINDTESTDATA(QStringLiteral("fixtures/") + QLatin1String(name)));
        // QVERIFY cannot be used here: it leaves by a plain return, and this function returns a
        // value. qFatal ends the whole run instead, so a missing fixture can't pass for an empty
        // file.
        if (!f.open(QIODevice::ReadOnly))
            qFatal("fixture %s is missing", name);
        return f.readAll();
    }
    static QByteArray kvtml2(const QByteArray &entries)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">\n<entries>\n" + entries
               + "\n</entries>\n</kvtml>\n";
    }
    // A list that holds everything a field can: line breaks of both kinds,
    // tabs, quotes, markup characters, spaces at the ends, other scripts.
    static QList<VocabEntry> trickyList()
    {
        // Used by the KVTML and the Anki round trips, so each row is difficult for at least one of
        // the formats. A raw carriage return in XML is read as a line feed and has to be written
        // as a reference; "]]>" must not stand in XML text; a word starting with '#' would begin a
        // comment line in the Anki text unless quoted. No word is empty.
        return {
            {"cat", "a small animal", "The cat sleeps."},
            {"dog", "", ""},
            {"  spaced  ", "two\nlines", "three\r\nlines\rold"},
            {"tab\there", "say \"hi\"", "a < b & c > d ]]> e"},
            {"#hashtag", "\"quoted\"", "'single'"},
            {"медведь", "Μεγάλο ζώο", "日本語 😀 ünïcödé"},
            {"multi", "line one\nline two\n", "\n"},
            {"empty sentence", "x", ""},
        };
    }

private Q_SLOTS:
    void mapping_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<VocabEntry>("entry");
        // Both translations have an example here, and the one of translation 0 wins, just as its
        // comment wins over the text "Katze".
        QTest::newRow("comment is the definition, example the sentence")
            << kvtml2("<entry id=\"0\"><translation id=\"0\"><text>cat</text><comment>a pet</comment>"
                      "<example>The cat sleeps.</example></translation>"
                      "<translation id=\"1\"><text>Katze</text><example>Die Katze.</example></translation></entry>")
            << VocabEntry{"cat", "a pet", "The cat sleeps."};
        QTest::newRow("no comment: translation 1 is the definition")
            << kvtml2("<entry id=\"0\"><translation id=\"0\"><text>one</text></translation>"
                      "<translation id=\"1\"><text>ein</text><example>Ein Hund.</example></translation></entry>")
            << VocabEntry{"one", "ein", "Ein Hund."};
        QTest::newRow("empty comment and example fall back to translation 1")
            << kvtml2("<entry id=\"0\"><translation id=\"0\"><text>one</text><comment></comment><example/>"
                      "</translation><translation id=\"1\"><text>ein</text><example>Eins.</example></translation></entry>")
            << VocabEntry{"one", "ein", "Eins."};
        QTest::newRow("translation order in the file does not matter")
            << kvtml2("<entry id=\"0\"><translation id=\"1\"><text>ein</text></translation>"
                      "<translation id=\"0\"><text>one</text></translation></entry>")
            << VocabEntry{"one", "ein", ""};
        // A carriage return written as &#13; is exempt from XML's line end rule, so the word keeps
        // its CR LF. The row after this one has the same two bytes raw in the file, and there they
        // become a single line feed.
        QTest::newRow("entities decoded, nothing trimmed, CDATA kept")
            << kvtml2("<entry id=\"0\"><translation id=\"0\"><text> a &amp; b&#13;&#10;c </text>"
                      "<comment>&lt;x&gt; &quot;q&quot; &#x263A;</comment><example><![CDATA[<raw> & ]]></example>"
                      "</translation></entry>")
            << VocabEntry{" a & b\r\nc ", "<x> \"q\" \u263A", "<raw> & "};
        QTest::newRow("a line break in the file reaches the text")
            << kvtml2("<entry id=\"0\"><translation id=\"0\"><text>w</text><comment>one\r\ntwo</comment>"
                      "</translation></entry>")
            << VocabEntry{"w", "one\ntwo", ""};
        // Order matters in this entry: "trois" and the nested "go" both come before the real word.
        // A reader that took the first text element it met, at any depth or in any translation,
        // would give one of those instead of "gone".
        QTest::newRow("unknown elements, grades, other translations and nested texts ignored")
            << kvtml2("<entry id=\"0\"><inactive>false</inactive><translation id=\"2\"><text>trois</text></translation>"
                      "<translation id=\"0\"><grade><currentgrade>3</currentgrade></grade>"
                      "<conjugation><tense>Present</tense><singular><firstperson><text>go</text></firstperson>"
                      "</singular></conjugation><text>gone</text><unknown><comment>no</comment></unknown>"
                      "<pronunciation>gɒn</pronunciation><image>x.png</image></translation></entry>")
            << VocabEntry{"gone", "", ""};
        QTest::newRow("the first of a repeated field counts")
            << kvtml2("<entry id=\"0\"><translation id=\"0\"><text>first</text><text>second</text></translation></entry>")
            << VocabEntry{"first", "", ""};
        // The reader passes on an entry that has no word, and does not drop it. Leaving such
        // entries out is the caller's task, as everyPublishedList does.
        QTest::newRow("an entry without a word gives an empty word")
            << kvtml2("<entry id=\"0\"><translation id=\"1\"><text>only a definition</text></translation></entry>")
            << VocabEntry{"", "only a definition", ""};
        // Version 1 is recognised with no version attribute on the root. The attribute r becomes
        // the definition, ahead of the text of t, and x the sentence. The DOCTYPE names an outside
        // file but declares no entity, so it is accepted, unlike those in refused_data.
        QTest::newRow("KVTML 1: remark and example of the original")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml SYSTEM \"kvoctrain.dtd\">\n<kvtml encoding=\"UTF-8\">\n"
                          "<e m=\"1\"><o l=\"en\" r=\"a pet\" x=\"The cat sleeps.\">cat</o><t l=\"de\">Katze</t></e></kvtml>")
            << VocabEntry{"cat", "a pet", "The cat sleeps."};
        // With no r on the original, the first t supplies both the definition and, through its x,
        // the sentence; the second t, "un", is dropped.
        QTest::newRow("KVTML 1: the first translation and its example")
            << QByteArray("<kvtml><e><o>one</o><t x=\"Eins.\">ein</t><t>un</t></e></kvtml>")
            << VocabEntry{"one", "ein", "Eins."};
    }
    void mapping()
    {
        QFETCH(QByteArray, file);
        QFETCH(VocabEntry, entry);
        const kvtmlreader::Result r = kvtmlreader::read(file);
        QVERIFY2(r.read, qPrintable(r.reason));
        // The size is checked first because a failed QCOMPARE leaves the slot, so first() below is
        // not reached with an empty list.
        QCOMPARE(r.entries.size(), 1);
        QCOMPARE(r.entries.first(), entry);
    }

    // Entries come from <entries> only: a lesson lists entries by number too.
    void lessonReferencesAreNoEntries()
    {
        // The lesson's two elements have the same name as real entries. Were they counted, the
        // list would hold four entries, two of them blank.
        const kvtmlreader::Result r = kvtmlreader::read(
            "<kvtml version=\"2.0\"><entries><entry id=\"0\"><translation id=\"0\"><text>a</text></translation></entry>"
            "<entry id=\"1\"><translation id=\"0\"><text>b</text></translation></entry></entries>"
            "<lessons><container><name>L</name><entry id=\"0\"/><entry id=\"1\"/></container></lessons></kvtml>");
        QVERIFY(r.read);
        QCOMPARE(r.version, 2);
        // The round brackets about the expected list are needed: the preprocessor does not see
        // braces as grouping and would split the macro's arguments at the commas inside.
        QCOMPARE(r.entries, (QList<VocabEntry>{{"a", "", ""}, {"b", "", ""}}));
    }

    // The reasons are compared word for word, positions included, so any change to a message or to
    // the way lines and columns are counted shows up here.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty file") << QByteArray() << "it holds no KDE vocabulary (no XML element at all)";
        QTest::newRow("not XML") << QByteArray("word\tdefinition\n")
                                 << "it is not well-formed XML: Start tag expected (line 1, column 1)";
        QTest::newRow("another XML file") << QByteArray("<?xml version=\"1.0\"?>\n<html><body/></html>")
                                          << "it is not a KDE vocabulary file: it starts with <html>, not <kvtml> (line 2)";
        QTest::newRow("cut short") << kvtml2("<entry id=\"0\"><translation id=\"0\"><text>cat</text>").left(120)
                                   << "it is cut short: it ends at line 4, column 49 inside an open element";
        // The column is the number of characters read on the line when the error is found:
        // "</entry>" has eight, and the mismatch is known at its '>'.
        QTest::newRow("tags do not match") << QByteArray("<kvtml version=\"2.0\">\n<entries>\n</entry></kvtml>")
                                           << "it is not well-formed XML: Opening and ending tag mismatch (line 3, "
                                              "column 8)";
        QTest::newRow("unknown version") << QByteArray("<?xml version=\"1.0\"?>\n<kvtml version=\"3.0\"><entries/></kvtml>")
                                         << "it is KVTML version \"3.0\" (line 2), and only versions 1 and 2.0 are read";
        QTest::newRow("entity expansion bomb")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml [\n<!ENTITY a \"aaaaaaaaaa\">\n"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
                          "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
                          "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">\n<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">\n"
                          "]>\n<kvtml version=\"2.0\"><entries><entry><translation id=\"0\"><text>&g;</text>"
                          "</translation></entry></entries></kvtml>")
            << "it declares entities of its own (line 10), which no vocabulary file does";
        // No entity holds another here, yet 10,000 uses of a 50,000 character text would make 500
        // million characters from about 80 kilobytes. A limit on nested expansion alone would not
        // stop this one.
        QTest::newRow("one large entity used many times")
            << QByteArray("<!DOCTYPE kvtml [<!ENTITY a \"" + QByteArray(50000, 'a') + "\">]>\n<kvtml version=\"2.0\">"
                          + QByteArray("&a;").repeated(10000) + "</kvtml>")
            << "it declares entities of its own (line 1), which no vocabulary file does";
        // <entry>, <translation id="0"> and <text> take 7 + 20 + 6 = 33 characters and &nbsp; six
        // more, which gives column 39, the end of the reference. XML itself knows just five named
        // entities, and nbsp is not among them.
        QTest::newRow("an entity never declared")
            << kvtml2("<entry><translation id=\"0\"><text>&nbsp;</text></translation></entry>")
            << "it is not well-formed XML: Entity 'nbsp' not declared (line 4, column 39)";
        QTest::newRow("deep nesting") << QByteArray("<kvtml version=\"2.0\">\n" + QByteArray("<a>").repeated(100000))
                                      << "its elements nest more than 64 deep (line 2)";
        // The entry is complete before the nesting starts, so it has been read when the file is
        // refused; refused() then checks that it is not handed out. Together with kvtml and
        // entries, 72 elements are open, past the limit of 64.
        QTest::newRow("deep nesting after an entry")
            << kvtml2("<entry><translation id=\"0\"><text>cat</text></translation></entry>" + QByteArray("<a>").repeated(70))
            << "its elements nest more than 64 deep (line 4)";
        // Column 42 is the end of the XML declaration, whose length is 42 characters.
        QTest::newRow("an encoding Qt does not know")
            << QByteArray("<?xml version=\"1.0\" encoding=\"x-unknown\"?><kvtml version=\"2.0\"/>")
            << "it is not well-formed XML: Encoding x-unknown is unsupported (line 1, column 42)";
    }
    void refused()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        const kvtmlreader::Result r = kvtmlreader::read(file);
        QVERIFY(!r.read);
        QVERIFY(r.entries.isEmpty());
        QCOMPARE(r.reason, reason);
    }

    // The quick reader of plain files gives what Qt's XML reader gives, on the
    // edges of what it reads itself and past them.
    void quickReaderAgreesWithQt_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QByteArray entry = "<translation id=\"0\"><text>w</text></translation>";
        // Places the bytes in the word of a single entry. No expected value is given in these
        // rows: many of the files are malformed on purpose, and what counts is that both readers
        // accept or refuse alike, with the same reason and the same entries.
        const auto in = [](const QByteArray &text) {
            return kvtml2("<entry><translation id=\"0\"><text>" + text + "</text></translation></entry>");
        };
        // The bounds of a numeric reference: U+10FFFF is the last code point there is, and leading
        // zeros do not change the number. The next rows go past the bounds, as XML allows neither
        // character 0 nor a surrogate, and takes a lower case x only.
        QTest::newRow("references") << in("&amp;&lt;&gt;&quot;&apos;&#65;&#x10FFFF;&#0065;");
        QTest::newRow("reference to no character") << in("&#0;");
        QTest::newRow("reference to a surrogate") << in("&#xD800;");
        QTest::newRow("capital X reference") << in("&#X41;");
        QTest::newRow("unknown entity") << in("&foo;");
        QTest::newRow("lone ampersand") << in("a & b");
        QTest::newRow("]]> in text") << in("a ]]> b");
        QTest::newRow("] and ]] in text") << in("a ] b ]] c");
        // Only at the very start of a file is U+FEFF a byte order mark. A converter run on one
        // field alone may take it for a mark and drop it. The literals are split because a hex
        // escape goes on as long as hex digits follow: "\xBFa" would be one escape too large for a
        // byte.
        QTest::newRow("U+FEFF after a reference and at the start")
            << QByteArray("<kvtml><e><o r=\"\xEF\xBB\xBFr\">\xEF\xBB\xBF" "a&amp;\xEF\xBB\xBF" "b</o></e></kvtml>");
        // By XML's rule each CR LF and each lone CR becomes one line feed, so these bytes stand
        // for "a\nb\nc\n\n". The LF CR at the end is two breaks, not one pair.
        QTest::newRow("CR LF and lone CR") << in("a\r\nb\rc\n\r");
        QTest::newRow("CDATA with CR LF") << in("<![CDATA[x\r\ny & <z>]]>");
        // With no "]]>" the section takes in all the closing tags after it, up to the end of the
        // file.
        QTest::newRow("CDATA unclosed") << in("<![CDATA[x");
        QTest::newRow("control character") << in("a\x01b");
        QTest::newRow("U+FFFE") << in("a\xEF\xBF\xBE" "b");
        // U+FFFD is a legal XML character, although decoders put it in place of broken bytes. A
        // reader that looked for it to find bad UTF-8 would wrongly turn to Windows-1252 here.
        QTest::newRow("U+FFFD") << in("a\xEF\xBF\xBD" "b");
        QTest::newRow("comment inside") << in("a<!-- note -->b");
        QTest::newRow("comment with --") << in("a<!-- no -- no -->b");
        QTest::newRow("comment ending --->") << in("a<!-- x --->b");
        QTest::newRow("processing instruction") << in("a<?pi x?>b");
        QTest::newRow("child element in a field") << in("a<b>c</b>d");
        QTest::newRow("namespace prefix") << kvtml2("<entry><x:translation id=\"0\"/></entry>");
        QTest::newRow("xmlns attribute") << QByteArray("<kvtml xmlns=\"urn:x\" version=\"2.0\"><entries/></kvtml>");
        QTest::newRow("attribute twice") << kvtml2("<entry><translation id=\"0\" id=\"1\"><text>w</text></translation></entry>");
        QTest::newRow("attributes not apart") << kvtml2("<entry><translation id=\"0\"x=\"1\"><text>w</text></translation></entry>");
        QTest::newRow("single quotes and spaces") << kvtml2("<entry ><translation  id = '1' ><text >w</text ></translation></entry>");
        QTest::newRow("tab in an attribute") << QByteArray("<kvtml><e><o r=\"a\tb\">w</o></e></kvtml>");
        QTest::newRow("reference in an attribute") << QByteArray("<kvtml><e><o r=\"a&amp;b\" x='&#10;'>w</o></e></kvtml>");
        QTest::newRow("< in an attribute") << QByteArray("<kvtml><e><o r=\"a<b\">w</o></e></kvtml>");
        QTest::newRow("declaration, standalone, single quotes")
            << QByteArray("<?xml version='1.0' encoding='utf-8' standalone='yes'?>\n<kvtml version=\"2.0\"><entries><entry>"
                          + entry + "</entry></entries></kvtml>");
        QTest::newRow("declaration of version 1.1") << QByteArray("<?xml version=\"1.1\"?><kvtml version=\"2.0\"/>");
        QTest::newRow("space before the declaration") << QByteArray(" <?xml version=\"1.0\"?><kvtml version=\"2.0\"/>");
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF<kvtml version=\"2.0\"><entries><entry>" + entry + "</entry></entries></kvtml>");
        QTest::newRow("DOCTYPE with a subset") << QByteArray("<!DOCTYPE kvtml [ ]><kvtml version=\"2.0\"/>");
        QTest::newRow("DOCTYPE of another root") << QByteArray("<!DOCTYPE html SYSTEM \"x\"><kvtml version=\"2.0\"/>");
        QTest::newRow("text after the root") << QByteArray("<kvtml version=\"2.0\"/>x");
        QTest::newRow("comment and space after the root") << QByteArray("<kvtml version=\"2.0\"/>\n<!-- end -->\n");
        QTest::newRow("two roots") << QByteArray("<kvtml version=\"2.0\"/><kvtml version=\"2.0\"/>");
        QTest::newRow("end tag does not match") << kvtml2("<entry></entri>");
        QTest::newRow("end tag with space") << kvtml2("<entry>" + entry + "</entry >");
        QTest::newRow("name of another script") << kvtml2("<entry><wört/>" + entry + "</entry>");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("only space") << QByteArray(" \n ");
        // Bytes that are not UTF-8, wherever they stand: the file is read as Windows-1252.
        QTest::newRow("cut UTF-8 in a text") << in("a\xC3" "b");
        // The three bytes would stand for U+D800, and the C0 80 of the next row for U+0000 in a
        // longer form than needed. UTF-8 forbids both, so a check of lead and following bytes
        // alone is not enough.
        QTest::newRow("UTF-8 of a surrogate") << in("\xED\xA0\x80");
        QTest::newRow("overlong UTF-8 in CDATA") << in("<![CDATA[\xC0\x80]]>");
        QTest::newRow("not UTF-8 in an attribute") << QByteArray("<kvtml><e><o r=\"\xFF\">w</o></e></kvtml>");
        QTest::newRow("not UTF-8 in a comment") << in("a<!-- \xE9t\xE9 -->b");
        // The broken byte is in an element whose content is dropped, yet it decides the encoding
        // of the whole file. The quick reader therefore has to check the bytes it skips as well.
        QTest::newRow("not UTF-8 in an ignored element") << kvtml2("<entry>" + entry + "<x>\xE9</x></entry>");
        QTest::newRow("long texts with every kind of break")
            << in("0123456789abcdef&amp;0123456789abcdef\r\n0123456789abcdef]0123456789abcdef\xC3\xA9"
                  "0123456789abcdef\t\n0123456789abcdef");
        // The forbidden character is at offset 17, so the first sixteen bytes look clean and the
        // fault has to be found in what follows a whole step.
        QTest::newRow("control character after sixteen bytes") << in("0123456789abcdefg\x02");
        QTest::newRow("end tag longer than the open one") << kvtml2("<entry>" + entry + "</entryx></entry>");
        QTest::newRow("known names with more to them")
            << kvtml2("<entryx/><entry><translation id=\"0\"><texts>a</texts><text>w</text><ids/></translation></entry>");
        QTest::newRow("a long element name") << kvtml2("<entry><an-element_name.longer.than16bytes/>" + entry + "</entry>");
        // Names are read sixteen bytes a step: a name that fills whole steps and
        // is followed by a byte that cannot follow it.
        for (const int length : {15, 16, 17, 32})
            QTest::addRow("attribute name of %d bytes before a quote", length)
                << QByteArray("<kvtml " + QByteArray(length, 'v') + "\"=\"1.0\"/>");
        QTest::newRow("element name of 16 bytes before a quote") << kvtml2("<entry><abcdefghijklmnop\"/>" + entry + "</entry>");
        QTest::newRow("attribute named id without a value") << kvtml2("<entry id>" + entry + "</entry>");
        QTest::newRow("attribute named idx") << kvtml2("<entry idx=\"1\">" + entry + "</entry>");
        // The decoding goes sixteen bytes a step and the scan of text sixty-four:
        // a character of another script, a reference or a line end at each place
        // of a step, and texts across the blocks the decoded texts share.
        for (int at = 0; at <= 66; ++at) {
            // The letters after the mark make up for those before it, so the "é" text has 72 bytes
            // whatever the place, and just the position changes. At 15 the two bytes of "é" lie at
            // offsets 15 and 16, at 63 they lie at 63 and 64, on both sides of a step's edge.
            const QByteArray before(at, 'a');
            QTest::addRow("%s at byte %d of a text", "é", at) << in(before + "\xC3\xA9" + QByteArray(70 - at, 'b'));
            QTest::addRow("%s at byte %d of a text", "&amp;", at) << in(before + "&amp;" + QByteArray(70 - at, 'b'));
            QTest::addRow("%s at byte %d of a text", "CR LF", at) << in(before + "\r\n" + QByteArray(70 - at, 'b'));
            QTest::addRow("%s at byte %d of a text", "Greek", at) << in(before + "\xCE\xB1\xCE\xB2 \xCE\xB3" + QByteArray(at % 17, 'c'));
        }
        // A file that stops inside a text, at each place of the last step.
        for (int cut = 0; cut <= 65; ++cut)
            QTest::addRow("cut %d bytes into a text", cut)
                << QByteArray("<kvtml version=\"2.0\"><entries><entry><translation id=\"0\"><text>" + QByteArray(cut, 'x'));
        QTest::newRow("a text longer than a block") << in(QByteArray(40000, 'x') + "\xC3\xA9" + QByteArray(40000, 'y'));
        QByteArray many;
        // The word's padding has a length of i % 97 and the definition's of i % 61. These are
        // different primes, so a pair of lengths would first come again after 5,917 entries, and
        // no two of the 3,000 match in both. That lets the texts meet the ends of the storage
        // blocks in many ways.
        for (int i = 0; i < 3000; ++i)
            many += "<entry><translation id=\"0\"><text>" + QByteArray(i % 97, 'w') + QByteArray::number(i)
                    + "</text><comment>" + QByteArray(i % 61, 'd') + "\xD0\x96</comment></translation></entry>";
        QTest::newRow("texts that fill block after block") << kvtml2(many);
        // Regular entries are read by the tags expected next: a change at each
        // tag of an entry, or between two tags, leaves the rest to the general
        // reading at that place. The entry stands between two regular ones.
        const QList<QByteArray> pieces = {"<entry id=\"7\">", "<translation id=\"0\">", "<text>", "w", "</text>",
                                          "<comment>", "c", "</comment>", "<example>", "x", "</example>",
                                          "</translation>", "<translation id=\"1\">", "<text>", "d", "</text>",
                                          "<example>", "y", "</example>", "</translation>", "</entry>"};
        const QByteArray regular = pieces.join();
        // The regular entry after the changed one shows whether the quick reading finds its place
        // again, and the empty entry at the end gives a form with no translations at all.
        const auto around = [&regular](const QByteArray &entry) {
            return kvtml2(regular + "\n" + entry + "\n" + regular + "\n<entry id=\"9\"/>");
        };
        // The list sets real XML white space (space, tab, CR, LF) beside look-alikes: a form feed
        // is not even a legal XML character, a no-break space is ordinary text, and &#32; is a
        // reference although it stands for a space. A loose test for white space would skip over
        // them.
        const QList<QPair<const char *, QByteArray>> between = {
            {"a comment", "<!-- c -->"},    {"a processing instruction", "<?pi x?>"},
            {"a space", " "},               {"a tab", "\t"},
            {"CR LF", "\r\n"},              {"a lone CR", "\r"},
            {"indentation", "\n      "},    {"a form feed", "\f"},
            {"a no-break space", "\xC2\xA0"}, {"a letter", "z"},
            {"a reference", "&amp;"},       {"a reference to a space", "&#32;"},
            {"CDATA", "<![CDATA[ ]]>"},     {"an unknown element", "<grade>2</grade>"},
            {"an empty element", "<x/>"},   {"a lesson reference", "<entry id=\"3\"/>"},
            {"space round a lesson reference in an element", "<b><x/> \n<entry id=\"3\"/> </b>"},
        };
        // Runs one past the last index, so the bytes are also put after the closing tag of the
        // entry: 21 pieces have 22 places.
        for (int at = 0; at <= pieces.size(); ++at) {
            for (const auto &[what, bytes] : between)
                QTest::addRow("%s before piece %d of a regular entry", what, at)
                    << around((pieces.mid(0, at) + QList<QByteArray>{bytes} + pieces.mid(at)).join());
        }
        // Each tag changed as the general reading still reads it, or not.
        const auto changed = [](const QByteArray &tag) {
            const bool end = tag.startsWith("</");
            // The name ends at the first space, or at '>' in a tag without attributes. For <entry
            // id="7"> that is index 6: name is "entry" and rest is ' id="7"' with its leading
            // space, so name + rest can be joined again. For </text> two characters are skipped at
            // the front, and rest is empty.
            const qsizetype nameEnd = tag.indexOf(tag.contains(' ') ? ' ' : '>');
            const QByteArray name = tag.mid(end ? 2 : 1, nameEnd - (end ? 2 : 1));
            const QByteArray rest = tag.mid(nameEnd, tag.size() - 1 - nameEnd); // attributes, without '>'
            QList<QPair<QByteArray, QByteArray>> out;
            if (end) {
                out << qMakePair(QByteArray("space before >"), "</" + name + " >") << qMakePair(QByteArray("line end before >"), "</" + name + "\n>")
                    << qMakePair(QByteArray("another name"), "</" + name + "s>") << qMakePair(QByteArray("upper case"), "</" + name.toUpper() + ">")
                    << qMakePair(QByteArray("a reference for its name"), QByteArray("</&amp;>"));
                // The tag's own name is left out, since it would give the unchanged tag. An end
                // tag thus has nine variants: the five above and four foreign names.
                for (const QByteArray &other : {"text", "comment", "example", "translation", "entry"}) {
                    if (other != name)
                        out << qMakePair("the end of " + other, "</" + other + ">");
                }
                return out;
            }
            out << qMakePair(QByteArray("an attribute more"), "<" + name + rest + " a=\"1\">")
                << qMakePair(QByteArray("an attribute before"), "<" + name + " a=\"1\"" + rest + ">")
                << qMakePair(QByteArray("space before >"), "<" + name + rest + " >")
                << qMakePair(QByteArray("empty"), "<" + name + rest + "/>")
                << qMakePair(QByteArray("space before />"), "<" + name + rest + " />")
                << qMakePair(QByteArray("upper case"), "<" + name.toUpper() + rest + ">")
                << qMakePair(QByteArray("a longer name"), "<" + name + "x" + rest + ">")
                << qMakePair(QByteArray("a namespace"), "<k:" + name + rest + ">")
                << qMakePair(QByteArray("a reference for its name"), QByteArray("<&amp;" + rest + ">"));
            if (!rest.isEmpty()) {
                // These probe a match on exact bytes. id="&#49;" means id="1" once the reference
                // is decoded, and ids="1" begins like an id but is another attribute. With the
                // closing quote missing, the value runs on past the '>' into the tags that follow.
                for (const QByteArray &id : {QByteArray("id='7'"), QByteArray("id = \"7\""), QByteArray("id=\"\""), QByteArray("id=\"07\""),
                                             QByteArray("id=\"x\""), QByteArray("id=\"&#49;\""), QByteArray("id=\"1\" id=\"1\""),
                                             QByteArray("id=\"1"), QByteArray("id=\"1'"), QByteArray("id=1"), QByteArray("ids=\"1\""), QByteArray("id\t=\"0\"")})
                    out << qMakePair("attribute " + id, "<" + name + " " + id + ">");
            } else {
                out << qMakePair(QByteArray("an id"), "<" + name + " id=\"0\">");
            }
            return out;
        };
        for (int at = 0; at < pieces.size(); ++at) {
            // Pieces that are plain text, such as "w", have no tag to change.
            if (!pieces[at].startsWith('<'))
                continue;
            for (const auto &[what, tag] : changed(pieces[at])) {
                QList<QByteArray> entry = pieces;
                entry[at] = tag;
                QTest::addRow("piece %d of a regular entry: %s", at, what.constData()) << around(entry.join());
            }
        }
        // A file cut at each byte of a regular entry and of a lesson reference.
        const QByteArray whole = around(regular);
        // The search starts one byte past the first copy, which gives the start of the second. The
        // id "9" does not occur in a regular entry, so the last reference is found without doubt.
        const qsizetype second = whole.indexOf(regular, whole.indexOf(regular) + 1);
        const qsizetype reference = whole.indexOf("<entry id=\"9\"/>");
        // Starts right after the first copy, before its line break, and goes up to and with the
        // full size, so the last row is the whole file, which is not cut at all.
        for (qsizetype cut = second - 1; cut <= whole.size(); ++cut) {
            // The second copy ends at second + regular.size(); one byte more takes in the line
            // break, and the second byte would be the first of the third copy. From there cut
            // jumps to the place just before the line break in front of the reference, and the
            // loop goes on by single bytes.
            if (cut == second + regular.size() + 2)
                cut = reference - 1; // the third entry is as the second
            QTest::addRow("a regular file cut at byte %lld", qlonglong(cut)) << whole.left(cut);
        }
        QTest::newRow("lesson references of every form")
            << QByteArray("<kvtml version=\"2.0\"><entries>" + regular + "</entries><lessons><container><name>a</name>"
                          "<entry id=\"0\"/><entry  id=\"0\"/><entry id=\"0\" /><entry id='0'/><entry/><entry id=\"0\"></entry>"
                          "<entry id=\"0\">x</entry><entry id=\"0\"><translation id=\"0\"><text>no</text></translation></entry>"
                          "</container></lessons></kvtml>");
        // The replacements work on a copy and their order counts: the breaks put between the tags
        // by the first one turn into CR LF in the last one. Texts are untouched, because "><"
        // occurs only where one tag follows another directly.
        QTest::newRow("regular entries with indentation")
            << kvtml2(QByteArray(regular).replace("><", ">\n    <").replace("<translation", "\t<translation").replace("\n", "\r\n"));
        QTest::newRow("regular entries in a KVTML 1 file")
            << QByteArray("<kvtml><entries>" + regular + "</entries><e><o>w</o></e></kvtml>");
        QTest::newRow("regular entries under another element")
            << QByteArray("<kvtml version=\"2.0\"><other>" + regular + "</other><entries>" + regular + "</entries></kvtml>");
        QTest::newRow("regular entries one level deeper")
            << kvtml2("<entries>" + regular + "</entries>");
        // The way that reads regular entries by their expected tags has to respect the depth limit
        // too, and not only the general reading.
        QTest::newRow("regular entries nested deeper than the limit")
            << kvtml2(QByteArray("<entry>").repeated(70) + regular);
        QTest::newRow("KWordQuiz file") << fixture("kwordquiz-example.kvtml");
        QTest::newRow("KVTML 1 file") << fixture("kvtml1-nb-animals.kvtml");
        QTest::newRow("Greek file") << fixture("kvtml-el-animals.kvtml");
    }
    // Each width of the quick reader's steps the processor offers (a wider
    // one stands in for a narrower where it does not).
    void quickReaderAgreesWithQt()
    {
        QFETCH(QByteArray, file);
        // Read once, as the measure for each width below.
        const kvtmlreader::Result qt = kvtmlreader::readWithStreamReader(file);
        // limitSteps returns the value it replaces, and the destructor sets it again. A failed
        // QCOMPARE returns from the middle of the loop, so a plain call after the loop would be
        // skipped, and the slots that follow would run at a narrow width.
        const struct Restore {
            int steps;
            ~Restore() { kvtmlreader::limitSteps(steps); }
        } restore{kvtmlreader::limitSteps(64)};
        for (const int steps : {64, 32, 16, 1}) {
            kvtmlreader::limitSteps(steps);
            const kvtmlreader::Result quick = kvtmlreader::read(file);
            QCOMPARE(quick.read, qt.read);
            QCOMPARE(quick.reason, qt.reason);
            QCOMPARE(quick.version, qt.version);
            QCOMPARE(quick.readAs1252, qt.readAs1252);
            QCOMPARE(quick.entries, qt.entries);
        }
    }

    // The texts of a file share their storage: each is still a text of its
    // own, which can be changed without changing another, ends in a '\0' as
    // any text does, and outlasts the result it came in.
    void textsAreTheirOwn()
    {
        QByteArray file;
        for (int i = 0; i < 500; ++i)
            file += "<entry><translation id=\"0\"><text>word" + QByteArray::number(i)
                    + "</text><comment>m\xC3\xA9" "aning</comment><example>A sentence.</example></translation></entry>";
        QString kept;
        {
            kvtmlreader::Result r = kvtmlreader::read(kvtml2(file));
            QVERIFY(r.read);
            QCOMPARE(r.entries.size(), 500);
            // std::as_const keeps the loop from detaching the list, so the texts looked at are
            // those the reader made and the list is not copied first.
            for (const VocabEntry &e : std::as_const(r.entries)) {
                // Index size() is one past the last character, where QString promises a
                // terminator. A text cut from shared storage without one would show the first
                // letter of its neighbour here.
                for (const QString *t : {&e.Word, &e.Definition, &e.Sentence})
                    QCOMPARE(t->utf16()[t->size()], u'\0');
            }
            VocabEntry &first = r.entries[0];
            // Longer than any gap there could be between two texts: written in place it would run
            // over the definition that follows. The checks below look at the changed entry and at
            // the next one, which has to stay as it was.
            first.Word.append(QStringLiteral(" and more text than fits before the next"));
            first.Definition[0] = QLatin1Char('M');
            first.Sentence.replace(0, 1, QStringLiteral("One"));
            QCOMPARE(first, (VocabEntry{"word0 and more text than fits before the next", "Méaning", "One sentence."}));
            QCOMPARE(r.entries.at(1), (VocabEntry{"word1", "méaning", "A sentence."}));
            // A copy that shares the text's storage. The result is destroyed at the end of this
            // block, so the checks after it hold only if the text itself keeps that storage alive.
            kept = r.entries.at(499).Word;
        }
        QCOMPARE(kept, QStringLiteral("word499"));
        kept.append(QLatin1Char('!'));
        QCOMPARE(kept, QStringLiteral("word499!"));
    }

    // A file refused after some entries were read gives none of them.
    void aFileCutAfterEntriesGivesNone()
    {
        const QByteArray whole = fixture("kvtml-en-animals.kvtml");
        const kvtmlreader::Result r = kvtmlreader::read(whole.left(whole.size() - 40));
        QVERIFY(!r.read);
        QVERIFY(r.entries.isEmpty());
        // Compares just the start, as the line and column depend on the size of the fixture.
        QVERIFY2(r.reason.startsWith("it is cut short: it ends at line "), qPrintable(r.reason));
    }

    void publishedFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("count");
        QTest::addColumn<VocabEntry>("first");
        QTest::addColumn<VocabEntry>("last");
        QTest::addColumn<bool>("as1252");
        QTest::newRow("English") << "kvtml-en-animals.kvtml" << 2 << 44
                                 << VocabEntry{"bear", "Large heavy animal with thick fur", ""}
                                 << VocabEntry{"turkey", "Large bird reared for its flesh", ""} << false;
        QTest::newRow("Russian") << "kvtml-ru-animals.kvtml" << 2 << 39 << VocabEntry{"медведь", "", ""}
                                 << VocabEntry{"антилоп", "", ""} << false;
        QTest::newRow("Greek") << "kvtml-el-animals.kvtml" << 2 << 44
                               << VocabEntry{"αρκούδα", "Μεγάλο ζώο με πυκνό τρίχωμα", ""}
                               << VocabEntry{"παγόνι", "μεγάλο πουλί με φανταχτερά φτερά", ""} << false;
        // It says UTF-8 and holds Windows-1252 bytes: read as such, nothing lost.
        QTest::newRow("Swedish, wrongly encoded") << "kvtml-sv-animals.kvtml" << 2 << 47
                                                  << VocabEntry{"kattunge", "Ung katt", ""}
                                                  << VocabEntry{"griskulting", "Ung gris", ""} << true;
        QTest::newRow("KVTML 1, Norwegian") << "kvtml1-nb-animals.kvtml" << 1 << 44 << VocabEntry{"kattunge", "", ""}
                                            << VocabEntry{"skalldyr", "", ""} << false;
        QTest::newRow("written by KWordQuiz") << "kwordquiz-example.kvtml" << 2 << 9 << VocabEntry{"one", "ein", ""}
                                              << VocabEntry{"nine", "neun", ""} << false;
    }
    void publishedFiles()
    {
        QFETCH(QString, name);
        QFETCH(int, version);
        QFETCH(int, count);
        QFETCH(VocabEntry, first);
        QFETCH(VocabEntry, last);
        QFETCH(bool, as1252);
        const kvtmlreader::Result r = kvtmlreader::read(fixture(qPrintable(name)));
        QVERIFY2(r.read, qPrintable(r.reason));
        QCOMPARE(r.version, version);
        QCOMPARE(r.readAs1252, as1252);
        QCOMPARE(r.entries.size(), count);
        QCOMPARE(r.entries.first(), first);
        QCOMPARE(r.entries.last(), last);
    }

    void swedishLettersSurviveTheFallback()
    {
        // The expected text has ö, ä and å, each a single byte in Windows-1252 and broken as
        // UTF-8. This checks the letters themselves, where the readAs1252 flag would only say that
        // the fallback was taken.
        const kvtmlreader::Result r = kvtmlreader::read(fixture("kvtml-sv-animals.kvtml"));
        QCOMPARE(r.entries.at(1), (VocabEntry{"björn", "Stort tungt djur med tjock päls, finns även med vit päls på nordpolen", ""}));
    }

    void kvtmlRoundTrip_data()
    {
        QTest::addColumn<QList<VocabEntry>>("list");
        QTest::newRow("every kind of text") << trickyList();
        // The writer sizes its buffer for about a byte a character: texts that
        // take five bytes a character make it grow, entry after entry.
        QList<VocabEntry> escaped;
        // The 200 ampersands become 1,000 bytes as &amp;, the 300 symbols take three bytes each
        // and the 50 emoji four, so an entry needs over 2,100 bytes before its carriage returns,
        // for about 700 UTF-16 units. The carriage returns have to be written as references, or
        // they would come back as line feeds. The number keeps the words apart.
        for (int i = 0; i < 3000; ++i)
            escaped.append({QString(200, QLatin1Char('&')) + QString::number(i), QString(300, QChar(0x263A)),
                            QString(100, QLatin1Char('\r')) + QStringLiteral("\U0001F600").repeated(50)});
        QTest::newRow("every character escaped or long in UTF-8") << escaped;
    }
    void kvtmlRoundTrip()
    {
        QFETCH(QList<VocabEntry>, list);
        QByteArray bytes;
        QString reason;
        QVERIFY2(kvtmlwriter::serialize(list, "My words", bytes, reason), qPrintable(reason));
        const kvtmlreader::Result back = kvtmlreader::read(bytes);
        QVERIFY2(back.read, qPrintable(back.reason));
        QCOMPARE(back.entries, list);
    }

    // The layout the KDE programs expect: two named columns, the word and the
    // definition in translations 0 and 1, every entry in a lesson; one entry
    // a line, not indented.
    void kvtmlLayout()
    {
        QByteArray bytes;
        QString reason;
        QVERIFY(kvtmlwriter::serialize({{"cat", "a pet", "The cat sleeps."}, {"dog", "", ""}}, "pets", bytes, reason));
        const QString text = QString::fromUtf8(bytes);
        QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
        QVERIFY(text.contains("\n<identifier id=\"0\"><name>Word</name></identifier>\n"));
        QVERIFY(text.contains("\n<identifier id=\"1\"><name>Definition</name></identifier>\n"));
        // The definition is written twice: as the comment of translation 0, which the reader
        // prefers, and as the text of translation 1. For "dog" the empty comment and example are
        // left out, but translation 1 stays with an empty text, so each entry has both columns.
        QVERIFY(text.contains("\n<entries>\n<entry id=\"0\"><translation id=\"0\"><text>cat</text><comment>a pet</comment>"
                              "<example>The cat sleeps.</example></translation><translation id=\"1\"><text>a pet</text>"
                              "</translation></entry>\n"
                              "<entry id=\"1\"><translation id=\"0\"><text>dog</text></translation>"
                              "<translation id=\"1\"><text></text></translation></entry>\n</entries>\n"));
        QVERIFY(text.contains("<name>pets</name>\n<inpractice>true</inpractice>\n<entry id=\"0\"/>\n"
                              "<entry id=\"1\"/>\n</container>"));
    }

    // The title comes from the file's name, which may hold what XML cannot
    // carry: that is left out, and the file still reads.
    void kvtmlTitleKeepsTheFileWhole()
    {
        QByteArray bytes;
        QString reason;
        // U+0007 is dropped without a message because the title is only a label. In an entry the
        // same character makes the writer refuse, as the next test shows, since leaving it out
        // would change the list.
        QVERIFY(kvtmlwriter::serialize({{"cat", "", ""}}, QStringLiteral("bell\x07 & <b>"), bytes, reason));
        QVERIFY(bytes.contains("<title>bell &amp; &lt;b&gt;</title>"));
        // Read with Qt's own reader, so the judgement that the file is well formed does not hang
        // on the quick one.
        const kvtmlreader::Result back = kvtmlreader::readWithStreamReader(bytes);
        QVERIFY2(back.read, qPrintable(back.reason));
        QCOMPARE(back.entries, (QList<VocabEntry>{{"cat", "", ""}}));
    }

    void kvtmlRefusesWhatXmlCannotCarry_data()
    {
        QTest::addColumn<VocabEntry>("entry");
        QTest::addColumn<QString>("reason");
        // Entries are counted from 1 in the message. The slot puts a good entry first, so the bad
        // one is number 2, and the message gives its word to help find it.
        QTest::newRow("control character") << VocabEntry{"bell", "ring\x07", ""}
                                           << "the definition of entry 2 (\"bell\") holds the character U+0007, which a "
                                              "KDE vocabulary file cannot store; change it and try again";
        // Half a surrogate pair has no UTF-8 form. Qt's conversion would put '?' in its place
        // without a word, so it has to be found before the text is converted.
        QTest::newRow("lone surrogate") << VocabEntry{"w", "", QString(QChar(0xD800))}
                                        << "the sentence of entry 2 (\"w\") holds the character U+D800, which a KDE "
                                           "vocabulary file cannot store; change it and try again";
    }
    void kvtmlRefusesWhatXmlCannotCarry()
    {
        QFETCH(VocabEntry, entry);
        QFETCH(QString, reason);
        QByteArray bytes = "unchanged";
        QString why;
        QVERIFY(!kvtmlwriter::serialize({{"ok", "", ""}, entry}, "t", bytes, why));
        QCOMPARE(why, reason);
        // The output must be left alone on failure, so a caller never holds half a file.
        QCOMPARE(bytes, QByteArray("unchanged"));
    }

    void ankiBytes()
    {
        const QByteArray bytes = ankitext::serialize({{"cat", "a small\nanimal", "The \"cat\" sleeps."},
                                                      {"#tag", "a\tb", ""},
                                                      {"dog", "", ""}});
        // Shows which fields get quotes: those with a tab, a line break or a quote, and a first
        // field that starts with '#'. Quotes inside are doubled, so The "cat" sleeps. becomes "The
        // ""cat"" sleeps." in the file. Empty fields keep their tabs, which gives "dog" two, and
        // lines end in a bare line feed.
        QCOMPARE(bytes, QByteArray("#separator:tab\n#html:false\n#columns:Word\tDefinition\tSentence\n"
                                   "cat\t\"a small\nanimal\"\t\"The \"\"cat\"\" sleeps.\"\n"
                                   "\"#tag\"\t\"a\tb\"\t\n"
                                   "dog\t\t\n"));
    }

    // The Anki text is the lines' UTF-8 as Qt converts a whole text, half a
    // surrogate pair as '?', whether built in memory or written as it is made
    // in pieces (a list of several megabytes).
    void ankiBytesAreTheUtf8OfTheLines_data()
    {
        QTest::addColumn<QList<VocabEntry>>("list");
        QTest::newRow("every kind of text") << trickyList();
        // The marks sit at the edges of the steps: a quote at index 7 is the last letter of the
        // first eight, at index 8 the first of the next, and the line break at index 16 comes
        // after two full steps.
        QTest::newRow("quotes about eight-letter steps")
            << QList<VocabEntry>{{"abcdefg\"", "abcdefgh\"ijklmnop\"", "\"abcdefghijklmno"},
                                 {"12345678", "1234567\t9", "123456789abcdefg\n"}};
        // In the first entry a high half ends the word and a low half starts the definition. Put
        // side by side they would form an emoji, but the tab between them keeps them apart, so
        // each has to become '?'. In the second entry the halves stand in the wrong order.
        QTest::newRow("halves of surrogate pairs")
            << QList<VocabEntry>{{QString(QChar(0xD83D)), QString(QChar(0xDE00)) + "x", QString("ab") + QChar(0xD83D) + "\""},
                                 {QString(QChar(0xDE00)) + QChar(0xD83D), "🙂" + QString(QChar(0xD800)), "ok"}};
        QList<VocabEntry> large;
        // The growing number and the mix of two-byte and four-byte characters move the ends of the
        // written pieces to different places in a line. Each third sentence has a line break and
        // so needs quotes, while the others do not.
        for (int i = 0; i < 20000; ++i)
            large.append({QStringLiteral("слово%1").arg(i), QStringLiteral("a \"meaning\" of word %1 😀").arg(i),
                          i % 3 ? QStringLiteral("A sentence, long enough to fill pieces: %1.").arg(i) : QString("two\nlines")});
        QTest::newRow("several megabytes") << large;
    }
    void ankiBytesAreTheUtf8OfTheLines()
    {
        QFETCH(QList<VocabEntry>, list);
        // The quoting rule once more in its plainest form, as a measure for the faster code. Only
        // the first field of a line is tested for '#', since a comment is recognised at the start
        // of a line.
        const auto field = [](const QString &t, bool first) {
            const bool quote = (first && t.startsWith('#')) || t.contains('\t') || t.contains('"') || t.contains('\n')
                            || t.contains('\r');
            return quote ? '"' + QString(t).replace("\"", "\"\"") + '"' : t;
        };
        QString lines = "#separator:tab\n#html:false\n#columns:Word\tDefinition\tSentence\n";
        for (const VocabEntry &e : list)
            lines += field(e.Word, true) + '\t' + field(e.Definition, false) + '\t' + field(e.Sentence, false) + '\n';
        const QByteArray expected = lines.toUtf8();
        QCOMPARE(ankitext::serialize(list), expected);
        // Removes the folder and the file in it when the slot ends, on a failed check as well.
        QTemporaryDir dir;
        const QString path = dir.filePath("cards.txt");
        QString error;
        QVERIFY2(ankitext::writeFile(path, list, error), qPrintable(error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), expected);
    }

    void ankiRoundTrip()
    {
        const QList<VocabEntry> list = trickyList();
        QList<QStringList> rows;
        // ankiRows returns true when the header marks the text as an Anki file; for a text without
        // one it returns false and leaves the rows empty, as ownTextFileIsNoAnkiFile checks.
        QVERIFY(textreader::ankiRows(textreader::decode(ankitext::serialize(list)), rows));
        QCOMPARE(textreader::entriesOf(rows), list);
    }

    void ankiOwnFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<VocabEntry>>("entries");
        // "Notes in Plain Text" with HTML, the note type, deck and tags columns.
        QTest::newRow("Anki's export with HTML and its own columns")
            << QByteArray("#separator:tab\n#html:true\n#notetype column:1\n#deck column:2\n#tags column:5\n"
                          "Basic\tWords\tcat\ta small<br>animal &amp; pet\tanimals\n"
                          "Basic\tWords\t\"say \"\"hi\"\"\"\t<b>bold</b>&nbsp;text\t\n")
            << QList<VocabEntry>{{"cat", "a small\nanimal & pet", ""}, {"say \"hi\"", "bold text", ""}};
        // The separator is given by name instead of as a character. The mark at the start, the
        // empty line and the '#' line yield no rows. CR LF ends a row outside quotes but is kept
        // as part of the text inside them, as in the sentence of "one".
        QTest::newRow("comma separator, CR LF, comment and empty lines")
            << QByteArray("\xEF\xBB\xBF#separator:Comma\r\n#html:false\r\n\r\n# a comment\r\n"
                          "one,\"a, b\",\"x\r\ny\"\r\ntwo,,\r\n")
            << QList<VocabEntry>{{"one", "a, b", "x\r\ny"}, {"two", "", ""}};
    }
    void ankiOwnFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<VocabEntry>, entries);
        QList<QStringList> rows;
        QVERIFY(textreader::ankiRows(textreader::decode(file), rows));
        QCOMPARE(textreader::entriesOf(rows), entries);
    }

    // Every list of Debian's kdeedu-kvtml-data (installed by scripts/setup.sh)
    // reads, or is refused with a reason, and comes back whole from a list
    // file; the totals are printed.
    void everyPublishedList()
    {
        const QString root = QStringLiteral("/usr/share/apps/kvtml");
        QDirIterator it(root, {QStringLiteral("*.kvtml")}, QDir::Files, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files << it.next();
        // QDirIterator promises no order; sorted, the files are read and any refusals printed in
        // the same order on each run.
        files.sort();
        // Without the data package the loop would have nothing to do and the slot would pass
        // untested, so a short list is a failure.
        QVERIFY2(files.size() >= 300, "kdeedu-kvtml-data is not installed: run scripts/setup.sh");
        int read = 0, as1252 = 0, entries = 0, withWord = 0, outside1252 = 0, intact = 0;
        QStringList refused;
        for (const QString &path : std::as_const(files)) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            const kvtmlreader::Result r = kvtmlreader::read(bytes);
            // The quick reader, where it reads a file itself, gives what Qt's does.
            const kvtmlreader::Result qt = kvtmlreader::readWithStreamReader(bytes);
            // One check for all four values with the path as its message, because in a loop over
            // hundreds of files the reader needs to know which one differs.
            QVERIFY2(r.read == qt.read && r.reason == qt.reason && r.readAs1252 == qt.readAs1252 && r.entries == qt.entries,
                     qPrintable(path));
            if (!r.read) {
                QVERIFY2(!r.reason.isEmpty() && r.entries.isEmpty(), qPrintable(path));
                refused << path + ": " + r.reason;
                continue;
            }
            ++read;
            as1252 += r.readAs1252;
            entries += r.entries.size();
            QList<VocabEntry> list;
            for (const VocabEntry &e : r.entries) {
                if (e.Word.isEmpty())
                    continue; // the import skips those
                list.append(e);
                // firstUnencodable gives a negative value when all characters fit, so the
                // comparison adds 1 for an entry with at least one that does not. The three fields
                // are joined so that an entry counts once.
                outside1252 += codepage1252::firstUnencodable(e.Word + e.Definition + e.Sentence) >= 0;
            }
            withWord += list.size();
            // Saved as a list file and opened again, every character stays.
            QByteArray listBytes;
            QString reason;
            QVERIFY2(listfile::serialize(list, listBytes, reason), qPrintable(path + ": " + reason));
            QList<VocabEntry> back;
            bool damaged = false;
            // The && makes sure that damaged is looked at after parse has set it: a list that
            // opens but is reported as damaged fails too.
            QVERIFY2(listfile::parse(listBytes.constData(), listBytes.size(), back, reason, &damaged) && !damaged,
                     qPrintable(path));
            // value(i) gives a blank entry when back is too short, so a lost entry lowers the
            // count and does not stop the program. A blank entry can't count as intact by chance,
            // since entries without a word were left out of list above.
            for (qsizetype i = 0; i < list.size(); ++i)
                intact += back.value(i) == list.at(i);
        }
        qInfo("%lld files: %d read (%d as Windows-1252), %lld refused; %d entries, %d with a word, "
              "%d of them with characters outside Windows-1252; %d intact after a save and an open",
              static_cast<long long>(files.size()), read, as1252, static_cast<long long>(refused.size()), entries,
              withWord, outside1252, intact);
        // The comparisons come after the printing, so the totals and the reason for each refusal
        // are in the log even when the slot fails.
        QCOMPARE(intact, withWord);
        for (const QString &r : std::as_const(refused))
            qInfo("refused: %s", qPrintable(r));
        // Published lists are whole: none is refused.
        QCOMPARE(refused, QStringList());
        // Guards against a reader that accepts all files and finds hardly anything in them.
        QVERIFY(withWord > 10000);
    }

    // The program's own text file has no header: it is read as before, a
    // quote in a field being a plain character.
    void ownTextFileIsNoAnkiFile()
    {
        const QList<VocabEntry> list{{"cat", "\"a\" small animal", "The cat sleeps."}, {"dog", "", ""}};
        QByteArray bytes;
        QString reason;
        QVERIFY(textfile::serialize(list, bytes, reason));
        // The quotes are stored as they are and lines end in CR LF, in contrast to the Anki text.
        // Read by Anki's rules, the definition would be taken for a quoted field and lose its
        // quotes.
        QCOMPARE(bytes, QByteArray("cat\t\"a\" small animal\tThe cat sleeps.\r\ndog\t\t\r\n"));
        QList<QStringList> rows;
        // False tells the caller to read the text as plain tab-separated rows, as the last check
        // here does with tabRows.
        QVERIFY(!textreader::ankiRows(textreader::decode(bytes), rows));
        QVERIFY(rows.isEmpty());
        QCOMPARE(textreader::entriesOf(textreader::tabRows(textreader::decode(bytes))), list);
    }
};

// Makes a main with a QCoreApplication, so the tests run without a display. The .moc file has to
// be included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_Kvtml)
#include "tst_kvtml.moc"
