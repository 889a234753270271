// The real toolkit's progress: a dialog with Cancel that shows only for a job
// that runs for a while, a busy cursor meanwhile, and Cancel taken.
#include "qttoolkit.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>

// Starts progress through the toolkit and looks for the dialog it puts up: a quick job must leave
// no dialog and no busy cursor behind, a slow one must show its count and take Cancel.
class TestProgress : public QObject {
    Q_OBJECT

    static QProgressDialog *shownDialog()
    {
        // startProgress() hands back only a Progress, so the dialog is looked up among the
        // top-level windows; one that exists but is still hidden does not count.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->isVisible())
                return d;
        }
        return nullptr;
    }

private Q_SLOTS:
    void shortJobShowsNothing()
    {
        QtToolkit tk;
        {
            // The inner scope ends the job: the busy cursor must be gone once this object is
            // destroyed, which is checked after the brace.
            const std::unique_ptr<Progress> progress = tk.startProgress("Printing: %1 of %2 entries", 100);
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
            for (int i = 1; i <= 100; ++i)
                progress->setValue(i);
            QVERIFY(!shownDialog());
            QVERIFY(!progress->wasCanceled());
        }
        QVERIFY(!QApplication::overrideCursor());
    }

    void longJobShowsProgressAndTakesCancel()
    {
        QtToolkit tk;
        const std::unique_ptr<Progress> progress = tk.startProgress("Printing: %1 of %2 entries", 1000);
        QElapsedTimer t;
        t.start();
        int done = 0;
        // At 2 ms or more a step, 1000 entries make a job of at least two seconds, long enough for
        // the dialog to appear.
        while (!shownDialog() && t.elapsed() < 5000) {
            progress->setValue(++done);
            QThread::msleep(2);
        }
        QProgressDialog *dialog = shownDialog();
        QVERIFY2(dialog, "no progress dialog after five seconds");
        // Shown once the job has run a moment and looks set to pass half a second.
        QVERIFY2(t.elapsed() >= 50, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(dialog->windowTitle(), QString("Jumblix"));
        QVERIFY(dialog->isModal());
        QThread::msleep(60);
        progress->setValue(done);
        const QLabel *label = dialog->findChild<QLabel *>();
        QVERIFY(label);
        QCOMPARE(label->text(), QString("Printing: %1 of 1000 entries").arg(done));
        QVERIFY(!progress->wasCanceled());

        QPushButton *cancel = dialog->findChild<QPushButton *>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QString("Cancel"));
        // click() runs the button's slots before it returns, so the cancellation can be read
        // without running the event loop.
        cancel->click();
        QVERIFY(progress->wasCanceled());
    }
};

JUMBLIX_TEST_MAIN(TestProgress)
#include "tst_progress.moc"
