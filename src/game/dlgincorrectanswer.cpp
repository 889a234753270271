#include "dlgincorrectanswer.h"

#include "contrast.h"
#include "module1.h"
#include "toolkit.h"
#include "twips.h"
#include "unicodetext.h"
#include "ui_dlgincorrectanswer.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>

namespace {

dlgIncorrectAnswer *g_instance = nullptr;

constexpr int kAnswerPointSize = 14;
constexpr int kSmallestAnswerPointSize = 8;

// The buttons' arrows, drawn in the colour of button text: the style's own
// arrows stay dark on the dark buttons of a dark theme.
QIcon arrowPicture(bool down, const QColor &colour)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const QPolygonF arrow = down ? QPolygonF({QPointF(2, 4), QPointF(14, 4), QPointF(8, 12)})
                                 : QPolygonF({QPointF(2, 12), QPointF(14, 12), QPointF(8, 4)});
    p.drawPolygon(arrow);
    return QIcon(pm);
}

} // namespace

dlgIncorrectAnswer::dlgIncorrectAnswer(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::dlgIncorrectAnswer>())
{
    g_instance = this;
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    ui->cmdDown->setIcon(arrowPicture(true, ui->cmdDown->palette().color(QPalette::ButtonText)));
    ui->cmdUp->setIcon(arrowPicture(false, ui->cmdUp->palette().color(QPalette::ButtonText)));
    // The arrows say nothing to a screen reader, nor to a learner who has not tried them.
    ui->cmdDown->setAccessibleName(tr("Unfold"));
    ui->cmdDown->setToolTip(tr("Type the word from memory"));
    ui->cmdUp->setAccessibleName(tr("Fold"));
    ui->cmdUp->setToolTip(tr("Put the typing box away"));
    // Red and blue, in the shade that reads on the theme's background.
    QPalette red = ui->lblAnswerIs->palette();
    red.setColor(QPalette::WindowText, contrast::readable(Qt::red, red.color(QPalette::Window), contrast::kWithRoom));
    ui->lblAnswerIs->setPalette(red);
    ui->Frame1->setPalette(red); // the frame's caption; the box inside draws its text with its own colour
    QPalette blue = ui->lblDefinition->palette();
    blue.setColor(QPalette::WindowText, contrast::readable(Qt::blue, blue.color(QPalette::Window), contrast::kWithRoom));
    ui->lblDefinition->setPalette(blue);

    connect(ui->cmdDown, &QPushButton::clicked, this, &dlgIncorrectAnswer::cmdDown_Click);
    connect(ui->cmdUp, &QPushButton::clicked, this, &dlgIncorrectAnswer::cmdUp_Click);
    connect(ui->cmdOK, &QPushButton::clicked, this, &dlgIncorrectAnswer::cmdOK_Click);

    Form_Load();
}

dlgIncorrectAnswer::~dlgIncorrectAnswer()
{
    if (g_instance == this)
        g_instance = nullptr;
}

dlgIncorrectAnswer *dlgIncorrectAnswer::instance(QWidget *parent)
{
    if (!g_instance)
        new dlgIncorrectAnswer(parent); // the constructor registers it
    return g_instance;
}

void dlgIncorrectAnswer::done(int result)
{
    // Unloaded: the next miss gets a fresh dialog.
    if (g_instance == this)
        g_instance = nullptr;
    QDialog::done(result);
}

void dlgIncorrectAnswer::keyPressEvent(QKeyEvent *event)
{
    // The review has no Cancel: a stray Escape must not skip it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void dlgIncorrectAnswer::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The window manager may apply the new height (and report the frame)
    // only later: check the place again once it has.
    keepOnScreen();
}

void dlgIncorrectAnswer::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    // The window manager may also place the dialog itself after our move.
    keepOnScreen();
}

void dlgIncorrectAnswer::setHeightTwips(int twipsHigh)
{
    const int h = twips::toPixelsY(twipsHigh);
    setFixedSize(width(), h);
    keepOnScreen();
}

void dlgIncorrectAnswer::fitAnswer()
{
    // A long word must still be read whole: the line wraps before the word
    // and its type shrinks until it fits; what still cannot fit (a word from
    // a damaged list) is shown whole as a tooltip.
    QLabel *label = ui->lblAnswerIs;
    QFont f = label->font();
    bool fits = false;
    for (int size = kAnswerPointSize; size >= kSmallestAnswerPointSize && !fits; --size) {
        f.setPointSize(size);
        const QRect needed = QFontMetrics(f).boundingRect(QRect(0, 0, label->width(), 100000),
                                                          Qt::TextWordWrap, label->text());
        fits = needed.width() <= label->width() && needed.height() <= label->height();
    }
    label->setFont(f);
    label->setToolTip(fits ? QString() : label->text());
}

void dlgIncorrectAnswer::keepOnScreen()
{
    // Unfolding grows the dialog downwards; on a small screen it moves up so
    // that the typing area and OK stay in the screen's free area.
    if (!isVisible() || !screen())
        return;
    const QRect available = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    // Centred in the free height rather than moved up by the exact overlap:
    // the frame a window manager reports can be a pixel or two off at first.
    if (frame.bottom() > available.bottom())
        move(x(), qMax(available.top(), available.top() + (available.height() - frame.height()) / 2));
}

void dlgIncorrectAnswer::Form_Load()
{
    ui->cmdUp->hide();
    ui->cmdOK->setDefault(false);
    ui->cmdDown->show();
    ui->cmdDown->setDefault(true);
    ui->Frame1->hide(); // folded away: the keyboard must not reach the typing area
    setHeightTwips(kFoldedHeight);

    const cVocabList &list = Module1::get().CurrentList;
    ui->lblAnswerIs->setText(tr("The correct answer is: %1").arg(list.Word()));
    fitAnswer();
    QFont f = ui->lblDefinition->font();
    f.setPointSize(unicodetext::letterCount(list.Definition()) > 100 ? 14 : 18);
    ui->lblDefinition->setFont(f);
    // Arabic and Hebrew read right to left, from the label's right edge.
    ui->lblDefinition->setLayoutDirection(unicodetext::isRightToLeft(list.Definition()) ? Qt::RightToLeft
                                                                                         : Qt::LeftToRight);
    ui->lblDefinition->setText(list.Definition());
}

void dlgIncorrectAnswer::cmdDown_Click()
{
    ui->cmdUp->show();
    ui->cmdDown->hide();
    ui->cmdDown->setDefault(false);
    ui->cmdOK->setDefault(true);
    ui->lblAnswerIs->hide(); // the word must now come from memory
    ui->Frame1->show();
    setHeightTwips(kUnfoldedHeight);
    if (ui->txtUserAnswer->isEnabled())
        ui->txtUserAnswer->setFocus();
}

void dlgIncorrectAnswer::cmdUp_Click()
{
    ui->cmdUp->hide();
    ui->cmdDown->show();
    ui->cmdDown->setDefault(true);
    ui->cmdOK->setDefault(false);
    ui->lblAnswerIs->show();
    ui->Frame1->hide(); // else Tab would reach the answer box while the word shows
    setHeightTwips(kFoldedHeight);
    ui->cmdDown->setFocus(); // not the hidden Up button, so Return unfolds again
}

void dlgIncorrectAnswer::cmdOK_Click()
{
    const QString word = Module1::get().CurrentList.Word();
    if (ui->txtUserAnswer->text().trimmed() == word.trimmed()) {
        accept();
        return;
    }
    toolkit().msgBox(tr("The correct word is: '%1'").arg(word), MsgButtons::OK);
    if (ui->txtUserAnswer->isEnabled())
        ui->txtUserAnswer->setFocus();
}
