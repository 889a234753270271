/*
 * Emits lostFocus after QLineEdit's own focus-out handling, depending on the event's reason.
 */
#include "lostfocuslineedit.h"

#include <QFocusEvent>

void LostFocusLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        Q_EMIT lostFocus();
}
