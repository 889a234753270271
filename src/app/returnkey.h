#pragma once

#include <QObject>

// Return and Enter reach the dialog's default button from a box inside a
// frame. Some desktop themes (GTK's) make Return a key that presses buttons,
// and Qt's frames (QGroupBox) then keep it to themselves even when they have
// no check box to press, so Return in, say, the game review's answer box did
// nothing. Installed on the application, this lets such a frame pass the key
// on to its window, as it does under every other theme.
class ReturnThroughFrames : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
