#pragma once

#include <QDialog>
#include <QList>

#include <array>
#include <memory>

namespace Ui {
class frmProgress;
}

// A picture of the open list's progress: how many words stand in each box
// and how many are due today, and how many answers were given on each of the
// last 30 days. Modal over the main window; readable in a dark desktop theme
// and on a screen of 800 x 600.
class frmProgress : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDays = 30;

    explicit frmProgress(QWidget *parent = nullptr);
    ~frmProgress() override;

    // The figures drawn: words in boxes 1..5 (index 0 unused) and due today;
    // answers per day, oldest first, today last.
    const std::array<int, 6> &wordsInBox() const { return m_inBox; }
    int dueToday() const { return m_due; }
    const QList<int> &answersPerDay() const { return m_days; }

private:
    void fillCharts();
    void fitToScreen();

    std::unique_ptr<Ui::frmProgress> ui;
    std::array<int, 6> m_inBox{};
    int m_due = 0;
    QList<int> m_days;
};
