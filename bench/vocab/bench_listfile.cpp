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
    qint64 bytes = 0;
};

// SaveFile and OpenFile of a list through the list object, each timed on its own.
SaveOpen timeSaveOpen(const QList<VocabEntry> &entries, const QString &path, ListServices &services)
{
    QString name = path;
    bool changed = true;
    cVocabList list;
    list.bind(&services, &name, &changed);
    // Written once directly: the list object adds at most 32766 entries, a file holds 32767.
    QString error;
    if (!listfile::writeFile(path, entries, error) || !list.OpenFile())
        std::abort();
    SaveOpen t;
    t.save = medianMs(15, [&] {
        if (!list.SaveFile())
            std::abort();
    });
    t.open = medianMs(15, [&] {
        if (!list.OpenFile() || list.entries() != entries)
            std::abort();
    });
    t.bytes = QFile(path).size();
    QByteArray bytes;
    QString reason;
    const double ser = medianMs(15, [&] { listfile::serialize(entries, bytes, reason); });
    const double wr = medianMs(15, [&] { wholefile::write(path, bytes, reason); });
    const double rd = medianMs(15, [&] { QByteArray b; wholefile::read(path, 1 << 30, b, reason); });
    const double pa = medianMs(15, [&] { QList<VocabEntry> b; listfile::parse(bytes.constData(), bytes.size(), b, reason); });
    const double cmp = medianMs(15, [&] { if (list.entries() != entries) std::abort(); });
    std::printf("    serialize %.2f write %.2f read %.2f parse %.2f compare %.2f\n", ser, wr, rd, pa, cmp);
    return t;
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
        const SaveOpen western = timeSaveOpen(listIn(QStringLiteral("abcdefghijklmnopqrstuvwxyzéèàçßöü")),
                                              dir.filePath("western.vcb"), services);
        const SaveOpen cyrillic = timeSaveOpen(listIn(QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя")),
                                               dir.filePath("cyrillic.vcb"), services);
        std::printf("list of %d entries, 50 + 200 + 200 letters each\n", count);
        std::printf("  Windows-1252 text        save %8.2f ms, open %8.2f ms (%lld bytes)\n", western.save,
                    western.open, static_cast<long long>(western.bytes));
        std::printf("  Cyrillic text            save %8.2f ms, open %8.2f ms (%lld bytes)\n", cyrillic.save,
                    cyrillic.open, static_cast<long long>(cyrillic.bytes));
        std::printf("  ratio                    save %8.2f,    open %8.2f    (limit 1.5)\n",
                    cyrillic.save / western.save, cyrillic.open / western.open);
    }

    std::printf("lookups over %d words\n", count);
    std::printf("  Exist (word not there)   %8.3f ms, plain loop %.3f ms, ratio %.2f (limit 5)\n", exist,
                loopMissing, exist / loopMissing);
    std::printf("  SearchWord full cycle    %8.3f ms, plain loop %.3f ms, ratio %.2f (limit 5)\n", search,
                loopLast, search / loopLast);
    return 0;
}
