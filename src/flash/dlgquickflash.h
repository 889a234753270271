#pragma once

#include <QDialog>
#include <QList>
#include <QTimer>

#include <memory>

class QPushButton;
class QTextEdit;

namespace Ui {
class dlgQuickFlash;
}

// The flash cards: the open list's words one at a time in random order on the
// word card, the definition on the definition card when it is clicked, or the
// whole deck run on two timers. Modal over the main window; it leaves the
// list's current word at the last card shown.
// Geometry: Designer layouts in dlgquickflash.ui.
class dlgQuickFlash : public QDialog {
    Q_OBJECT

public:
    // The window, created (and loaded) on first reference; discarded when it
    // closes. A pool of list positions limits the deck to those words (the
    // words missed in a game); an empty pool deals from the whole list.
    static dlgQuickFlash *instance(QWidget *parent = nullptr, const QList<qint16> &pool = {});
    ~dlgQuickFlash() override;

    // Draws a new deck for the open list into the shared state.
    void Shuffle();

    // The word phase of the automatic mode (always 3000 ms) and the definition
    // phase (its interval set anew from the definition before each use).
    QTimer tmrWord;
    QTimer tmrDef;

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void cmdNext_Click();
    void cmdPrevious_Click();
    void txtDef_Click();
    void cmdAutoFlash_Click();
    void cmdStop_Click();
    void CancelButton_Click();
    void tmrWord_Timer();
    void tmrDef_Timer();
    void chkDefinitionFirst_Toggled(bool checked);
    void cmdReview_Click();

private:
    dlgQuickFlash(QWidget *parent, const QList<qint16> &pool);

    void Form_Load();
    void Form_Unload();
    void ShowCard();
    // The word of the current card again, and an empty definition card.
    void showWordPhase();
    // The card shown first and the one revealed: the word and its definition,
    // or the other way round when the learner practises recall.
    QString frontText() const;
    QString backText() const;
    void nameCards();

    std::unique_ptr<Ui::dlgQuickFlash> ui;
    bool m_unloading = false;
    QList<qint16> m_pool;
    bool m_definitionFirst = false;
};
