/*
 * Works out box moves and due days purely from its arguments, without reading the clock.
 */
#include "leitner.h"

#include <QtGlobal>

namespace learning {

int daysInBox(int box)
{
    return 1 << (qBound(kFirstBox, box, kLastBox) - 1);
}

CardState answered(const CardState &state, bool knew, const QDate &today)
{
    CardState next;
    // A known word goes from box 3 to 4, due in 8 days; in box 5 it stays.
    next.box = knew ? qMin(qBound(kFirstBox, state.box, kLastBox) + 1, kLastBox) : kFirstBox;
    next.due = today.addDays(daysInBox(next.box));
    return next;
}

bool isDue(const CardState &state, const QDate &today)
{
    return !state.due.isValid() || state.due <= today;
}

QDate learnerDay(const QDateTime &now, const QTimeZone &zone)
{
    return now.toTimeZone(zone).date();
}

} // namespace learning
