// The learning history at the largest list a file holds (32767 entries):
// opening the list with a full history against opening it without one (both
// the program's whole open: the list file read and its history looked up),
// and one review answer, which updates the history and saves it through the
// atomic write routine, against its 50 ms budget.
#include "benchsetup.h"
#include "historyfile.h"
#include "historystore.h"
#include "listfile.h"
#include "paths.h"
#include "qttoolkit.h"
#include "timing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kEntries = 32767;
constexpr double kOpenRatioLimit = 1.2;
constexpr double kAnswerBudgetMs = 50.0;

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    useThrowawayHome(home);
    QCoreApplication app(argc, argv);
    QtToolkit qtToolkit;
    setToolkit(&qtToolkit);
    paths::ensureFolders();

    const QString path = paths::myListsFolder() + QStringLiteral("/bench.vcb");
    const QList<VocabEntry> entries = numberedEntries(kEntries);
    QString error;
    if (!listfile::writeFile(path, entries, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    // A full history: every entry answered, in every box, over a year of days.
    learning::History full;
    full.listPath = path;
    full.fingerprint = learning::listFingerprint(entries);
    const QDate today = QDate::currentDate();
    for (int i = 0; i < kEntries; ++i)
        full.cards.insert(learning::entryKey(entries[i]), {1 + i % 5, today.addDays(i % 17 - 8)});
    for (int d = 0; d < 365; ++d)
        full.answersPerDay.insert(today.addDays(-d), 1 + d % 40);
    const QString historyPath = paths::historyFolder() + QLatin1Char('/') + historyfile::fileNameFor(path);

    QList<VocabEntry> read;
    const auto open = [&] {
        read.clear();
        if (!listfile::readFile(path, read, error))
            std::fprintf(stderr, "%s\n", qPrintable(error));
        HistoryStore store;
        store.listOpened(path, read);
    };
    const auto withoutHistory = [&] { QDir(paths::historyFolder()).removeRecursively(); };
    const auto withHistory = [&] {
        if (!QFile::exists(historyPath) && !historyfile::writeFile(historyPath, full, error))
            std::fprintf(stderr, "%s\n", qPrintable(error));
    };

    // The three are timed in turns, so a machine busy with other work slows
    // each of them alike.
    const auto plainRead = [&] {
        read.clear();
        listfile::readFile(path, read, error);
    };
    std::vector<double> tPlain, tWithout, tWith;
    for (int round = 0; round < 61; ++round) {
        tPlain.push_back(timeRuns(1, plainRead).median);
        tWithout.push_back(timeRuns(1, open, withoutHistory).median);
        tWith.push_back(timeRuns(1, open, withHistory).median);
    }
    const auto summary = [](const std::vector<double> &t) {
        return Timing{median(t), *std::max_element(t.begin(), t.end())};
    };
    const Timing plainList = summary(tPlain);
    const Timing without = summary(tWithout);
    const Timing with = summary(tWith);
    // Check that the full history really was taken.
    HistoryStore check;
    check.listOpened(path, read);
    if (check.history.cards.size() != kEntries) {
        std::fprintf(stderr, "the full history was not read (%lld cards)\n", (long long)check.history.cards.size());
        return 1;
    }

    const double ratio = with.median / without.median;
    std::printf("Opening a list of %d entries (%lld bytes), history %lld bytes\n", kEntries,
                (long long)QFileInfo(path).size(), (long long)QFileInfo(historyPath).size());
    std::printf("  without a history          median %8.2f ms  worst %8.2f ms\n", without.median, without.worst);
    std::printf("  with a full history        median %8.2f ms  worst %8.2f ms\n", with.median, with.worst);
    std::printf("  ratio                      %8.2f  (limit %.1f: %s)\n", ratio, kOpenRatioLimit,
                ratio <= kOpenRatioLimit ? "within" : "OVER");
    std::printf("  the list file alone        median %8.2f ms  (with a full history %.2fx that)\n", plainList.median,
                with.median / plainList.median);

    // One answer: the box move, the day's count, and the history saved.
    HistoryStore store;
    store.listOpened(path, read);
    int next = 0;
    const Timing answer = timeRuns(50, [&] {
        ++next;
        store.answer(read[next % kEntries], next % 3 != 0);
    });
    const Timing serializeOnly = timeRuns(50, [&] { historyfile::serialize(store.history); });
    std::printf("A review answer on that list, saved at once\n");
    std::printf("  answer + save              median %8.2f ms  worst %8.2f ms  (budget %.0f ms: %s)\n", answer.median,
                answer.worst, kAnswerBudgetMs, answer.worst < kAnswerBudgetMs ? "within" : "OVER");
    std::printf("  of which building the bytes median %7.2f ms\n", serializeOnly.median);
    return ratio <= kOpenRatioLimit && answer.worst < kAnswerBudgetMs ? 0 : 1;
}
