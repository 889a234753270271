// The print options dialog on the offscreen platform: its first state, the
// margin boxes and spins, copies, range, orientation, item numbers, what is
// remembered to the next opening, and Print and Cancel.
#include "frmprint.h"
#include "listfile.h"
#include "lostfocuslineedit.h"
#include "spinscrollbar.h"
#include "testmain.h"
#include "windowfixture.h"
#include "wordimport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <memory>

// Works the real dialog with simulated clicks and keys and looks at the outcome in two places: the
// settings in m(), which outlive the dialog, and the recording printer, which notes calls and
// documents. Each test starts with a list of 20 words. Since a closed dialog is deleted, opening
// it again shows what was really remembered and what was only on screen.
class TestFrmPrint : public QObject, WindowFixture {
    Q_OBJECT

    QPointer<frmPrint> dlg;
    // Follows the QPointer, so it becomes null once the dialog is deleted and names the new one
    // after the next open().
    QWidget *windowUnderTest() const override { return dlg; }

    // Stands in for the printer: what the dialog asks of it is kept in calls, documents and
    // previewed for the checks.
    RecordingPrinter &rp() { return tk->recorder; }

    LostFocusLineEdit *box(const char *name) const { return child<LostFocusLineEdit>(name); }
    SpinScrollBar *spin(const char *name) const { return child<SpinScrollBar>(name); }
    QRadioButton *option(const char *name) const { return child<QRadioButton>(name); }

    void open()
    {
        dlg = frmPrint::instance();
        dlg->show();
        // The dialog must be active before any typing, because the boxes take their values when
        // they lose the focus.
        dlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dlg));
    }
    void close()
    {
        // Does nothing if the dialog has already closed itself, so the helper can follow any test
        // step.
        if (dlg)
            child<QPushButton>("cmdCancel")->click();
        // The dialog is deleted through a posted event. Sending those events here removes it at
        // once, and the null pointer proves that the next open() gets a new dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dlg);
    }
    void reopen()
    {
        close();
        open();
    }

    // The user types into a box and leaves it with Tab.
    void typeAndLeave(const char *name, const QString &text)
    {
        LostFocusLineEdit *b = box(name);
        b->setFocus(Qt::MouseFocusReason);
        QVERIFY(b->hasFocus());
        // Selecting the old text first makes the typing replace it; otherwise "5" would be added
        // to "0.00".
        b->selectAll();
        // There are no keys to type for an empty text, so the selection is deleted instead.
        if (text.isEmpty())
            QTest::keyClick(b, Qt::Key_Delete);
        else
            QTest::keyClicks(b, text);
        // Tab takes the focus away, and that is the moment the dialog reads the box.
        QTest::keyClick(b, Qt::Key_Tab);
        QVERIFY(!b->hasFocus());
    }
    void clickArrow(const char *name, bool up, int times = 1)
    {
        // Each click lands in the middle of the arrow and counts as one step of the spin.
        SpinScrollBar *s = spin(name);
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(s, Qt::LeftButton, {}, (up ? s->upArrowRect() : s->downArrowRect()).center());
    }
    static void loadWords(int n)
    {
        for (int i = 1; i <= n; ++i)
            m().CurrentList.AddVocab(QStringLiteral("w%1").arg(i), QStringLiteral("d%1").arg(i),
                                     QStringLiteral("s%1").arg(i));
    }

private Q_SLOTS:
    void init()
    {
        start();
        // Positions are recorded in inches, so a left margin of 1 shows up as x = 1.0 in the
        // printed lines.
        rp().setScaleInches();
        // The expected values throughout rely on this number, such as the last word 20 and the 80
        // printed lines.
        loadWords(20);
    }

    void cleanup()
    {
        // The fixture is wound up first, since the check below leaves the function if there are
        // problems.
        const QStringList problems = finish();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void captions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Frame2") << "Frame2" << "Select Printer";
        QTest::newRow("Frame1") << "Frame1" << "Margins";
        QTest::newRow("Frame5") << "Frame5" << "Copies";
        QTest::newRow("Label1") << "Label1" << "Number of copies:";
        QTest::newRow("Frame4") << "Frame4" << "Print Range";
        QTest::newRow("optPrintAllWords") << "optPrintAllWords" << "Print all words";
        QTest::newRow("optSubset") << "optSubset" << "Subset";
        QTest::newRow("lblFrom") << "lblFrom" << "From:";
        QTest::newRow("lblTo") << "lblTo" << "To:";
        QTest::newRow("chkPrintItemNumber") << "chkPrintItemNumber" << "Print item number of each word";
        QTest::newRow("Frame3") << "Frame3" << "Orientation";
        QTest::newRow("optPortrait") << "optPortrait" << "Portrait";
        QTest::newRow("optLandscape") << "optLandscape" << "Landscape";
        QTest::newRow("cmdPrint") << "cmdPrint" << "&Print";
        QTest::newRow("cmdCancel") << "cmdCancel" << "&Cancel";
    }
    void captions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        open();
        QWidget *w = child(qPrintable(name));
        // Each kind of widget keeps its caption in a different property. For any other kind this
        // stays empty and the comparison fails.
        QString shown;
        if (auto *g = qobject_cast<QGroupBox *>(w))
            shown = g->title();
        else if (auto *l = qobject_cast<QLabel *>(w))
            shown = l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            shown = b->text();
        QCOMPARE(shown, caption);
        QCOMPARE(dlg->windowTitle(), QString("Print"));
        // Everything lies inside the dialog, and the label's caption is not cut.
        QVERIFY(dlg->rect().contains(w->geometry()) || w->parentWidget() != dlg);
        if (auto *l = qobject_cast<QLabel *>(w))
            QVERIFY(l->fontMetrics().horizontalAdvance(l->text()) <= l->width());
    }

    void firstOpening()
    {
        open();
        for (const char *name : {"txtTopMargin", "txtBottomMargin", "txtLeftMargin", "txtRightMargin"})
            QCOMPARE(box(name)->text(), QString("0.00"));
        // One step of a margin spin is 0.10, so the maximum of 30 stands for 3.00.
        for (const char *name : {"vsc_TopMargin", "vsc_BottomMargin", "vsc_LeftMargin", "vsc_RightMargin"}) {
            QCOMPARE(spin(name)->value(), 0);
            QCOMPARE(spin(name)->maximum(), 30);
        }
        // The range cannot be edited while all words are chosen.
        for (const char *name : {"txtFromWord", "txtToWord", "lblFrom", "lblTo"})
            QVERIFY(!child(name)->isEnabled());
        QVERIFY(box("txtFromWord")->text().isEmpty());
        QVERIFY(box("txtToWord")->text().isEmpty());
        QVERIFY(!child("Text1")->isEnabled());
        QVERIFY(option("optPrintAllWords")->isChecked());
        QVERIFY(option("optPortrait")->isChecked());
        QVERIFY(child<QCheckBox>("chkPrintItemNumber")->isChecked());
        QCOMPARE(box("txtCopies")->text(), QString("1"));
        QCOMPARE(spin("vsc_Copies")->value(), 1);
        // The largest value of a signed 16-bit number.
        QCOMPARE(spin("vsc_Copies")->maximum(), 32767);
        // This is what makes Enter in a box print.
        QVERIFY(child<QPushButton>("cmdPrint")->isDefault());
        // The first opening chooses the whole list and applies the orientation.
        QCOMPARE(int(m().FromWord), 1);
        // Set by opening alone, before anything is clicked.
        QCOMPARE(int(m().ToWord), 20);
        QVERIFY(rp().calls.contains("orientation 1"));
        const QListWidget *list = child<QListWidget>("lstPrinter");
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->currentItem()->text(), QString("Office Laser"));
    }

    void printerList()
    {
        // Two printers share the name of the current one, which starts out as the first of them.
        rp().names = QStringList{"Laser", "Inkjet", "Laser"};
        rp().current = 0;
        open();
        const QListWidget *list = child<QListWidget>("lstPrinter");
        QCOMPARE(list->count(), 3);
        // Of two printers of the current one's name, the last is selected and current.
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(rp().current, 2);
        // Forgets the calls made while opening, so that only the click is counted.
        rp().calls.clear();
        // The item's rectangle is given in the coordinates of the viewport, so the click must go
        // there and not to the list itself.
        const QRect inkjet = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, inkjet.center());
        QCOMPARE(rp().current, 1);
        QCOMPARE(rp().calls, QStringList{"select 1"});
    }

    void typedMargin_data()
    {
        QTest::addColumn<int>("before"); // the margin held when the dialog opens, x 10000
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The spin's position in steps of 0.10, while held is the stored margin times 10000: 1.50
        // is position 15 and 15000.
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("held");
        QTest::newRow("too large") << 0 << "5" << "3.00" << 30 << 30000;
        QTest::newRow("negative") << 15000 << "-1" << "0.00" << 0 << 0;
        // Text that is no number brings back the margin held before, here 1.50.
        QTest::newRow("a word restores") << 15000 << "wide" << "1.50" << 15 << 15000;
        QTest::newRow("nothing restores") << 15000 << "" << "1.50" << 15 << 15000;
        QTest::newRow("within the range") << 0 << "2" << "2.00" << 20 << 20000;
        // The spin moves from 0 to 12, and that move writes the margin anew as 12 steps of 0.10,
        // which loses the 0.05.
        QTest::newRow("spin moves: 1.25 becomes 1.2") << 0 << "1.25" << "1.20" << 12 << 12000;
        // The spin already stands at 12 and does not move, so nothing overwrites the typed 1.25.
        QTest::newRow("spin stays: 1.25 kept") << 12000 << "1.25" << "1.25" << 12 << 12500;
        QTest::newRow("spaces around") << 0 << " 0.5 " << "0.50" << 5 << 5000;
        // This and the next two rows hold that numbers far outside the range end at its limits and
        // do not wrap around.
        QTest::newRow("beyond 16 bits") << 0 << "99999999" << "3.00" << 30 << 30000;
        QTest::newRow("huge") << 0 << "1e300" << "3.00" << 30 << 30000;
        QTest::newRow("hugely negative") << 15000 << "-1e300" << "0.00" << 0 << 0;
    }
    void typedMargin()
    {
        QFETCH(int, before);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, position);
        QFETCH(int, held);
        // Each margin alike.
        const char *boxes[] = {"txtTopMargin", "txtBottomMargin", "txtLeftMargin", "txtRightMargin"};
        // The three arrays run in parallel: the same index means the same margin in each.
        const char *spins[] = {"vsc_TopMargin", "vsc_BottomMargin", "vsc_LeftMargin", "vsc_RightMargin"};
        Fixed4 *settings[] = {&m().TopMargin, &m().BottomMargin, &m().LeftMargin, &m().RightMargin};
        for (int i = 0; i < 4; ++i) {
            *settings[i] = Fixed4{before};
            // The setting has to be in place before this, because the dialog reads it while
            // opening.
            open();
            typeAndLeave(boxes[i], typed);
            QCOMPARE(box(boxes[i])->text(), shown);
            QCOMPARE(spin(spins[i])->value(), position);
            QCOMPARE(settings[i]->raw, qint64(held));
            // Closed each time, so the next margin is tested in a new dialog.
            close();
        }
    }

    void marginSpins()
    {
        open();
        clickArrow("vsc_LeftMargin", true);
        QCOMPARE(box("txtLeftMargin")->text(), QString("0.10"));
        clickArrow("vsc_LeftMargin", true);
        QCOMPARE(box("txtLeftMargin")->text(), QString("0.20"));
        clickArrow("vsc_LeftMargin", true);
        QCOMPARE(box("txtLeftMargin")->text(), QString("0.30"));
        // Three steps of 0.10 give exactly 3000; the margin is held as a whole number, so no
        // rounding error builds up.
        QCOMPARE(m().LeftMargin.raw, qint64(3000));
        // Five steps down from 0.30 stop at zero after the third.
        clickArrow("vsc_LeftMargin", false, 5);
        QCOMPARE(box("txtLeftMargin")->text(), QString("0.00"));
        QCOMPARE(m().LeftMargin.raw, qint64(0));
        // Beyond 3.00 nothing changes.
        typeAndLeave("txtTopMargin", "3");
        clickArrow("vsc_TopMargin", true);
        QCOMPARE(box("txtTopMargin")->text(), QString("3.00"));
        QCOMPARE(m().TopMargin.raw, qint64(30000));
        // Leaving a box for its spin takes the typed value first.
        box("txtBottomMargin")->setFocus(Qt::MouseFocusReason);
        box("txtBottomMargin")->selectAll();
        QTest::keyClicks(box("txtBottomMargin"), "1");
        // The typed 1 puts the spin at 10, and the click then takes it to 11. Had the click
        // counted from the old value, the box would show 0.10.
        clickArrow("vsc_BottomMargin", true);
        QCOMPARE(box("txtBottomMargin")->text(), QString("1.10"));
    }

    void marginRemembered()
    {
        open();
        typeAndLeave("txtRightMargin", "1.5");
        // The box shows 1.50 afterwards although "1.5" was typed, since it is filled from the
        // stored margin.
        reopen();
        QCOMPARE(box("txtRightMargin")->text(), QString("1.50"));
        QCOMPARE(spin("vsc_RightMargin")->value(), 15);
        // The step goes on from the remembered position 15, not from zero.
        clickArrow("vsc_RightMargin", true);
        QCOMPARE(box("txtRightMargin")->text(), QString("1.60"));
        QCOMPARE(m().RightMargin.raw, qint64(16000));
    }

    void rangeBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The range held in m() afterwards; the box that was not touched keeps its end of 1..20.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("0 gives 1") << "txtFromWord" << "0" << "1" << 1 << 20;
        QTest::newRow("999 gives 20") << "txtFromWord" << "999" << "20" << 20 << 20;
        // Halves go to the even neighbour, here and in the next row: 2.5 becomes 2 and 3.5 becomes
        // 4.
        QTest::newRow("2.5 gives 2") << "txtFromWord" << "2.5" << "2" << 2 << 20;
        QTest::newRow("3.5 gives 4") << "txtFromWord" << "3.5" << "4" << 4 << 20;
        QTest::newRow("beyond 16 bits") << "txtFromWord" << "70000" << "20" << 20 << 20;
        // Too small a number becomes the first word, as too large a one becomes the last.
        QTest::newRow("far below") << "txtToWord" << "-70000" << "1" << 1 << 1;
        QTest::newRow("a word restores") << "txtToWord" << "ten" << "20" << 1 << 20;
        QTest::newRow("To backwards of From") << "txtToWord" << "7" << "7" << 1 << 7;
    }
    void rangeBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, from);
        QFETCH(int, to);
        open();
        // The boxes are disabled until Subset is chosen, and a disabled box could not take the
        // focus for typing.
        option("optSubset")->click();
        for (const char *name : {"txtFromWord", "txtToWord", "lblFrom", "lblTo"})
            QVERIFY(child(name)->isEnabled());
        typeAndLeave(qPrintable(box), typed);
        // The fetched column is also called box and hides the method, hence this->.
        QCOMPARE(this->box(qPrintable(box))->text(), shown);
        QCOMPARE(int(m().FromWord), from);
        QCOMPARE(int(m().ToWord), to);
    }

    void emptyRangeBoxChangesNothing()
    {
        open();
        option("optSubset")->click();
        // Unlike a margin box, which restores its value, an emptied range box stays empty, and the
        // range keeps its old start.
        typeAndLeave("txtFromWord", "");
        QVERIFY(box("txtFromWord")->text().isEmpty());
        QCOMPARE(int(m().FromWord), 1);
    }

    void printAllWords()
    {
        open();
        option("optSubset")->click();
        typeAndLeave("txtFromWord", "5");
        typeAndLeave("txtToWord", "8");
        QCOMPARE(int(m().FromWord), 5);
        // Sets the range back to the whole list, but the disabled boxes keep what was typed, so
        // the 5 is still there.
        option("optPrintAllWords")->click();
        QCOMPARE(int(m().FromWord), 1);
        QCOMPARE(int(m().ToWord), 20);
        for (const char *name : {"txtFromWord", "txtToWord", "lblFrom", "lblTo"})
            QVERIFY(!child(name)->isEnabled());
        QCOMPARE(box("txtFromWord")->text(), QString("5"));
    }

    void rememberedRange_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("subset");
        QTest::addColumn<QString>("fromShown");
        QTest::addColumn<QString>("toShown");
        // A range that runs backwards is kept as it is; its ends are not exchanged.
        QTest::newRow("a subset") << 5 << 3 << true << "5" << "3";
        // A range that covers the whole list comes back as Print all words, even though it was
        // stored as a subset.
        QTest::newRow("the whole list") << 1 << 20 << false << "1" << "20";
        // The end at 30 is beyond the 20 words and is brought down to 20, both in the box and in
        // m().
        QTest::newRow("left from a longer list") << 4 << 30 << true << "4" << "20";
    }
    void rememberedRange()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, subset);
        QFETCH(QString, fromShown);
        QFETCH(QString, toShown);
        // Written straight into m(), in the way an earlier dialog would have left its choice
        // behind.
        m().FromWord = qint16(from);
        m().ToWord = qint16(to);
        // Chosen as a subset on this very list.
        m().RangeGeneration = m().CurrentList.Generation();
        m().RangeIsAll = false;
        open();
        QCOMPARE(option("optSubset")->isChecked(), subset);
        QCOMPARE(option("optPrintAllWords")->isChecked(), !subset);
        QCOMPARE(box("txtFromWord")->isEnabled(), subset);
        QCOMPARE(box("txtFromWord")->text(), fromShown);
        QCOMPARE(box("txtToWord")->text(), toShown);
        QCOMPARE(QString::number(m().ToWord), toShown);
    }

    // A subset 2..5 chosen, then the list changed: a range chosen on another
    // list starts again as the whole list; edits keep it.
    void rangeAfterTheListChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("kept");
        // Also the expected end of the range when the subset is not kept.
        QTest::addColumn<int>("words"); // afterwards
        QTest::newRow("New and two words") << "new" << false << 2;
        QTest::newRow("Open") << "open" << false << 7;
        // An import that adds a word and a deletion both drop the subset, while a single word
        // added or updated leaves 2..5 standing.
        QTest::newRow("an import") << "import" << false << 21;
        QTest::newRow("a deletion") << "delete" << false << 19;
        QTest::newRow("a word added") << "add" << true << 21;
        QTest::newRow("a word updated") << "update" << true << 20;
        QTest::newRow("an import that added nothing") << "import nothing" << true << 20;
    }
    void rangeAfterTheListChanged()
    {
        QFETCH(QString, change);
        QFETCH(bool, kept);
        QFETCH(int, words);
        open();
        option("optSubset")->click();
        typeAndLeave("txtFromWord", "2");
        typeAndLeave("txtToWord", "5");
        // The list is changed with no dialog open, so the decision to keep or drop the range falls
        // at the next opening.
        close();

        cVocabList &list = m().CurrentList;
        QTemporaryDir dir;
        if (change == "new") {
            list.ClearList();
            loadWords(2);
        } else if (change == "open") {
            QList<VocabEntry> entries;
            for (int i = 0; i < 7; ++i)
                entries << VocabEntry{QString("o%1").arg(i), "", ""};
            QString error;
            QVERIFY(listfile::writeFile(dir.filePath("seven.vcb"), entries, error));
            QVERIFY(list.OpenFile(dir.filePath("seven.vcb")));
        } else if (change.startsWith("import")) {
            // An entry with an empty word is not added, which gives an import that leaves the list
            // at 20.
            const bool nothing = change.endsWith("nothing");
            tk->expectMessage(nothing ? " 0 words added" : " 1 words added");
            wordimport::importEntries({VocabEntry{nothing ? "" : "fresh", "", ""}}, true, nullptr);
        } else if (change == "delete") {
            // DeleteVocab takes no position; it acts on the current word, so that is chosen first.
            list.setCurrentWord(3);
            list.DeleteVocab();
        } else if (change == "add") {
            list.AddVocab("w21", "", "");
        } else {
            // Edit likewise works on the current word, here w3.
            list.setCurrentWord(3);
            list.Edit("w3", "changed", "");
        }
        QCOMPARE(int(list.NumWords()), words);

        // A kept range is still 2..5; a dropped one runs from 1 to the new number of words.
        open();
        QCOMPARE(option("optSubset")->isChecked(), kept);
        QCOMPARE(option("optPrintAllWords")->isChecked(), !kept);
        QCOMPARE(int(m().FromWord), kept ? 2 : 1);
        QCOMPARE(int(m().ToWord), kept ? 5 : words);
        QCOMPARE(box("txtToWord")->text(), QString::number(kept ? 5 : words));
    }

    void printAllWordsFollowsTheList()
    {
        // Opening and closing once leaves 1..20 behind as the whole list. After the new word the
        // range must grow to 21 and not turn into a subset ending at 20.
        open();
        close();
        m().CurrentList.AddVocab("w21", "", "");
        open();
        QVERIFY(option("optPrintAllWords")->isChecked());
        QCOMPARE(int(m().ToWord), 21);
    }

    void landscapeRemembered()
    {
        open();
        option("optLandscape")->click();
        QCOMPARE(rp().orientation(), int(Printer::Landscape));
        QCOMPARE(m().PageOrientation, QString("Landscape"));
        close();
        rp().setOrientation(Printer::Portrait); // as the Print Text command does
        // Leaves only the calls of the next opening in the record.
        rp().calls.clear();
        open();
        QVERIFY(option("optLandscape")->isChecked());
        QCOMPARE(rp().orientation(), int(Printer::Landscape));
        // Opening applies the remembered orientation to the printer again, and does so once.
        QCOMPARE(rp().calls.count("orientation 2"), 1);
        option("optPortrait")->click();
        QCOMPARE(rp().orientation(), int(Printer::Portrait));
        QCOMPARE(m().PageOrientation, QString("Portrait"));
    }

    void copies_data()
    {
        QTest::addColumn<QString>("typed"); // empty: two clicks on the up arrow
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("copies");
        // The spin starts at 1, so two clicks give 3.
        QTest::newRow("spin twice") << "" << "3" << 3;
        QTest::newRow("typed") << "5" << "5" << 5;
        QTest::newRow("typed half") << "2.5" << "2" << 2;
        QTest::newRow("typed 0") << "0" << "1" << 1;
        // Held to the largest count the spin allows.
        QTest::newRow("typed too many") << "99999" << "32767" << 32767;
        // Text that is no number leaves the single copy in place.
        QTest::newRow("typed word") << "many" << "1" << 1;
    }
    void copies()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, copies);
        open();
        if (typed.isEmpty())
            clickArrow("vsc_Copies", true, 2);
        else
            typeAndLeave("txtCopies", typed);
        QCOMPARE(box("txtCopies")->text(), shown);
        QCOMPARE(spin("vsc_Copies")->value(), copies);
        // The printer is told at once, without waiting for Print.
        QCOMPARE(int(rp().copies()), copies);
        // The number of copies is not remembered the way margins are: the next opening starts at 1
        // again.
        reopen();
        QCOMPARE(box("txtCopies")->text(), QString("1"));
        QCOMPARE(spin("vsc_Copies")->value(), 1);
    }

    void itemNumbers()
    {
        open();
        child<QCheckBox>("chkPrintItemNumber")->click();
        // The setting follows the click directly, so closing with Cancel keeps it.
        QVERIFY(!m().PrintItemNumber);
        reopen();
        QVERIFY(!child<QCheckBox>("chkPrintItemNumber")->isChecked());
        child<QCheckBox>("chkPrintItemNumber")->click();
        QVERIFY(m().PrintItemNumber);
    }

    void printTakesTheTypedMarginAndCloses()
    {
        open();
        LostFocusLineEdit *left = box("txtLeftMargin");
        left->setFocus(Qt::MouseFocusReason);
        left->selectAll();
        // The box is not left with Tab, so printing itself has to pick up the text still being
        // edited.
        QTest::keyClicks(left, "1");
        // Enter in the box presses the default button, Print.
        QTest::keyClick(left, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dlg);
        QCOMPARE(m().LeftMargin.raw, qint64(10000));
        QCOMPARE(rp().documents.size(), 1);
        const QList<PrintedLine> lines = rp().allLines();
        // Each of the 20 words takes four lines.
        QCOMPARE(lines.size(), 20 * 4);
        QCOMPARE(lines.at(0).text, QString("1. w1:  "));
        // The typed margin of 1 inch is where the line starts.
        QCOMPARE(lines.at(0).x, 1.0);
    }

    void printEmptyListCloses()
    {
        // Empties the list that init() filled.
        Module1::reset();
        open();
        tk->expectMessage("Not printed: Your current wordlist is empty.", MsgResult::OK, MsgButtons::OK);
        child<QPushButton>("cmdPrint")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Print closes the dialog even when there was nothing to print.
        QVERIFY(!dlg);
        QVERIFY(rp().documents.isEmpty());
    }

    void previewShowsTheJob_data()
    {
        QTest::addColumn<bool>("printThere");
        QTest::newRow("looked at") << false;
        QTest::newRow("printed from the preview") << true;
    }
    void previewShowsTheJob()
    {
        QFETCH(bool, printThere);
        open();
        // Choosing words 2 to 3 shows that the preview respects the range: its first line is w2
        // under its own number.
        option("optSubset")->click();
        typeAndLeave("txtFromWord", "2");
        typeAndLeave("txtToWord", "3");
        clickArrow("vsc_Copies", true); // two copies, one previewed
        // Decides whether the recorder's preview behaves as if the user had pressed Print in it.
        rp().previewPrints = printThere;
        child<QPushButton>("cmdPreview")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(rp().previews, 1);
        QCOMPARE(rp().previewed.size(), 1);
        QCOMPARE(rp().previewed.at(0).pages.at(0).lines.at(0).text, QString("2. w2:  "));
        // Two words of four lines each.
        QCOMPARE(rp().previewed.at(0).pages.at(0).lines.size(), 8);
        // Looking printed nothing and left the dialog open; Print there printed.
        QCOMPARE(rp().jobs, printThere ? 1 : 0);
        // Every copy is recorded as a document, so one job with two copies gives 2.
        QCOMPARE(rp().documents.size(), printThere ? 2 : 0);
        QCOMPARE(dlg.isNull(), printThere);
    }

    void previewOfAnEmptyList()
    {
        Module1::reset();
        open();
        tk->expectMessage("Not printed: Your current wordlist is empty.", MsgResult::OK, MsgButtons::OK);
        child<QPushButton>("cmdPreview")->click();
        // The preview is not opened at all, and unlike after Print the dialog stays for another
        // choice.
        QCOMPARE(rp().previews, 0);
        QVERIFY(dlg);
    }

    void escapeCancels()
    {
        open();
        // One step is 0.10, which is held as 1000 in m() right away and therefore survives Escape.
        clickArrow("vsc_TopMargin", true);
        // Escape must end in the same deletion of the dialog as a click on Cancel, and print
        // nothing.
        QTest::keyClick(dlg, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dlg);
        QVERIFY(rp().documents.isEmpty());
        // Cancel undoes no choice.
        QCOMPARE(m().TopMargin.raw, qint64(1000));
    }
};

JUMBLIX_TEST_MAIN(TestFrmPrint)
#include "tst_frmprint.moc"
