#include "progresscharts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QCoreApplication>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QObject>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

// A count axis of four whole-number steps, with room above the largest
// figure for the label standing on its bar.
QValueAxis *countAxis(int largest)
{
    auto *axis = new QValueAxis;
    const int step = std::max(1, (largest * 6 + 19) / 20); // a fifth more than largest, in four steps
    axis->setRange(0, 4 * step);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setLabelFormat(QStringLiteral("%d"));
    return axis;
}

// The chart follows the desktop: dark colours on a dark theme, light on a
// light one, so its text is always readable.
void dress(QChart *chart, const QPalette &palette)
{
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    chart->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
}

// A view of chart filling area, named name. A chart view starts with an empty
// chart of its own, which it gives up, not deletes, when it takes another.
void showChart(QWidget *area, const char *name, QChart *chart)
{
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *view = new QChartView(area);
    view->setObjectName(QLatin1String(name));
    layout->addWidget(view);
    QChart *empty = view->chart();
    view->setChart(chart);
    // A screen reader names the chart, and the area it is drawn in, by its title.
    view->setAccessibleName(chart->title());
    view->viewport()->setAccessibleName(chart->title());
    if (empty != chart)
        delete empty;
    view->setRenderHint(QPainter::Antialiasing);
}

} // namespace

class QtProgressCharts : public QObject, public ProgressCharts {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID JUMBLIX_CHARTS_MODULE_IID)
    Q_INTERFACES(ProgressCharts)

public:
    void drawCharts(const ProgressFigures &figures, const QPalette &palette, QWidget *boxesArea,
                    QWidget *daysArea) override;
};

// The charts' texts belong to the Progress window and are translated as its own.
void QtProgressCharts::drawCharts(const ProgressFigures &figures, const QPalette &palette, QWidget *boxesArea,
                                  QWidget *daysArea)
{
    const QDate today = figures.today;
    const QList<int> &answers = figures.answersPerDay;
    const int kDays = int(answers.size()); // today the last

    auto *boxes = new QChart;
    dress(boxes, palette);
    boxes->setTitle(QCoreApplication::translate("frmProgress", "Words in each box"));
    auto *set = new QBarSet(QCoreApplication::translate("frmProgress", "Words"));
    QStringList categories;
    for (int box = 1; box < int(figures.inBox.size()); ++box) {
        *set << figures.inBox[box];
        categories << QCoreApplication::translate("frmProgress", "Box %1").arg(box);
    }
    *set << figures.due;
    categories << QCoreApplication::translate("frmProgress", "Due today");
    set->setLabelColor(boxes->titleBrush().color());
    auto *bars = new QBarSeries;
    bars->append(set);
    bars->setLabelsVisible(true);
    bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    boxes->addSeries(bars);
    auto *categoryAxis = new QBarCategoryAxis;
    categoryAxis->append(categories);
    boxes->addAxis(categoryAxis, Qt::AlignBottom);
    bars->attachAxis(categoryAxis);
    QValueAxis *boxAxis = countAxis(std::max(*std::max_element(figures.inBox.begin(), figures.inBox.end()), figures.due));
    boxes->addAxis(boxAxis, Qt::AlignLeft);
    bars->attachAxis(boxAxis);
    showChart(boxesArea, "chartBoxes", boxes);

    auto *days = new QChart;
    dress(days, palette);
    days->setTitle(QCoreApplication::translate("frmProgress", "Words reviewed per day, last %1 days").arg(kDays));
    auto *line = new QLineSeries;
    line->setPointsVisible(true);
    for (int i = 0; i < answers.size(); ++i) {
        const QDateTime day(today.addDays(i - (answers.size() - 1)), QTime(12, 0));
        line->append(qreal(day.toMSecsSinceEpoch()), answers.at(i));
    }
    days->addSeries(line);
    auto *dayAxis = new QDateTimeAxis;
    dayAxis->setFormat(QStringLiteral("d MMM"));
    dayAxis->setTickCount(6);
    dayAxis->setRange(QDateTime(today.addDays(1 - kDays), QTime(0, 0)), QDateTime(today, QTime(23, 59)));
    days->addAxis(dayAxis, Qt::AlignBottom);
    line->attachAxis(dayAxis);
    QValueAxis *answerAxis = countAxis(answers.isEmpty() ? 0 : *std::max_element(answers.begin(), answers.end()));
    days->addAxis(answerAxis, Qt::AlignLeft);
    line->attachAxis(answerAxis);
    showChart(daysArea, "chartDays", days);
}

#include "qtprogresscharts.moc"
