#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class dlgWordExist;
}

// Asked during an import for each incoming word the open list already holds:
// the incoming entry beside the list's own, the five answers, and a way to
// correct the list's entry first. The answers go to the import's flags in the
// shared state; the dialog is made afresh for each word and ends with it.
// Geometry: fixed positions in dlgwordexist.ui.
class dlgWordExist : public QDialog {
    Q_OBJECT

public:
    // Loads from the current entry of the open list and the incoming entry.
    explicit dlgWordExist(QWidget *parent = nullptr);
    ~dlgWordExist() override;

protected:
    // There is no Cancel: Escape answers nothing. The close box answers No.
    void keyPressEvent(QKeyEvent *event) override;

private Q_SLOTS:
    void Form_Load();
    void cmdYes_Click();
    void cmdNo_Click();
    void cmdYesToAll_Click();
    void cmdNoToAll_Click();
    void cmdAbort_Click();
    void cmdAllowModify_Click();
    void cmdUpdate_Click();

private:
    // Closes the dialog; the answers that go on with the import repaint the window beneath.
    void unload(bool repaintOwner);

    // The list position of the matching entry, which Update changes.
    qint16 m_position = 0;
    std::unique_ptr<Ui::dlgWordExist> ui;
};
