/*
 * Drives the flash-card window with clicks, key presses and hand-made timer ticks, and checks
 * cards, buttons, timers and the list's cursor after each step. init() starts the fixture and
 * cleanup() fails the test on whatever problems finish() reports; in between, a test fills the
 * list and then opens the dialog, in that order. Expected cards are read from the deck the dialog
 * itself walks, m().WordOrder at m().WordOrderPos, so the tests hold for any deck order. Since the
 * timer slots are called directly, a whole automatic cycle is checked without waiting out its
 * seconds.
 */
#include "dlgquickflash.h"
#include "mainwindowfixture.h"
#include "testmain.h"

#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTextBlock>
#include <QTextEdit>

// The flash-card window driven through its buttons and cards, with both
// timers ticked by hand, and the main window's command that opens it.
class tst_dlgQuickFlash : public QObject, WindowFixture {
    Q_OBJECT

    QPointer<dlgQuickFlash> dlg;
    // dlg is a QPointer, so this gives null by itself once the dialog has been deleted.
    QWidget *windowUnderTest() const override { return dlg; }

    // Words "w1".."wn" whose definitions are "definition of wN", or all definition.
    static void addWords(int n, const std::optional<QString> &definition = std::nullopt)
    {
        // Numbering from 1 keeps "wN" the Nth word of a list that was empty, which wordAt() relies
        // on. An empty string passed as definition is kept as an empty definition; only a missing
        // one gives "definition of wN".
        for (int i = 1; i <= n; ++i)
            list().AddVocab(QStringLiteral("w%1").arg(i), definition.value_or(QStringLiteral("definition of w%1").arg(i)),
                            QStringLiteral("sentence %1").arg(i));
    }
    // The words go in before the dialog is made, because opening builds the deck from the list.
    // open(0) adds nothing, for tests that have filled the list themselves.
    void open(int words)
    {
        addWords(words);
        dlg = dlgQuickFlash::instance();
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
    }

    // Looked up afresh on each call, so the helpers follow dlg when a test closes the window and
    // takes a new one.
    QPushButton *button(const char *name) const { return child<QPushButton>(name); }
    QString word() const { return child<QTextEdit>("txtWord")->toPlainText(); }
    QString def() const { return child<QTextEdit>("txtDef")->toPlainText(); }
    // A QTextEdit gets its mouse events through its viewport, so the click is sent there and not
    // to the widget itself.
    void clickCard() { QTest::mouseClick(child<QTextEdit>("txtDef")->viewport(), Qt::LeftButton); }
    // The slot is found by name at run time and has finished when invokeMethod() returns. Calling
    // it does not stop the real timer; that is left to the slot, and the tests check it with
    // isActive().
    void tickWord() { QMetaObject::invokeMethod(dlg, "tmrWord_Timer", Qt::DirectConnection); }
    void tickDef() { QMetaObject::invokeMethod(dlg, "tmrDef_Timer", Qt::DirectConnection); }

    // The word number of the card at deck position pos.
    static QString wordAt(int pos) { return QStringLiteral("w%1").arg(m().WordOrder.value(pos)); }

    // isVisibleTo() asks whether a button would show if the dialog did, so this also works on a
    // dialog not shown yet, as at the end of closingStopsBothTimers(). A failed check leaves only
    // this helper; the calling test runs on.
    void verifyManualMode() const
    {
        QVERIFY(button("cmdAutoFlash")->isVisibleTo(dlg));
        QVERIFY(!button("cmdStop")->isVisibleTo(dlg));
        QVERIFY(button("cmdNext")->isEnabled());
        QVERIFY(button("cmdPrevious")->isEnabled());
        QVERIFY(!dlg->tmrWord.isActive());
        QVERIFY(!dlg->tmrDef.isActive());
    }
    // The card at pos, with the word shown and the list's cursor on it.
    void verifyCard(int pos) const
    {
        // QCOMPARE wants the same type on both sides, hence the cast to int. The three checks tie
        // position, list cursor and card text together: with WordOrder {0, 3, 1, 2}, position 2
        // means cursor 1 and the text "w1".
        QCOMPARE(int(m().WordOrderPos), pos);
        QCOMPARE(list().CurrentWord(), m().WordOrder.value(pos));
        QCOMPARE(word(), wordAt(pos));
    }

private Q_SLOTS:
    void init() { start(); }
    void cleanup()
    {
        // finish() runs before the check, so the fixture is wound up even when problems are then
        // reported.
        const QStringList problems = finish();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void controlsCarryTheirCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("visible");
        QTest::newRow("word card") << "Frame1" << "Word card" << true;
        QTest::newRow("definition card") << "Frame2" << "Definition card" << true;
        QTest::newRow("auto flash") << "cmdAutoFlash" << "&Auto Flash" << true;
        QTest::newRow("stop") << "cmdStop" << "&Stop" << false;
        QTest::newRow("previous") << "cmdPrevious" << "&Previous" << true;
        QTest::newRow("next") << "cmdNext" << "&Next" << true;
        QTest::newRow("cancel") << "CancelButton" << "&Cancel" << true;
    }
    void controlsCarryTheirCaptions()
    {
        QFETCH(QString, name);
        open(3);
        QCOMPARE(dlg->windowTitle(), QString("Dialog Caption"));
        QCOMPARE(dlg->objectName(), QString("dlgQuickFlash"));
        QWidget *w = dlg->findChild<QWidget *>(name);
        QVERIFY(w);
        // The two frames carry a title and the other rows a button text. The second cast is
        // unchecked, so a new row must name a group box or a push button.
        const QString caption = qobject_cast<QGroupBox *>(w) ? static_cast<QGroupBox *>(w)->title()
                                                            : static_cast<QPushButton *>(w)->text();
        QTEST(caption, "caption");
        QTEST(w->isVisible(), "visible");
    }

    // Cards in several scripts show each word and definition as stored; Arabic
    // and Hebrew ones read right to left.
    void cardsInSeveralScripts()
    {
        // The last word spells its accent as a separate U+0301, so a card that composed the
        // characters would fail the comparison. Each definition runs in the same direction as its
        // word, which lets one flag serve both cards below.
        const QList<VocabEntry> words = {{QStringLiteral("ψυχή"), QStringLiteral("η ψυχή"), ""},
                                         {QStringLiteral("кошка"), QStringLiteral("домашнее животное"), ""},
                                         {QStringLiteral("كتاب"), QStringLiteral("ما نقرأ."), ""},
                                         {QStringLiteral("ספר"), QStringLiteral("מה שקוראים."), ""},
                                         {QStringLiteral("本"), QStringLiteral("ほん 😀"), ""},
                                         {QStringLiteral("cafe\u0301"), QStringLiteral("a place for coffee"), ""}};
        for (const VocabEntry &e : words)
            list().AddVocab(e.Word, e.Definition, e.Sentence);
        dlg = dlgQuickFlash::instance();
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        QSet<int> seen;
        for (int card = 0; card < words.size(); ++card) {
            // The deck order is not known here, so the entry is found through the list's cursor;
            // that counts from 1, the QList from 0.
            const VocabEntry &e = words.at(list().CurrentWord() - 1);
            seen.insert(list().CurrentWord());
            QCOMPARE(word(), e.Word);
            const bool rtl = e.Word.isRightToLeft();
            QCOMPARE(child<QTextEdit>("txtWord")->document()->firstBlock().textDirection(),
                     rtl ? Qt::RightToLeft : Qt::LeftToRight);
            clickCard();
            QCOMPARE(def(), e.Definition);
            QCOMPARE(child<QTextEdit>("txtDef")->document()->firstBlock().textDirection(),
                     rtl ? Qt::RightToLeft : Qt::LeftToRight);
            button("cmdNext")->click();
        }
        // Six cards in six steps: had one come up twice, the set would hold fewer than six
        // numbers.
        QCOMPARE(seen.size(), int(words.size()));
    }

    void cardsStandSideBySideInLargeBoldType()
    {
        open(3);
        auto *wordCard = child<QTextEdit>("txtWord");
        auto *defCard = child<QTextEdit>("txtDef");
        QVERIFY(wordCard->isReadOnly() && defCard->isReadOnly());
        QCOMPARE(wordCard->parentWidget(), child("Frame1"));
        QCOMPARE(defCard->parentWidget(), child("Frame2"));
        for (QTextEdit *card : {wordCard, defCard}) {
            QCOMPARE(card->font().pointSizeF(), 13.5);
            QVERIFY(card->font().bold());
        }
        QCOMPARE(wordCard->palette().color(QPalette::Base), QColor(255, 192, 128)); // light orange
        QCOMPARE(defCard->palette().color(QPalette::Base), QColor(255, 255, 192)); // light yellow

        // A geometry is relative to the widget's parent, so comparing frames with each other and
        // with the buttons counts on all of them standing in the same parent.
        const QRect left = child("Frame1")->geometry();
        const QRect right = child("Frame2")->geometry();
        QCOMPARE(left.size(), right.size());
        QCOMPARE(left.top(), right.top());
        QVERIFY(left.right() < right.left());

        // One row below the cards, left to right; Stop stands where Auto Flash does.
        QList<QRect> row;
        for (const char *name : {"cmdAutoFlash", "cmdPrevious", "cmdNext", "CancelButton"})
            row << button(name)->geometry();
        for (int i = 0; i < row.size(); ++i) {
            QVERIFY(row[i].top() > left.bottom());
            QCOMPARE(row[i].top(), row[0].top());
            if (i > 0)
                QVERIFY(row[i - 1].right() < row[i].left());
        }
        // Taken before the click, since Auto Flash gives way to Stop as soon as it is pressed.
        const QRect autoFlash = row[0];
        button("cmdAutoFlash")->click();
        QCOMPARE(button("cmdStop")->geometry(), autoFlash);
    }

    void opensOnTheFirstCardOfAFreshDeck()
    {
        m().WordOrder = {0, 7, 7, 7}; // whatever a game left behind is discarded
        m().WordOrderPos = 3;
        open(5);
        QCOMPARE(m().WordOrderCount, qint16(5));
        // Five words and an entry at index 0 that is no card, so that positions count from 1. This
        // is why the comparison below starts at begin() + 1.
        QCOMPARE(m().WordOrder.size(), 6);
        // Compared as a set because any order will do. Five entries that form the set 1 to 5 also
        // mean that no word is missing or repeated.
        QCOMPARE(QSet<qint16>(m().WordOrder.begin() + 1, m().WordOrder.end()), QSet<qint16>({1, 2, 3, 4, 5}));
        verifyCard(1);
        QCOMPARE(def(), QString("Click on card\n"));
        verifyManualMode();
        // The intervals as they stand before any card has been flashed; the one for the definition
        // is set anew at each word tick, as automaticModeRunsTheTwoPhases() shows.
        QCOMPARE(dlg->tmrWord.interval(), 3000);
        QCOMPARE(dlg->tmrDef.interval(), 5000);
        QCOMPARE(QApplication::focusWidget(), button("cmdNext"));
        QVERIFY(button("cmdNext")->isDefault());
    }

    void longListOpensADeckOfAThousand()
    {
        open(1200);
        QCOMPARE(m().WordOrderCount, qint16(1000));
        // A thousand different numbers in a thousand places: the deck is cut short without
        // repeating a word.
        QCOMPARE(QSet<qint16>(m().WordOrder.begin() + 1, m().WordOrder.end()).size(), 1000);
        verifyCard(1);
    }

    void nextAndPreviousWrapAtBothEnds()
    {
        open(3);
        // The definition is turned up first, so that the check after Next proves the prompt was
        // put back and not just left there.
        clickCard();
        button("cmdNext")->click();
        verifyCard(2);
        QCOMPARE(def(), QString("Click on card")); // the prompt is back, without a line break
        button("cmdNext")->click();
        verifyCard(3);
        // From position 3 of 3, Next goes to 1; Previous from there goes back to 3.
        button("cmdNext")->click();
        verifyCard(1);
        button("cmdPrevious")->click();
        verifyCard(3);
        button("cmdPrevious")->click();
        verifyCard(2);
        QCOMPARE(def(), QString("Click on card"));
    }

    void clickingTheDefinitionCardRevealsIt()
    {
        open(3);
        clickCard();
        QCOMPARE(def(), QStringLiteral("definition of ") + wordAt(1));
        verifyCard(1);
        verifyManualMode();
        // Never the sentence, and a second click changes nothing.
        clickCard();
        QCOMPARE(def(), QStringLiteral("definition of ") + wordAt(1));
    }

    void autoFlashMovesOnAtOnceWithAnEmptyDefinitionCard()
    {
        open(3);
        button("cmdAutoFlash")->click();
        // Auto Flash starts with the following card, not the one on show, so one click moves from
        // position 1 to 2.
        verifyCard(2);
        QCOMPARE(def(), QString());
        QVERIFY(dlg->tmrWord.isActive());
        QVERIFY(!dlg->tmrDef.isActive());
        QVERIFY(!button("cmdAutoFlash")->isVisible());
        QVERIFY(button("cmdStop")->isVisible());
        QVERIFY(!button("cmdNext")->isEnabled());
        QVERIFY(!button("cmdPrevious")->isEnabled());
        // The button just clicked is hidden and can't keep the focus; it has to go to Stop, so
        // that the keyboard can end the run.
        QCOMPARE(QApplication::focusWidget(), button("cmdStop"));
    }

    void automaticModeRunsTheTwoPhases_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<int>("defMs");
        // The times fit 200 ms a character, held between 3000 and 10000: 3 characters would give
        // 600 and get 3000, 20 give 4000, and 400 would give 80000 and get 10000.
        QTest::newRow("short") << "cat" << 3000;
        QTest::newRow("20 characters") << QString(20, 'x') << 4000;
        QTest::newRow("long") << QString(400, 'y') << 10000;
        QTest::newRow("empty") << QString() << 3000;
    }
    void automaticModeRunsTheTwoPhases()
    {
        QFETCH(QString, definition);
        QFETCH(int, defMs);
        // All three words share one definition, so the expected text and time do not depend on the
        // deck order. open(0) then keeps its own words out.
        addWords(3, definition);
        open(0);
        button("cmdAutoFlash")->click();
        // The click has already moved from 1 to 2, so the passes start there; from 3 the deck
        // wraps to 1.
        for (int pos : {2, 3, 1, 2}) { // round the deck and on
            verifyCard(pos);
            QCOMPARE(def(), QString());
            tickWord();
            QCOMPARE(def(), definition);
            QCOMPARE(word(), wordAt(pos));
            QVERIFY(!dlg->tmrWord.isActive());
            QVERIFY(dlg->tmrDef.isActive());
            // The definition timer's interval is worked out when the definition is shown, while
            // the word timer keeps its 3000 ms for each card.
            QCOMPARE(dlg->tmrDef.interval(), defMs);
            QCOMPARE(dlg->tmrWord.interval(), 3000);
            // The definition tick moves to the next card and starts the word phase again; the next
            // pass checks that card.
            tickDef();
            QVERIFY(dlg->tmrWord.isActive());
            QVERIFY(!dlg->tmrDef.isActive());
        }
    }

    void definitionCardClickedDuringAutoFlash()
    {
        open(3);
        button("cmdAutoFlash")->click();
        clickCard();
        QCOMPARE(def(), QStringLiteral("definition of ") + wordAt(2));
        QVERIFY(dlg->tmrWord.isActive()); // the timers go on as before
        // The definition is already showing, yet the word tick is still needed to enter the
        // definition phase; only the tick after it moves on to card 3.
        tickWord();
        tickDef();
        verifyCard(3);
        QCOMPARE(def(), QString());
    }

    void stopLeavesTheCardsAsTheyAre_data()
    {
        QTest::addColumn<bool>("inDefinitionPhase");
        QTest::newRow("word phase") << false;
        QTest::newRow("definition phase") << true;
    }
    void stopLeavesTheCardsAsTheyAre()
    {
        QFETCH(bool, inDefinitionPhase);
        open(3);
        button("cmdAutoFlash")->click();
        if (inDefinitionPhase)
            tickWord();
        // Card 2, because Auto Flash moved on from card 1 when clicked. In the word phase the
        // definition card is still blank, and Stop must not put the prompt there.
        const QString shown = inDefinitionPhase ? QStringLiteral("definition of ") + wordAt(2) : QString();
        QCOMPARE(def(), shown);
        button("cmdStop")->click();
        verifyManualMode();
        verifyCard(2);
        QCOMPARE(def(), shown);
        QCOMPARE(QApplication::focusWidget(), button("cmdAutoFlash"));
        // A tick that was already on its way changes nothing.
        tickWord();
        // Without a check that automatic mode is still on, the first tick would reveal the
        // definition and the second would move to card 3.
        tickDef();
        verifyCard(2);
        QCOMPARE(def(), shown);
        button("cmdNext")->click();
        verifyCard(3);
        QCOMPARE(def(), QString("Click on card"));
    }

    void oneWordKeepsWorking()
    {
        open(1);
        // One word gives the unused entry and a single position, so Next and Previous both wrap
        // onto the same card.
        QCOMPARE(m().WordOrder, QList<qint16>({0, 1}));
        verifyCard(1);
        button("cmdNext")->click();
        verifyCard(1);
        button("cmdPrevious")->click();
        verifyCard(1);
        button("cmdAutoFlash")->click();
        // Each definition tick comes back to the same card, which must be blanked again for the
        // next word phase.
        for (int i = 0; i < 3; ++i) {
            verifyCard(1);
            QCOMPARE(def(), QString());
            tickWord();
            QCOMPARE(def(), QString("definition of w1"));
            tickDef();
        }
    }

    void closingStopsBothTimers_data()
    {
        QTest::addColumn<int>("phase"); // 0 manual, 1 word phase, 2 definition phase
        QTest::addColumn<QString>("how");
        // Every phase is closed in every way: three phases by three ways give nine rows.
        for (const QString how : {"cancel", "close box", "escape"}) {
            QTest::addRow("manual, %s", qPrintable(how)) << 0 << how;
            QTest::addRow("word phase, %s", qPrintable(how)) << 1 << how;
            QTest::addRow("definition phase, %s", qPrintable(how)) << 2 << how;
        }
    }
    void closingStopsBothTimers()
    {
        QFETCH(int, phase);
        QFETCH(QString, how);
        open(3);
        if (phase >= 1)
            button("cmdAutoFlash")->click();
        if (phase == 2)
            tickWord();
        // Makes sure a timer is running in the two automatic phases; otherwise the checks after
        // closing would pass without anything having been stopped.
        QVERIFY(phase == 0 || dlg->tmrWord.isActive() || dlg->tmrDef.isActive());
        const QString lastWord = word();
        if (how == "cancel")
            button("CancelButton")->click();
        else if (how == "close box")
            dlg->close();
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(dlg); // discarded only once the events are seen to
        QVERIFY(!dlg->isVisible());
        QVERIFY(!dlg->tmrWord.isActive());
        QVERIFY(!dlg->tmrDef.isActive());
        // Closing leaves the list's cursor on the card last shown, so the rest of the program
        // stays at that word.
        QCOMPARE(list().Word(), lastWord);
        // A deferred deletion waits for the event loop; asking for this event type carries it out
        // now, and the QPointer turns null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dlg);
        // The next opening loads afresh.
        dlg = dlgQuickFlash::instance();
        QCOMPARE(def(), QString("Click on card\n"));
        verifyManualMode();
    }

    void keyboardWalksTheButtons()
    {
        open(3);
        // Without an active window QApplication::focusWidget() may be null, and the key presses
        // below are sent to whatever it returns.
        QApplication::setActiveWindow(dlg);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Next
        verifyCard(2);
        QStringList walk;
        // Six Tabs go once round from Next and back to it. Stop is hidden in manual mode and so is
        // passed over.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walk << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(walk, QStringList({"CancelButton", "chkDefinitionFirst", "cmdReview", "cmdAutoFlash", "cmdPrevious",
                                    "cmdNext"}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Previous
        verifyCard(1);
        // The focus stayed on Previous after Return, so one more step back reaches Auto Flash.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Auto Flash
        QVERIFY(dlg->tmrWord.isActive());
        QCOMPARE(QApplication::focusWidget(), button("cmdStop"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button("CancelButton")); // Previous and Next are off
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // By the walk above, the Tab from Cancel leads to the check box, which does not take
        // Return itself. The key goes on to the dialog, which presses its default button, and that
        // has to be Stop by now.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Stop
        verifyManualMode();
    }

    void mainWindowOpensQuickFlash_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("button") << false;
        QTest::newRow("menu") << true;
    }
    void mainWindowOpensQuickFlash()
    {
        QFETCH(bool, byMenu);
        // This fixture has its own start() and finish(), apart from those run by init() and
        // cleanup(), so its problems are collected at the end of this test.
        MainWindowFixture f;
        f.start();
        const auto command = [&] {
            if (byMenu)
                f.action("mnuQuickFlash")->trigger();
            else
                f.button("cmdQuickFlash")->click();
        };
        if (!byMenu)
            f.button("cmdQuickFlash")->setEnabled(true); // as it stands once a list has been emptied
        // The expected message is set up before the command, since it comes up while the command
        // is still running.
        f.tk->expectMessage("Your current wordlist is empty", MsgResult::OK, MsgButtons::OK);
        command();
        QVERIFY(!dlg);

        f.loadWords(4);
        QString lastShown;
        // The steps are handed over beforehand and run on the dialog while command() is under way.
        // Setting dlg there lets button() and word() work on this window, and the last step closes
        // it so that the command can return.
        f.tk->expectModal("dlgQuickFlash", [&](QDialog &d) {
            dlg = static_cast<dlgQuickFlash *>(&d);
            QCOMPARE(d.parentWidget(), f.w.data());
            button("cmdNext")->click();
            button("cmdNext")->click();
            // Copied while the window is open, because it may be gone once the command has
            // returned.
            lastShown = word();
            button("CancelButton")->click();
        });
        command();
        QCOMPARE(list().Word(), lastShown);
        // Two clicks on Next lead from position 1 to 3, and the cursor must still be on that
        // card's word after closing.
        QCOMPARE(list().CurrentWord(), m().WordOrder.value(3));
        QVERIFY(f.w->isVisible());
        const QStringList problems = f.finish();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

// Q_OBJECT in a .cpp file needs its generated moc code in the same file, so the include below has
// to come after the class.
JUMBLIX_TEST_MAIN(tst_dlgQuickFlash)
#include "tst_dlgquickflash.moc"
