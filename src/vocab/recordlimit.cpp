#include "recordlimit.h"

namespace recordlimit {

using listfile::recordBytes;

bool cutToFit(QStringView &text)
{
    // No character takes more than three bytes for each of its UTF-16 units.
    if (text.size() * 3 <= kMaxTextBytes || recordBytes(text) <= kMaxTextBytes)
        return false;
    // The longest start that fits: every text takes at least a byte a unit,
    // and a longer start never takes fewer bytes.
    const auto fits = [&](qsizetype n) { return recordBytes(text.left(n)) <= kMaxTextBytes; };
    qsizetype low = 0;
    qsizetype high = qMin(text.size(), kMaxTextBytes);
    while (low < high) {
        const qsizetype mid = low + (high - low + 1) / 2;
        if (fits(mid))
            low = mid;
        else
            high = mid - 1;
    }
    if (low > 0 && text.at(low - 1).isHighSurrogate())
        --low;
    text.truncate(low);
    return true;
}

bool cutToFit(QString &text)
{
    QStringView view(text);
    if (!cutToFit(view))
        return false;
    text.truncate(view.size());
    return true;
}

} // namespace recordlimit
