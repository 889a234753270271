#pragma once

#include "commondialog.h"

#include <QDialog>

#include <memory>

class QLineEdit;

namespace exportkinds {
struct ExportKind;
}

namespace Ui {
class dlgExport;
}

// Appends a run of the open list's entries, forwards or backwards, to another
// word list file, which keeps its own entries. Given a kind of file for other
// programs, it writes the run as a new file of that kind instead, replacing
// one that exists once the user has agreed. The open list, its file and its
// unsaved-changes state stay as they are. Made afresh each time it opens.
// Geometry: fixed positions in dlgexport.ui.
class dlgExport : public QDialog {
    Q_OBJECT

public:
    explicit dlgExport(QWidget *parent = nullptr, const exportkinds::ExportKind *kind = nullptr);
    ~dlgExport() override;

    // The window's file dialog, used by Browse.
    CommonDialog Cdlg;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void Form_Load();
    void txtStart_LostFocus();
    void txtEnd_LostFocus();
    void cmdBrowse_Click();
    void cmdOk_Click();
    void cmdCancel_Click();

private:
    void FillWordList();
    // Return or a button's mnemonic presses a button without moving the focus:
    // a range box that still has it is read as if the focus had left it.
    void readFocusedRangeBox();
    // The position a range box asks for, put within 1..NumWords; text that is
    // no number gives back the remembered one. The box shows a corrected value.
    qint16 readRangeBox(QLineEdit *box, qint16 remembered);
    // Reads the target into the export list; false (the user told) when it
    // must not or cannot be written.
    bool readTarget(const QString &target);
    // The export as a file of m_kind: the run, written whole to target.
    void writeKind(const QString &target);
    // The file the save dialog proposes: the list's own name with the kind's
    // extension, beside the list's file.
    QString proposedName() const;

    // The kind of file written for other programs; null for the word list export.
    const exportkinds::ExportKind *m_kind = nullptr;
    // The target the save dialog already asked to replace.
    QString m_replaceAgreed;

    qint16 StartWord = 1;
    qint16 EndWord = 1;
    qint16 ExportCount = 0;

    std::unique_ptr<Ui::dlgExport> ui;
};
