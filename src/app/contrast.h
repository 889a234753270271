#pragma once

#include <QColor>

// Text colours that stay readable whatever the desktop's theme: the contrast
// ratio of two colours as the web's accessibility guidelines (WCAG 2) measure
// it, and the colours chosen by it.
namespace contrast {

// The least ratio at which normal text counts as readable (WCAG AA).
inline constexpr double kReadable = 4.5;

// The relative luminance of c, 0 (black) to 1 (white).
double luminance(const QColor &c);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ratio(const QColor &a, const QColor &b);
// Black or white, whichever stands out more on background.
QColor textOn(const QColor &background);
// wanted itself when it reads on background; otherwise the shade of it,
// towards white or black, nearest to it that reads.
QColor readable(const QColor &wanted, const QColor &background);

} // namespace contrast
