#pragma once

#include <QDialog>
#include <QList>

#include <memory>

namespace Ui {
class dlgReview;
}

// A review of the open list's due words, one card at a time: the word, then
// on request its definition (the other way round when Quick Flash is set to
// "Definition first"), and the learner says whether they knew it. Each
// answer moves the word's box and is saved at once. Keys: Space or Return
// show the answer, 1 is "I knew it", 2 is "Not yet"; Return and Escape never
// answer, and Escape ends the review.
class dlgReview : public QDialog {
    Q_OBJECT

public:
    // Opens a review of the due words over parent, or tells the learner that
    // the list is empty or when the next word falls due.
    static void reviewDueWords(QWidget *parent);

    dlgReview(const QList<qint16> &positions, QWidget *parent = nullptr);
    ~dlgReview() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private Q_SLOTS:
    void cmdReveal_Click();
    void cmdKnew_Click();
    void cmdNotYet_Click();

private:
    void showCard();
    void answer(bool knew);

    std::unique_ptr<Ui::dlgReview> ui;
    QList<qint16> m_positions;
    qsizetype m_index = 0;
    bool m_revealed = false;
    // The definition is asked and the word revealed, as Quick Flash was set.
    bool m_definitionFirst = false;
    int m_knew = 0;
    int m_notYet = 0;
};
