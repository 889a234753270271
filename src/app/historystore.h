#pragma once

#include "history.h"

#include <QList>
#include <QString>

#include <functional>

class cVocabList;

// The learning history of the open list, tied to the list's file: read when
// the list is opened, found again when the list was moved, written after
// every answer through the program's one atomic write routine. The list file
// itself is never touched. Problems with the history file are told to the
// learner and never stop the list's own commands.
class HistoryStore {
public:
    learning::History history;

    // The list was read from listPath. A damaged history is set aside and a
    // fresh one started; a moved list takes the history it left behind.
    void listOpened(const QString &listPath, const QList<VocabEntry> &entries);
    // The same for the open list: its texts are read only when no history
    // file is found for it, and one entry at a time, so a list opened from
    // its records keeps that form.
    void listOpened(const QString &listPath, const cVocabList &list);
    // The list was written to listPath (its own file or a new one): the
    // history now belongs to that file.
    void listSaved(const QString &listPath, const QList<VocabEntry> &entries);
    // A new, untitled list: its history is kept in memory until it is saved.
    void listCleared();

    // An answer about entry (a review, or a word of the game), saved at once.
    void answer(const VocabEntry &entry, bool knew);
    // The same for the entry at a 1-based position of entries; a position
    // off the list records nothing.
    void answerAt(const QList<VocabEntry> &entries, qint16 position, bool knew);
    // An edited entry keeps its history; a deleted one drops it unless
    // remaining still holds an entry of the same word and definition.
    void entryEdited(const VocabEntry &from, const VocabEntry &to);
    void entryDeleted(const VocabEntry &entry, const QList<VocabEntry> &remaining);

    // Gives a new list file, written from some of this list's entries, the
    // history those entries have here. Error names the file and the reason.
    bool writeHistoryOf(const QString &listPath, const QList<VocabEntry> &entries, QString &error) const;

    // Writes the history when the list has a file. On failure the learner is
    // told (once, until a save succeeds again) and nothing in memory is lost.
    bool save();
    // The history file of the open list; "" while the list has no file or its
    // history file could not be read.
    const QString &filePath() const { return m_file; }

private:
    // fingerprintOf gives the list's fingerprint; it is asked for at most once.
    void opened(const QString &listPath, const std::function<quint64()> &fingerprintOf);

    QString m_file;
    bool m_toldFailure = false;
};
