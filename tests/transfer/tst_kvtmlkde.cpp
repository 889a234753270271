#include "kvtmlwriter.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The KDE vocabulary files the export writes, opened by the library the KDE
// learning programs use (the check program kvtmlcheck, built against Debian's
// libkeduvocdocument): it must find every entry, the word and definition as
// the two columns, the definition again as the comment and the sentence as
// the example. The library itself runs of white space (line breaks and tabs
// too) together into one space, so that is what it is expected to find.
class tst_KvtmlKde : public QObject {
    Q_OBJECT

    static QString unescaped(const QString &s)
    {
        QString out;
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (s.at(i) != QLatin1Char('\\') || i + 1 == s.size()) {
                out += s.at(i);
                continue;
            }
            const QChar c = s.at(++i);
            out += c == QLatin1Char('t') ? QChar('\t') : c == QLatin1Char('n') ? QChar('\n') : c == QLatin1Char('r') ? QChar('\r') : c;
        }
        return out;
    }

private Q_SLOTS:
    void theKdeLibraryReadsTheExport_data()
    {
        QTest::addColumn<QList<VocabEntry>>("list");
        QTest::newRow("one entry") << QList<VocabEntry>{{"cat", "a small animal", "The cat sleeps."}};
        QTest::newRow("awkward texts") << QList<VocabEntry>{
            {"dog", "", ""},
            {"  spaced  ", "two\nlines", "three\r\nlines"},
            {"tab\there", "say \"hi\" & <b>", "a < b ]]> c"},
            {"медведь", "Μεγάλο ζώο", "日本語 😀 ünïcödé"},
            {"back\\slash", "x", ""}};
        QList<VocabEntry> many;
        for (int i = 1; i <= 500; ++i)
            many.append({QStringLiteral("word %1").arg(i), QStringLiteral("definition %1").arg(i), QStringLiteral("sentence %1").arg(i)});
        QTest::newRow("500 entries") << many;
    }
    void theKdeLibraryReadsTheExport()
    {
        QFETCH(QList<VocabEntry>, list);
        QTemporaryDir dir;
        const QString path = dir.filePath("export.kvtml");
        QString error;
        QVERIFY2(kvtmlwriter::writeFile(path, list, error), qPrintable(error));

        QProcess check;
        check.setProcessChannelMode(QProcess::SeparateChannels);
        check.start(QStringLiteral(JUMBLIX_KVTMLCHECK), {path});
        QVERIFY2(check.waitForFinished(60000), "the check program did not finish");
        const QString out = QString::fromUtf8(check.readAllStandardOutput());
        QVERIFY2(check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0, qPrintable(out));

        QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QStringLiteral("F\t%1\t%2").arg(path).arg(list.size()));
        QCOMPARE(lines.value(1), QStringLiteral("I\tWord\tDefinition"));
        lines = lines.mid(2);
        QCOMPARE(lines.size(), list.size());
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QStringList f = lines.at(i).split(QLatin1Char('\t'));
            QCOMPARE(f.size(), 5);
            const VocabEntry &e = list.at(i);
            QCOMPARE(unescaped(f.at(1)), e.Word.simplified());
            QCOMPARE(unescaped(f.at(2)), e.Definition.simplified());
            QCOMPARE(unescaped(f.at(3)), e.Definition.simplified());
            QCOMPARE(unescaped(f.at(4)), e.Sentence.simplified());
        }
    }
};

QTEST_GUILESS_MAIN(tst_KvtmlKde)
#include "tst_kvtmlkde.moc"
