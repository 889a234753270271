#include "textboxes.h"

#include "codepage1252.h"
#include "toolkit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QValidator>

namespace {

// One character as a message names it: "ψ" (U+03C8).
QString describe(const QString &character)
{
    const char32_t code = character.size() == 2 ? QChar::surrogateToUcs4(character.at(0), character.at(1))
                                                : character.at(0).unicode();
    return QStringLiteral("\"%1\" (U+%2)")
        .arg(character, QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

// Line breaks as the box shows them.
QString withNewLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

QString EntryGuard::admit(const QString &inserted, qsizetype room)
{
    QString kept;
    kept.reserve(inserted.size());
    for (qsizetype i = 0; i < inserted.size(); ++i) {
        // A character beyond the 16-bit range is a pair of code units and goes as one.
        const bool pair = inserted.at(i).isHighSurrogate() && i + 1 < inserted.size()
            && inserted.at(i + 1).isLowSurrogate();
        const QString c = inserted.mid(i, pair ? 2 : 1);
        if (pair)
            ++i;
        if (codepage1252::firstUnencodable(c) >= 0) {
            const QString named = describe(c);
            if (!m_unstorable.contains(named))
                m_unstorable << named;
            continue;
        }
        kept += c;
    }
    if (m_maxLength > 0 && kept.size() > room) {
        const qsizetype free = qMax<qsizetype>(0, room);
        // A key pressed at the limit is simply not taken, as in any text box;
        // only a longer text that loses a part is worth a message.
        if (inserted.size() > 1)
            m_cut += kept.size() - free;
        kept.truncate(free);
    }
    return kept;
}

void EntryGuard::tellRefusals()
{
    if (m_unstorable.isEmpty() && m_cut == 0)
        return;
    QStringList lines;
    if (m_unstorable.size() == 1)
        lines << QStringLiteral("The character %1 cannot be stored in a word list file, so it was left out.")
                     .arg(m_unstorable.constFirst());
    else if (!m_unstorable.isEmpty())
        lines << QStringLiteral("The characters %1 cannot be stored in a word list file, so they were left out.")
                     .arg(m_unstorable.join(QStringLiteral(", ")));
    if (m_cut > 0)
        lines << QStringLiteral("The %1 box holds at most %2 characters, so the last %3 characters of the text were left out.")
                     .arg(m_what)
                     .arg(m_maxLength)
                     .arg(m_cut);
    // Cleared first: the message box runs events of its own.
    m_unstorable.clear();
    m_cut = 0;
    toolkit().msgBox(lines.join(QLatin1Char('\n')), MsgButtons::OK);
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
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) { m_accepted = t; });
}

void LineTextBox::setText(const QString &t)
{
    m_settingText = true;
    QLineEdit::setText(t);
    m_settingText = false;
    m_accepted = t;
}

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
    if (prefix > 0 && input.at(prefix - 1).isHighSurrogate())
        --prefix;
    qsizetype suffix = 0;
    while (suffix < common - prefix && input.at(input.size() - 1 - suffix) == old.at(old.size() - 1 - suffix))
        ++suffix;
    if (suffix > 0 && input.at(input.size() - suffix).isLowSurrogate())
        --suffix;
    const QString inserted = input.mid(prefix, input.size() - prefix - suffix);
    if (inserted.isEmpty())
        return QValidator::Acceptable;
    const QString kept = admit(inserted, maxLength() - (input.size() - inserted.size()));
    if (kept.size() != inserted.size()) {
        input = input.left(prefix) + kept + input.right(suffix);
        pos = int(prefix + kept.size());
    }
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
    for (QChar &c : t) {
        const char16_t u = c.unicode();
        if (u == QChar::ParagraphSeparator || u == QChar::LineSeparator || u == 0xFDD0 || u == 0xFDD1)
            c = QLatin1Char('\n');
    }
    return t;
}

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
    m_original = t;
    m_shown = withNewLines(t);
    m_crlf = t.contains(QStringLiteral("\r\n"));
    if (m_shown != shownText())
        setPlainText(m_shown);
    else
        Q_EMIT textChanged(); // the shown text is the same, but text() changed
}

qsizetype MultiLineTextBox::room() const
{
    const QTextCursor c = textCursor();
    return maxLength() - shownText().size() + (c.selectionEnd() - c.selectionStart());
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
        if (maxLength() > 0 && room() < 1) {
            event->accept();
            return;
        }
    } else if (!typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        const QString kept = admit(typed, room());
        if (kept != typed) {
            if (!kept.isEmpty())
                textCursor().insertText(kept);
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MultiLineTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    if (commit.isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    const QString kept = admit(withNewLines(commit), room() + event->replacementLength());
    if (kept == commit) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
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
    textCursor().insertText(admit(withNewLines(source->text()), room()));
}
