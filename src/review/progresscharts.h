#pragma once

#include <QDate>
#include <QList>
#include <QtPlugin>

#include <array>

class QPalette;
class QWidget;

// The Progress window's two charts. They are drawn with Qt Charts, which
// lives in a module of its own (src/charts) loaded when the window first
// opens: the charts library and the OpenGL ones behind it would otherwise
// load at every start.
struct ProgressFigures {
    std::array<int, 6> inBox{}; // words in boxes 1..5 (index 0 unused)
    int due = 0;                // words due today
    QList<int> answersPerDay;   // oldest first, today last
    QDate today;
};

class ProgressCharts {
public:
    virtual ~ProgressCharts() = default;
    // Puts the chart of words per box in boxesArea and the chart of answers
    // per day in daysArea (each a widget with no children yet), in the
    // palette's light or dark colours. Their views are named chartBoxes and
    // chartDays.
    virtual void drawCharts(const ProgressFigures &figures, const QPalette &palette, QWidget *boxesArea,
                            QWidget *daysArea) = 0;
};

#define JUMBLIX_CHARTS_MODULE_IID "invalid.jumblix.ProgressCharts/1"
Q_DECLARE_INTERFACE(ProgressCharts, JUMBLIX_CHARTS_MODULE_IID)

// The module's file name (programmodule::load).
inline constexpr char kChartsModuleFile[] = "jumblix-charts.so";
