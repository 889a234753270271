#pragma once

#include <QColor>
#include <QTableWidget>

#include <functional>

// The word grid: row 0 is the fixed header row and column 0 the fixed column of
// list positions, both kept frozen as the table's headers. Row and column
// numbers here count the fixed ones, so body cell (r, c) with r, c >= 1 is table
// cell (r - 1, c - 1).
//
// The grid's current cell (gridRow, gridCol) is the program's own bookkeeping:
// moving it never scrolls the view and never raises cellClicked, which only a
// user's click raises.
class FlexGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit FlexGrid(QWidget *parent = nullptr);

    int rows() const { return rowCount() + 1; }
    void setRows(int n);
    int cols() const { return columnCount() + 1; }
    void setCols(int n);

    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString &text);
    void setCellStyle(int row, int col, const QColor &background, bool bold);
    bool cellBold(int row, int col) const;
    QColor cellBackground(int row, int col) const;

    int gridRow() const { return m_row; }
    void setGridRow(int row) { m_row = row; }
    int gridCol() const { return m_col; }
    void setGridCol(int col) { m_col = col; }

    // Empties every cell, headers included, and drops all formatting.
    void clearAll();
    // Inserts a row at index (>= 1) whose cells, column 0 first, take the texts.
    void addItem(const QStringList &cells, int index);
    // Empties every body cell and the position column, drops their formatting,
    // and shows the rows of page as rows 1.. followed by blankRows empty rows:
    // what clearAll, setRows(blankRows + 1) and addItem for each row would
    // leave, apart from the header row, which it does not touch.
    void showPage(const QList<QStringList> &page, int blankRows);
    // Removes body row index (>= 1); out of range does nothing.
    void removeItem(int index);
    // Runs changes of texts and styles (no rows added or removed) and tells the
    // view once at the end: each change on its own would lay the whole view out
    // again, so a page of 24 rows would cost far more than a page of one.
    void batch(const std::function<void()> &changes);
    // Brings the view back to its first row and column.
    void scrollToStart();
    // Scrolls the view, if needed, so that body row `row` (>= 1) is in it.
    void ensureRowVisible(int row);

    void setColWidth(int col, int pixels);
    // The rows a page can show: the view scrolls at most so far that the
    // last of them is in it, never into the empty rows below.
    void setPageRows(int n);

protected:
    // A cell too narrow for its text shows the whole text as a tooltip.
    bool viewportEvent(QEvent *event) override;

Q_SIGNALS:
    // A user's click on a cell, with grid row and column.
    void gridClicked(int row, int col);

private:
    QTableWidgetItem *itemAt(int row, int col) const;
    QTableWidgetItem *ensureItem(int row, int col);
    void numberlessHeaders(int fromRow);
    // Keeps the view's own scrolling within what a page needs.
    void keepInPage();
    bool cutOff(const QModelIndex &index) const;

    int m_pageRows = 0; // 0: no bound


    int m_row = 0;
    int m_col = 0;
};
