#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class dlgIncorrectAnswer;
}

// After a miss: the correct word and its definition; unfolded, the player
// types the word from memory and OK lets them go on only when it is right.
// Reads the current entry of the open list.
// Geometry: fixed positions in dlgincorrectanswer.ui; the height, folded or
// unfolded, is set in code.
class dlgIncorrectAnswer : public QDialog {
    Q_OBJECT

public:
    // The dialog, created (and loaded) on first reference; discarded when it closes.
    static dlgIncorrectAnswer *instance(QWidget *parent = nullptr);
    ~dlgIncorrectAnswer() override;

    // Window heights in twips.
    static constexpr int kFoldedHeight = 2535;
    static constexpr int kUnfoldedHeight = 7100;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private Q_SLOTS:
    void Form_Load();
    void cmdDown_Click();
    void cmdUp_Click();
    void cmdOK_Click();

private:
    explicit dlgIncorrectAnswer(QWidget *parent);
    void setHeightTwips(int twipsHigh);
    void keepOnScreen();
    void fitAnswer();

    std::unique_ptr<Ui::dlgIncorrectAnswer> ui;
};
