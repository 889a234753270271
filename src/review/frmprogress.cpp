#include "frmprogress.h"

#include "module1.h"
#include "toolkit.h"
#include "ui_frmprogress.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QScreen>
#include <QValueAxis>

#include <algorithm>

namespace {

// The largest size the window takes; a smaller screen gets what it has free.
constexpr QSize kLargest(760, 560);
// Room kept for a window manager's frame and title bar.
constexpr QSize kFrameAllowance(16, 48);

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

// A chart view starts with an empty chart of its own, which it gives up,
// not deletes, when it takes another.
void showChart(QChartView *view, QChart *chart)
{
    QChart *empty = view->chart();
    view->setChart(chart);
    // A screen reader names the chart, and the area it is drawn in, by its title.
    view->setAccessibleName(chart->title());
    view->viewport()->setAccessibleName(chart->title());
    if (empty != chart)
        delete empty;
}

} // namespace

frmProgress::frmProgress(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmProgress>())
{
    ui->setupUi(this);
    connect(ui->cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    fillCharts();
    fitToScreen();
}

frmProgress::~frmProgress() = default;

void frmProgress::fillCharts()
{
    Module1 &m = Module1::get();
    const QDate today = toolkit().today();
    const QList<VocabEntry> &entries = m.CurrentList.entries();
    const learning::BoxCounts counts = m.Learning.history.counts(entries, today);
    m_inBox = counts.inBox;
    m_due = counts.due;
    m_days = m.Learning.history.answersOverDays(today, kDays);

    auto *boxes = new QChart;
    dress(boxes, palette());
    boxes->setTitle(tr("Words in each box"));
    auto *set = new QBarSet(tr("Words"));
    QStringList categories;
    for (int box = learning::kFirstBox; box <= learning::kLastBox; ++box) {
        *set << m_inBox[box];
        categories << tr("Box %1").arg(box);
    }
    *set << m_due;
    categories << tr("Due today");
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
    QValueAxis *boxAxis = countAxis(std::max(*std::max_element(m_inBox.begin(), m_inBox.end()), m_due));
    boxes->addAxis(boxAxis, Qt::AlignLeft);
    bars->attachAxis(boxAxis);
    showChart(ui->chartBoxes, boxes);
    ui->chartBoxes->setRenderHint(QPainter::Antialiasing);

    auto *days = new QChart;
    dress(days, palette());
    days->setTitle(tr("Words reviewed per day, last %1 days").arg(kDays));
    auto *line = new QLineSeries;
    line->setPointsVisible(true);
    for (int i = 0; i < m_days.size(); ++i) {
        const QDateTime day(today.addDays(i - (m_days.size() - 1)), QTime(12, 0));
        line->append(qreal(day.toMSecsSinceEpoch()), m_days.at(i));
    }
    days->addSeries(line);
    auto *dayAxis = new QDateTimeAxis;
    dayAxis->setFormat(QStringLiteral("d MMM"));
    dayAxis->setTickCount(6);
    dayAxis->setRange(QDateTime(today.addDays(1 - kDays), QTime(0, 0)), QDateTime(today, QTime(23, 59)));
    days->addAxis(dayAxis, Qt::AlignBottom);
    line->attachAxis(dayAxis);
    QValueAxis *answerAxis = countAxis(m_days.isEmpty() ? 0 : *std::max_element(m_days.begin(), m_days.end()));
    days->addAxis(answerAxis, Qt::AlignLeft);
    line->attachAxis(answerAxis);
    showChart(ui->chartDays, days);
    ui->chartDays->setRenderHint(QPainter::Antialiasing);

    int answers = 0;
    for (int n : std::as_const(m_days))
        answers += n;
    ui->lblSummary->setText(tr("%1 words, %2 due today; %3 answers in the last %4 days.")

                                .arg(entries.size())
                                .arg(m_due)
                                .arg(answers)
                                .arg(kDays));
}

void frmProgress::fitToScreen()
{
    const QScreen *s = parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : screen();
    const QRect available = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize fits = (available.size() - kFrameAllowance).boundedTo(kLargest);
    resize(fits);
    move(available.x() + (available.width() - fits.width() - kFrameAllowance.width()) / 2,
         available.y() + (available.height() - fits.height() - kFrameAllowance.height()) / 2);
}
