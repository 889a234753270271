#include "dlgexport.h"

#include "exportkinds.h"
#include "module1.h"
#include "numbertext.h"
#include "paths.h"
#include "toolkit.h"
#include "ui_dlgexport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLocale>

#include <cmath>

dlgExport::dlgExport(QWidget *parent, const exportkinds::ExportKind *kind)
    : QDialog(parent)
    , m_kind(kind)
    , ui(std::make_unique<Ui::dlgExport>())
{
    ui->setupUi(this);
    // The list of the words chosen has no label of its own for a screen reader.
    ui->lstExportWords->setAccessibleName(tr("Words to export"));
    if (m_kind) {
        setWindowTitle(m_kind->title);
        ui->Frame2->setTitle(tr("Write the words to this file"));
    }
    ui->txtStart->installEventFilter(this);
    ui->txtEnd->installEventFilter(this);
    connect(ui->cmdBrowse, &QPushButton::clicked, this, &dlgExport::cmdBrowse_Click);
    connect(ui->cmdOk, &QPushButton::clicked, this, &dlgExport::cmdOk_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &dlgExport::cmdCancel_Click);
    Form_Load();
}

dlgExport::~dlgExport()
{
    // The boxes lose the focus as they are destroyed; nothing is left to fill then.
    ui->txtStart->removeEventFilter(this);
    ui->txtEnd->removeEventFilter(this);
}

bool dlgExport::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // Only a move of the focus inside the dialog; a message box or another
        // window taking the keyboard is no change of the range.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == ui->txtStart)
                txtStart_LostFocus();
            else if (watched == ui->txtEnd)
                txtEnd_LostFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void dlgExport::Form_Load()
{
    const qint16 n = Module1::get().CurrentList.NumWords();
    ui->txtStart->setText(QStringLiteral("1"));
    ui->txtEnd->setText(displayNumber(n));
    StartWord = 1;
    EndWord = n;
    FillWordList();
}

qint16 dlgExport::readRangeBox(QLineEdit *box, qint16 remembered)
{
    const int n = Module1::get().CurrentList.NumWords();
    bool ok = false;
    const double asked = QLocale::c().toDouble(box->text().trimmed(), &ok);
    if (!ok || !std::isfinite(asked)) {
        box->setText(displayNumber(remembered));
        return remembered;
    }
    // The nearest whole number, a half going to the even neighbour.
    const double whole = std::nearbyint(asked);
    if (whole < 1 || whole > n) {
        const int corrected = whole < 1 ? 1 : n;
        box->setText(displayNumber(corrected));
        return static_cast<qint16>(corrected);
    }
    return static_cast<qint16>(whole);
}

void dlgExport::txtStart_LostFocus()
{
    StartWord = readRangeBox(ui->txtStart, StartWord);
    FillWordList();
}

void dlgExport::txtEnd_LostFocus()
{
    EndWord = readRangeBox(ui->txtEnd, EndWord);
    FillWordList();
}

void dlgExport::FillWordList()
{
    cVocabList &list = Module1::get().CurrentList;
    ui->lstExportWords->clear();
    ExportCount = static_cast<qint16>(std::abs(EndWord - StartWord) + 1);
    const int step = EndWord >= StartWord ? 1 : -1;
    QStringList words;
    for (int p = StartWord;; p += step) {
        list.setCurrentWord(static_cast<qint16>(p));
        words << list.Word();
        if (p == EndWord)
            break;
    }
    ui->lstExportWords->addItems(words);
}

void dlgExport::readFocusedRangeBox()
{
    if (ui->txtStart->hasFocus())
        txtStart_LostFocus();
    else if (ui->txtEnd->hasFocus())
        txtEnd_LostFocus();
}

namespace {

// A path as the file system resolves it (links, "..", a second slash), so two
// spellings of one file compare equal; a file not there yet, by its clean absolute path.
QString resolvedPath(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// The open list's own file that target names, or "" when it names none: the
// file the list was opened from or the one Save writes to. Exporting into it
// would be overwritten by the next Save.
QString openListFile(const QString &target)
{
    const Module1 &m = Module1::get();
    const QString wanted = resolvedPath(target);
    for (const QString &own : {m.LoadedFileName, m.CurrentFileName}) {
        if (!own.isEmpty() && resolvedPath(own) == wanted)
            return own;
    }
    return QString();
}

bool refuseOpenListFile(const QString &target)
{
    const QString own = openListFile(target);
    if (own.isEmpty())
        return false;
    toolkit().msgBox(QCoreApplication::translate("dlgExport", "%1 file is currently in use.").arg(own), MsgButtons::OK);
    return true;
}

// A typed name without an extension is a list file, as the save dialogs
// make it, unless a file of exactly that name is there.
QString withListExtension(const QString &target)
{
    const QFileInfo info(target);
    if (!info.suffix().isEmpty() || info.exists() || target.endsWith(QLatin1Char('/')))
        return target;
    return target.endsWith(QLatin1Char('.')) ? target + QStringLiteral("vcb") : target + QStringLiteral(".vcb");
}

} // namespace

QString dlgExport::proposedName() const
{
    const QString typed = ui->txtFilename->text().trimmed();
    if (!typed.isEmpty())
        return typed;
    const QString &own = Module1::get().CurrentFileName;
    if (own.isEmpty())
        return QString();
    const QFileInfo info(own);
    return info.dir().filePath(info.completeBaseName() + QLatin1Char('.') + m_kind->extension);
}

void dlgExport::cmdBrowse_Click()
{
    readFocusedRangeBox();
    if (m_kind) {
        Cdlg.Filter = m_kind->filter();
        Cdlg.DefaultExt = m_kind->extension;
        Cdlg.DialogTitle = m_kind->title;
        Cdlg.OverwritePrompt = true;
        Cdlg.FileName = proposedName();
        if (Cdlg.InitDir.isEmpty())
            Cdlg.InitDir = paths::mapFixedPath(paths::kMyListsFolder);
        if (!Cdlg.ShowSave() || Cdlg.FileName.isEmpty())
            return;
        m_replaceAgreed = Cdlg.FileName;
        ui->txtFilename->setText(Cdlg.FileName);
        return;
    }
    Cdlg.Filter = tr("Vocab Data (*.vcb)") + QStringLiteral("|*.vcb|") + tr("Data Interchange Format (*.dif)")
        + QStringLiteral("|*.dif|") + tr("All files (*.*)") + QStringLiteral("|*.*");
    Cdlg.DialogTitle = tr("Export words");
    if (Cdlg.InitDir.isEmpty())
        Cdlg.InitDir = paths::mapFixedPath(paths::kMyListsFolder);
    if (!Cdlg.ShowOpen())
        return;
    if (refuseOpenListFile(Cdlg.FileName))
        return;
    ui->txtFilename->setText(Cdlg.FileName);
}

bool dlgExport::readTarget(const QString &target)
{
    Module1 &m = Module1::get();
    const QFileInfo info(target);
    // "Invalid file name." as ever, and on a second line what is wrong.
    const auto invalid = [](const QString &why) {
        toolkit().msgBox(tr("Invalid file name.\n%1").arg(why), MsgButtons::OK);
        return false;
    };
    if (target.isEmpty())
        return invalid(tr("The name holds nothing but spaces."));
    if (info.isDir())
        return invalid(tr("\"%1\" is a folder; give the name of a file in it.").arg(target));
    if (!info.exists()) {
        // A new file: its folder must be there to hold it.
        if (!info.absoluteDir().exists())
            return invalid(tr("The folder \"%1\" does not exist.")
                               .arg(QDir::toNativeSeparators(info.absolutePath())));
        m.ExportList.ClearList();
        return true;
    }
    if (!info.isFile())
        return invalid(tr("\"%1\" is not a file.").arg(target));
    if (!info.isReadable())
        return invalid(tr("\"%1\" cannot be read.").arg(target));
    if (info.size() == 0) {
        m.ExportList.ClearList(); // an empty file holds nothing to keep
        return true;
    }
    if (!m.ExportList.OpenFile(target)) {
        // Writing the list over it would destroy whatever the file holds.
        toolkit().msgBox(tr("%1 No words were exported to it.").arg(m.ExportList.LastError()),
                         MsgButtons::OK);
        return false;
    }
    return true;
}

void dlgExport::cmdOk_Click()
{
    readFocusedRangeBox();
    if (ui->txtFilename->text().isEmpty()) {
        toolkit().msgBox(m_kind ? tr("Please type the name of the file to write the words to, or choose one with "
                                     "Browse.")
                                : tr("Please type the name of the list file to add the words to, or choose one "
                                     "with Browse."),
                         MsgButtons::OK);
        ui->txtFilename->setFocus();
        return;
    }

    Module1 &m = Module1::get();
    const QString trimmed = ui->txtFilename->text().trimmed();
    if (m_kind) {
        writeKind(trimmed);
        return;
    }
    const QString target = trimmed.isEmpty() ? trimmed : withListExtension(trimmed);
    // Typed or browsed, the open list's own file is never a target.
    if (refuseOpenListFile(target))
        return;
    if (!readTarget(target))
        return;

    int added = 0;
    const int step = EndWord >= StartWord ? 1 : -1;
    for (int p = StartWord;; p += step) {
        m.CurrentList.setCurrentWord(static_cast<qint16>(p));
        // A full target refuses once, with its own message; the rest would only be refused too.
        if (!m.ExportList.AddVocab(m.CurrentList.Word(), m.CurrentList.Definition(), m.CurrentList.Sentence()))
            break;
        ++added;
        if (p == EndWord)
            break;
    }
    if (added > 0 && !m.ExportList.SaveFile(target)) {
        toolkit().msgBox(m.ExportList.LastError(), MsgButtons::OK);
        return;
    }
    done(QDialog::Accepted);
    toolkit().msgBox(tr("%1 words has been added to %2").arg(displayNumber(added), target), MsgButtons::OK);
}

void dlgExport::writeKind(const QString &target)
{
    Module1 &m = Module1::get();
    const QFileInfo info(target);
    if (target.isEmpty() || info.isDir()) {
        toolkit().msgBox(tr("Invalid file name."), MsgButtons::OK);
        return;
    }
    // The open list's own file, however spelled, would be lost under a file of another kind.
    if (refuseOpenListFile(target))
        return;
    if (info.exists() && target != m_replaceAgreed
        && toolkit().msgBox(tr("%1 already exists.\nDo you want to replace it?").arg(target), MsgButtons::YesNo)
               != MsgResult::Yes)
        return;

    QList<VocabEntry> entries;
    entries.reserve(ExportCount);
    const int step = EndWord >= StartWord ? 1 : -1;
    for (int p = StartWord;; p += step) {
        m.CurrentList.setCurrentWord(static_cast<qint16>(p));
        entries.append({m.CurrentList.Word(), m.CurrentList.Definition(), m.CurrentList.Sentence()});
        if (p == EndWord)
            break;
    }
    QString error;
    if (!m_kind->write(target, entries, error)) {
        // The dialog stays, so another name or a corrected entry can be tried.
        toolkit().msgBox(error, MsgButtons::OK);
        return;
    }
    done(QDialog::Accepted);
    toolkit().msgBox(tr("%1 words written to %2").arg(displayNumber(static_cast<int>(entries.size())), target),
                     MsgButtons::OK);
}

void dlgExport::cmdCancel_Click()
{
    reject();
}
