/*
 * Shows the learning figures of the open list as charts and a one-line summary, all worked out
 * once in the constructor. fillCharts gathers the figures for a single date and hands them to a
 * chart module loaded at run time; fitToScreen then sizes and centres the window.
 */
#include "frmprogress.h"

#include "module1.h"
#include "programmodule.h"
#include "progresscharts.h"
#include "toolkit.h"
#include "ui_frmprogress.h"

#include <QScreen>

namespace {

// The largest size the window takes; a smaller screen gets what it has free.
constexpr QSize kLargest(760, 560);
// Room kept for a window manager's frame and title bar.
constexpr QSize kFrameAllowance(16, 48);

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

    // qobject_cast gives null for a null object or one of another type; the chart areas then stay
    // unfilled, while the summary below is still written.
    if (auto *charts = qobject_cast<ProgressCharts *>(programmodule::load(kChartsModuleFile)))
        charts->drawCharts(ProgressFigures{m_inBox, m_due, m_days, today}, palette(), ui->chartBoxesArea,
                           ui->chartDaysArea);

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
    // On a free area of 800 by 600 this gives 784 by 552, then 760 by 552 after the upper limit.
    const QSize fits = (available.size() - kFrameAllowance).boundedTo(kLargest);
    resize(fits);
    // The frame allowance is taken off again because move places the frame's corner, not the
    // content's: on 1024 by 768 the offsets are 124 and 80.
    move(available.x() + (available.width() - fits.width() - kFrameAllowance.width()) / 2,
         available.y() + (available.height() - fits.height() - kFrameAllowance.height()) / 2);
}
