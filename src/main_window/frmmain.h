#pragma once

#include "commondialog.h"

#include <QMainWindow>

#include <memory>

namespace Ui {
class frmMain;
}

// The main window: the word grid in the upper half, the entry boxes and the
// command buttons in the lower half, and the menus. One instance per run.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // The window, created (and loaded) on first reference.
    static frmMain *instance();

    // The window's file dialog, which keeps its settings between commands.
    CommonDialog Cdlg;

    // Grid procedures used by the commands (public so tests can drive them).
    void NumberRows(qint16 start);
    void ClearEntryFields();
    void EnableEntryFields();
    void DisableEntryFields();

protected:
    void changeEvent(QEvent *event) override;

private Q_SLOTS:
    // Opening the game (frmmain_play.cpp).
    void cmdPlayScramble_Click();
    void mnuPlayScramble_Click();

    void Form_Load();
    void Form_GotFocus();
    void txtDefinition_Change();
    void txtSentence_Change();

private:
    void layOut(int screenWidth, int screenHeight);
    void resetGridHeader();

    std::unique_ptr<Ui::frmMain> ui;
};
