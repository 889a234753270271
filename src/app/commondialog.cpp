#include "commondialog.h"

#include "toolkit.h"

namespace {

FileDialogRequest requestFrom(const CommonDialog &d)
{
    return FileDialogRequest{d.DialogTitle, d.Filter, d.DefaultExt, d.InitDir, d.FileName, d.OverwritePrompt};
}

bool take(CommonDialog &d, const FileDialogResult &r)
{
    if (r.cancelled)
        return false;
    d.FileName = r.filePath;
    d.FileTitle = r.fileTitle;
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
