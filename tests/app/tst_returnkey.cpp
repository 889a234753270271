#include "returnkey.h"
#include "testmain.h"

#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A frame as some desktop themes make Qt's: it takes Return for itself,
// check box or not.
class FrameTakingReturn : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    int kept = 0;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Return) {
            ++kept;
            return true;
        }
        return QGroupBox::event(e);
    }
};

// A dialog with its answer box inside a frame and a default OK, as the game's review.
struct ReviewLike {
    QDialog dialog;
    FrameTakingReturn *frame = new FrameTakingReturn(QStringLiteral("Answer"));
    QLineEdit *box = new QLineEdit;
    QPushButton *ok = new QPushButton(QStringLiteral("OK"));
    int clicks = 0;

    ReviewLike()
    {
        auto *inside = new QVBoxLayout(frame);
        inside->addWidget(box);
        inside->addWidget(ok);
        (new QVBoxLayout(&dialog))->addWidget(frame);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++clicks; });
        dialog.show();
        box->setFocus();
    }
};

} // namespace

class tst_ReturnKey : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void returnInABoxInsideAFramePressesTheDefaultButtonOnce_data()
    {
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("keptByTheFrame");
        // Without the filter the frame swallows the key: what learners saw.
        QTest::newRow("no filter") << false << false << 0 << 1;
        QTest::newRow("filtered") << true << false << 1 << 0;
        // A frame with a check box keeps Return, as its own key.
        QTest::newRow("filtered, frame with a check box") << true << true << 0 << 1;
    }
    void returnInABoxInsideAFramePressesTheDefaultButtonOnce()
    {
        QFETCH(bool, filtered);
        QFETCH(bool, checkable);
        QFETCH(int, clicks);
        QFETCH(int, keptByTheFrame);
        ReturnThroughFrames filter;
        if (filtered)
            qApp->installEventFilter(&filter);
        ReviewLike review;
        review.frame->setCheckable(checkable);
        review.box->setFocus();
        QTest::keyClick(review.box, Qt::Key_Return);
        QCOMPARE(review.clicks, clicks);
        QCOMPARE(review.frame->kept, keptByTheFrame);
    }

    void otherKeysStayTheFrames()
    {
        ReturnThroughFrames filter;
        qApp->installEventFilter(&filter);
        ReviewLike review;
        QTest::keyClicks(review.box, QStringLiteral("tiger"));
        QCOMPARE(review.box->text(), QStringLiteral("tiger"));
        QCOMPARE(review.clicks, 0);
    }
};

JUMBLIX_TEST_MAIN(tst_ReturnKey)
#include "tst_returnkey.moc"
