#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

// A one-line entry box whose maximum length limits what the user types or
// pastes, never what the program puts in: an entry imported with a longer text
// shows whole, and storing it back loses nothing.
class LineTextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit LineTextBox(QWidget *parent = nullptr);

    int maxLength() const { return m_maxLength; }
    void setMaxLength(int n);
    void setText(const QString &text);

private:
    void fitLimit(int textLength);

    int m_maxLength = 32767;
};

// A several-line entry box with the same kind of maximum length.
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit MultiLineTextBox(QWidget *parent = nullptr);

    int maxLength() const { return m_maxLength; }
    void setMaxLength(int n) { m_maxLength = n; }
    QString text() const { return toPlainText(); }
    // Like a plain text box, setting the text it already holds raises no change.
    void setText(const QString &text)
    {
        if (text != toPlainText())
            setPlainText(text);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // Characters the user may still add in place of the current selection.
    int room() const;

    int m_maxLength = 0; // 0: no limit
};
