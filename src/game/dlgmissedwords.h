#pragma once

#include <QDialog>
#include <QList>

#include <memory>

namespace Ui {
class dlgMissedWords;
}

// After a game in which words were missed: the missed words, and the three
// ways to practise them: play again on them only, run Quick Flash on them,
// or save them as a new list file (with the history they have). Saving keeps
// the dialog open, so the learner can still play or flash them afterwards.
class dlgMissedWords : public QDialog {
    Q_OBJECT

public:
    // What the learner chose; the dialog's result.
    enum Choice { Closed = QDialog::Rejected, PlayAgain = 2, QuickFlash = 3 };

    dlgMissedWords(const QList<qint16> &positions, QWidget *parent = nullptr);
    ~dlgMissedWords() override;

private Q_SLOTS:
    void cmdPlayMissed_Click();
    void cmdFlashMissed_Click();
    void cmdSaveMissed_Click();

private:
    std::unique_ptr<Ui::dlgMissedWords> ui;
    QList<qint16> m_positions;
};
