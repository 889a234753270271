/*
 * Brings text into the three entry boxes by key events, clipboard, drag and drop, and input
 * method, and checks what stays in the box and which message appears. bring() plays one of the
 * four ways, while setTextOf() and textOf() set up and read a box whichever kind it is. A message
 * has to be announced with expectMessage() before the step that causes it. The last test puts a
 * real toolkit in place of the scripted one to look at an actual message box.
 */
#include "mainwindowfixture.h"
#include "qttoolkit.h"
#include "testmain.h"

#include <QClipboard>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>

// What enters the entry boxes: every way in (typing, pasting, dropping, an
// input method) takes every script and keeps to the box's limit, counted in
// letters as the learner sees them; the learner is told about anything left out.
class tst_frmMainInput : public QObject, MainWindowFixture {
    Q_OBJECT

    QWidget *box(const QString &name) const { return w->findChild<QWidget *>(name); }
    // A widget that is not a LineTextBox is taken for a MultiLineTextBox without a check, so only
    // the entry boxes may be passed here.
    static QString textOf(QWidget *b)
    {
        if (auto *line = qobject_cast<LineTextBox *>(b))
            return line->text();
        return static_cast<MultiLineTextBox *>(b)->text();
    }
    static void setTextOf(QWidget *b, const QString &t)
    {
        if (auto *line = qobject_cast<LineTextBox *>(b))
            line->setText(t);
        else
            static_cast<MultiLineTextBox *>(b)->setText(t);
        // The caret at the end, where the learner goes on typing.
        QTest::keyClick(b, Qt::Key_End, Qt::ControlModifier);
    }
    // Where events for the box's text go: a several-line box takes them in its viewport.
    static QWidget *target(QWidget *b)
    {
        if (auto *multi = qobject_cast<QPlainTextEdit *>(b))
            return multi->viewport();
        return b;
    }

    // Brings text into box b the way named.
    static void bring(QWidget *b, const QString &way, const QString &text)
    {
        if (way == "typing") {
            // One key event per character, as a keyboard of that language gives them.
            for (qsizetype i = 0; i < text.size(); ++i) {
                const bool pair = text.at(i).isHighSurrogate();
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, pair ? 2 : 1));
                QCoreApplication::sendEvent(b, &press);
                if (pair)
                    ++i;
            }
        } else if (way == "paste") {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
        } else if (way == "drop") {
            QMimeData data;
            data.setText(text);
            QWidget *t = target(b);
            const QPointF at(t->width() - 2, t->height() / 2);
            // Enter, move and drop arrive in the order of a real drag. sendEvent() returns only
            // when each is handled, so the local data outlives its use.
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(t, &enter);
            QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(t, &move);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(t, &drop);
        } else {
            // An input method first composes, then commits the text.
            QInputMethodEvent compose(text, {});
            QCoreApplication::sendEvent(b, &compose);
            // This event carries no composing text, so it ends the composition and puts the
            // committed text in its place; the text must end up in the box once, not twice.
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QCoreApplication::sendEvent(b, &commit);
        }
    }

private Q_SLOTS:
    // Focus and key handling need an active window, and the entry boxes are disabled until New
    // Word is clicked, so both come before every test.
    void init()
    {
        start();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        button("cmdNewWord")->click();
    }
    void cleanup()
    {
        const QStringList problems = finish();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void everyWayInKeepsToTheLimit_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("what");
        const struct {
            const char *box;
            int limit;
            const char *what;
        } boxes[] = {{"txtWord", 50, "word"}, {"txtDefinition", 200, "definition"}, {"txtSentence", 200, "sentence"}};
        for (const auto &b : boxes) {
            for (const char *way : {"typing", "paste", "drop", "input method"})
                QTest::addRow("%s, %s", b.box, way) << b.box << way << b.limit << b.what;
        }
    }
    // Leaves room for three letters and brings eight. In the word box 47 + 8 = 55, so abc goes in,
    // the text ends at 50, and the message speaks of the last 5. For a definition the same happens
    // from 197 to 200.
    void everyWayInKeepsToTheLimit()
    {
        QFETCH(QString, box);
        QFETCH(QString, way);
        QFETCH(int, limit);
        QFETCH(QString, what);
        // The fetched name hides the member function box(), hence this->.
        QWidget *b = this->box(box);
        b->setFocus();
        const QString start(limit - 3, QLatin1Char('x'));
        setTextOf(b, start);
        // A key pressed at the limit is not taken, as in any text box; a longer
        // text that loses its end says so.
        if (way != "typing")
            tk->expectMessage(QStringLiteral("The %1 box holds at most %2 characters, so the last 5 characters "
                                             "of the text were left out.")
                                  .arg(what)
                                  .arg(limit),
                              MsgResult::OK, MsgButtons::OK);
        bring(b, way, "abcdefgh");
        // A drop lands where the mouse is; the rest goes in at the caret.
        QString left = textOf(b);
        QCOMPARE(left.size(), limit);
        QVERIFY2(left.contains("abc") && !left.contains('d'), qPrintable(left));
        // With abc taken out, the old text must be whole again, wherever the drop landed: nothing
        // already in the box may be pushed out to make room.
        QCOMPARE(left.remove("abc"), start);
    }

    void everyScriptIsTaken_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("typed");
        // One string mixes Latin, Greek, Cyrillic, Hebrew, Arabic and Chinese with an emoji and a
        // combining accent, and each box takes it in all four ways.
        for (const char *b : {"txtWord", "txtDefinition", "txtSentence"}) {
            for (const char *way : {"typing", "paste", "drop", "input method"})
                QTest::addRow("%s, %s", b, way) << b << way << QStringLiteral("aψб ł ı ק ع 中 😀 e\u0301");
        }
    }
    void everyScriptIsTaken()
    {
        QFETCH(QString, box);
        QFETCH(QString, way);
        QFETCH(QString, typed);
        QWidget *b = this->box(box);
        b->setFocus();
        bring(b, way, typed);
        QCOMPARE(textOf(b), typed);

        // What is in the box is saved and comes back whole.
        if (box != "txtWord")
            QTest::keyClicks(txtWord(), "w");
        button("cmdAdd")->click();
        // Kept as the window stored it, to compare with what the file gives back.
        const VocabEntry added = list().entries().at(0);
        QTemporaryDir dir;
        m().CurrentFileName = dir.filePath("x.vcb");
        tk->expectMessage(m().CurrentFileName + " has been saved.");
        action("mnuSave")->trigger();
        // A second list, apart from the window's own, so that the entry found in it can only have
        // come through the file. It is bound to the address of name, which stays in scope until
        // the file is read.
        cVocabList back;
        const QString name = m().CurrentFileName;
        back.bind(nullptr, &name, nullptr);
        QVERIFY(back.OpenFile());
        QCOMPARE(back.entries(), QList<VocabEntry>{added});
        // The round trip alone would also pass if characters had been lost on the way into the
        // list, so one field must still hold the typed text.
        QVERIFY(added.Word.contains(typed) || added.Definition == typed || added.Sentence == typed);
    }

    // The limits count letters as the learner sees them.
    void limitsCountLetters_data()
    {
        // Each letter here takes several UTF-16 units: the accented e and the plain emoji two, the
        // syllable and the thumb with its skin tone four. 47 of them still leave room for exactly
        // three more. A cut of 0 means that no message is expected, as when a typed emoji is
        // refused at the limit.
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("brought");
        QTest::addColumn<int>("cut");
        QTest::newRow("accented letters, pasted") << QStringLiteral("e\u0301") << "paste" << "abcdefgh" << 5;
        QTest::newRow("emoji, pasted") << QStringLiteral("😀") << "paste" << "abcdefgh" << 5;
        QTest::newRow("Devanagari syllables, pasted") << QStringLiteral("क्षि") << "paste" << "abcdefgh" << 5;
        QTest::newRow("emoji at the limit, typed") << QStringLiteral("👍🏽") << "typing" << "abc😀" << 0;
    }
    void limitsCountLetters()
    {
        QFETCH(QString, letter);
        QFETCH(QString, way);
        QFETCH(QString, brought);
        QFETCH(int, cut);
        QWidget *b = txtWord();
        b->setFocus();
        setTextOf(b, letter.repeated(47));
        if (cut > 0)
            tk->expectMessage(QStringLiteral("The word box holds at most 50 characters, so the last %1 characters "
                                             "of the text were left out.")
                                  .arg(cut),
                              MsgResult::OK, MsgButtons::OK);
        bring(b, way, brought);
        QCOMPARE(textOf(b), letter.repeated(47) + "abc");

        // An accent typed after the last letter joins it, so it still fits.
        bring(b, "typing", QStringLiteral("\u0301"));
        // The count stays at 50, because the c and its accent are one letter, although the string
        // has grown by a unit.
        QCOMPARE(textOf(b), letter.repeated(47) + "abc\u0301");
    }

    void captionsCountLetters()
    {
        auto *def = static_cast<MultiLineTextBox *>(box("txtDefinition"));
        // Four letters made of 2 + 2 + 4 + 4 = 12 UTF-16 units. The caption must also follow text
        // set from code, not just typed text.
        def->setText(QStringLiteral("e\u0301😀👍🏽क्षि"));
        QCOMPARE(w->findChild<QGroupBox *>("FrameDef")->title(), QStringLiteral("Definition: 4"));
    }

    // A message quotes the learner's text, which may look like markup.
    void messageBoxesShowTextAsTyped_data()
    {
        QTest::addColumn<QString>("prompt");
        QTest::newRow("line break tag") << "Are you sure you want to delete 'a<br>b' ?";
        QTest::newRow("bold tag") << "<b>x</b> is not in the list.";
        QTest::newRow("entity") << "&amp; has been saved.";
    }
    void messageBoxesShowTextAsTyped()
    {
        QFETCH(QString, prompt);
        QtToolkit real;
        Toolkit *scripted = setToolkit(&real);
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        // msgBox() blocks until its box is closed, so the look inside is queued beforehand and
        // runs in the box's own event loop. The captured locals stay alive, since the test is
        // waiting in that call.
        QTimer::singleShot(0, [&] {
            auto *boxWidget = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!boxWidget)
                return;
            format = boxWidget->textFormat();
            // A message box has other labels too, such as the one for its icon; Qt gives the text
            // label the object name tested here.
            for (QLabel *label : boxWidget->findChildren<QLabel *>()) {
                if (label->objectName() == QLatin1String("qt_msgbox_label"))
                    shown = label->text() + (label->textFormat() == Qt::PlainText ? "" : " (not plain)");
            }
            // The box has to be closed from here, or msgBox() would not return and the test would
            // hang.
            boxWidget->button(QMessageBox::Yes) ? boxWidget->button(QMessageBox::Yes)->click()
                                                : boxWidget->accept();
        });
        const MsgResult r = real.msgBox(prompt, MsgButtons::YesNo);
        // Put back before the comparisons: a failing QCOMPARE leaves the function at once, and the
        // program's toolkit would then point to the destroyed local.
        setToolkit(scripted);
        QCOMPARE(r, MsgResult::Yes);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, prompt);
    }
};

JUMBLIX_TEST_MAIN(tst_frmMainInput)
#include "tst_frmmain_input.moc"
