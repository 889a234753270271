#include "codepage1252.h"
#include "cvocablist.h"
#include "fakeservices.h"
#include "unicodetext.h"

#include <QTest>

#include <random>

// The list's index of folded words against a plain search of the entries:
// long random runs of every change the list takes, each look-up (Exist, and
// the import's importEntry) checked against the first match a scan finds.
class tst_WordIndex : public QObject {
    Q_OBJECT

    FakeServices services;

    // Words that fold together in groups (cat/Cat/CAT, straße/STRASSE), an
    // empty one, enough others that words share slots of the index, and last
    // one outside the code page, which turns the list's records into entries.
    const QStringList pool = [] {
        QStringList words{"cat", "Cat", "CAT", "dog", "DOG", "emu", "", QStringLiteral("straße"), "STRASSE",
                          QStringLiteral("École"), QStringLiteral("e\u0301cole")};
        for (int i = 0; i < 24; ++i)
            words << QStringLiteral("w%1").arg(i) << QStringLiteral("W%1").arg(i);
        return words << QStringLiteral("кот");
    }();

    // The first position from startpos whose word folds as wanted does, or 0.
    static int scan(const cVocabList &list, const QString &wanted, int startpos)
    {
        // entryAt makes no other entry: a list kept as records stays so.
        const QString folded = unicodetext::folded(wanted);
        for (int p = qMax(1, startpos); p <= list.NumWords(); ++p) {
            if (unicodetext::folded(list.entryAt(static_cast<qint16>(p)).Word) == folded)
                return p;
        }
        return 0;
    }

private Q_SLOTS:
    void lookUpsAgreeWithAScanThroughEveryChange_data()
    {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<bool>("stringsOnly"); // a word outside the code page may come in
        // Words of hundreds of letters, so that edits and removals leave the
        // buffer of folded words mostly unused and it is packed again.
        QTest::addColumn<bool>("longWords");
        for (unsigned seed = 1; seed <= 8; ++seed)
            QTest::addRow("run %u%s%s", seed, seed % 2 ? "" : ", other scripts", seed > 6 ? ", long words" : "")
                << seed << bool(seed % 2 == 0) << bool(seed > 6);
    }
    void lookUpsAgreeWithAScanThroughEveryChange()
    {
        QFETCH(unsigned, seed);
        QFETCH(bool, stringsOnly);
        QFETCH(bool, longWords);
        std::mt19937 rng(seed);
        QStringList all = pool;
        if (longWords) {
            for (QString &w : all)
                w += QString(600, u'x');
        }
        const qsizetype words = stringsOnly ? all.size() : all.size() - 1;
        const auto word = [&] { return all.at(rng() % words); };
        cVocabList list;
        list.bind(&services, nullptr, nullptr);
        list.ClearList();
        // A list being imported, of the words its records can hold: they go
        // in as they stand, or as entries while the list keeps strings.
        cVocabList source;
        source.bind(&services, nullptr, nullptr);
        source.ClearList();
        for (qsizetype i = 0; i < words; ++i) {
            if (codepage1252::firstUnencodable(all.at(i)) < 0)
                source.AddVocab(all.at(i), QStringLiteral("sd %1").arg(i), QStringLiteral("ss"));
        }
        const bool turkic = unicodetext::turkicLocale();
        for (int step = 0; step < 4000; ++step) {
            const int n = list.NumWords();
            unsigned change = rng() % 9;
            // With long words, spells that add nothing and remove much.
            if (longWords && (step / 400) % 2 == 1 && change <= 2)
                change = 4;
            switch (change) {
            case 0:
                list.AddVocab(word(), QStringLiteral("d"), QString());
                break;
            case 1:
            case 2: {
                const bool fromList = rng() % 2 == 0;
                const qint16 from = static_cast<qint16>(1 + rng() % source.NumWords());
                const QString w = fromList ? source.entryAt(from).Word : word();
                const bool lookUp = rng() % 4 != 0;
                const int expected = lookUp ? scan(list, w, 1) : 0;
                const cVocabList::Imported result = fromList ? list.importEntry(source, from, lookUp, turkic)
                                                             : list.importEntry(w, u"d", u"s", lookUp, turkic);
                if (expected > 0) {
                    QCOMPARE(result, cVocabList::Imported::Found);
                    QCOMPARE(int(list.CurrentWord()), expected);
                    QCOMPARE(int(list.NumWords()), n);
                } else {
                    QCOMPARE(result, cVocabList::Imported::Added);
                    QCOMPARE(int(list.NumWords()), n + 1);
                    QCOMPARE(list.entryAt(list.NumWords()), (fromList ? source.entryAt(from) : VocabEntry{w, "d", "s"}));
                }
                break;
            }
            case 3:
                if (n > 0) {
                    list.setCurrentWord(static_cast<qint16>(1 + rng() % n));
                    list.Edit(word(), QStringLiteral("e"), QString());
                }
                break;
            case 4:
                if (n > 0 && rng() % 3 == 0) {
                    list.setCurrentWord(static_cast<qint16>(1 + rng() % n));
                    list.DeleteVocab();
                }
                break;
            case 5: {
                // Undo's splice: the same places, the end, or the middle.
                const qint16 at = static_cast<qint16>(1 + rng() % (n + 1));
                const qsizetype count = rng() % 3;
                QList<VocabEntry> with;
                for (qsizetype k = rng() % 3; k > 0; --k)
                    with.append({word(), "r", ""});
                list.replaceEntries(at, count, with);
                break;
            }
            case 6:
                if (rng() % 40 == 0)
                    list.ClearList();
                break;
            default: {
                const QString w = word();
                const int startpos = int(rng() % (n + 2));
                const int expected = scan(list, w, startpos);
                const qint16 before = list.CurrentWord();
                QCOMPARE(list.Exist(w, static_cast<qint16>(startpos)), expected > 0);
                QCOMPARE(int(list.CurrentWord()), expected > 0 ? expected : int(before));
                break;
            }
            }
        }
        // Every word of the pool, from every place, at the end of the run.
        for (const QString &w : std::as_const(all)) {
            for (int startpos = 0; startpos <= list.NumWords() + 1; ++startpos) {
                const int expected = scan(list, w, startpos);
                QCOMPARE(list.Exist(w, static_cast<qint16>(startpos)), expected > 0);
                if (expected > 0)
                    QCOMPARE(int(list.CurrentWord()), expected);
            }
        }
    }

    // The full list refuses an imported word with its message, and a word it
    // holds is still found.
    void fullListRefusesAnImportedWord()
    {
        cVocabList list;
        list.bind(&services, nullptr, nullptr);
        list.ClearList();
        const bool turkic = unicodetext::turkicLocale();
        for (int i = 0; i < MaxWords; ++i)
            QCOMPARE(list.importEntry(QStringLiteral("w%1").arg(i), u"", u"", true, turkic), cVocabList::Imported::Added);
        QCOMPARE(list.importEntry(QStringLiteral("W7"), u"", u"", true, turkic), cVocabList::Imported::Found);
        QCOMPARE(list.CurrentWord(), qint16(8));
        for (const bool lookUp : {true, false}) {
            services.messages.clear();
            QCOMPARE(list.importEntry(QStringLiteral("new"), u"", u"", lookUp, turkic), cVocabList::Imported::Full);
            QCOMPARE(services.messages, QStringList{fullListMessage()});
        }
        QCOMPARE(list.NumWords(), MaxWords);
        QVERIFY(!list.Exist(QStringLiteral("new"), 1));
        QVERIFY(list.Exist(QStringLiteral("w32765"), 1));
        QCOMPARE(list.CurrentWord(), MaxWords);
    }
};

QTEST_GUILESS_MAIN(tst_WordIndex)
#include "tst_wordindex.moc"
