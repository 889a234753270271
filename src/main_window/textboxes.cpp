#include "textboxes.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

LineTextBox::LineTextBox(QWidget *parent)
    : QLineEdit(parent)
{
    // The typed-length limit drops back whenever the user shortens a long text.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &t) { fitLimit(int(t.size())); });
}

void LineTextBox::fitLimit(int textLength)
{
    QLineEdit::setMaxLength(qMax(m_maxLength, textLength));
}

void LineTextBox::setMaxLength(int n)
{
    m_maxLength = n;
    fitLimit(int(text().size()));
}

void LineTextBox::setText(const QString &t)
{
    fitLimit(int(t.size()));
    QLineEdit::setText(t);
}

MultiLineTextBox::MultiLineTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

int MultiLineTextBox::room() const
{
    const QTextCursor c = textCursor();
    return m_maxLength - int(toPlainText().size()) + int(c.selectionEnd() - c.selectionStart());
}

void MultiLineTextBox::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool inserts = newLine
        || (!typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier));
    if (m_maxLength > 0 && inserts && room() < qMax<qsizetype>(1, typed.size())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MultiLineTextBox::insertFromMimeData(const QMimeData *source)
{
    if (m_maxLength <= 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const int free = qMax(0, room());
    textCursor().insertText(source->text().left(free));
}
