// The four dashboard charts and their switches.
#include "reminders/forms/dashboardchartset.h"

#include "common/database.h"
#include "common/globals.h"
#include "ui/namedwidgets.h"

#include <QApplication>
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
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

// Puts charts into widgets supplied from outside and afterwards only changes their values.
// `attach` builds the series, labels and note for one chart and has to run before that chart can
// be drawn; `draw` and `drawFrom` pass over charts without a view. Data come in by two ways:
// `draw` queries `Db::connection()` itself, while `drawFrom` takes results already read into a
// `DashboardData`. Both end in the same three drawing methods, which take an optional result and
// an error text. `showEmpty` then switches between the chart and its "nothing to show" note, and
// `m_on` decides whether the chart is drawn at all.
const char *const kChartNames[4] = {"cht_Top_10_Count_Visitors", "cht_Top_10_Count_Customer",
                                    "cht_Goal_Bazar", "cht_Yearly_State"};

// The view owns the chart, and its parent owns the view. `attach` may move the view to another
// parent afterwards.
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

// The gradient is measured on each painted shape from 0 to 1, so short and tall bars alike run
// from red at the top to yellow at the foot.
QBrush barBrush()
{
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, QColor(0xFF, 0x30, 0x20));
    g.setColorAt(1, QColor(0xFF, 0xE0, 0x30));
    return QBrush(g);
}

// A bar chart of `places` categories (1, 2, ...) under the bars, each value above its bar; the
// value axis is there only to leave room for the labels and is not shown. Built once: a draw
// only changes its values (see setBars), so that the chart's bars, labels and axes are made
// while the window is built rather than when the data come in.
QBarSet *buildBars(QChart *chart, int places, QValueAxis **scale)
{
    auto *set = new QBarSet(QString());
    set->setBrush(barBrush());
    set->setPen(QPen(QColor(0xB0, 0x40, 0x20)));
    set->setLabelColor(Qt::black);
    auto *series = new QBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    // Upright inside the top of each bar, so that narrow bars do not run their numbers together.
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    series->setLabelsAngle(-90);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setBarWidth(0.7);
    QFont small = QApplication::font();
    // One and a half points below the application's font, but not under 6.5: 9 gives 7.5, while 7
    // gives 6.5. A font sized in pixels reports -1 and so gets 6.5 too.
    small.setPointSizeF(std::max(6.5, small.pointSizeF() - 1.5));
    set->setLabelFont(small);
    // The chart now owns the series, and the series its set. The returned pointer stays good as
    // long as the series is left in the chart, so bars must be changed through the set and not by
    // clearing the chart.
    chart->addSeries(series);

    auto *x = new QBarCategoryAxis;
    // The places are fixed here, so a short list later leaves its last places empty instead of
    // widening the bars.
    for (int k = 1; k <= places; ++k)
        x->append(QString::number(k));
    x->setLabelsFont(small);
    x->setGridLineVisible(false);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto *y = new QValueAxis;
    // Only a starting range; `setBars` fits it to the values.
    y->setRange(0, 1);
    y->setVisible(false);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    *scale = y;
    return set;
}

// The bars of `values`, one per place from the first; the places after them stay empty.
void setBars(QBarSet *set, QValueAxis *scale, const QList<int> &values)
{
    int top = 0;
    for (int v : values)
        top = std::max(top, v);
    // The numbers stand inside the bars, so a small margin is enough: a highest value of 40 gives
    // 0 to 42. If no value is above zero the range is 0 to 1, to keep some height.
    scale->setRange(0, top <= 0 ? 1 : top * 1.05);
    const qsizetype n = values.size();
    // Surplus bars go first, so that the loop below never reads past the end of `values`. Going
    // from ten bars to three removes seven from index 3 on.
    if (set->count() > n)
        set->remove(int(n), int(set->count() - n));
    // Values changed in place, so that the bars and their labels are not made again.
    for (qsizetype k = 0; k < set->count(); ++k)
        if (set->at(k) != values[k])
            set->replace(k, values[k]);
    // Going from three bars to five, the first three are replaced in place and the last two are
    // added here in one call.
    QList<qreal> more;
    for (qsizetype k = set->count(); k < n; ++k)
        more << values[k];
    if (!more.isEmpty())
        set->append(more);
}

} // namespace

DashboardChartSet::DashboardChartSet(QObject *parent) : QObject(parent)
{
}

// `panel` is the widget shown or hidden with the switch and may be null; `area` receives the chart
// and must exist.
void DashboardChartSet::attach(DashboardChart c, QWidget *panel, QWidget *area)
{
    const int i = static_cast<int>(c);
    m_panel[i] = panel;
    // The area may come with its layout and its "nothing to show" note.
    auto *layout = qobject_cast<QBoxLayout *>(area->layout());
    if (!layout) {
        layout = new QVBoxLayout(area);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // Only direct children count, so a marked label deeper inside the area is not taken for the
    // note.
    for (QLabel *l : area->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
        if (l->property("chartEmpty").toBool())
            m_empty[i] = l;
    // A note found above keeps its place and wording; only one made here has to be added to the
    // layout.
    if (!m_empty[i]) {
        m_empty[i] = new QLabel(QStringLiteral("اطلاعاتی برای نمایش وجود ندارد"), area);
        m_empty[i]->setAlignment(Qt::AlignCenter);
        m_empty[i]->setProperty("chartEmpty", true);
        layout->addWidget(m_empty[i]);
    }
    m_view[i] = makeView(area, kChartNames[i]);
    // `m_body` is what gives way to the note. For the top-ten charts it is replaced below by a
    // widget holding both labels and chart, so that they disappear together.
    m_body[i] = m_view[i];
    if (c == DashboardChart::TopVisitors || c == DashboardChart::TopCustomers) {
        auto *body = new QWidget(area);
        auto *row = new QHBoxLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        auto *labels = new QVBoxLayout;
        labels->setSpacing(1);
        for (int r = 0; r < DashboardCharts::TopCount; ++r) {
            auto *l = new QLabel(body);
            // For `r` = 0 the customers' label is named "lbl_Top_Customer_01".
            l->setObjectName(QStringLiteral("lbl_Top_%1_%2")
                                 .arg(c == DashboardChart::TopVisitors ? QStringLiteral("Visitor")
                                                                        : QStringLiteral("Customer"))
                                 .arg(r + 1, 2, 10, QLatin1Char('0')));
            l->hide();
            labels->addWidget(l);
            m_rank[i][r] = l;
        }
        labels->addStretch(1);
        row->addLayout(labels);
        // The view was created as a child of `area`; it now belongs to the container, so hiding
        // the container hides it as well.
        m_view[i]->setParent(body);
        row->addWidget(m_view[i], 1);
        layout->addWidget(body, 1);
        m_body[i] = body;
        m_bars[i] = buildBars(m_view[i]->chart(), DashboardCharts::TopCount, &m_scale[i]);
        showEmpty(c, false);
        return;
    }
    if (c == DashboardChart::YearlySales) {
        m_yearly = NamedLabel(area, "lbl_Yearly_State");
        // Index 0 puts the total above the note and the chart.
        layout->insertWidget(0, m_yearly);
        m_bars[i] = buildBars(m_view[i]->chart(), 12, &m_scale[i]);
    } else {
        m_pie = new QPieSeries;
        m_pie->setPieSize(0.6); // room for the two labels around it
        const QColor colours[2] = {QColor(0x4A, 0x90, 0xD9), QColor(0xF5, 0xA6, 0x23)};
        for (const QColor &colour : colours) {
            // The slices stay for good and are found again by position: the first is all
            // customers, the second those without a policy. `drawGoalMarket` relies on this order.
            QPieSlice *slice = m_pie->append(QString(), 0);
            slice->setBrush(colour);
            slice->setLabelColor(Qt::black);
        }
        m_view[i]->chart()->addSeries(m_pie);
    }
    layout->addWidget(m_view[i], 1);
    showEmpty(c, false);
}

// Exactly one of the two is marked visible. Both pointers come from `attach`, so it must have run
// for this chart.
void DashboardChartSet::showEmpty(DashboardChart c, bool empty)
{
    const int i = static_cast<int>(c);
    m_empty[i]->setVisible(empty);
    m_body[i]->setVisible(!empty);
}

// Switching on reads the database at once, through `draw`, which needs the new state already
// stored.
void DashboardChartSet::setOn(DashboardChart c, bool on)
{
    m_on[c] = on;
    draw(c);
}

// Changes visibility only; nothing is read or redrawn. Charts without a panel are skipped, but
// their state is kept.
void DashboardChartSet::setSwitches(const DashboardSwitches &s)
{
    m_on = s;
    for (DashboardChart c : AllDashboardCharts)
        if (QWidget *p = m_panel[static_cast<int>(c)])
            p->setVisible(m_on[c]);
}

QLabel *DashboardChartSet::rankLabel(DashboardChart c, int rank) const
{
    if (rank < 1 || rank > DashboardCharts::TopCount)
        return nullptr;
    if (c == DashboardChart::TopVisitors)
        return m_rank[0][rank - 1];
    if (c == DashboardChart::TopCustomers)
        return m_rank[1][rank - 1];
    return nullptr;
}

QString DashboardChartSet::draw(DashboardChart c)
{
    if (!m_view[static_cast<int>(c)])
        return {}; // not on this window
    if (QWidget *p = m_panel[static_cast<int>(c)])
        p->setVisible(m_on[c]);
    if (!m_on[c])
        return {};
    // The drawing methods take this by reference. They therefore see the text the query wrote,
    // whichever argument is evaluated first.
    QString error;
    switch (c) {
    case DashboardChart::TopVisitors:
        return drawTopTen(c, DashboardCharts::topVisitors(DashboardCharts::TopCount, Db::connection(), &error), error);
    case DashboardChart::TopCustomers:
        return drawTopTen(c, DashboardCharts::topCustomers(DashboardCharts::TopCount, Db::connection(), &error), error);
    case DashboardChart::GoalMarket:
        return drawGoalMarket(DashboardCharts::goalMarket(Db::connection(), &error), error);
    case DashboardChart::YearlySales:
        return drawYearly(DashboardCharts::yearlySales(Vars().CurrentJalaliYear, Db::connection(), &error), error);
    }
    return {};
}

// Unlike `draw`, which returns the bare error, this returns a finished message with the chart's
// caption.
QString DashboardChartSet::drawFrom(const DashboardData &d, DashboardChart c)
{
    const int i = static_cast<int>(c);
    if (!m_view[i])
        return {};
    if (m_panel[i])
        m_panel[i]->setVisible(m_on[c]);
    // A chart switched on after the recount was asked for has neither data nor an error in `d`, so
    // it is left as it is instead of being shown as empty.
    if (!m_on[c] || !d.read[c])
        return {};
    const QString &error = d.chartErrors[i];
    QString e;
    switch (c) {
    case DashboardChart::TopVisitors:
        e = drawTopTen(c, d.topVisitors, error);
        break;
    case DashboardChart::TopCustomers:
        e = drawTopTen(c, d.topCustomers, error);
        break;
    case DashboardChart::GoalMarket:
        e = drawGoalMarket(d.goalMarket, error);
        break;
    case DashboardChart::YearlySales:
        e = drawYearly(d.yearlySales, error);
        break;
    }
    if (e.isEmpty())
        return {};
    // Both placeholders are filled in one call, so a percent sign in the caption cannot be taken
    // for a placeholder.
    return QStringLiteral("نمودار «%1» رسم نشد.\r\r%2").arg(DashboardCharts::chartCaption(c), dbConditionText(e));
}

QString DashboardChartSet::drawTopTen(DashboardChart c, const std::optional<QList<RankedParty>> &rows,
                                      const QString &error)
{
    const bool visitors = c == DashboardChart::TopVisitors;
    const int i = static_cast<int>(c);
    if (!rows) {
        // No stale bars or ranks beside a chart that could not be drawn.
        setBars(m_bars[i], m_scale[i], {});
        for (QLabel *l : m_rank[i])
            l->hide();
        showEmpty(c, true);
        return error;
    }
    QList<int> values; // ten places always, so that one marketer is not drawn as one wide block
    for (int r = 0; r < DashboardCharts::TopCount; ++r) {
        QLabel *l = m_rank[i][r];
        // Ranks beyond the rows lose their label, and `values` stays shorter than the axis: four
        // rows give four bars in the first four places.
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
    setBars(m_bars[i], m_scale[i], values);
    // A good read without rows shows the same note as a failed one, but returns no error.
    showEmpty(c, rows->isEmpty());
    return {};
}

QString DashboardChartSet::drawGoalMarket(const std::optional<GoalMarket> &g, const QString &error)
{
    const QList<QPieSlice *> slices = m_pie->slices();
    // Without a result both slices go back to zero, so old numbers do not remain.
    const qint64 values[2] = {g ? g->customers : 0, g ? g->withoutPolicy : 0};
    for (int k = 0; k < 2; ++k) {
        slices[k]->setValue(qreal(values[k]));
        slices[k]->setLabel(QString::number(values[k]));
        slices[k]->setLabelVisible(g.has_value());
    }
    // With no customers there is nothing to divide into slices, so the note takes the place of the
    // pie.
    showEmpty(DashboardChart::GoalMarket, !g || g->customers == 0);
    return g ? QString() : error;
}

QString DashboardChartSet::drawYearly(const std::optional<YearlySales> &s, const QString &error)
{
    const int i = static_cast<int>(DashboardChart::YearlySales);
    if (!s) {
        // Empties the bars but keeps the series and axes for the next draw.
        setBars(m_bars[i], m_scale[i], {});
        m_yearly->clear();
        showEmpty(DashboardChart::YearlySales, true);
        return error;
    }
    QList<int> values;
    for (int m = 0; m < 12; ++m)
        values << s->months[m];
    setBars(m_bars[i], m_scale[i], values);
    m_yearly->setText(DashboardCharts::yearlyTotalCaption(s->total));
    // Twelve zero months count as nothing to show. The total's label is not part of `m_body`, so
    // it stays visible above the note.
    showEmpty(DashboardChart::YearlySales, s->total == 0);
    return {};
}
