#include "toptenranking.h"

namespace topten {

bool isEmpty(const TopTenTable &table)
{
    return table[0].Score == 0;
}

int rankFor(const TopTenTable &table, qint16 score)
{
    if (isEmpty(table))
        return 1;
    for (int place = 1; place <= kPlaces; ++place) {
        if (table[place - 1].Score < score)
            return place;
    }
    return 0;
}

int insertScore(TopTenTable &table, qint16 score, double today)
{
    if (isEmpty(table))
        resetTable(table, today);
    const int rank = rankFor(table, score);
    if (rank == 0)
        return 0;
    // Everything from the new place down moves one place on and the last drops
    // out; a new tenth simply replaces the old one.
    for (int p = kPlaces - 1; p >= rank && p >= 1; --p)
        table[p] = table[p - 1];
    // No name until the player enters one: a score closed without a name must
    // not carry the name of the player who stood there before.
    table[rank - 1] = TopTenEntry{today, QString(), score};
    return rank;
}

void resetTable(TopTenTable &table, double today)
{
    for (TopTenEntry &e : table)
        e = TopTenEntry{today, QString(), 0};
}

QString lineTextWithoutName(const QString &dateText, const TopTenEntry &entry)
{
    return dateText + QStringLiteral("   ") + QString::number(entry.Score) + QStringLiteral(" : ");
}

QString lineText(const QString &dateText, const TopTenEntry &entry)
{
    return lineTextWithoutName(dateText, entry) + QStringLiteral("  ") + entry.Name;
}

} // namespace topten
