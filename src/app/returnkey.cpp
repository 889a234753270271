#include "returnkey.h"

#include <QGroupBox>
#include <QKeyEvent>

bool ReturnThroughFrames::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    auto *frame = qobject_cast<QGroupBox *>(watched);
    if (!frame || frame->isCheckable())
        return false;
    // Not the frame's: left unaccepted, the key goes on to the frame's parent.
    event->ignore();
    return true;
}
