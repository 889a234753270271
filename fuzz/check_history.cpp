#include "fuzzcheck.h"

#include "historyfile.h"

// The history reader either refuses the bytes and leaves the history it was
// given as it was, or takes them; then every card has a real box and day,
// and writing the history again gives back the very same bytes, since a
// history has exactly one file form.
QString fuzzcheck::history(const char *data, qsizetype size)
{
    const QByteArray bytes = QByteArray::fromRawData(data, size);
    learning::History before;
    before.listPath = QStringLiteral("/untouched.vcb");
    before.cards.insert(42, {3, QDate(2026, 1, 1)});
    learning::History out = before;
    QString reason;
    if (!historyfile::parse(bytes, out, reason)) {
        if (reason.isEmpty())
            return QStringLiteral("refused without a reason");
        if (out.listPath != before.listPath || out.cards != before.cards || !out.answersPerDay.isEmpty())
            return QStringLiteral("refused, but changed the history it was given");
        return {};
    }
    for (const learning::CardTable::Card &card : out.cards) {
        const learning::CardState &s = card.state;
        if (s.box < learning::kFirstBox || s.box > learning::kLastBox)
            return QStringLiteral("a card in box %1 was taken").arg(s.box);
        if (s.due.isValid() && (s.due.year() < 1900 || s.due.year() > 9999))
            return QStringLiteral("a card due on %1 was taken").arg(s.due.toString(Qt::ISODate));
    }
    for (auto it = out.answersPerDay.cbegin(); it != out.answersPerDay.cend(); ++it) {
        if (!it.key().isValid() || it.value() < 0)
            return QStringLiteral("an impossible day count was taken");
    }
    QString path;
    quint64 fingerprint = 0;
    if (!historyfile::peek(bytes, path, fingerprint) || path != out.listPath || fingerprint != out.fingerprint)
        return QStringLiteral("the head peeked at is not the head read");
    if (historyfile::serialize(out) != bytes)
        return QStringLiteral("a history read is written back to other bytes");
    return {};
}
