#pragma once

#include <QString>
#include <QtGlobal>

#include <cmath>

// A decimal with four places, held as value x 10000 (page margins in inches).
struct Fixed4 {
    qint64 raw = 0;

    static Fixed4 fromDouble(double v) { return Fixed4{static_cast<qint64>(std::llround(v * 10000.0))}; }
    double toDouble() const { return static_cast<double>(raw) / 10000.0; }

    friend auto operator<=>(const Fixed4 &, const Fixed4 &) = default;
};
