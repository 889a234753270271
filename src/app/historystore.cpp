/*
 * Keeps the learning history of the open list in memory and in a file named after the list's path.
 * Opening a list loads that file, adopts one left under another path, or starts empty. Later
 * changes are made to history first and then written whole by save(). The member m_file names the
 * target, and while it is empty save() writes nothing and still reports success.
 */
#include "historystore.h"

#include "cvocablist.h"
#include "historyfile.h"
#include "paths.h"
#include "toolkit.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// Answers per day are kept for a little more than a year.
constexpr int kKeptDays = 400;

QString historyFileFor(const QString &listPath)
{
    return paths::historyFolder() + QLatin1Char('/') + historyfile::fileNameFor(listPath);
}

} // namespace

void HistoryStore::listOpened(const QString &listPath, const QList<VocabEntry> &entries)
{
    // Passed as a function so that the words are gone through only when the fingerprint is needed;
    // a history that reads at once never calls it. Capturing by reference is sound, as opened()
    // calls it before returning.
    opened(listPath, [&entries] { return learning::listFingerprint(entries); });
}

void HistoryStore::listOpened(const QString &listPath, const cVocabList &list)
{
    opened(listPath, [&list] {
        learning::ListFingerprint fingerprint;
        // int, as a full list ends at the last position a qint16 holds.
        for (int p = 1; p <= list.NumWords(); ++p)
            fingerprint.add(list.entryAt(static_cast<qint16>(p)));
        return fingerprint.value();
    });
}

// Only a history that was read, here or from a moved file, returns early. The other cases leave
// the switch and share the fresh start at the end, with m_file deciding whether that fresh history
// can be saved.
void HistoryStore::opened(const QString &listPath, const std::function<quint64()> &fingerprintOf)
{
    history.clear();
    m_file = historyFileFor(listPath);
    QString error;
    quint64 fingerprint = 0;
    switch (historyfile::readFile(m_file, history, error)) {
    case historyfile::ReadResult::Read:
        // The path given now replaces the one stored in the file.
        history.listPath = listPath;
        return;
    case historyfile::ReadResult::Unreadable:
        // Never written over: the learner may be able to mend the folder.
        m_file.clear();
        toolkit().msgBox(QCoreApplication::translate("HistoryStore", "The learning history of this list cannot be "
                                                                     "read (%1). What you learn now will not be saved.")
                             .arg(error),
                         MsgButtons::OK);
        break;
    case historyfile::ReadResult::Damaged: {
        QString moveError;
        const QString aside = historyfile::setAside(m_file, moveError);
        if (aside.isEmpty()) {
            // With no target, later answers cannot overwrite the damaged file that is still in
            // place. When it was set aside, m_file stays and the next save starts a new file
            // there.
            m_file.clear();
            toolkit().msgBox(QCoreApplication::translate("HistoryStore",
                                                         "The learning history of this list is damaged (%1) and "
                                                         "cannot be set aside (%2). What you learn now will not be "
                                                         "saved.")
                                 .arg(error, moveError),
                             MsgButtons::OK);
        } else {
            toolkit().msgBox(QCoreApplication::translate("HistoryStore",
                                                         "The learning history of this list was damaged (%1). It "
                                                         "has been set aside as %2, and a fresh history has been "
                                                         "started.")
                                 .arg(error, aside),
                             MsgButtons::OK);
        }
        break;
    }
    case historyfile::ReadResult::Missing: {
        // A list moved or renamed outside the program finds the history it
        // left behind by its words.
        fingerprint = fingerprintOf();
        const QString moved = historyfile::findMoved(paths::historyFolder(), fingerprint);
        learning::History found;
        if (!moved.isEmpty() && historyfile::readFile(moved, found, error) == historyfile::ReadResult::Read) {
            history = std::move(found);
            history.listPath = listPath;
            // The old file goes only once the new one is written; after a failed write it is still
            // there to be found by its words next time. m_file is set on this path, so true does
            // mean written.
            if (save())
                QFile::remove(moved);
            return;
        }
        break;
    }
    }
    // Starts empty whatever a failed read may have left. Nothing is written yet: the file comes
    // with the first save().
    history.clear();
    history.listPath = listPath;
    // Zero means not worked out yet, as only the Missing case does so earlier. A list whose
    // fingerprint really is 0 is merely computed twice, with the same result.
    history.fingerprint = fingerprint ? fingerprint : fingerprintOf();
}

// The cards stay as they are and go to the file of the new path; a file under an earlier path is
// not removed here.
void HistoryStore::listSaved(const QString &listPath, const QList<VocabEntry> &entries)
{
    history.listPath = listPath;
    history.fingerprint = learning::listFingerprint(entries);
    m_file = historyFileFor(listPath);
    save();
}

void HistoryStore::listCleared()
{
    history.clear();
    m_file.clear();
}

void HistoryStore::answer(const VocabEntry &entry, bool knew)
{
    const QDate today = toolkit().today();
    history.answer(entry, knew, today);
    history.forgetDaysBefore(today, kKeptDays);
    save();
}

// Positions count from 1, so position 1 is entries.at(0). Position 0, a negative one or one past
// the end is ignored.
void HistoryStore::answerAt(const QList<VocabEntry> &entries, qint16 position, bool knew)
{
    if (position >= 1 && position <= entries.size())
        answer(entries.at(position - 1), knew);
}

void HistoryStore::entryEdited(const VocabEntry &from, const VocabEntry &to)
{
    // Without a changed key or a card under the old one there is nothing to move, and no write is
    // made.
    if (learning::entryKey(from) == learning::entryKey(to) || !history.cards.contains(learning::entryKey(from)))
        return;
    history.rename(from, to);
    save();
}

// The list in remaining must already lack the deleted entry, or its own key would be found there
// and the card kept. Entries with equal keys share one card: of two such, deleting the first keeps
// it, deleting the second forgets it.
void HistoryStore::entryDeleted(const VocabEntry &entry, const QList<VocabEntry> &remaining)
{
    const quint64 key = learning::entryKey(entry);
    if (!history.cards.contains(key))
        return;
    for (const VocabEntry &e : remaining) {
        if (learning::entryKey(e) == key)
            return;
    }
    history.forget(entry);
    save();
}

// Writes a separate history for listPath holding just the cards of the given entries, without the
// answers per day. The open history and m_file are not touched.
bool HistoryStore::writeHistoryOf(const QString &listPath, const QList<VocabEntry> &entries, QString &error) const
{
    learning::History part;
    part.listPath = listPath;
    part.fingerprint = learning::listFingerprint(entries);
    for (const VocabEntry &e : entries) {
        const quint64 key = learning::entryKey(e);
        if (const learning::CardState *s = history.cards.find(key))
            part.cards.insert(key, *s);
    }
    return historyfile::writeFile(historyFileFor(listPath), part, error);
}

bool HistoryStore::save()
{
    if (m_file.isEmpty())
        return true;
    QString error;
    if (!historyfile::writeFile(m_file, history, error)) {
        // One message for a row of failures: fail, fail, success, fail shows two, because a
        // successful write resets the flag.
        if (!m_toldFailure) {
            m_toldFailure = true;
            toolkit().msgBox(QCoreApplication::translate("HistoryStore",
                                                         "The learning history could not be saved (%1). What you "
                                                         "have learnt is kept and will be saved with your next "
                                                         "answer.")
                                 .arg(error),
                             MsgButtons::OK);
        }
        return false;
    }
    m_toldFailure = false;
    return true;
}
