/*
 * Converts between twips and pixels, horizontally and vertically apart because the two resolutions
 * may differ. The screen is asked anew on every call, so nothing goes stale.
 */
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace twips {
namespace {

constexpr double kTwipsPerInch = 1440.0;

double dpiX()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    // Without a screen 96 dpi is assumed, which makes a pixel 15 twips.
    return s ? s->logicalDotsPerInchX() : 96.0;
}

double dpiY()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}

} // namespace

// Rounds to the nearest pixel: at 96 dpi 100 twips are 6.67 pixels, so 7.
int toPixelsX(int t) { return static_cast<int>(std::lround(t * dpiX() / kTwipsPerInch)); }
int toPixelsY(int t) { return static_cast<int>(std::lround(t * dpiY() / kTwipsPerInch)); }
int fromPixelsX(int px) { return static_cast<int>(std::lround(px * kTwipsPerInch / dpiX())); }
int fromPixelsY(int px) { return static_cast<int>(std::lround(px * kTwipsPerInch / dpiY())); }

int screenWidth()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return fromPixelsX(s ? s->geometry().width() : 1024);
}

int screenHeight()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return fromPixelsY(s ? s->geometry().height() : 768);
}

} // namespace twips
