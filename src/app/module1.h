#pragma once

#include "cvocablist.h"
#include "fixed4.h"
#include "historystore.h"
#include "topten.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

// The program's shared state, read and written directly by the windows.
// 16-bit numbers are qint16; list positions are 1-based.
class Module1 {
public:
    // The one instance of this run.
    static Module1 &get();
    // Starts a fresh instance (each test case does); the old one is gone.
    static void reset();

    Module1();
    Module1(const Module1 &) = delete;
    Module1 &operator=(const Module1 &) = delete;

    // The open list and its file.
    cVocabList CurrentList;
    QString CurrentFileName;  // full path of the list's file; "" while untitled
    QString CurrentFileTitle; // its name without folder, for the window title
    QString LoadedFileName;   // full path of the file the list was last opened from
    bool ListChanged = false;
    bool LastSaveDone = false;

    // The main window's editing state.
    bool AddingWord = false;
    bool EditingWord = false;
    qint16 LastShownWord = 1;
    std::array<qint16, 25> RowWord{}; // slots 1..24: list position shown in each grid row
    qint16 SelectedRow = 1;
    qint16 ClickedRow = 0;
    qint16 HighlightedRow = 0;

    // The study activities.
    QList<qint16> WordOrder{0}; // positions 1..WordOrderCount; slot 0 unused
    qint16 WordOrderCount = 0;
    qint16 WordOrderPos = 0;
    qint16 GameScore = 0;
    TopTenTable TopTen{};
    bool TopTenViewOnly = false;
    bool UpbeatMusic = true;
    bool MusicOff = true;
    std::array<QString, 15> UpbeatTracks{};
    std::array<QString, 19> SoothingTracks{};
    // What the learner has learnt of the open list, and its file.
    HistoryStore Learning;

    // Import and export.
    cVocabList ImportList;
    cVocabList ExportList;
    QStringList DifLines;
    QString ImportWord;
    QString ImportDef;
    QString ImportSen;
    qint16 ImportCount = 0;
    bool AddAnyway = false;
    bool YesToAll = false;
    bool NoToAll = false;
    bool StopImport = false;

    // Printing.
    Fixed4 TopMargin;
    Fixed4 BottomMargin;
    Fixed4 LeftMargin;
    Fixed4 RightMargin;
    qint16 FromWord = 0;
    qint16 ToWord = 0;
    // The list the range was chosen on (its Generation()), and whether it was
    // "Print all words", which then stands for the whole list as it grows.
    quint64 RangeGeneration = 0;
    bool RangeIsAll = true;
    bool PrintItemNumber = true;
    QString PageOrientation = QStringLiteral("Portrait");

private:
    std::unique_ptr<ListServices> m_listServices;
};
