/*
 * Gives each test a temporary folder around the main window fixture's start and finish, with
 * helpers that work on files in it. List files pass through listfile, while readAll and writeBytes
 * handle plain bytes, so a test can check a file both as words and as stored. startWithFolder must
 * come first, because path() uses the folder it makes.
 */
#pragma once

// What the import and export tests share: the main window fixture, a
// temporary folder, and list files written and read back.

#include "listfile.h"
#include "mainwindowfixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

class TransferFixture : public MainWindowFixture {
public:
    std::unique_ptr<QTemporaryDir> dir;

    void startWithFolder()
    {
        dir = std::make_unique<QTemporaryDir>();
        start();
    }
    QStringList finishWithFolder()
    {
        // The folder still exists while finish() runs and is removed only afterwards.
        const QStringList problems = finish();
        dir.reset();
        return problems;
    }

    QString path(const QString &name) const { return dir->filePath(name); }

    static QByteArray readAll(const QString &p)
    {
        QFile f(p);
        // The marker lets a test tell a missing file from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
    }
    static void writeBytes(const QString &p, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        // A failure here returns only from this helper; the test is marked failed but its next
        // lines still run.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    // Entries whose definition and sentence are made from the word.
    static QList<VocabEntry> entriesOf(const QStringList &words)
    {
        QList<VocabEntry> out;
        for (const QString &wd : words)
            out << VocabEntry{wd, "def of " + wd, "sen of " + wd};
        return out;
    }
    static void writeList(const QString &p, const QList<VocabEntry> &entries)
    {
        QString error;
        QVERIFY2(listfile::writeFile(p, entries, error), qPrintable(error));
    }
    static QList<VocabEntry> readList(const QString &p)
    {
        QList<VocabEntry> out;
        QString error;
        // A failed read gives a warning and returns whatever is in the list by then, so the
        // caller's comparison has to catch it.
        if (!listfile::readFile(p, out, error))
            qWarning("%s", qPrintable(error));
        return out;
    }
    static QStringList wordsOf(const QList<VocabEntry> &entries)
    {
        QStringList out;
        for (const VocabEntry &e : entries)
            out << e.Word;
        return out;
    }
    static QStringList listWords() { return wordsOf(list().entries()); }
    static void addToList(const QStringList &words)
    {
        for (const VocabEntry &e : entriesOf(words))
            list().AddVocab(e.Word, e.Definition, e.Sentence);
    }

    // A control of a dialog the window opened.
    template <typename T = QWidget>
    static T *in(QDialog &dlg, const char *name)
    {
        return child<T>(&dlg, name);
    }
};
