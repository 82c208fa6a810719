// The four dashboard charts and their switches.
#include "reminders/forms/dashboardchartpanel.h"

#include "common/globals.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPieSeries>
#include <QPieSlice>
#include <QSplitter>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

// Builds a two-by-two grid of chart panels and redraws each chart from the database on request.
// The constructor makes all panels, rank labels and switch actions once, and the arrays holding
// them are indexed by the chart's enum value, as are these name tables. `m_on` decides what is
// shown: a switch changes it and then calls `draw`, which hides a chart that is off or passes on
// to the drawing method for its kind. Those methods query `Db::connection()` directly, so the
// caller waits for the read, and they return the error text, or an empty string on success.
const char *const kPanelNames[4] = {"pnl_Top_10_Count_Visitors", "pnl_Top_10_Count_Customer",
                                    "pnl_Goal_Bazar", "pnl_Yearly_State"};
const char *const kSwitchNames[4] = {"men_Top_10_Count_Visitors", "men_Top_10_Count_Customer",
                                     "men_Goal_Bazar", "men_Yearly_State"};
const char *const kChartNames[4] = {"cht_Top_10_Count_Visitors", "cht_Top_10_Count_Customer",
                                    "cht_Goal_Bazar", "cht_Yearly_State"};

// The view takes ownership of the chart and `parent` owns the view, so neither is deleted by hand.
QChartView *makeView(QWidget *parent, const char *name)
{
    auto *chart = new QChart;
    chart->legend()->hide();
    chart->setTitle(QString());
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(2, 2, 2, 2));
    auto *view = new QChartView(chart, parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setRenderHint(QPainter::Antialiasing);
    // The bars run from the first rank or month on the left, whatever the window's direction.
    view->setLayoutDirection(Qt::LeftToRight);
    view->setMinimumSize(160, 120);
    return view;
}

// `removeAllSeries` deletes the series, but `removeAxis` hands the axis back to the caller, so
// without the `delete` each redraw would leave two axes behind. `axes()` returns its own list,
// which removing an axis does not change.
void clearChart(QChart *chart)
{
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

// In object bounding mode the coordinates run from 0 to 1 over the painted shape, so each bar goes
// from red at its top to yellow at its foot, whatever its height.
QBrush barBrush()
{
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, QColor(0xFF, 0x30, 0x20));
    g.setColorAt(1, QColor(0xFF, 0xE0, 0x30));
    return QBrush(g);
}

// A bar chart of `values` with `categories` under the bars and each value above its bar; the value
// axis is there only to leave room for the labels and is not shown.
void drawBars(QChart *chart, const QList<int> &values, const QStringList &categories, bool showCategories)
{
    clearChart(chart);
    // Without values the chart stays blank, with no axes either.
    if (values.isEmpty())
        return;
    auto *set = new QBarSet(QString());
    int top = 0;
    for (int v : values) {
        *set << v;
        top = std::max(top, v);
    }
    set->setBrush(barBrush());
    set->setPen(QPen(QColor(0xB0, 0x40, 0x20)));
    set->setLabelColor(Qt::black);
    auto *series = new QBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(QStringLiteral("@value"));
    // The chart takes over the series here and the axes below. `attachAxis` works only once both
    // the series and the axis belong to the chart, so the adding comes first.
    chart->addSeries(series);

    auto *x = new QBarCategoryAxis;
    // There may be more categories than values: three values with ten categories give three bars
    // and seven empty places.
    x->append(categories);
    x->setVisible(showCategories);
    x->setGridLineVisible(false);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto *y = new QValueAxis;
    // The extra quarter is the room for the labels above the bars: a highest value of 40 gives a
    // range of 0 to 50. When all values are zero the range is 0 to 1, since 0 to 0 would have no
    // height.
    y->setRange(0, top <= 0 ? 1 : top * 1.25);
    y->setVisible(false);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
}

} // namespace

DashboardChartPanel::DashboardChartPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnl_Quick_Chart"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    auto *rows = new QSplitter(Qt::Vertical, this);
    rows->setObjectName(QStringLiteral("spl_Quick_Chart"));
    outer->addWidget(rows);
    QSplitter *row[2] = {new QSplitter(Qt::Horizontal, rows), new QSplitter(Qt::Horizontal, rows)};
    rows->addWidget(row[0]);
    rows->addWidget(row[1]);

    for (DashboardChart c : AllDashboardCharts) {
        const int i = static_cast<int>(c);
        // Charts 0 and 1 go to the upper row, 2 and 3 to the lower one.
        auto *panel = new QFrame(row[i / 2]);
        panel->setObjectName(QString::fromLatin1(kPanelNames[i]));
        panel->setFrameShape(QFrame::StyledPanel);
        auto *layout = new QVBoxLayout(panel);
        layout->setContentsMargins(4, 4, 4, 4);
        auto *caption = new QLabel(DashboardCharts::chartCaption(c), panel);
        // `mid(4)` drops the "pnl_" prefix, so "pnl_Goal_Bazar" gives "lbl_Caption_Goal_Bazar".
        caption->setObjectName(QStringLiteral("lbl_Caption_%1").arg(QString::fromLatin1(kPanelNames[i]).mid(4)));
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        layout->addWidget(caption);
        m_view[i] = makeView(panel, kChartNames[i]);

        if (c == DashboardChart::TopVisitors || c == DashboardChart::TopCustomers) {
            auto *body = new QHBoxLayout;
            auto *labels = new QVBoxLayout;
            labels->setSpacing(1);
            for (int r = 0; r < DashboardCharts::TopCount; ++r) {
                auto *l = new QLabel(panel);
                // The rank is padded to two digits: `r` = 0 gives "lbl_Top_Visitor_01" for the
                // marketers.
                l->setObjectName(QStringLiteral("lbl_Top_%1_%2")
                                     .arg(c == DashboardChart::TopVisitors ? QStringLiteral("Visitor")
                                                                            : QStringLiteral("Customer"))
                                     .arg(r + 1, 2, 10, QLatin1Char('0')));
                // Hidden until a draw has a row for this rank.
                l->hide();
                labels->addWidget(l);
                m_rank[i][r] = l;
            }
            labels->addStretch(1);
            body->addLayout(labels);
            body->addWidget(m_view[i], 1);
            layout->addLayout(body, 1);
        } else {
            if (c == DashboardChart::YearlySales) {
                m_yearly = new QLabel(panel);
                m_yearly->setObjectName(QStringLiteral("lbl_Yearly_State"));
                layout->addWidget(m_yearly);
            }
            layout->addWidget(m_view[i], 1);
        }
        row[i / 2]->addWidget(panel);
        m_panel[i] = panel;

        auto *a = new QAction(DashboardCharts::chartCaption(c), this);
        a->setObjectName(QString::fromLatin1(kSwitchNames[i]));
        a->setCheckable(true);
        a->setChecked(true);
        // `triggered` comes from the user's choice and not from `setChecked`, so `loadSwitches`
        // can set the marks without writing them back to the settings or starting a draw.
        connect(a, &QAction::triggered, this, [this, c](bool on) { switchToggled(c, on); });
        m_switch[i] = a;
    }
}

// On failure it returns before anything is changed. On success it sets marks and visibility only;
// the charts get their data from a later `draw` or `drawAll`.
bool DashboardChartPanel::loadSwitches(QString *error)
{
    const auto s = DashboardCharts::readSwitches(Db::connection(), error);
    if (!s)
        return false;
    m_on = *s;
    for (DashboardChart c : AllDashboardCharts) {
        m_switch[static_cast<int>(c)]->setChecked(m_on[c]);
        m_panel[static_cast<int>(c)]->setVisible(m_on[c]);
    }
    return true;
}

void DashboardChartPanel::switchToggled(DashboardChart c, bool on)
{
    // The chart follows the mark even when the settings row cannot take it.
    DashboardCharts::writeSwitch(c, on);
    // Must be set before `draw`, which reads it to decide between hiding the panel and querying.
    m_on[c] = on;
    draw(c);
}

// Ranks count from 1 and the array from 0. The result is null for a rank out of range and for the
// two charts without rank labels.
QLabel *DashboardChartPanel::rankLabel(DashboardChart c, int rank) const
{
    if (rank < 1 || rank > DashboardCharts::TopCount)
        return nullptr;
    if (c == DashboardChart::TopVisitors)
        return m_rank[0][rank - 1];
    if (c == DashboardChart::TopCustomers)
        return m_rank[1][rank - 1];
    return nullptr;
}

// An empty result means either drawn or switched off.
QString DashboardChartPanel::draw(DashboardChart c)
{
    m_panel[static_cast<int>(c)]->setVisible(m_on[c]);
    if (!m_on[c])
        return {};
    switch (c) {
    case DashboardChart::TopVisitors:
    case DashboardChart::TopCustomers:
        return drawTopTen(c);
    case DashboardChart::GoalMarket:
        return drawGoalMarket();
    case DashboardChart::YearlySales:
        return drawYearly();
    }
    return {};
}

QStringList DashboardChartPanel::drawAll()
{
    QStringList errors;
    // A chart that fails does not keep the later ones from being drawn.
    for (DashboardChart c : AllDashboardCharts) {
        const QString e = draw(c);
        if (!e.isEmpty())
            errors << QStringLiteral("نمودار «%1» رسم نشد.\r\r%2").arg(DashboardCharts::chartCaption(c), e);
    }
    return errors;
}

QString DashboardChartPanel::drawTopTen(DashboardChart c)
{
    const bool visitors = c == DashboardChart::TopVisitors;
    QString error;
    // An empty optional means the read failed; an empty list is a good read without rows.
    const auto rows = visitors ? DashboardCharts::topVisitors(DashboardCharts::TopCount, Db::connection(), &error)
                               : DashboardCharts::topCustomers(DashboardCharts::TopCount, Db::connection(), &error);
    const int i = static_cast<int>(c);
    if (!rows) {
        // No stale ranks beside a chart that could not be drawn.
        clearChart(m_view[i]->chart());
        for (QLabel *l : m_rank[i])
            l->hide();
        return error;
    }
    QList<int> values;
    QStringList ranks; // ten places always, so that one marketer is not drawn as one wide block
    for (int r = 0; r < DashboardCharts::TopCount; ++r) {
        ranks << QString::number(r + 1);
        QLabel *l = m_rank[i][r];
        // With three rows, the labels of ranks 4 and up are hidden, so names from an earlier,
        // longer list do not stay.
        if (r >= rows->size()) {
            l->hide();
            continue;
        }
        const RankedParty &p = rows->at(r);
        values << p.count;
        l->setText(DashboardCharts::rankCaption(r + 1, p));
        l->setToolTip(visitors ? DashboardCharts::visitorRankHint(r + 1, p.count)
                               : DashboardCharts::customerRankHint(r + 1, p.count));
        l->show();
    }
    // `values` has one entry per row while `ranks` is always full. With no rows at all, `drawBars`
    // leaves the chart blank.
    drawBars(m_view[i]->chart(), values, ranks, true);
    return {};
}

QString DashboardChartPanel::drawGoalMarket()
{
    QString error;
    const auto g = DashboardCharts::goalMarket(Db::connection(), &error);
    QChart *chart = m_view[static_cast<int>(DashboardChart::GoalMarket)]->chart();
    // Cleared before the result is checked, so a failed read does not leave the old pie standing.
    clearChart(chart);
    if (!g)
        return error;
    auto *series = new QPieSeries;
    // The two numbers are separate slices, not a part cut out of a whole: 300 customers with 100
    // lacking a policy make slices of three quarters and one quarter.
    QPieSlice *all = series->append(QString::number(g->customers), g->customers);
    QPieSlice *without = series->append(QString::number(g->withoutPolicy), g->withoutPolicy);
    all->setBrush(QColor(0x4A, 0x90, 0xD9));
    without->setBrush(QColor(0xF5, 0xA6, 0x23));
    for (QPieSlice *s : {all, without}) {
        s->setLabelVisible(true);
        s->setLabelColor(Qt::black);
    }
    chart->addSeries(series);
    return {};
}

QString DashboardChartPanel::drawYearly()
{
    QString error;
    const auto s = DashboardCharts::yearlySales(Vars().CurrentJalaliYear, Db::connection(), &error);
    QChart *chart = m_view[static_cast<int>(DashboardChart::YearlySales)]->chart();
    // The total is cleared with the bars, so that it does not outlast them.
    if (!s) {
        clearChart(chart);
        m_yearly->clear();
        return error;
    }
    QList<int> values;
    QStringList months;
    for (int m = 0; m < 12; ++m) {
        // There are twelve values even in a year without sales, so the months still appear under
        // bars of zero.
        values << s->months[m];
        months << QString::number(m + 1);
    }
    drawBars(chart, values, months, true);
    m_yearly->setText(DashboardCharts::yearlyTotalCaption(s->total));
    return {};
}
