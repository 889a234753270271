#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class dlgGameOver;
}

// The top-ten table. Opened after a game (the score is ranked and the player
// names it), on Quit (a running score is ranked too) and from Top 10 (view
// only). Each opening starts from its load, which runs at creation.
// Geometry: fixed positions in dlggameover.ui.
class dlgGameOver : public QDialog {
    Q_OBJECT

public:
    // The dialog, created (and loaded) on first reference; discarded when it closes.
    static dlgGameOver *instance(QWidget *parent = nullptr);
    ~dlgGameOver() override;

    // The controls the game window adjusts after the load.
    QLabel *lblTitle() const;
    QPushButton *cmdEnter() const;
    QPushButton *cmdClose() const;
    QPushButton *cmdReset() const;
    // Lines and name boxes 1..10.
    QLabel *lblTop10(int index) const;
    QLineEdit *txtName(int index) const;

    // The place this opening put a score in, 0 when none.
    qint16 newRank() const { return NewRank; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private Q_SLOTS:
    void Form_Load();
    void cmdEnter_Click();
    void cmdClose_Click();
    void cmdReset_Click();

private:
    explicit dlgGameOver(QWidget *parent);

    void Form_Activate();
    void Form_QueryUnload();
    void showLines();
    void writeTable();

    std::unique_ptr<Ui::dlgGameOver> ui;
    QLabel *m_lines[11] = {};
    QLineEdit *m_names[11] = {};
    qint16 NewRank = 0;
    bool m_unloading = false;
};
