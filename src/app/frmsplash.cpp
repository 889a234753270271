/*
 * Paints a picture of letter tiles and runs the start-up window. Form_Load first asks whether
 * another run is going and, if so, returns false before the timer starts. Otherwise it fills in
 * the texts and the picture and starts a single-shot timer, whose timeout hides the window and
 * emits finished().
 */
#include "frmsplash.h"

#include "toolkit.h"
#include "ui_frmsplash.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>

QString versionCaption(int major, int minor, int revision)
{
    return QCoreApplication::translate("frmSplash", "Version %1.%2.%3a").arg(major).arg(minor).arg(revision);
}

namespace {

// Letter tiles spelling the product, two of them out of place.
QPixmap tilesPicture()
{
    QPixmap pm(150, 150);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Liberation Serif"), 22, QFont::Bold);
    p.setFont(f);
    const QString letters = QStringLiteral("JUMBLIXAB");
    for (int i = 0; i < 9; ++i) {
        // Column i % 3 and row i / 3, 48 pixels apart: tile 5 starts at x = 6 + 2 * 48 = 102, y =
        // 6 + 1 * 48 = 54.
        const QRectF tile(6 + (i % 3) * 48, 6 + (i / 3) * 48, 42, 42);
        p.setBrush(i % 4 == 1 ? QColor(255, 255, 0) : QColor(250, 235, 200));
        p.setPen(QPen(QColor(120, 80, 20), 2));
        p.drawRoundedRect(tile, 6, 6);
        p.setPen(Qt::black);
        // Steps of 4 modulo 9 take each letter exactly once, since 4 and 9 share no factor:
        // indexes 0, 4, 8, 3, 7, 2, 6, 1, 5.
        p.drawText(tile, Qt::AlignCenter, letters.at((i * 4) % 9));
    }
    return pm;
}

} // namespace

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , ui(std::make_unique<Ui::frmSplash>())
{
    ui->setupUi(this);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
}

frmSplash::~frmSplash() = default;

bool frmSplash::Form_Load(const QString &fileToOpen)
{
    if (toolkit().anotherInstanceRunning()) {
        if (!fileToOpen.isEmpty() && toolkit().handOver(fileToOpen))
            return false;
        toolkit().msgBox(tr("The Jumblix(c) is already running."), MsgButtons::OK);
        return false;
    }
    Timer1.setInterval(3000);
    ui->lblProductName->setText(QStringLiteral("The ") + kApplicationTitle);
    ui->lblVersion->setText(versionCaption(JUMBLIX_VERSION_MAJOR, JUMBLIX_VERSION_MINOR, JUMBLIX_VERSION_PATCH));
    ui->lblCompanyProduct->setText(QStringLiteral("Lexorn"));
    ui->Image1->setPixmap(tilesPicture());
    Timer1.start();
    return true;
}

void frmSplash::Timer1_Timer()
{
    Timer1.stop();
    hide();
    Q_EMIT finished();
    // Deferred, because this slot runs inside a signal of Timer1, a member that would be destroyed
    // with the window.
    deleteLater();
}
