#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QValidator>

// What the entry boxes share: every way the user adds text (typing, pasting,
// dropping, an input method) passes through admit(), which leaves out what
// goes beyond the box's maximum length, counted in letters as the learner sees
// them (grapheme clusters). Every character of every script is taken. The box
// then tells the user what was left out, once the event that brought the
// text is done. Text the program puts in is never cut:
// an entry imported with a longer text shows whole, and storing it back loses
// nothing.
class EntryGuard {
public:
    // The box's name in messages ("word", "definition", "sentence").
    void setWhat(const QString &what) { m_what = what; }
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int n) { m_maxLength = n; }

    // The part of inserted that may enter between before and after.
    QString admit(const QString &inserted, QStringView before, QStringView after);
    // Shows what admit() left out since the last call, if anything.
    void tellRefusals();

private:
    QString m_what = QStringLiteral("text");
    int m_maxLength = 0; // 0: no limit
    qsizetype m_cut = 0; // letters beyond the maximum length
};

// A one-line entry box.
class LineTextBox : public QLineEdit, public EntryGuard {
    Q_OBJECT

public:
    explicit LineTextBox(QWidget *parent = nullptr);

    using EntryGuard::maxLength;
    using EntryGuard::setMaxLength;
    void setText(const QString &text);

protected:
    bool event(QEvent *event) override;

private:
    class Validator;
    // Checks an edit by the user: input is the box's text after it.
    QValidator::State check(QString &input, int &pos);

    QString m_accepted; // the text before the edit being checked
    bool m_settingText = false;
};

// A several-line entry box. text() gives back exactly what setText() put in
// while the user has not changed it (a non-breaking space, a CR LF line break),
// and line breaks of the kind the text came with after a change.
class MultiLineTextBox : public QPlainTextEdit, public EntryGuard {
    Q_OBJECT

public:
    explicit MultiLineTextBox(QWidget *parent = nullptr);

    QString text() const;
    // Like a plain text box, setting the text it already holds raises no change.
    void setText(const QString &text);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // The document's text with every line break as "\n".
    QString shownText() const;
    // The part of inserted that may replace the current selection.
    QString admitAtCursor(const QString &inserted);

    QString m_original; // the text last set by the program
    QString m_shown;    // how m_original shows
    bool m_crlf = false; // m_original breaks its lines with CR LF
};
