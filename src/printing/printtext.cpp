#include "printtext.h"

#include "commondialog.h"
#include "frmprint.h"
#include "printer.h"
#include "toolkit.h"

#include <QCoreApplication>

void PrintTextCommand(const CommonDialog &cdlg, QWidget *parent)
{
    Printer &p = toolkit().printer();
    const auto reportError = [&p] {
        toolkit().msgBox(QCoreApplication::translate("printing", "%1 has encountered an error").arg(p.deviceName()),
                         MsgButtons::OK);
        p.clearError();
    };
    // A failure left from an earlier command belongs to that one.
    p.clearError();

    p.setCopies(cdlg.Copies);
    if (p.failed())
        return reportError();
    p.setOrientation(cdlg.Landscape ? Printer::Landscape : Printer::Portrait);
    if (p.failed())
        return reportError();
    p.setScaleLeft(0);
    p.setScaleTop(0);
    if (p.failed())
        return reportError();
    p.setScaleInches();
    if (p.failed())
        return reportError();

    frmPrint *dlg = frmPrint::instance(parent);
    if (p.failed()) {
        // The printer failed while the dialog opened: it is not shown.
        delete dlg;
        return reportError();
    }
    toolkit().showModal(*dlg);
    p.clearError();
}
