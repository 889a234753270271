/*
 * Limits what a user can enter into two text boxes, counted in letters, while text set by the
 * program passes whole. User edits are handed to admit() with the text on either side; it returns
 * the part that fits and adds the loss to m_cut. The one-line box meets an edit after it is made,
 * so its validator compares the new text with m_accepted to find the insertion. The several-line
 * box asks before inserting. Both report from event(), after the base class has handled it.
 */
#include "textboxes.h"

#include "toolkit.h"
#include "unicodetext.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QValidator>

namespace {

// Line breaks as the box shows them.
QString withNewLines(QString text)
{
    // CR LF goes first; otherwise the next line would turn its CR into a second line break.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

QString EntryGuard::admit(const QString &inserted, QStringView before, QStringView after)
{
    if (m_maxLength <= 0)
        return inserted;
    // Letters as the learner sees them: an accent typed after its letter adds
    // none, and an emoji is one.
    const QString whole = before.toString() + inserted + after.toString();
    if (unicodetext::letterCount(whole) <= m_maxLength)
        return inserted;
    // With a limit of 10, 8 letters present and 5 pasted, room is 2 and m_cut grows by 3. Text the
    // program set may already exceed the limit, hence the floor of 0.
    const qsizetype room = qMax<qsizetype>(0, m_maxLength - unicodetext::letterCount(before.toString() + after.toString()));
    const QString kept = unicodetext::leftLetters(inserted, room);
    // A key pressed at the limit is simply not taken, as in any text box;
    // only a longer text that loses a part is worth a message.
    if (unicodetext::letterCount(inserted) > 1)
        m_cut += unicodetext::letterCount(inserted) - unicodetext::letterCount(kept);
    return kept;
}

void EntryGuard::tellRefusals()
{
    if (m_cut == 0)
        return;
    const QString message = QCoreApplication::translate("EntryGuard", "The %1 box holds at most %2 characters, so "
                                                                      "the last %3 characters of the text were "
                                                                      "left out.")
                                .arg(m_what)
                                .arg(m_maxLength)
                                .arg(m_cut);
    // Cleared first: the message box runs events of its own.
    m_cut = 0;
    toolkit().msgBox(message, MsgButtons::OK);
}

class LineTextBox::Validator : public QValidator {
public:
    explicit Validator(LineTextBox *box)
        : QValidator(box)
        , m_box(box)
    {
    }
    State validate(QString &input, int &pos) const override { return m_box->check(input, pos); }

private:
    LineTextBox *m_box;
};

LineTextBox::LineTextBox(QWidget *parent)
    : QLineEdit(parent)
{
    // The line edit's own limit would cut pasted text without a word; the
    // validator sees every edit of the user and applies the limit itself.
    setValidator(new Validator(this));
    // Keeps the base for the next comparison current after edits that do not go through setText(),
    // such as undo.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) { m_accepted = t; });
}

void LineTextBox::setText(const QString &t)
{
    // QLineEdit::setText() runs the validator too; the flag stops check() from cutting the
    // program's text as if a user had entered it.
    m_settingText = true;
    QLineEdit::setText(t);
    m_settingText = false;
    m_accepted = t;
}

// Finds the insertion and trims it in place. With a limit of 4, pasting "xyz" into "ab" after the
// "a" gives "axyzb": prefix 1, suffix 1, inserted "xyz". Room is 2, so input becomes "axyb" and
// pos 3.
QValidator::State LineTextBox::check(QString &input, int &pos)
{
    const QString &old = m_accepted;
    if (m_settingText || input == old)
        return QValidator::Acceptable;
    // The edit replaced what lies between the part both texts begin with and
    // the part both end with.
    const qsizetype common = qMin(input.size(), old.size());
    qsizetype prefix = 0;
    while (prefix < common && input.at(prefix) == old.at(prefix))
        ++prefix;
    // Two emoji can share their first UTF-16 unit. Stepping back keeps the pair whole in inserted;
    // the suffix does the same for a shared second unit.
    if (prefix > 0 && input.at(prefix - 1).isHighSurrogate())
        --prefix;
    qsizetype suffix = 0;
    // The bound keeps prefix and suffix from overlapping in repeated letters: "aa" to "aaa" gives
    // prefix 2, suffix 0 and inserted "a".
    while (suffix < common - prefix && input.at(input.size() - 1 - suffix) == old.at(old.size() - 1 - suffix))
        ++suffix;
    if (suffix > 0 && input.at(input.size() - suffix).isLowSurrogate())
        --suffix;
    const QString inserted = input.mid(prefix, input.size() - prefix - suffix);
    // A pure deletion passes unmeasured, so a text over the limit can still be shortened.
    if (inserted.isEmpty())
        return QValidator::Acceptable;
    const QString kept = admit(inserted, QStringView(input).left(prefix), QStringView(input).right(suffix));
    if (kept.size() != inserted.size()) {
        input = input.left(prefix) + kept + input.right(suffix);
        pos = int(prefix + kept.size());
    }
    // Invalid would make the line edit reject the whole edit, and Intermediate would hold back
    // returnPressed.
    return QValidator::Acceptable;
}

bool LineTextBox::event(QEvent *e)
{
    const bool handled = QLineEdit::event(e);
    tellRefusals();
    return handled;
}

MultiLineTextBox::MultiLineTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

QString MultiLineTextBox::shownText() const
{
    // toPlainText() would turn a non-breaking space into a plain one.
    QString t = document()->toRawText();
    // One character replaces one character, so cursor positions in the document stay valid as
    // indexes into this string; admitAtCursor() relies on that.
    for (QChar &c : t) {
        const char16_t u = c.unicode();
        if (u == QChar::ParagraphSeparator || u == QChar::LineSeparator || u == 0xFDD0 || u == 0xFDD1)
            c = QLatin1Char('\n');
    }
    return t;
}

// After setText("a\r\nb\rc") the unchanged box returns exactly that; once a "d" is typed at the
// end it returns "a\r\nb\r\ncd", with uniform breaks.
QString MultiLineTextBox::text() const
{
    const QString shown = shownText();
    if (shown == m_shown)
        return m_original;
    if (!m_crlf)
        return shown;
    QString t = shown;
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

void MultiLineTextBox::setText(const QString &t)
{
    if (t == text())
        return;
    // The three fields are set before setPlainText(), because it emits textChanged and a handler
    // calling text() must already get the new value.
    m_original = t;
    m_shown = withNewLines(t);
    m_crlf = t.contains(QStringLiteral("\r\n"));
    if (m_shown != shownText())
        setPlainText(m_shown);
    else
        Q_EMIT textChanged(); // the shown text is the same, but text() changed
}

QString MultiLineTextBox::admitAtCursor(const QString &inserted)
{
    const QTextCursor c = textCursor();
    const QString shown = shownText();
    // The selection is left out of both sides, so the letters about to be replaced free their
    // room.
    return admit(inserted, QStringView(shown).left(c.selectionStart()), QStringView(shown).sliced(c.selectionEnd()));
}

bool MultiLineTextBox::event(QEvent *e)
{
    const bool handled = QPlainTextEdit::event(e);
    tellRefusals();
    return handled;
}

void MultiLineTextBox::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (newLine) {
        // Enter is measured as "\n" because its own key text is a control character, which the
        // isPrint() test below would let by unmeasured.
        if (admitAtCursor(QStringLiteral("\n")).isEmpty()) {
            event->accept();
            return;
        }
    } else if (!typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        const QString kept = admitAtCursor(typed);
        if (kept != typed) {
            if (!kept.isEmpty())
                textCursor().insertText(kept);
            event->accept();
            return;
        }
    }
    // Keys that add no printable text, such as arrows and Backspace, come here unmeasured, as does
    // text that fits whole. A paste shortcut returns through insertFromMimeData().
    QPlainTextEdit::keyPressEvent(event);
}

void MultiLineTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    // Without a commit string the event carries text still being composed, which has not entered
    // the document yet.
    if (commit.isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    const QString kept = admitAtCursor(withNewLines(commit));
    if (kept == commit) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // The copy keeps the composition, attributes and replacement range and changes just the
    // committed text. The base class marks the copy as accepted or not, so that state is carried
    // back to the original event.
    QInputMethodEvent trimmed(event->preeditString(), event->attributes());
    trimmed.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&trimmed);
    event->setAccepted(trimmed.isAccepted());
}

void MultiLineTextBox::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    textCursor().insertText(admitAtCursor(withNewLines(source->text())));
}
