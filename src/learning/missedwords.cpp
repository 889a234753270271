/*
 * Collects missed positions without repeats and turns drawn indices into positions.
 */
#include "missedwords.h"

namespace learning {

bool MissedWords::add(qint16 position)
{
    if (position < 1 || m_positions.contains(position))
        return false;
    m_positions.append(position);
    return true;
}

QList<qint16> orderFromPool(const QList<qint16> &drawn, const QList<qint16> &pool)
{
    QList<qint16> out;
    out.reserve(drawn.size());
    out.append(0);
    for (qsizetype i = 1; i < drawn.size(); ++i) {
        const int index = drawn.at(i);
        // With pool 7, 9 a drawn 2 gives 9 and a 3 gives 0, so later slots keep their places.
        out.append(index >= 1 && index <= pool.size() ? pool.at(index - 1) : qint16(0));
    }
    return out;
}

} // namespace learning
