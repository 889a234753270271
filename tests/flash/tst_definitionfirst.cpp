#include "dlgquickflash.h"
#include "testmain.h"
#include "windowfixture.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

// Quick Flash the other way round: the definition on the first card, the
// word revealed by the same clicks and timers; and the choice kept for the
// next run.
class tst_DefinitionFirst : public QObject, WindowFixture {
    Q_OBJECT

    QPointer<dlgQuickFlash> dlg;
    QWidget *windowUnderTest() const override { return dlg; }

    QString front() const { return child<QTextEdit>("txtWord")->toPlainText(); }
    QString back() const { return child<QTextEdit>("txtDef")->toPlainText(); }
    QCheckBox *option() const { return child<QCheckBox>("chkDefinitionFirst"); }
    void open()
    {
        dlg = dlgQuickFlash::instance();
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
    }
    void close()
    {
        dlg->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dlg);
    }

private Q_SLOTS:
    void init()
    {
        start();
        QFile::remove(paths::settingsFile());
        // A definition of 16 characters: 3200 ms on the card.
        for (int i = 1; i <= 3; ++i)
            list().AddVocab(QStringLiteral("w%1").arg(i), QStringLiteral("meaning number %1").arg(i), "s");
    }
    void cleanup()
    {
        const QStringList problems = finish();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void theDefinitionShowsAndTheWordIsRevealed()
    {
        open();
        QVERIFY(!option()->isChecked()); // words first until the learner chooses
        QCOMPARE(front(), list().Word());
        option()->click();
        QCOMPARE(child<QGroupBox>("Frame1")->title(), QString("Definition card"));
        QCOMPARE(child<QGroupBox>("Frame2")->title(), QString("Word card"));
        QCOMPARE(front(), list().Definition()); // the card on show turns round
        QCOMPARE(back(), QString("Click on card"));

        QTest::mouseClick(child<QTextEdit>("txtDef")->viewport(), Qt::LeftButton);
        QCOMPARE(back(), list().Word());
        child<QPushButton>("cmdNext")->click();
        QCOMPARE(front(), list().Definition());
        QCOMPARE(back(), QString("Click on card"));

        // Auto Flash: the definition for the word phase, then the word for as
        // long as the definition takes to read.
        child<QPushButton>("cmdAutoFlash")->click();
        QCOMPARE(front(), list().Definition());
        QCOMPARE(back(), QString());
        QMetaObject::invokeMethod(dlg, "tmrWord_Timer", Qt::DirectConnection);
        QCOMPARE(back(), list().Word());
        QCOMPARE(dlg->tmrDef.interval(), 3200);
        QMetaObject::invokeMethod(dlg, "tmrDef_Timer", Qt::DirectConnection);
        QCOMPARE(front(), list().Definition());
        QCOMPARE(back(), QString());

        // And back the other way, at once, in the middle of the cycle.
        option()->click();
        QCOMPARE(front(), list().Word());
        QCOMPARE(child<QGroupBox>("Frame1")->title(), QString("Word card"));
    }

    void theChoiceIsRememberedAcrossRuns()
    {
        open();
        option()->click();
        close();
        // On disk at once, where the next run reads it.
        QFile file(paths::settingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("[QuickFlash]\nDefinitionFirst=true"));
        QVERIFY(paths::settingsFile().endsWith("/.config/Jumblix/Jumblix.conf"));
        open();
        QVERIFY(option()->isChecked());
        QCOMPARE(front(), list().Definition());
        option()->click();
        close();
        open();
        QVERIFY(!option()->isChecked());
        QCOMPARE(front(), list().Word());
    }
};

JUMBLIX_TEST_MAIN(tst_DefinitionFirst)
#include "tst_definitionfirst.moc"
