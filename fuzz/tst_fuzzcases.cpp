/*
 * Replays stored fuzzer inputs as ordinary Qt tests. One table of targets drives both tests: the
 * first demands at least one seed file per target, the second makes a row for each file on disk
 * and runs that target's check on its bytes.
 */
#include "fuzzcheck.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Every seed of the fuzzers and every input that once broke a check, run
// through the same checks the fuzzers apply.
class tst_FuzzCases : public QObject {
    Q_OBJECT

    using Check = QString (*)(const char *, qsizetype);

    struct Target {
        const char *name;
        Check check;
    };

    static QList<Target> targets()
    {
        // Each entry of the include file expands to a pair: the name as a string, which is also
        // its folder's name, and the function of that name.
        return {
#define JUMBLIX_FUZZ_TARGET(name) {#name, &fuzzcheck::name},
#include "fuzztargets.inc"
#undef JUMBLIX_FUZZ_TARGET
        };
    }

private Q_SLOTS:
    void everyTargetHasSeeds_data()
    {
        QTest::addColumn<QString>("name");
        for (const Target &t : targets())
            QTest::newRow(t.name) << QString::fromLatin1(t.name);
    }
    void everyTargetHasSeeds()
    {
        QFETCH(QString, name);
        const QDir seeds(QStringLiteral(JUMBLIX_FUZZ_DIR "/corpus/") + name);
        // Without this a missing or empty corpus would go unnoticed, as propertyHolds simply gets
        // no rows for it.
        QVERIFY2(!seeds.entryList(QDir::Files).isEmpty(), qPrintable(seeds.path() + " holds no seeds"));
    }

    void propertyHolds_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("path");
        const QList<Target> all = targets();
        for (int i = 0; i < all.size(); ++i) {
            for (const char *kind : {"corpus", "regressions"}) {
                const QDir dir(QStringLiteral(JUMBLIX_FUZZ_DIR "/%1/%2").arg(QLatin1String(kind), QLatin1String(all[i].name)));
                for (const QString &file : dir.entryList(QDir::Files, QDir::Name)) {
                    const QString row = QStringLiteral("%1/%2/%3").arg(QLatin1String(all[i].name), QLatin1String(kind), file);
                    // The row carries an index into targets(), which returns the same order on
                    // every call.
                    QTest::newRow(qPrintable(row)) << i << dir.filePath(file);
                }
            }
        }
    }
    void propertyHolds()
    {
        QFETCH(int, target);
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray bytes = file.readAll();
        const QString failure = targets().at(target).check(bytes.constData(), bytes.size());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
};

QTEST_GUILESS_MAIN(tst_FuzzCases)
#include "tst_fuzzcases.moc"
