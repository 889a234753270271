// The main window's ways into Quick Flash, the review of due words and the
// Progress window, and the mood items of the game menu.
#include "frmmain.h"

#include "dlgquickflash.h"
#include "dlgreview.h"
#include "frmprogress.h"
#include "module1.h"
#include "moodmusic.h"
#include "toolkit.h"
#include "ui_frmmain.h"

void frmMain::connectFlashAndMood()
{
    connect(ui->cmdQuickFlash, &QPushButton::clicked, this, &frmMain::cmdQuickFlash_Click);
    connect(ui->mnuQuickFlash, &QAction::triggered, this, &frmMain::mnuQuickFlash_Click);
    connect(ui->mnuReviewDue, &QAction::triggered, this, &frmMain::mnuReviewDue_Click);
    connect(ui->mnuProgress, &QAction::triggered, this, &frmMain::mnuProgress_Click);
    connect(ui->mnuUpbeat, &QAction::triggered, this, &frmMain::mnuUpbeat_Click);
    connect(ui->mnuSoothing, &QAction::triggered, this, &frmMain::mnuSoothing_Click);
    connect(ui->mnuMusicOff, &QAction::triggered, this, &frmMain::mnuMusicOff_Click);
    // The game reads the mood from these items.
    moodmusic::setMoodItems(ui->mnuUpbeat, ui->mnuSoothing, ui->mnuMusicOff);
}

void frmMain::cmdQuickFlash_Click()
{
    if (Module1::get().CurrentList.NumWords() == 0) {
        toolkit().msgBox(tr("Your current wordlist is empty"), MsgButtons::OK);
        return;
    }
    toolkit().showModal(*dlgQuickFlash::instance(this));
}

void frmMain::mnuQuickFlash_Click()
{
    cmdQuickFlash_Click();
}

void frmMain::mnuReviewDue_Click()
{
    dlgReview::reviewDueWords(this);
    // The review walked the list; the grid's page stays as it was.
    FillGrid(TopWordNumber());
}

void frmMain::mnuProgress_Click()
{
    if (Module1::get().CurrentList.NumWords() == 0) {
        toolkit().msgBox(tr("Your current wordlist is empty"), MsgButtons::OK);
        return;
    }
    frmProgress progress(this);
    toolkit().showModal(progress);
}

// Choosing a mood only marks it; the music follows at the next Start.
void frmMain::chooseMood(bool upbeat, bool musicOff)
{
    Module1 &m = Module1::get();
    m.UpbeatMusic = upbeat;
    m.MusicOff = musicOff;
    ui->mnuUpbeat->setChecked(upbeat);
    ui->mnuSoothing->setChecked(!upbeat && !musicOff);
    ui->mnuMusicOff->setChecked(musicOff);
}

void frmMain::mnuUpbeat_Click() { chooseMood(true, false); }
void frmMain::mnuSoothing_Click() { chooseMood(false, false); }
void frmMain::mnuMusicOff_Click() { chooseMood(false, true); }
