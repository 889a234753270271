/*
 * Measures how well two colours stand apart and shifts one of them until they do. Each channel is
 * made linear, the weighted sum gives the luminance, and two luminances give the ratio on which
 * the choice of text colour, the search for a shade and the palette pass all rest.
 */
#include "contrast.h"

#include <cmath>

namespace contrast {

namespace {

double channel(double v)
{
    // Undoes the sRGB curve, which is linear near black and a power above it.
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// At t = 0 this is from, at 1 it is to: 100 towards 0 at 0.25 gives 75. Alpha is not carried over.
QColor mix(const QColor &from, const QColor &to, double t)
{
    const auto part = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return QColor(part(from.red(), to.red()), part(from.green(), to.green()), part(from.blue(), to.blue()));
}

} // namespace

double luminance(const QColor &c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

double ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor textOn(const QColor &background)
{
    return ratio(Qt::black, background) >= ratio(Qt::white, background) ? QColor(Qt::black) : QColor(Qt::white);
}

QColor readable(const QColor &wanted, const QColor &background, double minimum)
{
    if (ratio(wanted, background) >= minimum)
        return wanted.toRgb();
    const QColor end = textOn(background);
    // The least step towards black or white that reads; the end itself always does.
    double lo = 0, hi = 1;
    // Twenty halvings narrow the step to under a millionth. hi is either 1 or a step that passed,
    // so hi is returned and not lo.
    for (int i = 0; i < 20; ++i) {
        const double mid = (lo + hi) / 2;
        if (ratio(mix(wanted, end, mid), background) >= minimum)
            hi = mid;
        else
            lo = mid;
    }
    return mix(wanted, end, hi);
}

QPalette readablePalette(const QPalette &theme)
{
    QPalette p = theme;
    struct Pair {
        QPalette::ColorRole background, text;
    };
    static const Pair texts[] = {
        {QPalette::Window, QPalette::WindowText}, {QPalette::Base, QPalette::Text},
        {QPalette::AlternateBase, QPalette::Text}, {QPalette::Button, QPalette::ButtonText},
        {QPalette::ToolTipBase, QPalette::ToolTipText},
    };
    // Disabled controls are left as the theme greys them: they are not read.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // Reads p, not theme, because Text is listed twice: the AlternateBase pass starts from the
        // shade the Base pass left.
        for (const Pair &pair : texts)
            p.setColor(group, pair.text, readable(p.color(group, pair.text), p.color(group, pair.background), kWithRoom));
        // A selection keeps its text's colour; the selection's own shade gives way.
        p.setColor(group, QPalette::Highlight,
                   readable(p.color(group, QPalette::Highlight), p.color(group, QPalette::HighlightedText), kWithRoom));
    }
    return p;
}

} // namespace contrast
