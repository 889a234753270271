#include "commondialog.h"

#include "toolkit.h"
#include "usersettings.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

FileDialogRequest requestFrom(const CommonDialog &d)
{
    // Every file dialog starts where the learner last chose a file, in this
    // run or an earlier one; before that, where its command says.
    const QString remembered = usersettings::dialogFolder();
    return FileDialogRequest{d.DialogTitle,
                             d.Filter,
                             d.DefaultExt,
                             remembered.isEmpty() ? d.InitDir : remembered,
                             d.FileName,
                             d.OverwritePrompt};
}

bool take(CommonDialog &d, const FileDialogResult &r)
{
    if (r.cancelled)
        return false;
    d.FileName = r.filePath;
    d.FileTitle = r.fileTitle;
    usersettings::setDialogFolder(QFileInfo(r.filePath).absolutePath());
    return true;
}

} // namespace

bool CommonDialog::ShowOpen()
{
    return take(*this, toolkit().showOpenDialog(requestFrom(*this)));
}

bool CommonDialog::ShowSave()
{
    return take(*this, toolkit().showSaveDialog(requestFrom(*this)));
}

QString listFileFilter()
{
    return QCoreApplication::translate("CommonDialog", "Vocab Data (*.vcb)") + QStringLiteral("|*.vcb|")
        + QCoreApplication::translate("CommonDialog", "All files (*.*)") + QStringLiteral("|*.*");
}
