// Word list costs at the largest size a list file holds: saving and opening
// against plain file calls on the same bytes, and the case-insensitive lookups
// against a plain loop over words lowered beforehand.
#include "cvocablist.h"
#include "listfile.h"
#include "listservices.h"
#include "timing.h"
#include "wholefile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <unistd.h>

#include <utility>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

class SilentServices : public ListServices {
public:
    void showMessage(const QString &) override {}
    void randomize() override {}
    float rnd() override { return 0.5f; }
};

double medianMs(int runs, const std::function<void()> &f)
{
    return timeRuns(runs, f).median;
}

QString filler(int n, int seed)
{
    QString s;
    s.reserve(n);
    for (int i = 0; i < n; ++i)
        s.append(QChar('a' + (seed * 7 + i * 13) % 26));
    return s;
}

// Text of n letters from alphabet, a space now and then, as words and sentences have.
QString lettersFrom(const QString &alphabet, int n, int seed)
{
    QString s;
    s.reserve(n);
    for (int i = 0; i < n; ++i)
        s.append(i % 7 == 6 ? QChar(u' ') : alphabet.at((seed * 7 + i * 13) % alphabet.size()));
    return s;
}

// 32767 entries of the shape the boxes allow (50, 200 and 200 letters) in one alphabet.
QList<VocabEntry> listIn(const QString &alphabet)
{
    QList<VocabEntry> out;
    out.reserve(32767);
    for (int i = 0; i < 32767; ++i)
        out.append({QString::number(i) + lettersFrom(alphabet, 44, i), lettersFrom(alphabet, 200, i + 1),
                    lettersFrom(alphabet, 200, i + 2)});
    return out;
}

struct SaveOpen {
    double save = 0;
    double open = 0;
    double encode = 0;
    double decode = 0;
    qint64 bytes = 0;
};

// SaveFile and OpenFile of two lists through the list object, and their
// encoding and decoding alone, each timed on its own; the two lists take
// turns, so a machine busy with other work slows both alike.
std::pair<SaveOpen, SaveOpen> timeSaveOpen(const QList<VocabEntry> *entries[2], const QString paths[2],
                                           ListServices &services)
{
    QString names[2] = {paths[0], paths[1]};
    bool changed = true;
    cVocabList lists[2];
    QByteArray bytes[2];
    std::vector<double> t[2][4];
    for (int k = 0; k < 2; ++k) {
        lists[k].bind(&services, &names[k], &changed);
        // Written once directly: the list object adds at most 32766 entries, a file holds 32767.
        QString error;
        if (!listfile::writeFile(paths[k], *entries[k], error) || !lists[k].OpenFile()
            || !listfile::serialize(*entries[k], bytes[k], error))
            std::abort();
    }
    const auto time = [](const std::function<void()> &f) {
        QElapsedTimer timer;
        timer.start();
        f();
        return timer.nsecsElapsed() / 1e6;
    };
    for (int run = 0; run < 21; ++run) {
        for (int k = 0; k < 2; ++k) {
            t[k][0].push_back(time([&] {
                if (!lists[k].SaveFile())
                    std::abort();
            }));
            t[k][1].push_back(time([&] {
                if (!lists[k].OpenFile())
                    std::abort();
            }));
            t[k][2].push_back(time([&] {
                QByteArray b;
                QString reason;
                if (!listfile::serialize(lists[k].entries(), b, reason))
                    std::abort();
            }));
            t[k][3].push_back(time([&] {
                QList<VocabEntry> back;
                QString reason;
                if (!listfile::parse(bytes[k].constData(), bytes[k].size(), back, reason))
                    std::abort();
            }));
        }
    }
    SaveOpen r[2];
    for (int k = 0; k < 2; ++k) {
        if (lists[k].entries() != *entries[k])
            std::abort();
        r[k] = {median(t[k][0]), median(t[k][1]), median(t[k][2]), median(t[k][3]), bytes[k].size()};
    }
    return {r[0], r[1]};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const int count = 32767;
    QList<VocabEntry> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i)
        // Words differ in their number, so each occurs once.
        entries.append({QString::number(i).rightJustified(6, QLatin1Char('0')) + filler(44, i), filler(200, i + 1),
                        filler(200, i + 2)});

    SilentServices services;
    QString fileName = dir.filePath("big.vcb");
    bool changed = true;
    cVocabList list;
    list.bind(&services, &fileName, &changed);
    QString error;
    if (!listfile::writeFile(fileName, entries, error) || !list.OpenFile()) {
        std::fprintf(stderr, "setup failed: %s\n", qPrintable(error + list.LastError()));
        return 1;
    }
    QByteArray bytes;
    listfile::serialize(entries, bytes, error);
    const QString plainName = dir.filePath("plain.bin");

    const int runs = 15;
    const double ours = medianMs(runs, [&] {
        changed = true;
        if (!list.SaveFile() || !list.OpenFile())
            std::abort();
    });
    // Plain calls on the same bytes; synced, the write is flushed to the disk
    // before the read, as a save that survives a power cut must be.
    const auto plainWriteRead = [&](bool synced) {
        QFile out(plainName);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        if (synced) {
            out.flush();
            ::fdatasync(out.handle());
        }
        out.close();
        QFile in(plainName);
        in.open(QIODevice::ReadOnly);
        const QByteArray back = in.readAll();
        if (back.size() != bytes.size())
            std::abort();
    };
    const double plain = medianMs(runs, [&] { plainWriteRead(false); });
    const double plainSynced = medianMs(runs, [&] { plainWriteRead(true); });
    std::printf("list file of %d entries (%lld bytes)\n", count, static_cast<long long>(bytes.size()));
    std::printf("  SaveFile + OpenFile      %8.2f ms\n", ours);
    std::printf("  plain QFile write + read %8.2f ms\n", plain);
    std::printf("  ratio                    %8.2f  (limit 3)\n", ours / plain);
    std::printf("  plain, synced to disk    %8.2f ms  ratio %.2f\n", plainSynced, ours / plainSynced);
    const double saveOnly = medianMs(runs, [&] {
        if (!list.SaveFile())
            std::abort();
    });
    const double openOnly = medianMs(runs, [&] {
        if (!list.OpenFile())
            std::abort();
    });
    std::printf("  of which SaveFile %.2f ms, OpenFile %.2f ms\n", saveOnly, openOnly);
    const double encodeOnly = medianMs(runs, [&] {
        QByteArray b;
        QString reason;
        if (!listfile::serialize(list.entries(), b, reason))
            std::abort();
    });
    const double writeOnly = medianMs(runs, [&] {
        QString reason;
        if (!wholefile::write(plainName, bytes, reason))
            std::abort();
    });
    const double decodeOnly = medianMs(runs, [&] {
        QList<VocabEntry> back;
        QString reason;
        if (!listfile::parse(bytes.constData(), bytes.size(), back, reason))
            std::abort();
    });
    std::printf("  SaveFile = encoding %.2f ms + atomic, synced write %.2f ms; OpenFile decoding %.2f ms\n",
                encodeOnly, writeOnly, decodeOnly);

    // Plain loop: the same words lowered once beforehand.
    QStringList lowered;
    for (const VocabEntry &e : entries)
        lowered << QLocale().toLower(e.Word);
    const QString missing = QStringLiteral("not-in-this-list");
    const QString last = entries.last().Word.toUpper();
    volatile int sink = 0;
    // The plain loop for a word: compare it, lowered once, with every lowered word.
    const auto plainLoop = [&](const QString &word) {
        const QString target = QLocale().toLower(word);
        return medianMs(101, [&] {
            int hits = 0;
            for (const QString &w : std::as_const(lowered))
                hits += (w == target);
            sink = sink + hits;
        });
    };
    const double loopMissing = plainLoop(missing);
    const double loopLast = plainLoop(last);
    const double exist = medianMs(101, [&] {
        if (list.Exist(missing, 1))
            std::abort();
    });
    // A full cycle: every match in turn, then the 0 that ends it. The last word
    // occurs once, so one cycle walks the whole list once.
    const double search = medianMs(101, [&] {
        qint16 p;
        int steps = 0;
        do {
            p = list.SearchWord(last);
            ++steps;
        } while (p != 0 && steps < 100000);
    });
    // Other scripts: the records hold '?' and the Unicode trailer every text;
    // against a Western list of the same letters, every one in code page 1252.
    // The list comparison after each open is in both, so it cancels out.
    {
        const QList<VocabEntry> western = listIn(QStringLiteral("abcdefghijklmnopqrstuvwxyzéèàçßöü"));
        const QList<VocabEntry> cyrillic = listIn(QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя"));
        const QList<VocabEntry> *lists[2] = {&western, &cyrillic};
        const QString paths[2] = {dir.filePath("western.vcb"), dir.filePath("cyrillic.vcb")};
        const auto [w, c] = timeSaveOpen(lists, paths, services);
        std::printf("list of %d entries, 50 + 200 + 200 letters each\n", count);
        const auto line = [](const char *what, const SaveOpen &s) {
            std::printf("  %-13s save %7.2f ms, open %7.2f ms; encoding %6.2f ms, decoding %6.2f ms (%lld bytes)\n",
                        what, s.save, s.open, s.encode, s.decode, static_cast<long long>(s.bytes));
        };
        line("Windows-1252", w);
        line("Cyrillic", c);
        std::printf("  ratio         save %7.2f,    open %7.2f   ; encoding %6.2f,    decoding %6.2f    (limit 1.5; "
                    "bytes %.2f)\n",
                    c.save / w.save, c.open / w.open, c.encode / w.encode, c.decode / w.decode,
                    double(c.bytes) / double(w.bytes));
    }

    std::printf("lookups over %d words\n", count);
    std::printf("  Exist (word not there)   %8.3f ms, plain loop %.3f ms, ratio %.2f (limit 5)\n", exist,
                loopMissing, exist / loopMissing);
    std::printf("  SearchWord full cycle    %8.3f ms, plain loop %.3f ms, ratio %.2f (limit 5)\n", search,
                loopLast, search / loopLast);
    return 0;
}
