#pragma once

// What the main window's tests share: the window fixture over a fresh main
// window, its controls by name, a list of made-up words, and real clicks.

#include "flexgrid.h"
#include "frmmain.h"
#include "textboxes.h"
#include "windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

class MainWindowFixture : public WindowFixture {
public:
    QPointer<frmMain> w;

    QWidget *windowUnderTest() const override { return w; }

    void start(bool show = true)
    {
        WindowFixture::start();
        w = new frmMain;
        if (show) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
    }

    FlexGrid *grid() const { return child<FlexGrid>("MSFlexGrid1"); }
    QScrollBar *bar() const { return child<QScrollBar>("VScroll1"); }
    LineTextBox *txtWord() const { return child<LineTextBox>("txtWord"); }
    MultiLineTextBox *txtDefinition() const { return child<MultiLineTextBox>("txtDefinition"); }
    MultiLineTextBox *txtSentence() const { return child<MultiLineTextBox>("txtSentence"); }
    QPushButton *button(const char *name) const { return child<QPushButton>(name); }
    QAction *action(const char *name) const { return child<QAction>(name); }

    // Words "w1".."wn" with definitions "d1".. and sentences "s1".., shown from 1.
    void loadWords(int n)
    {
        for (int i = 1; i <= n; ++i)
            list().AddVocab(QStringLiteral("w%1").arg(i), QStringLiteral("d%1").arg(i), QStringLiteral("s%1").arg(i));
        w->FillGrid(1);
        w->NumberRows(1);
    }

    // What the page shows: the position column of rows 1.. while a word is there.
    QList<int> shownPositions() const
    {
        QList<int> out;
        for (int r = 1; r < grid()->rows() && !grid()->cellText(r, 1).isEmpty(); ++r)
            out << grid()->cellText(r, 0).trimmed().toInt();
        return out;
    }

    bool rowHighlighted(int r) const
    {
        for (int c = 1; c <= 3; ++c) {
            if (grid()->cellBackground(r, c) != QColor(255, 255, 0) || !grid()->cellBold(r, c))
                return false;
        }
        return true;
    }
    QList<int> highlightedRows() const
    {
        QList<int> out;
        for (int r = 1; r < grid()->rows(); ++r) {
            if (grid()->cellBackground(r, 1) != QColor(Qt::white) || grid()->cellBold(r, 1))
                out << r;
        }
        return out;
    }

    // A user's click on grid cell (row, col): column 0 is the row's header section.
    void clickCell(int row, int col)
    {
        FlexGrid *g = grid();
        if (col == 0) {
            QHeaderView *h = g->verticalHeader();
            const int y = h->sectionViewportPosition(row - 1) + h->sectionSize(row - 1) / 2;
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->width() / 2, y));
            return;
        }
        const QRect cell = g->visualRect(g->model()->index(row - 1, col - 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // New Word, the three texts typed, Add.
    void typeAndAdd(const QString &word, const QString &def = {}, const QString &sen = {})
    {
        if (!button("cmdAdd")->isVisibleTo(w) || button("cmdAdd")->text() != QLatin1String("&Add"))
            button("cmdNewWord")->click();
        // QTest types Latin-1 only; other letters arrive as the box's own input.
        if (QtPrivate::isLatin1(word))
            QTest::keyClicks(txtWord(), word);
        else
            txtWord()->insert(word);
        QTest::keyClicks(txtDefinition(), def);
        QTest::keyClicks(txtSentence(), sen);
        button("cmdAdd")->click();
    }
};
