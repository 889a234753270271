#pragma once

#include <QScrollBar>
#include <QTimer>

// A small vertical scroll bar used as a spin control: two arrow buttons, the
// upper one raising the value by one step, the lower one lowering it. Held
// down, an arrow repeats; Up and Down keys and the wheel step as well.
class SpinScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit SpinScrollBar(QWidget *parent = nullptr);

    QRect upArrowRect() const;
    QRect downArrowRect() const;

    QSize sizeHint() const override { return {17, 17}; }
    QSize minimumSizeHint() const override { return {9, 9}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void step();

    int m_pressed = 0; // +1: the up arrow is held, -1: the down arrow, 0: none
    QTimer m_repeat;
};
