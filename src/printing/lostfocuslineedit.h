#pragma once

#include <QLineEdit>

// A one-line box that says when the user leaves it for another control of the
// same window; switching to another window or opening a menu is no leaving.
class LostFocusLineEdit : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

Q_SIGNALS:
    void lostFocus();

protected:
    void focusOutEvent(QFocusEvent *event) override;
};
