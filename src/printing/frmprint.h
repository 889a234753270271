#pragma once

#include "fixed4.h"

#include <QDialog>

#include <memory>

class LostFocusLineEdit;
class Printer;
class SpinScrollBar;

namespace Ui {
class frmPrint;
}

// The print options: printer, margins, copies, range, orientation and item
// numbers, each taken at once into the print settings or handed to the
// printer, so Cancel only closes; Print runs the print job and closes.
// Geometry: positions in twips computed in code; frmprint.ui holds no geometry.
class frmPrint : public QDialog {
    Q_OBJECT

public:
    // The dialog, created (and loaded) on first reference; discarded when it closes.
    static frmPrint *instance(QWidget *parent = nullptr);
    ~frmPrint() override;

    void done(int result) override;

private Q_SLOTS:
    void Form_Load();
    void lstPrinter_Click();
    void txtTopMargin_LostFocus();
    void txtBottomMargin_LostFocus();
    void txtLeftMargin_LostFocus();
    void txtRightMargin_LostFocus();
    void vsc_TopMargin_Change();
    void vsc_BottomMargin_Change();
    void vsc_LeftMargin_Change();
    void vsc_RightMargin_Change();
    void vsc_Copies_Change();
    void txtCopies_LostFocus();
    void optPrintAllWords_Click();
    void optSubset_Click();
    void txtFromWord_LostFocus();
    void txtToWord_LostFocus();
    void optPortrait_Click();
    void optLandscape_Click();
    void chkPrintItemNumber_Click();
    void cmdPreview_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();

private:
    struct Margin {
        LostFocusLineEdit *box;
        SpinScrollBar *spin;
        Fixed4 *setting;
    };
    enum MarginSide { Top, Bottom, Left, Right };

    explicit frmPrint(QWidget *parent);
    void placeControls();
    Margin margin(MarginSide side);
    void marginLostFocus(MarginSide side);
    void marginChange(MarginSide side);
    void rangeLostFocus(LostFocusLineEdit *box, qint16 &setting);
    void enableRange(bool enabled);
    // Runs the leaving handler of the box that holds the keyboard, so a value
    // typed and followed by Enter is taken before printing.
    void takeFocusedBox();
    bool PrintList();

    std::unique_ptr<Ui::frmPrint> ui;
};
