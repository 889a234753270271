#pragma once

#include <QColor>
#include <QPalette>

// Text colours that stay readable whatever the desktop's theme: the contrast
// ratio of two colours as the web's accessibility guidelines (WCAG 2) measure
// it, and the colours chosen by it.
namespace contrast {

// The least ratio at which normal text counts as readable (WCAG AA).
inline constexpr double kReadable = 4.5;
// What colours chosen here aim at: some room above the least ratio, as the
// thin strokes of smoothed letters never quite reach their colour.
inline constexpr double kWithRoom = kReadable + 1;

// The relative luminance of c, 0 (black) to 1 (white).
double luminance(const QColor &c);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ratio(const QColor &a, const QColor &b);
// Black or white, whichever stands out more on background.
QColor textOn(const QColor &background);
// wanted itself when it reads on background (at minimum:1); otherwise the
// shade of it, towards white or black, nearest to it that reads.
QColor readable(const QColor &wanted, const QColor &background, double minimum = kReadable);

// The theme's palette with every text colour readable on the background it
// is drawn on: a text that is too faint takes the nearest shade that reads,
// and a selection too light or too dark for its text the nearest that reads
// under it. Colours that read already stay as the theme made them.
QPalette readablePalette(const QPalette &theme);

} // namespace contrast
