#pragma once

#include <QString>
#include <QtGlobal>

// Numbers as the program shows and stores them.

// A number as the boxes, the grid's position column and the messages show it:
// one leading space, where a minus sign would stand.
inline QString displayNumber(int n)
{
    return QLatin1Char(' ') + QString::number(n);
}

// A value worked out in int, held to what a 16-bit number can store.
inline qint16 clamp16(int v)
{
    return static_cast<qint16>(qBound(-32768, v, 32767));
}
