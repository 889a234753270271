/*
 * Converts between typed text, plain numbers and Fixed4 margins, whose raw value counts
 * ten-thousandths: 1.25 is held as 12500.
 */
#include "printnumbers.h"

#include <QLocale>

#include <cmath>

namespace printnumbers {

bool readNumber(const QString &text, double &value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    double v = QLocale().toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    // NaN would pass both comparisons in wholeNumber unclamped and reach its cast; on failure
    // value stays as it was.
    if (!ok || std::isnan(v))
        return false;
    value = v;
    return true;
}

int wholeNumber(double value, int lo, int hi)
{
    // Rounded and clamped as a double, so no typed size can overflow.
    double r = std::nearbyint(value);
    if (r > hi)
        r = hi;
    if (r < lo)
        r = lo;
    return static_cast<int>(r);
}

Fixed4 toFixed4(double value)
{
    return Fixed4{static_cast<qint64>(std::nearbyint(value * 10000.0))};
}

QString marginText(Fixed4 margin)
{
    return QLocale().toString(margin.toDouble(), 'f', 2);
}

int marginPosition(Fixed4 margin)
{
    // Raw 12500 gives 12.5, which goes to the even 12.
    return static_cast<int>(std::nearbyint(static_cast<double>(margin.raw) / 1000.0));
}

} // namespace printnumbers
