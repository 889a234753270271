/*
 * Replaces the scroll bar's look and input with two stacked arrow buttons, while the base class
 * keeps the value and its range. A press stores its direction in m_pressed, steps once and starts
 * m_repeat, whose timeouts step again until the release clears both. Keys and the wheel trigger
 * the same slider actions directly, so each route stops at the minimum and maximum.
 */
#include "spinscrollbar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QWheelEvent>

SpinScrollBar::SpinScrollBar(QWidget *parent)
    : QScrollBar(Qt::Vertical, parent)
{
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    m_repeat.setSingleShot(false);
    connect(&m_repeat, &QTimer::timeout, this, [this] {
        // The first repeat waits the 400 ms set by the press; later ones follow every 50 ms.
        m_repeat.setInterval(50);
        step();
    });
}

QRect SpinScrollBar::upArrowRect() const
{
    return QRect(0, 0, width(), height() / 2);
}

QRect SpinScrollBar::downArrowRect() const
{
    // The lower half takes the odd pixel: a height of 17 splits into 8 and 9.
    return QRect(0, height() / 2, width(), height() - height() / 2);
}

void SpinScrollBar::step()
{
    triggerAction(m_pressed > 0 ? SliderSingleStepAdd : SliderSingleStepSub);
}

void SpinScrollBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect halves[2] = {upArrowRect(), downArrowRect()};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        const bool down = (i == 0 && m_pressed > 0) || (i == 1 && m_pressed < 0);
        button.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &p, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[i].adjusted(3, 2, -3, -2);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow, &p, this);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

void SpinScrollBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    m_pressed = upArrowRect().contains(event->position().toPoint()) ? 1 : -1;
    step();
    m_repeat.start(400);
    update();
}

void SpinScrollBar::mouseReleaseEvent(QMouseEvent *)
{
    m_pressed = 0;
    m_repeat.stop();
    update();
}

// Kept empty so the base class does not drag its hidden slider; a held arrow repeats even when the
// pointer leaves it.
void SpinScrollBar::mouseMoveEvent(QMouseEvent *)
{
}

void SpinScrollBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
        triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_PageDown:
        triggerAction(SliderSingleStepSub);
        break;
    default:
        // Bypasses QScrollBar's own handling, so Home and End do not jump to the ends of the
        // range.
        QWidget::keyPressEvent(event);
    }
}

void SpinScrollBar::wheelEvent(QWheelEvent *event)
{
    const int dy = event->angleDelta().y();
    // One step per event, whatever the size of the delta; a purely horizontal turn changes
    // nothing.
    if (dy != 0)
        triggerAction(dy > 0 ? SliderSingleStepAdd : SliderSingleStepSub);
    event->accept();
}
