#include "dlggameover.h"

#include "contrast.h"
#include "module1.h"
#include "moodmusic.h"
#include "paths.h"
#include "toolkit.h"
#include "toptenranking.h"
#include "ui_dlggameover.h"

#include <QKeyEvent>

namespace {

dlgGameOver *g_instance = nullptr;

QString dateText(double dayCount)
{
    return toolkit().shortDateText(dayCountToDate(dayCount));
}

} // namespace

dlgGameOver::dlgGameOver(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::dlgGameOver>())
{
    g_instance = this;
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    for (int i = 1; i <= topten::kPlaces; ++i) {
        m_lines[i] = findChild<QLabel *>(QStringLiteral("lblTop10_%1").arg(i));
        m_names[i] = findChild<QLineEdit *>(QStringLiteral("txtName_%1").arg(i));
    }
    QPalette red = ui->lblTitle->palette();
    red.setColor(QPalette::WindowText, contrast::readable(Qt::red, red.color(QPalette::Window), contrast::kWithRoom));
    ui->lblTitle->setPalette(red);

    connect(ui->cmdEnter, &QPushButton::clicked, this, &dlgGameOver::cmdEnter_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &dlgGameOver::cmdClose_Click);
    connect(ui->cmdReset, &QPushButton::clicked, this, &dlgGameOver::cmdReset_Click);

    Form_Load();
}

dlgGameOver::~dlgGameOver()
{
    if (g_instance == this)
        g_instance = nullptr;
}

dlgGameOver *dlgGameOver::instance(QWidget *parent)
{
    if (!g_instance)
        new dlgGameOver(parent); // the constructor registers it
    return g_instance;
}

QLabel *dlgGameOver::lblTitle() const { return ui->lblTitle; }
QPushButton *dlgGameOver::cmdEnter() const { return ui->cmdEnter; }
QPushButton *dlgGameOver::cmdClose() const { return ui->cmdClose; }
QPushButton *dlgGameOver::cmdReset() const { return ui->cmdReset; }

QLabel *dlgGameOver::lblTop10(int index) const
{
    return index >= 1 && index <= topten::kPlaces ? m_lines[index] : nullptr;
}

QLineEdit *dlgGameOver::txtName(int index) const
{
    return index >= 1 && index <= topten::kPlaces ? m_names[index] : nullptr;
}

void dlgGameOver::showLines()
{
    const TopTenTable &table = Module1::get().TopTen;
    for (int i = 1; i <= topten::kPlaces; ++i) {
        const TopTenEntry &e = table[i - 1];
        if (e.Score != 0)
            m_lines[i]->setText(topten::lineText(dateText(e.Date), e));
    }
}

void dlgGameOver::Form_Load()
{
    Module1 &m = Module1::get();
    // Only a positive score is ranked.
    if (m.TopTenViewOnly || m.GameScore < 1) {
        showLines();
        return;
    }
    NewRank = static_cast<qint16>(topten::insertScore(m.TopTen, m.GameScore, dateToDayCount(toolkit().today())));
    if (NewRank == 0) {
        showLines();
        ui->cmdEnter->hide();
        ui->cmdClose->show();
        ui->cmdReset->setEnabled(true);
        return;
    }
    m_lines[NewRank]->show();
    m_names[NewRank]->show();
    showLines();
    const TopTenEntry &e = m.TopTen[NewRank - 1];
    m_lines[NewRank]->setText(topten::lineTextWithoutName(dateText(e.Date), e));
    ui->cmdEnter->show();
    ui->cmdClose->hide();
}

void dlgGameOver::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void dlgGameOver::keyPressEvent(QKeyEvent *event)
{
    // While a name can be typed, Escape must not throw the new record away;
    // only Enter (or the close box) ends the naming.
    if (event->key() == Qt::Key_Escape && NewRank >= 1 && ui->cmdEnter->isVisible()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void dlgGameOver::Form_Activate()
{
    const Module1 &m = Module1::get();
    if (!m.TopTenViewOnly && m.GameScore >= 1 && NewRank >= 1 && m_names[NewRank]->isEnabled())
        m_names[NewRank]->setFocus();
}

void dlgGameOver::cmdEnter_Click()
{
    Module1 &m = Module1::get();
    if (NewRank >= 1) {
        const QString name = m_names[NewRank]->text().trimmed();
        m_names[NewRank]->hide();
        m_lines[NewRank]->show();
        m.TopTen[NewRank - 1].Name = name;
        showLines();
        writeTable();
    }
    ui->cmdEnter->hide();
    ui->cmdClose->show();
    ui->cmdClose->setDefault(true);
    ui->cmdReset->setEnabled(true);
    // The keyboard stays with the dialog: the next Return closes it instead
    // of reaching the hidden Enter button.
    ui->cmdClose->setFocus();
}

void dlgGameOver::cmdReset_Click()
{
    if (toolkit().msgBox(tr("Are you sure you want to reset the scores?"), MsgButtons::YesNo)
        != MsgResult::Yes)
        return;
    topten::resetTable(Module1::get().TopTen, dateToDayCount(toolkit().today()));
    for (int i = 1; i <= topten::kPlaces; ++i)
        m_lines[i]->clear();
    writeTable();
}

void dlgGameOver::cmdClose_Click()
{
    close(); // the unload clears the score it ranked
}

void dlgGameOver::done(int result)
{
    if (!m_unloading) {
        m_unloading = true;
        Form_QueryUnload();
        if (g_instance == this)
            g_instance = nullptr;
    }
    QDialog::done(result);
}

void dlgGameOver::Form_QueryUnload()
{
    moodmusic::stopAfterGame();

    // The score of a finished or quit game has had its chance at the table;
    // however the table is closed, a later Quit must not rank it again. A look
    // at the table during a game leaves the running score alone.
    Module1 &m = Module1::get();
    if (!m.TopTenViewOnly)
        m.GameScore = 0;
}

void dlgGameOver::writeTable()
{
    QString error;
    if (!toptenfile::writeFile(paths::mapFixedPath(paths::kTopTenFile), Module1::get().TopTen, error))
        toolkit().msgBox(error, MsgButtons::OK);
}
