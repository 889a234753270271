// Word list file costs against the floor the system allows, measured side by
// side in one run: SaveFile + OpenFile against a durable save and a read of the
// same bytes made with plain system calls (write, fdatasync, rename, fsync of
// the folder, then open and read), at 1k, 4k, 16k and 32767 entries of two
// lists: the WordNet words and glosses learners keep (Debian's wordnet-base)
// and long made-up texts. Then 32767 entries of 50 + 200 + 200 letters in
// Cyrillic (records of '?' and a Unicode trailer) against the same in
// Western letters, the same work timed on both, each beside the floors for
// its own bytes (a durable write, a read into a buffer with large pages).
// Then the case-insensitive lookups against a plain loop over words lowered
// beforehand.
//
// bench_listfile [rounds]
#include "cvocablist.h"
#include "listfile.h"
#include "listservices.h"
#include "wholefile.h"
#include "timing.h"
#include "wordnetlist.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

class SilentServices : public ListServices {
public:
    void showMessage(const QString &) override {}
    void randomize() override {}
    float rnd() override { return 0.5f; }
};

QString filler(int n, int seed)
{
    QString s;
    s.reserve(n);
    for (int i = 0; i < n; ++i)
        s.append(QChar('a' + (seed * 7 + i * 13) % 26));
    return s;
}

// Entries with a 50-letter word and 200-letter definition and sentence.
QList<VocabEntry> longEntries(int count)
{
    QList<VocabEntry> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i)
        // Words differ in their number, so each occurs once.
        entries.append({QString::number(i).rightJustified(6, QLatin1Char('0')) + filler(44, i), filler(200, i + 1),
                        filler(200, i + 2)});
    return entries;
}

void check(bool ok)
{
    if (!ok) {
        std::perror("floor");
        std::abort();
    }
}

// What a save that survives a power cut needs at the least: the bytes into a
// new file beside the target, synced, renamed over it, the folder synced.
void durableWrite(const QByteArray &target, const QByteArray &folder, const QByteArray &bytes)
{
    const QByteArray temporary = target + ".new";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    check(fd >= 0);
    check(::write(fd, bytes.constData(), bytes.size()) == bytes.size());
    check(::fdatasync(fd) == 0);
    check(::close(fd) == 0);
    check(::rename(temporary.constData(), target.constData()) == 0);
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    check(dir >= 0);
    check(::fsync(dir) == 0);
    check(::close(dir) == 0);
}

// And a read of them: one read sized from the file's length.
QByteArray plainRead(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    check(fd >= 0);
    struct stat st;
    check(::fstat(fd, &st) == 0);
    QByteArray out(st.st_size, Qt::Uninitialized);
    check(::read(fd, out.data(), out.size()) == out.size());
    check(::close(fd) == 0);
    return out;
}

struct Pair {
    double ours = 0;
    double floor = 0;
};

// Median of each over paired rounds, in turn, the order swapped every round
// so that neither always runs on a warmer cache.
// Each run starts once the files earlier runs replaced are freed (the save
// lets go of them after it returns), so that neither is timed with the other's freeing.
Pair paired(int rounds, const std::function<void()> &ours, const std::function<void()> &floor)
{
    std::vector<double> a, b;
    const auto settle = [] { wholefile::settle(); };
    for (int r = 0; r < rounds; ++r) {
        if (r % 2) {
            b.push_back(timeRuns(1, floor, settle).median);
            a.push_back(timeRuns(1, ours, settle).median);
        } else {
            a.push_back(timeRuns(1, ours, settle).median);
            b.push_back(timeRuns(1, floor, settle).median);
        }
    }
    return {median(a), median(b)};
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
    double save = 0;      // SaveFile of the list with every entry made (after an edit or an import)
    double saveAsRead = 0; // SaveFile of the list as opened: its bytes as read
    double open = 0;
    double encode = 0;    // serialize of the entries alone
    double decode = 0;    // parse of the bytes in memory, every text made
    double write = 0;     // floor: the durable write of the same bytes
    double read = 0;      // floor: a read of the same bytes into memory
    qint64 bytes = 0;
};

// A read of path whole, into a buffer with large pages as the reader's: what
// reading those bytes costs at the least.
QByteArray largePageRead(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    check(fd >= 0);
    struct stat st;
    check(::fstat(fd, &st) == 0);
    QByteArray out(st.st_size, Qt::Uninitialized);
    wholefile::preferLargePages(out.data(), out.size());
    check(::read(fd, out.data(), out.size()) == out.size());
    check(::close(fd) == 0);
    return out;
}

// The same work on both lists, each timed on its own: SaveFile with every
// entry made, SaveFile as opened, OpenFile, the encoding and decoding alone,
// and the floors for the bytes each writes and reads. The two lists take
// turns, so a machine busy with other work slows both alike.
std::pair<SaveOpen, SaveOpen> timeSaveOpen(const QList<VocabEntry> *entries[2], const QString paths[2],
                                           const QByteArray &folder, ListServices &services)
{
    QString names[2] = {paths[0], paths[1]};
    bool changed = true;
    cVocabList lists[2];
    QByteArray bytes[2];
    QByteArray targets[2];
    std::vector<double> t[2][7];
    for (int k = 0; k < 2; ++k) {
        lists[k].bind(&services, &names[k], &changed);
        targets[k] = QFile::encodeName(paths[k]);
        // Written once directly: the list object adds at most 32766 entries, a file holds 32767.
        QString error;
        if (!listfile::writeFile(paths[k], *entries[k], error) || !lists[k].OpenFile()
            || !listfile::serialize(*entries[k], bytes[k], error))
            std::abort();
    }
    const auto time = [](const std::function<void()> &f) { return timeRuns(1, f, [] { wholefile::settle(); }).median; };
    for (int run = 0; run < 21; ++run) {
        for (int k = 0; k < 2; ++k) {
            // Every entry made, untimed, so the save writes the list from its texts.
            (void)lists[k].entries();
            t[k][0].push_back(time([&] {
                if (!lists[k].SaveFile())
                    std::abort();
            }));
            t[k][1].push_back(time([&] {
                if (!lists[k].OpenFile())
                    std::abort();
            }));
            t[k][2].push_back(time([&] {
                if (!lists[k].SaveFile())
                    std::abort();
            }));
            t[k][3].push_back(time([&] {
                QByteArray b;
                QString reason;
                if (!listfile::serialize(*entries[k], b, reason) || b.size() != bytes[k].size())
                    std::abort();
            }));
            t[k][4].push_back(time([&] {
                QList<VocabEntry> back;
                QString reason;
                if (!listfile::parse(bytes[k].constData(), bytes[k].size(), back, reason))
                    std::abort();
            }));
            t[k][5].push_back(time([&] { durableWrite(targets[k], folder, bytes[k]); }));
            t[k][6].push_back(time([&] {
                if (largePageRead(targets[k]).size() != bytes[k].size())
                    std::abort();
            }));
        }
    }
    SaveOpen r[2];
    for (int k = 0; k < 2; ++k) {
        if (lists[k].entries() != *entries[k])
            std::abort();
        r[k] = {median(t[k][0]), median(t[k][2]), median(t[k][1]), median(t[k][3]),
                median(t[k][4]), median(t[k][5]), median(t[k][6]), bytes[k].size()};
    }
    return {r[0], r[1]};
}

double medianMs(int runs, const std::function<void()> &f)
{
    return timeRuns(runs, f).median;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 21;
    QTemporaryDir dir;
    SilentServices services;
    const QByteArray folder = QFile::encodeName(dir.path());

    const QList<VocabEntry> wordNet = wordNetEntries(32767);
    if (wordNet.size() != 32767) {
        std::fprintf(stderr, "the WordNet list needs Debian's wordnet-base (scripts/setup.sh installs it)\n");
        return 1;
    }
    const QList<VocabEntry> longTexts = longEntries(32767);
    const struct {
        const char *name;
        const QList<VocabEntry> *entries;
    } lists[] = {{"WordNet words and glosses", &wordNet}, {"long texts (50 + 200 + 200 letters)", &longTexts}};

    std::printf("SaveFile + OpenFile against the durable floor (write, fdatasync, rename, folder fsync, read), "
                "medians of %d paired rounds\n",
                rounds);
    for (const auto &l : lists) {
        std::printf("%s\n", l.name);
        std::printf("  %7s %10s %12s %12s %7s %14s %12s %7s %10s %10s\n", "entries", "bytes", "ours ms", "floor ms",
                    "ratio", "after an edit", "floor ms", "ratio", "OpenFile", "read ms");
        for (const int count : {1024, 4096, 16384, 32767}) {
            const QList<VocabEntry> entries = l.entries->first(count);
            const QString path = dir.filePath(QStringLiteral("list%1.vcb").arg(count));
            const QByteArray target = QFile::encodeName(path);
            QString error;
            QByteArray bytes;
            if (!listfile::serialize(entries, bytes, error) || !listfile::writeFile(path, entries, error)) {
                std::fprintf(stderr, "setup failed: %s\n", qPrintable(error));
                return 1;
            }
            bool changed = false;
            cVocabList list;
            list.bind(&services, nullptr, &changed);
            if (!list.OpenFile(path) || list.NumWords() != count)
                std::abort();
            const auto floor = [&] {
                durableWrite(target, folder, bytes);
                if (plainRead(target).size() != bytes.size())
                    std::abort();
            };
            // As the learner does it: save the open list, then open it again.
            const Pair asOpened = paired(rounds, [&] {
                if (!list.SaveFile(path) || !list.OpenFile(path))
                    std::abort();
            }, floor);
            // The same after a change to one entry, so the whole list is written from its texts.
            const Pair edited = paired(rounds, [&] {
                list.setCurrentWord(static_cast<qint16>(count / 2));
                list.Edit(list.Word(), list.Definition(), list.Sentence());
                if (!list.SaveFile(path) || !list.OpenFile(path))
                    std::abort();
            }, floor);
            const Pair open = paired(rounds, [&] {
                if (!list.OpenFile(path))
                    std::abort();
            }, [&] {
                if (plainRead(target).size() != bytes.size())
                    std::abort();
            });
            std::printf("  %7d %10lld %12.2f %12.2f %7.2f %14.2f %12.2f %7.2f %10.2f %10.2f\n", count,
                        static_cast<long long>(bytes.size()), asOpened.ours, asOpened.floor,
                        asOpened.ours / asOpened.floor, edited.ours, edited.floor, edited.ours / edited.floor,
                        open.ours, open.floor);
            if (count != 32767)
                continue;
            const Pair save = paired(rounds, [&] {
                list.setCurrentWord(1);
                list.Edit(list.Word(), list.Definition(), list.Sentence());
                if (!list.SaveFile(path))
                    std::abort();
            }, [&] { durableWrite(target, folder, bytes); });
            std::printf("  of which OpenFile %.2f ms against a plain read %.2f ms (ratio %.2f); SaveFile after an "
                        "edit %.2f ms against the durable write %.2f ms (ratio %.2f)\n",
                        open.ours, open.floor, open.ours / open.floor, save.ours, save.floor, save.ours / save.floor);
        }
    }

    // Lookups on the long-text list. Plain loop: the same words lowered once beforehand.
    const QString path = dir.filePath(QStringLiteral("lookups.vcb"));
    QString error;
    bool changed = false;
    cVocabList list;
    list.bind(&services, nullptr, &changed);
    if (!listfile::writeFile(path, longTexts, error) || !list.OpenFile(path))
        std::abort();
    QStringList lowered;
    for (const VocabEntry &e : longTexts)
        lowered << e.Word.toLower();
    const QString missing = QStringLiteral("not-in-this-list");
    const QString last = longTexts.last().Word.toUpper();
    volatile int sink = 0;
    // The plain loop for a word: compare it, lowered once, with every lowered word.
    const auto plainLoop = [&](const QString &word) {
        const QString target = word.toLower();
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
        const auto [w, c] = timeSaveOpen(lists, paths, folder, services);
        std::printf("list of 32767 entries, 50 + 200 + 200 letters each (medians of 21 paired rounds)\n");
        const auto line = [](const char *what, const SaveOpen &s) {
            std::printf("  %-13s save %7.2f ms (as opened %7.2f), open %7.2f ms; encoding %6.2f ms, decoding %6.2f ms; "
                        "floors: durable write %7.2f ms, read %6.2f ms (%lld bytes)\n",
                        what, s.save, s.saveAsRead, s.open, s.encode, s.decode, s.write, s.read,
                        static_cast<long long>(s.bytes));
        };
        line("Windows-1252", w);
        line("Cyrillic", c);
        std::printf("  ratio         save %7.2f (as opened %7.2f), open %7.2f   ; encoding %6.2f,    decoding %6.2f   ; "
                    "floors: durable write %7.2f,    read %6.2f    (limit 1.5; bytes %.2f)\n",
                    c.save / w.save, c.saveAsRead / w.saveAsRead, c.open / w.open, c.encode / w.encode,
                    c.decode / w.decode, c.write / w.write, c.read / w.read, double(c.bytes) / double(w.bytes));
        // A save writes its bytes as it makes them: against making them and
        // then writing them, one after the other.
        std::printf("  overlap       save / (encoding + durable write): Windows-1252 %.2f, Cyrillic %.2f\n",
                    w.save / (w.encode + w.write), c.save / (c.encode + c.write));
        // What the Cyrillic bytes alone cost against the whole Western save and
        // open: no faster code can bring a ratio below these.
        std::printf("  bytes alone   the Cyrillic durable write / Western save %.2f; the Cyrillic read / Western open "
                    "%.2f\n",
                    c.write / w.save, c.read / w.open);
    }

    std::printf("lookups over %lld words\n", static_cast<long long>(longTexts.size()));
    std::printf("  Exist (word not there)   %8.3f ms, plain loop %.3f ms, ratio %.2f (limit 5)\n", exist,
                loopMissing, exist / loopMissing);
    std::printf("  SearchWord full cycle    %8.3f ms, plain loop %.3f ms, ratio %.2f (limit 5)\n", search,
                loopLast, search / loopLast);
    return 0;
}
