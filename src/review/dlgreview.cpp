/*
 * Walks the learner through a fixed list of positions in the open word list, one card at a time,
 * in a modal dialog. The static entry point builds that list and starts the dialog only when it is
 * not empty. From then on showCard and cmdReveal_Click take turns, with m_revealed telling which
 * side is up; answer records the result, advances m_index and either shows the next card or closes
 * with a tally.
 */
#include "dlgreview.h"

#include "flashcard.h"
#include "module1.h"
#include "toolkit.h"
#include "ui_dlgreview.h"

#include <QKeyEvent>

void dlgReview::reviewDueWords(QWidget *parent)
{
    Module1 &m = Module1::get();
    const QList<VocabEntry> &entries = m.CurrentList.entries();
    if (entries.isEmpty()) {
        toolkit().msgBox(tr("Your current wordlist is empty"), MsgButtons::OK);
        return;
    }
    const QDate today = toolkit().today();
    const QList<qint16> due = m.Learning.history.duePositions(entries, today);
    if (due.isEmpty()) {
        const QDate next = m.Learning.history.nextDue(entries, today);
        toolkit().msgBox(tr("No words are due for review today. The next word falls due on %1.")
                             .arg(toolkit().shortDateText(next)),
                         MsgButtons::OK);
        return;
    }
    dlgReview dlg(due, parent);
    toolkit().showModal(dlg);
}

dlgReview::dlgReview(const QList<qint16> &positions, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::dlgReview>())
    , m_positions(positions)
    , m_definitionFirst(flashcard::definitionFirst())
{
    ui->setupUi(this);
    if (m_definitionFirst) {
        ui->Frame1->setTitle(tr("Definition"));
        ui->Frame2->setTitle(tr("Word"));
    }
    flashcard::dress(ui->txtQuestion, flashcard::kWordCardColour);
    flashcard::dress(ui->txtAnswer, flashcard::kDefinitionCardColour);
    // Only Show answer is ever pressed by Return; the answers take a click,
    // their key or a deliberate Tab and Space, never a stray Return.
    for (QPushButton *b : {ui->cmdKnew, ui->cmdNotYet, ui->cmdClose}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // The dialog itself takes the keyboard once the answer shows, so a
    // second Space or Return lands nowhere.
    setFocusPolicy(Qt::StrongFocus);
    ui->cmdKnew->setFocusPolicy(Qt::TabFocus);
    ui->cmdNotYet->setFocusPolicy(Qt::TabFocus);
    connect(ui->cmdReveal, &QPushButton::clicked, this, &dlgReview::cmdReveal_Click);
    connect(ui->cmdKnew, &QPushButton::clicked, this, &dlgReview::cmdKnew_Click);
    connect(ui->cmdNotYet, &QPushButton::clicked, this, &dlgReview::cmdNotYet_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    showCard();
}

dlgReview::~dlgReview() = default;

void dlgReview::showCard()
{
    cVocabList &list = Module1::get().CurrentList;
    // Moves the shared list's current word, from which cmdReveal_Click later reads the other side,
    // so nothing may move it between the two calls.
    list.setCurrentWord(m_positions.value(m_index, 0));
    ui->lblProgress->setText(tr("Word %1 of %2").arg(m_index + 1).arg(m_positions.size()));
    ui->txtQuestion->setPlainText(m_definitionFirst ? list.Definition() : list.Word());
    ui->txtAnswer->clear();
    m_revealed = false;
    ui->cmdReveal->setEnabled(true);
    ui->cmdReveal->setDefault(true);
    ui->cmdKnew->setEnabled(false);
    ui->cmdNotYet->setEnabled(false);
    // Must follow setEnabled(true): the previous reveal disabled this button, and Qt gives no
    // focus to a disabled widget.
    ui->cmdReveal->setFocus();
}

void dlgReview::cmdReveal_Click()
{
    // keyPressEvent calls this directly, so the disabled button alone would not stop a second run.
    if (m_revealed)
        return;
    m_revealed = true;
    const cVocabList &list = Module1::get().CurrentList;
    ui->txtAnswer->setPlainText(m_definitionFirst ? list.Word() : list.Definition());
    ui->cmdKnew->setEnabled(true);
    ui->cmdNotYet->setEnabled(true);
    ui->cmdReveal->setDefault(false);
    ui->cmdReveal->setEnabled(false);
    // The keyboard rests where Return and Space press nothing.
    setFocus();
}

void dlgReview::cmdKnew_Click()
{
    answer(true);
}

void dlgReview::cmdNotYet_Click()
{
    answer(false);
}

void dlgReview::answer(bool knew)
{
    // Keys 1 and 2 arrive here whatever the state of the buttons, so this test is what keeps a
    // card from being answered unseen.
    if (!m_revealed)
        return;
    Module1 &m = Module1::get();
    const qint16 position = m_positions.value(m_index, 0);
    m.Learning.answerAt(m.CurrentList.entries(), position, knew);
    ++(knew ? m_knew : m_notYet);
    ++m_index;
    // With three due words m_index runs 0, 1, 2; the third answer makes it 3, which equals the
    // size, so the tally follows instead of a card. A word answered "not yet" does not come back
    // in this run, as m_positions is never added to.
    if (m_index < m_positions.size()) {
        showCard();
        return;
    }
    toolkit().msgBox(tr("Review finished: %1 known, %2 not yet.").arg(m_knew).arg(m_notYet),
                     MsgButtons::OK);
    accept();
}

void dlgReview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_1:
        answer(true);
        return;
    case Qt::Key_2:
        answer(false);
        return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Shows the answer; once it is shown these keys do nothing.
        cmdReveal_Click();
        return;
    default:
        // Escape gets through to QDialog here, which rejects the dialog without the tally; answers
        // already passed to answerAt are unaffected.
        QDialog::keyPressEvent(event);
    }
}
