/*
 * Lets the user choose printer, margins, copies, word range and orientation, and prints or
 * previews the open list with them. The constructor places the controls, connects the handlers and
 * last calls Form_Load(), which fills the controls from Module1 and the printer. A choice is
 * written to Module1 or the printer as soon as its handler runs, so a PrintJob built later finds
 * it there. Typed numbers are taken when their box loses focus, which is why Print and Preview
 * first call takeFocusedBox(). One dialog at a time is registered in g_instance, from its
 * construction until done() or its destructor.
 */
#include "frmprint.h"

#include "module1.h"
#include "printer.h"
#include "printjob.h"
#include "printnumbers.h"
#include "toolkit.h"
#include "twips.h"
#include "ui_frmprint.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>

namespace {

// Does not own the dialog: WA_DeleteOnClose deletes it, so this must be null again by then.
frmPrint *g_instance = nullptr;

constexpr int kMaxMarginPosition = 30; // tenths of an inch: 3.00
// The largest qint16, so the cast in vsc_Copies_Change() loses nothing.
constexpr int kMaxCopies = 32767;

Printer &printer()
{
    return toolkit().printer();
}

} // namespace

frmPrint::frmPrint(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmPrint>())
{
    g_instance = this;
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    // The printer list is named, for a screen reader, by the frame it stands in.
    ui->lstPrinter->setAccessibleName(ui->Frame2->title());
    placeControls();

    // Set before the signals are connected: a value clamped by setRange would otherwise run
    // marginChange() and overwrite a setting not yet shown.
    for (SpinScrollBar *spin : {ui->vsc_TopMargin, ui->vsc_BottomMargin, ui->vsc_LeftMargin, ui->vsc_RightMargin})
        spin->setRange(0, kMaxMarginPosition);
    ui->vsc_Copies->setRange(1, kMaxCopies);
    ui->vsc_Copies->setValue(1);
    ui->cmdPrint->setAutoDefault(true);
    ui->cmdCancel->setAutoDefault(true);
    ui->cmdPreview->setAutoDefault(true);

    // An option's Click runs when it becomes the chosen one, not when it is left.
    const auto onChosen = [this](QRadioButton *option, void (frmPrint::*click)()) {
        // toggled is emitted for setChecked() too, so an option chosen by Form_Load() runs its
        // handler; one that is checked already emits nothing.
        connect(option, &QRadioButton::toggled, this, [this, click](bool on) {
            if (on)
                (this->*click)();
        });
    };
    connect(ui->lstPrinter, &QListWidget::currentRowChanged, this, &frmPrint::lstPrinter_Click);
    connect(ui->txtTopMargin, &LostFocusLineEdit::lostFocus, this, &frmPrint::txtTopMargin_LostFocus);
    connect(ui->txtBottomMargin, &LostFocusLineEdit::lostFocus, this, &frmPrint::txtBottomMargin_LostFocus);
    connect(ui->txtLeftMargin, &LostFocusLineEdit::lostFocus, this, &frmPrint::txtLeftMargin_LostFocus);
    connect(ui->txtRightMargin, &LostFocusLineEdit::lostFocus, this, &frmPrint::txtRightMargin_LostFocus);
    connect(ui->vsc_TopMargin, &QScrollBar::valueChanged, this, &frmPrint::vsc_TopMargin_Change);
    connect(ui->vsc_BottomMargin, &QScrollBar::valueChanged, this, &frmPrint::vsc_BottomMargin_Change);
    connect(ui->vsc_LeftMargin, &QScrollBar::valueChanged, this, &frmPrint::vsc_LeftMargin_Change);
    connect(ui->vsc_RightMargin, &QScrollBar::valueChanged, this, &frmPrint::vsc_RightMargin_Change);
    connect(ui->vsc_Copies, &QScrollBar::valueChanged, this, &frmPrint::vsc_Copies_Change);
    connect(ui->txtCopies, &LostFocusLineEdit::lostFocus, this, &frmPrint::txtCopies_LostFocus);
    onChosen(ui->optPrintAllWords, &frmPrint::optPrintAllWords_Click);
    onChosen(ui->optSubset, &frmPrint::optSubset_Click);
    connect(ui->txtFromWord, &LostFocusLineEdit::lostFocus, this, &frmPrint::txtFromWord_LostFocus);
    connect(ui->txtToWord, &LostFocusLineEdit::lostFocus, this, &frmPrint::txtToWord_LostFocus);
    onChosen(ui->optPortrait, &frmPrint::optPortrait_Click);
    onChosen(ui->optLandscape, &frmPrint::optLandscape_Click);
    connect(ui->chkPrintItemNumber, &QCheckBox::toggled, this, &frmPrint::chkPrintItemNumber_Click);
    connect(ui->cmdPreview, &QPushButton::clicked, this, &frmPrint::cmdPreview_Click);
    connect(ui->cmdPrint, &QPushButton::clicked, this, &frmPrint::cmdPrint_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmPrint::cmdCancel_Click);

    // Has to follow the connections, because selecting a printer, a subset or an orientation there
    // takes effect through these handlers.
    Form_Load();
}

frmPrint::~frmPrint()
{
    // After done() the deletion is still pending and a new dialog may have registered itself; that
    // one must stay.
    if (g_instance == this)
        g_instance = nullptr;
}

// parent counts for a new dialog only; one that is already open comes back with the parent it has.
frmPrint *frmPrint::instance(QWidget *parent)
{
    if (!g_instance)
        new frmPrint(parent); // the constructor registers it
    return g_instance;
}

// accept() and reject() both end here, so this covers Print, Cancel and Escape.
void frmPrint::done(int result)
{
    // Unloaded: the next Print Text gets a fresh dialog.
    if (g_instance == this)
        g_instance = nullptr;
    QDialog::done(result);
}

void frmPrint::placeControls()
{
    using twips::toPixelsX;
    using twips::toPixelsY;
    // Takes twips, converted for each axis on its own; setGeometry counts from the widget's
    // parent.
    const auto place = [](QWidget *w, int left, int top, int width, int height) {
        w->setGeometry(toPixelsX(left), toPixelsY(top), toPixelsX(width), toPixelsY(height));
    };
    setFixedSize(toPixelsX(6855), toPixelsY(5925));

    place(ui->Frame2, 120, 120, 6495, 1815);
    place(ui->lstPrinter, 120, 360, 6255, 1230);

    place(ui->Frame1, 120, 2040, 3375, 2415);
    place(ui->Text1, 1200, 720, 975, 975);
    place(ui->txtTopMargin, 1200, 360, 975, 285);
    place(ui->txtBottomMargin, 1200, 1800, 975, 285);
    place(ui->txtLeftMargin, 120, 960, 975, 285);
    place(ui->txtRightMargin, 2280, 960, 855, 285);
    // Each spin sits over the right end of its box.
    const auto spinOver = [&](QWidget *spin, QWidget *box) {
        // QRect::right() is the last pixel inside, hence the + 1. At 15 twips a pixel, a box at 80
        // and 65 wide has right() 144, and a 17 pixel spin starts at 128 and ends at 144 as well.
        // The box must have been placed before, and one pixel of it stays free above and below.
        spin->setGeometry(box->geometry().right() + 1 - toPixelsX(255), box->geometry().top() + 1, toPixelsX(255),
                          box->height() - 2);
        spin->raise();
    };
    spinOver(ui->vsc_TopMargin, ui->txtTopMargin);
    spinOver(ui->vsc_BottomMargin, ui->txtBottomMargin);
    spinOver(ui->vsc_LeftMargin, ui->txtLeftMargin);
    spinOver(ui->vsc_RightMargin, ui->txtRightMargin);

    place(ui->Frame5, 3720, 2040, 2895, 855);
    place(ui->Label1, 120, 360, 1440, 285);
    place(ui->txtCopies, 1560, 360, 855, 285);
    spinOver(ui->vsc_Copies, ui->txtCopies);

    place(ui->Frame4, 3720, 3000, 2895, 1935);
    place(ui->optPrintAllWords, 240, 360, 2500, 285);
    place(ui->optSubset, 240, 720, 2500, 285);
    place(ui->lblFrom, 480, 1080, 480, 285);
    place(ui->txtFromWord, 960, 1080, 975, 285);
    place(ui->lblTo, 480, 1440, 480, 285);
    place(ui->txtToWord, 960, 1440, 975, 285);
    // A label ends where its box begins; in a wide system font its caption gets smaller.
    for (QLabel *label : {ui->Label1, ui->lblFrom, ui->lblTo}) {
        QFont font = label->font();
        // Goes down by half a point until the caption fits or 6 points are reached. A font sized
        // in pixels reports -1 here and is left as it is.
        while (QFontMetrics(font).horizontalAdvance(label->text()) > label->width() && font.pointSizeF() > 6)
            font.setPointSizeF(font.pointSizeF() - 0.5);
        label->setFont(font);
    }

    place(ui->chkPrintItemNumber, 240, 4680, 3400, 285);

    place(ui->Frame3, 120, 5160, 3375, 615);
    place(ui->optPortrait, 240, 240, 1200, 285);
    place(ui->optLandscape, 1560, 240, 1500, 285);

    // Preview, Print and Cancel share the row the two buttons of the
    // dialog's first form had. A button is never narrower than its caption
    // needs (a longer language): the row then grows to the right, and the
    // dialog with it.
    int left = 3600;
    for (QPushButton *b : {ui->cmdPreview, ui->cmdPrint, ui->cmdCancel}) {
        QString caption = b->text();
        // The & before a shortcut letter takes no width: "&Print" is measured as "Print".
        caption.remove(QRegularExpression(QStringLiteral("&(?=.)")));
        const int needs = b->fontMetrics().horizontalAdvance(caption)
            + 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin) + 4;
        // In twips: a caption needing 600 still gets 945, one needing 1200 gets 1215.
        const int width = qMax(945, twips::fromPixelsX(needs) + 15);
        place(b, left, 5280, width, 495);
        left += width + 90;
    }
    // left stands one gap beyond Cancel, so 90 comes off and a right margin of 240 is added. With
    // three buttons of 945 it is 3600 + 3 * 1035 = 6705, and 6705 - 90 + 240 = 6855, the width set
    // at the top; wider captions make the dialog grow.
    const int rowEnd = toPixelsX(left - 90 + 240);
    if (rowEnd > width())
        setFixedSize(rowEnd, height());
}

void frmPrint::Form_Load()
{
    Module1 &m = Module1::get();
    Printer &p = printer();

    const QStringList printers = p.printerNames();
    // Read before the loop, since selecting a row runs lstPrinter_Click(), which sets the current
    // printer.
    const QString current = p.deviceName();
    for (const QString &name : printers) {
        ui->lstPrinter->addItem(name);
        if (name == current)
            ui->lstPrinter->setCurrentRow(ui->lstPrinter->count() - 1);
    }

    // The boxes get their text separately: a spin already at the wanted position emits no change
    // and would leave its box unfilled.
    for (MarginSide side : {Bottom, Left, Right, Top})
        margin(side).box->setText(printnumbers::marginText(*margin(side).setting));
    for (MarginSide side : {Bottom, Left, Right, Top})
        margin(side).spin->setValue(printnumbers::marginPosition(*margin(side).setting));

    const qint16 numWords = m.CurrentList.NumWords();
    // A range chosen on another list (before New, Open, an import or a
    // deletion) starts again as the whole list, as does "Print all words".
    const bool stale = m.RangeGeneration != m.CurrentList.Generation();
    // Stored only after the comparison, so the next dialog on the unchanged list keeps the range.
    m.RangeGeneration = m.CurrentList.Generation();
    // A 0 in either bound means no range yet. Taking the whole of an empty list also sets ToWord
    // to 0, so the dialog after that starts afresh.
    const bool first = m.FromWord == 0 || m.ToWord == 0;
    if (first || stale || m.RangeIsAll) {
        m.FromWord = 1;
        m.ToWord = numWords;
        m.RangeIsAll = true;
    } else if (numWords >= 1) {
        // A range left from a longer list is shown within this one.
        m.FromWord = qBound<qint16>(1, m.FromWord, numWords);
        // In a list of 20 words, 5 to 40 becomes 5 to 20. An empty list stays out of this branch
        // because qBound needs a maximum not below its minimum.
        m.ToWord = qBound<qint16>(1, m.ToWord, numWords);
    }
    // The first time, the boxes stay as the form has them, though the settings already hold the
    // whole list.
    if (!first) {
        ui->txtFromWord->setText(QString::number(m.FromWord));
        ui->txtToWord->setText(QString::number(m.ToWord));
    }
    // The whole list stays "Print all words"; any other remembered range is
    // shown as the subset it is.
    m.RangeIsAll = m.RangeIsAll || (m.FromWord == 1 && m.ToWord == numWords);
    // The whole list needs just its boxes disabled, its bounds being set above; the subset goes
    // through optSubset_Click(), which enables them.
    if (m.RangeIsAll)
        enableRange(false);
    else
        ui->optSubset->setChecked(true);

    ui->chkPrintItemNumber->setChecked(m.PrintItemNumber);

    // Any value other than "Portrait" counts as landscape.
    QRadioButton *orientation = m.PageOrientation == QLatin1String("Portrait") ? ui->optPortrait : ui->optLandscape;
    // Checking a checked option emits nothing, so its handler is called directly; either way the
    // printer receives the orientation.
    if (orientation->isChecked()) {
        if (orientation == ui->optPortrait)
            optPortrait_Click();
        else
            optLandscape_Click();
    } else {
        orientation->setChecked(true);
    }
}

void frmPrint::lstPrinter_Click()
{
    // Null when the list has no current row; the printer then stays as it was.
    const QListWidgetItem *item = ui->lstPrinter->currentItem();
    if (!item)
        return;
    Printer &p = printer();
    // Matched by name against a fresh list rather than by row, so a printer that has since gone
    // changes nothing.
    const QStringList printers = p.printerNames();
    for (int i = 0; i < printers.size(); ++i) {
        if (printers.at(i) == item->text())
            p.setCurrentPrinter(i);
    }
}

// Ties a side's box and spin to its setting, so that one pair of methods serves all four. The
// pointer leads straight into Module1: writing through it changes the stored margin.
frmPrint::Margin frmPrint::margin(MarginSide side)
{
    Module1 &m = Module1::get();
    switch (side) {
    case Top: return {ui->txtTopMargin, ui->vsc_TopMargin, &m.TopMargin};
    case Bottom: return {ui->txtBottomMargin, ui->vsc_BottomMargin, &m.BottomMargin};
    case Left: return {ui->txtLeftMargin, ui->vsc_LeftMargin, &m.LeftMargin};
    case Right: break;
    }
    return {ui->txtRightMargin, ui->vsc_RightMargin, &m.RightMargin};
}

void frmPrint::marginLostFocus(MarginSide side)
{
    const Margin mg = margin(side);
    double typed = 0;
    // Text that is no number is replaced by the margin last held.
    if (!printnumbers::readNumber(mg.box->text(), typed)) {
        mg.box->setText(printnumbers::marginText(*mg.setting));
        return;
    }
    // Clamped before it is held, so no typed size can overflow the setting.
    if (typed > 3) {
        *mg.setting = Fixed4{30000};
        // Fixed4 counts ten-thousandths: a typed 3.5 is held as 30000, or 3.0000, which matches
        // the spin's top position of 30.
        mg.box->setText(printnumbers::marginText(*mg.setting));
    } else if (typed < 0) {
        *mg.setting = Fixed4{0};
        mg.box->setText(printnumbers::marginText(*mg.setting));
    } else {
        *mg.setting = printnumbers::toFixed4(typed);
    }
    // When this moves the spin, marginChange() runs and writes setting and box from the new
    // position.
    mg.spin->setValue(printnumbers::marginPosition(*mg.setting));
}

void frmPrint::marginChange(MarginSide side)
{
    // Position 15 gives 15 * 0.1, a margin of 1.5 inches.
    const Margin mg = margin(side);
    *mg.setting = printnumbers::toFixed4(mg.spin->value() * 0.1);
    mg.box->setText(printnumbers::marginText(*mg.setting));
}

void frmPrint::txtTopMargin_LostFocus() { marginLostFocus(Top); }
void frmPrint::txtBottomMargin_LostFocus() { marginLostFocus(Bottom); }
void frmPrint::txtLeftMargin_LostFocus() { marginLostFocus(Left); }
void frmPrint::txtRightMargin_LostFocus() { marginLostFocus(Right); }
void frmPrint::vsc_TopMargin_Change() { marginChange(Top); }
void frmPrint::vsc_BottomMargin_Change() { marginChange(Bottom); }
void frmPrint::vsc_LeftMargin_Change() { marginChange(Left); }
void frmPrint::vsc_RightMargin_Change() { marginChange(Right); }

void frmPrint::vsc_Copies_Change()
{
    ui->txtCopies->setText(QString::number(ui->vsc_Copies->value()));
    // The one place that hands the printer its copies; typed counts get here by moving the spin.
    printer().setCopies(static_cast<qint16>(ui->vsc_Copies->value()));
}

void frmPrint::txtCopies_LostFocus()
{
    // A typed count is taken like a spin position, within 1 to 32767.
    double typed = 0;
    if (printnumbers::readNumber(ui->txtCopies->text(), typed)) {
        const int copies = printnumbers::wholeNumber(typed, 1, kMaxCopies);
        // Moving the spin runs vsc_Copies_Change(), which fills the box and tells the printer, so
        // nothing is left to do.
        if (copies != ui->vsc_Copies->value()) {
            ui->vsc_Copies->setValue(copies);
            return;
        }
    }
    // Reached for unreadable text or an unchanged count: a 0 typed while the spin is at 1 shows as
    // 1 again.
    ui->txtCopies->setText(QString::number(ui->vsc_Copies->value()));
}

void frmPrint::enableRange(bool enabled)
{
    // The element type is spelled out because boxes and labels are of different classes.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->txtFromWord, ui->txtToWord, ui->lblFrom, ui->lblTo})
        w->setEnabled(enabled);
}

void frmPrint::optPrintAllWords_Click()
{
    Module1 &m = Module1::get();
    m.FromWord = 1;
    m.ToWord = m.CurrentList.NumWords();
    // Makes the next Form_Load() take the whole list again, however long it is by then.
    m.RangeIsAll = true;
    enableRange(false);
}

void frmPrint::optSubset_Click()
{
    Module1::get().RangeIsAll = false;
    enableRange(true);
}

void frmPrint::rangeLostFocus(LostFocusLineEdit *box, qint16 &setting)
{
    // An emptied box stays empty and the bound keeps its last value.
    if (box->text().isEmpty())
        return;
    double typed = 0;
    if (printnumbers::readNumber(box->text(), typed)) {
        const int numWords = Module1::get().CurrentList.NumWords();
        // In a list of 100 words a typed 250 becomes 100. qMax keeps the upper limit at 1 when the
        // list is empty.
        setting = static_cast<qint16>(printnumbers::wholeNumber(typed, 1, qMax(1, numWords)));
    }
    // Shows the limited number, or the previous one if the text could not be read.
    box->setText(QString::number(setting));
}

void frmPrint::txtFromWord_LostFocus() { rangeLostFocus(ui->txtFromWord, Module1::get().FromWord); }
void frmPrint::txtToWord_LostFocus() { rangeLostFocus(ui->txtToWord, Module1::get().ToWord); }

void frmPrint::optPortrait_Click()
{
    printer().setOrientation(Printer::Portrait);
    // Must stay the exact word Form_Load() compares with.
    Module1::get().PageOrientation = QStringLiteral("Portrait");
}

void frmPrint::optLandscape_Click()
{
    printer().setOrientation(Printer::Landscape);
    Module1::get().PageOrientation = QStringLiteral("Landscape");
}

void frmPrint::chkPrintItemNumber_Click()
{
    Module1::get().PrintItemNumber = ui->chkPrintItemNumber->isChecked();
}

void frmPrint::takeFocusedBox()
{
    // Enter or a shortcut key can press a button while the focus stays in a box, whose lostFocus
    // has then not come. With the focus elsewhere no branch applies.
    QWidget *focused = focusWidget();
    if (focused == ui->txtTopMargin)
        txtTopMargin_LostFocus();
    else if (focused == ui->txtBottomMargin)
        txtBottomMargin_LostFocus();
    else if (focused == ui->txtLeftMargin)
        txtLeftMargin_LostFocus();
    else if (focused == ui->txtRightMargin)
        txtRightMargin_LostFocus();
    else if (focused == ui->txtCopies)
        txtCopies_LostFocus();
    else if (focused == ui->txtFromWord)
        txtFromWord_LostFocus();
    else if (focused == ui->txtToWord)
        txtToWord_LostFocus();
}

bool frmPrint::PrintList()
{
    // A new job for each run, so it starts from the settings as they are now.
    return PrintJob(printer(), Module1::get()).PrintList();
}

void frmPrint::cmdPrint_Click()
{
    takeFocusedBox();
    // A job that stopped short (a cancelled file name, a failed write) leaves
    // the dialog open with its choices, to try another name or printer.
    if (PrintList())
        accept();
    else
        printer().clearError();
}

void frmPrint::cmdPreview_Click()
{
    takeFocusedBox();
    Module1 &m = Module1::get();
    if (m.CurrentList.NumWords() < 1) {
        PrintList(); // says the list is empty
        return;
    }
    // The preview shows the very job Print runs; its own Print button prints
    // through this dialog's Print.
    const bool print = printer().preview(this, [&m] { PrintJob(printer(), m).PrintList(); });
    // Done before Print may follow, so that an error from the preview is not carried into the real
    // job.
    printer().clearError();
    if (print)
        cmdPrint_Click();
}

void frmPrint::cmdCancel_Click()
{
    // Prints nothing, but takes nothing back either: margins, range and orientation already chosen
    // stay in Module1 for the next dialog.
    reject();
}
