// The chart of the commission totals by group.
#include "commissions/forms/commissionchartview.h"

#include "commissions/forms/commissionformtexts.h"
#include "common/forms/formconventions.h"
#include "common/textutil.h"
#include "ui/namedwidgets.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHorizontalStackedBarSeries>
#include <QKeyEvent>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QVBoxLayout>

#include <cmath>

namespace T = CommissionFormTexts;

namespace {

// One colour per group.
const QColor kColours[] = {QColor(0x41, 0x69, 0xe1), QColor(0xe0, 0x6c, 0x2c), QColor(0x3c, 0xa0, 0x5a),
                           QColor(0xc8, 0x3c, 0x50), QColor(0x8c, 0x5a, 0xb4), QColor(0x2c, 0xa8, 0xb4),
                           QColor(0xd4, 0xa0, 0x1c), QColor(0x78, 0x78, 0x78), QColor(0xb4, 0x50, 0x96)};

// Colours repeat once the table is used up: with nine entries, k = 9 gets the colour of k = 0. The
// index must not be negative, because % keeps the sign and would read before the table.
QColor colourOf(int k) { return kColours[k % int(std::size(kColours))]; }

// A percentage with at most one decimal ("12.5%"), "0%" when there is nothing to share.
QString percentText(qreal part, qreal whole)
{
    // The zero test comes first, so the division is not made with a zero whole. The second test
    // catches a quotient that is not a number or is infinite, which would otherwise end up in a
    // label.
    if (whole == 0 || !std::isfinite(part / whole))
        return QStringLiteral("0%");
    // Scaling by 1000 and dividing by 10 after rounding keeps one decimal of the percentage: 2 of
    // 3 gives 666.67, then 667, then 66.7. Each share is rounded on its own, so three equal shares
    // read 33.3% each and add up to 99.9%.
    return RateText(std::round(part / whole * 1000.0) / 10.0) + u'%';
}

// The small pictures of the buttons.
QIcon drawnIcon(const std::function<void(QPainter &)> &draw)
{
    QPixmap pm(24, 24);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn on it.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return QIcon(pm);
}

QIcon barsIcon(bool horizontal)
{
    return drawnIcon([horizontal](QPainter &p) {
        const int h[] = {10, 18, 14};
        for (int k = 0; k < 3; ++k) {
            // Bars are 5 pixels thick with a step of 7. Upright bars share the base line y = 21,
            // so the top is 21 minus the height: the bar of 18 starts at y = 3. Lying bars share
            // the left edge x = 3.
            const QRect r = horizontal ? QRect(3, 3 + k * 7, h[k], 5) : QRect(3 + k * 7, 21 - h[k], 5, h[k]);
            p.fillRect(r, colourOf(k));
        }
    });
}

QIcon pieIcon()
{
    return drawnIcon([](QPainter &p) {
        const QRect r(2, 2, 20, 20);
        p.setBrush(colourOf(0));
        // drawPie counts in sixteenths of a degree, counter-clockwise from three o'clock. The
        // three slices join without a gap: 90 + 200 = 290, 290 + 100 = 390, which is 30 again, and
        // 30 + 60 = 90.
        p.drawPie(r, 90 * 16, 200 * 16);
        p.setBrush(colourOf(1));
        p.drawPie(r, 290 * 16, 100 * 16);
        p.setBrush(colourOf(2));
        p.drawPie(r, 30 * 16, 60 * 16);
    });
}

QIcon turnIcon(bool clockwise)
{
    return drawnIcon([clockwise](QPainter &p) {
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
        // The arc is the same for both directions and leaves 80 degrees open at the right. Just
        // the arrow head changes sides, mirrored about x = 12, so its tip is at x = 19 or x = 5.
        p.drawArc(QRect(4, 4, 16, 16), 30 * 16, 280 * 16);
        QPainterPath head;
        const QPointF tip = clockwise ? QPointF(19, 7) : QPointF(5, 7);
        const qreal dx = clockwise ? -5 : 5;
        head.moveTo(tip);
        head.lineTo(tip + QPointF(dx, 0));
        head.lineTo(tip + QPointF(0, 5));
        head.closeSubpath();
        p.fillPath(head, QColor(0x30, 0x30, 0x30));
    });
}

QIcon zoomIcon(bool in)
{
    return drawnIcon([in](QPainter &p) {
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
        p.drawEllipse(QRect(3, 3, 13, 13));
        p.drawLine(QPointF(14, 14), QPointF(21, 21));
        // This stroke through the centre of the lens is the minus sign; the upright one added for
        // zooming in turns it into a plus.
        p.drawLine(QPointF(6, 9.5), QPointF(13, 9.5));
        if (in)
            p.drawLine(QPointF(9.5, 6), QPointF(9.5, 13));
    });
}

} // namespace

// Builds the widgets, connects them and draws the first chart. From then on the view's state is
// m_kind, m_value, m_zoom, m_rotation and the check box: rebuild() makes new series and axes from
// the first two, and applyView() puts the other three on whatever series is there. The input is
// copied into m_in, so later changes to the opener's data do not reach an open chart.
CommissionChartView::CommissionChartView(const CommissionChartInput &input, QWidget *parent)
    : QDialog(parent), m_in(input)
{
    const bool marketer = m_in.viewpoint == Commission::Viewpoint::Marketer;
    setObjectName(marketer ? QStringLiteral("Tfrm_rp_Commission_Visitor_ChartForm")
                           : QStringLiteral("Tfrm_rp_Commission_Company_ChartForm"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(marketer ? T::VisitorChartCaption : T::AgencyChartCaption);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    // The caption bar: what is drawn, and the insurer.
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnl_Tablo"));
    // A plain child widget does not paint its own background unless asked to; without this the
    // palette colour set below would not show.
    bar->setAutoFillBackground(true);
    {
        QPalette pal = bar->palette();
        pal.setColor(QPalette::Window, QColor(0x2f, 0x4f, 0x7f));
        pal.setColor(QPalette::WindowText, Qt::white);
        bar->setPalette(pal);
    }
    auto *barRow = new QHBoxLayout(bar);
    tablo = HeadingLabel(bar, "tablo", QString(), 2);
    txt_Company_Name = ShownBox(bar, "txt_Company_Name", 300);
    txt_Company_Name->setText(T::PrInsurer + m_in.companyName);
    barRow->addWidget(tablo, 1);
    barRow->addWidget(txt_Company_Name);

    // The buttons, in a column beside the chart.
    cmd_BarChart = NamedButton(this, "cmd_BarChart", barsIcon(false), T::BarChart, T::BarChart);
    Button1 = NamedButton(this, "Button1", pieIcon(), T::PieChart, T::PieChart);
    Button2 = NamedButton(this, "Button2", barsIcon(true), T::BarChart, T::BarChart);
    Button6 = NamedButton(this, "Button6", turnIcon(true), T::RotateRight);
    Button3 = NamedButton(this, "Button3", turnIcon(false), T::RotateLeft);
    Button5 = NamedButton(this, "Button5", zoomIcon(true), T::ZoomIn);
    Button4 = NamedButton(this, "Button4", zoomIcon(false), T::ZoomOut);
    cmd_Reset = NamedButton(this, "cmd_Reset", QIcon(), T::Reset, T::Reset);
    // The icon size equals the 24 by 24 pixmaps of drawnIcon(), so the small pictures are not
    // scaled.
    for (QPushButton *b : {cmd_BarChart, Button1, Button2, Button6, Button3, Button5, Button4, cmd_Reset})
        b->setIconSize(QSize(24, 24));
    CheckBox1 = new QCheckBox(T::Invert, this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmd_BarChart, Button1, Button2})
        buttons->addWidget(b);
    buttons->addSpacing(12);
    // The dialog runs right to left, which mirrors the horizontal layouts: Button6, added first,
    // stands to the right of Button3. In the same way the button column comes out to the right of
    // the chart.
    auto *turns = new QHBoxLayout;
    turns->addWidget(Button6);
    turns->addWidget(Button3);
    buttons->addLayout(turns);
    auto *zooms = new QHBoxLayout;
    zooms->addWidget(Button5);
    zooms->addWidget(Button4);
    buttons->addLayout(zooms);
    buttons->addSpacing(12);
    buttons->addWidget(CheckBox1);
    buttons->addWidget(cmd_Reset);
    buttons->addStretch(1);

    // The chart is created without a parent and passes into the ownership of the QChartView made
    // below, so it must not be deleted separately.
    m_chart = new QChart;
    m_chart->setTitle(QString());
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->legend()->setAlignment(Qt::AlignRight);
    // The axis labels as the program writes amounts: ASCII digits, "," between thousands.
    m_chart->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // The locale set above affects the axis labels just while number localisation is on; with this
    // line removed the thousands separators would go.
    m_chart->setLocalizeNumbers(true);
    // The chart is an item in a graphics scene and does not inherit the dialog's font, so the font
    // is handed to it, to the legend and later to each axis, slice and bar set.
    m_chart->setFont(font());
    m_chart->legend()->setFont(font());
    DBChart_Visitor = new QChartView(m_chart, this);
    DBChart_Visitor->setObjectName(QStringLiteral("DBChart_Visitor"));
    DBChart_Visitor->setRenderHint(QPainter::Antialiasing);
    // The scene is drawn as it is; its legend stands at the right, where a right-to-left reader starts.
    DBChart_Visitor->setLayoutDirection(Qt::LeftToRight);

    auto *middle = new QHBoxLayout;
    middle->addLayout(buttons);
    middle->addWidget(DBChart_Visitor, 1);

    // At the bottom: the value drawn and the two totals.
    auto *valueBox = new QGroupBox(T::ValueBox, this);
    valueBox->setObjectName(QStringLiteral("grp_Value"));
    auto *valueRow = new QHBoxLayout(valueBox);
    rdio_Total_Pay = new QRadioButton(T::ColPayment, valueBox);
    rdio_Total_Pay->setObjectName(QStringLiteral("rdio_Total_Pay"));
    rdio_PureCommission = new QRadioButton(T::ColCommission, valueBox);
    rdio_PureCommission->setObjectName(QStringLiteral("rdio_PureCommission"));
    // Checked before the signals are connected, so no rebuild is started here. It has to agree
    // with the initial m_value, which is Payments.
    rdio_Total_Pay->setChecked(true);
    valueRow->addWidget(rdio_Total_Pay);
    valueRow->addWidget(rdio_PureCommission);
    txt_Total_Payment = ShownBox(this, "txt_Total_Payment", 160);
    txt_Total_Payment->setText(m_in.totalPayment);
    txt_PureCommission = ShownBox(this, "txt_PureCommission", 160);
    txt_PureCommission->setText(m_in.pureCommission);
    for (QLineEdit *b : {txt_Total_Payment, txt_PureCommission})
        b->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(valueBox);
    bottom->addSpacing(24);
    bottom->addWidget(new QLabel(T::ChartTotalPay, this));
    bottom->addWidget(txt_Total_Payment);
    bottom->addSpacing(16);
    bottom->addWidget(new QLabel(T::ChartPure, this));
    bottom->addWidget(txt_PureCommission);
    bottom->addStretch(1);

    auto *main = new QVBoxLayout(this);
    main->addWidget(bar);
    main->addLayout(middle, 1);
    main->addLayout(bottom);

    connect(cmd_BarChart, &QPushButton::clicked, this, [this] { showKind(Kind::Bars); });
    connect(Button1, &QPushButton::clicked, this, [this] { showKind(Kind::Pie); });
    connect(Button2, &QPushButton::clicked, this, [this] { showKind(Kind::HorizontalBars); });
    connect(Button6, &QPushButton::clicked, this, [this] { rotate(-10); });
    connect(Button3, &QPushButton::clicked, this, [this] { rotate(10); });
    connect(Button5, &QPushButton::clicked, this, [this] { zoom(1.1); });
    connect(Button4, &QPushButton::clicked, this, [this] { zoom(0.9); });
    connect(cmd_Reset, &QPushButton::clicked, this, &CommissionChartView::reset);
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool) { applyView(); });
    // Changing the choice makes both radio buttons emit toggled, one with false and one with true.
    // Acting on true alone gives one call of setValue() per change.
    connect(rdio_Total_Pay, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setValue(Value::Payments);
    });
    connect(rdio_PureCommission, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setValue(Value::Commission);
    });
    FormBehaviour::attach(this);

    // These two calls come last because they use what was built above: updateCaption() fills the
    // heading, created empty, and rebuild() ends in applyView(), which reads CheckBox1.
    updateCaption();
    rebuild();
    resize(1340, 700);
}

// Nothing is freed by hand: the widgets are children of the dialog, and the chart goes with its
// view.
CommissionChartView::~CommissionChartView() = default;

// The single place where m_value selects the figure, so bars, slices, percentages and the axis
// range agree on it.
qreal CommissionChartView::pointValue(const CommissionChartPoint &p) const
{
    return m_value == Value::Payments ? p.totalPay : p.pureCommission;
}

void CommissionChartView::updateCaption()
{
    const bool payments = m_value == Value::Payments;
    if (m_in.viewpoint == Commission::Viewpoint::Marketer)
        tablo->setText(T::VisitorChartTablo + m_in.visitorName + (payments ? T::ByPayment : T::ByCommission));
    else
        tablo->setText(payments ? T::AgencyTabloPayment : T::AgencyTabloCommission);
}

// Throws away the series and axes and makes new ones for the current kind and value. It keeps
// zoom, rotation and inversion, and both branches end in applyView() to put them on the new
// objects.
void CommissionChartView::rebuild()
{
    m_chart->removeAllSeries();
    // removeAllSeries() deletes the series, but removeAxis() hands the axis back to the caller,
    // hence the delete. axes() returns a list of its own, so removing while looping does no harm.
    for (QAbstractAxis *a : m_chart->axes())
        m_chart->removeAxis(a), delete a;
    // The axis it pointed to has just been deleted. For a pie it stays null, which is how
    // applyView() knows there is nothing to invert.
    m_valueAxis = nullptr;
    m_chart->zoomReset();

    if (m_kind == Kind::Pie) {
        // Only positive values make slices: a share of a whole cannot be negative, and nothing to
        // share draws an empty pie.
        qreal whole = 0;
        for (const CommissionChartPoint &p : std::as_const(m_in.points))
            whole += std::max<qreal>(0, pointValue(p));
        auto *pie = new QPieSeries;
        for (int k = 0; k < m_in.points.size(); ++k) {
            const CommissionChartPoint &p = m_in.points[k];
            const qreal v = pointValue(p);
            // Written as a negation so that a value that is not a number is left out as well as
            // zero and negatives.
            if (!(v > 0))
                continue;
            QPieSlice *slice = pie->append(p.group + QStringLiteral("  ") + percentText(v, whole), v);
            // The colour follows the group's place in the input, not the slice's place in the pie.
            // With values 5, 0 and 15 the two slices read 25% and 75% and take colours 0 and 2, as
            // the bars of those groups do.
            slice->setColor(colourOf(k));
            slice->setLabelVisible(true);
            slice->setLabelFont(font());
        }
        m_chart->addSeries(pie);
        m_chart->legend()->setVisible(true);
        applyView();
        return;
    }

    // One bar set per group, its value at its own category: one colour per bar.
    const bool horizontal = m_kind == Kind::HorizontalBars;
    QAbstractBarSeries *series = horizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalStackedBarSeries)
                                            : static_cast<QAbstractBarSeries *>(new QStackedBarSeries);
    // Bars can be negative, so the whole is the sum of absolute values: 60, -20 and 20 read 60%,
    // -20% and 20%, while the pie shows 75% and 25%. Starting lo and hi at 0 keeps the zero line
    // inside the axis range.
    qreal whole = 0, lo = 0, hi = 0;
    for (const CommissionChartPoint &p : std::as_const(m_in.points)) {
        whole += std::abs(pointValue(p));
        lo = std::min(lo, pointValue(p));
        hi = std::max(hi, pointValue(p));
    }
    QStringList categories;
    for (int k = 0; k < m_in.points.size(); ++k) {
        const CommissionChartPoint &p = m_in.points[k];
        categories << p.group;
        auto *set = new QBarSet(p.group + QStringLiteral("  ") + percentText(pointValue(p), whole));
        // Set k has one entry per category, zero except at its own: the second of three sets is
        // {0, v, 0}. Stacked, the zeros take no room and each bar stands centred over its group.
        // pointValues() relies on this layout.
        for (int j = 0; j < m_in.points.size(); ++j)
            *set << (j == k ? pointValue(p) : 0.0);
        if (horizontal) {
            QLinearGradient g(0, 0, 1, 0);
            // In this mode the gradient runs from 0 to 1 across the bar itself, so a short bar
            // shows the full change from light to dark too.
            g.setCoordinateMode(QGradient::ObjectBoundingMode);
            g.setColorAt(0, colourOf(k).lighter(160));
            g.setColorAt(1, colourOf(k));
            set->setBrush(g);
        } else {
            set->setColor(colourOf(k));
        }
        set->setLabelFont(font());
        series->append(set);
    }
    series->setBarWidth(0.5);
    // The series must be in the chart before attachAxis() is called on it, and so must both axes;
    // attaching earlier would fail.
    m_chart->addSeries(series);
    auto *categoryAxis = new QBarCategoryAxis;
    categoryAxis->append(categories);
    categoryAxis->setLabelsFont(font());
    m_valueAxis = new QValueAxis;
    m_valueAxis->setLabelFormat(QStringLiteral("%.0f"));
    m_valueAxis->setLabelsFont(font());
    if (hi == lo)
        hi = lo + 1; // all zero: an axis of some height
    m_valueAxis->setRange(lo, hi);
    // Widens the range just set to round figures, so it has to follow setRange().
    m_valueAxis->applyNiceNumbers();
    m_chart->addAxis(horizontal ? categoryAxis : static_cast<QAbstractAxis *>(m_valueAxis),
                     Qt::AlignLeft);
    m_chart->addAxis(horizontal ? static_cast<QAbstractAxis *>(m_valueAxis) : categoryAxis, Qt::AlignBottom);
    series->attachAxis(categoryAxis);
    series->attachAxis(m_valueAxis);
    m_chart->legend()->setVisible(true);
    applyView();
}

// Puts the stored state on the chart as absolute settings, so calling it again changes nothing.
// Rotation affects the pie alone and inversion the bar kinds alone.
void CommissionChartView::applyView()
{
    if (m_valueAxis)
        m_valueAxis->setReverse(CheckBox1->isChecked());
    const QList<QAbstractSeries *> series = m_chart->series();
    if (series.isEmpty())
        return;
    if (auto *pie = qobject_cast<QPieSeries *>(series.first())) {
        pie->setPieStartAngle(m_rotation);
        pie->setPieEndAngle(m_rotation + 360);
        // 0.7 is the size at zoom 1. Four steps of 1.1 give 1.4641, hence 1.02, cut to 1.0. m_zoom
        // itself is not limited, so after further steps in, some steps out have no visible effect.
        pie->setPieSize(std::clamp<qreal>(0.7 * m_zoom, 0.05, 1.0));
        return;
    }
    // QChart::zoom() works relative to the current view. Without the reset each call would
    // multiply the earlier zoom in again.
    m_chart->zoomReset();
    if (m_zoom != 1)
        m_chart->zoom(m_zoom);
}

void CommissionChartView::showKind(Kind k)
{
    // Every change of kind starts from the plain view, also when the kind is already shown. The
    // reset still acts on the old series, which rebuild() then replaces.
    reset();
    m_kind = k;
    rebuild();
}

void CommissionChartView::setValue(Value v)
{
    if (m_value == v)
        return;
    m_value = v;
    {
        // Called from code, the radio buttons must follow without calling back here through
        // toggled. A checked button of an exclusive pair ignores setChecked(false), but checking
        // the other clears it, so the two lines end right in both directions.
        const QSignalBlocker b1(rdio_Total_Pay), b2(rdio_PureCommission);
        rdio_Total_Pay->setChecked(v == Value::Payments);
        rdio_PureCommission->setChecked(v == Value::Commission);
    }
    updateCaption();
    // The kind, zoom, rotation and inversion stay.
    rebuild();
}

// Returns zoom, rotation and inversion to their defaults; the kind and the value drawn stay as
// they are.
void CommissionChartView::reset()
{
    m_zoom = 1;
    m_rotation = 0;
    {
        // Without the blocker, clearing the box would run applyView() once through its signal and
        // again at the end.
        const QSignalBlocker block(CheckBox1);
        CheckBox1->setChecked(false);
    }
    const QList<QAbstractSeries *> series = m_chart->series();
    if (!series.isEmpty())
        if (auto *bars = qobject_cast<QAbstractBarSeries *>(series.first()))
            bars->setBarWidth(0.5);
    applyView();
}

void CommissionChartView::rotate(qreal degrees)
{
    m_rotation += degrees;
    applyView();
}

// Factors multiply, so one step in and one step out give 1.1 * 0.9 = 0.99, not 1; reset() brings
// back exactly 1.
void CommissionChartView::zoom(qreal factor)
{
    m_zoom *= factor;
    applyView();
}

QStringList CommissionChartView::pointLabels() const
{
    QStringList out;
    const QList<QAbstractSeries *> series = m_chart->series();
    if (series.isEmpty())
        return out;
    if (auto *pie = qobject_cast<QPieSeries *>(series.first())) {
        for (const QPieSlice *s : pie->slices())
            out << s->label();
    } else if (auto *bars = qobject_cast<QAbstractBarSeries *>(series.first())) {
        for (const QBarSet *s : bars->barSets())
            out << s->label();
    }
    return out;
}

QList<qreal> CommissionChartView::pointValues() const
{
    QList<qreal> out;
    const QList<QAbstractSeries *> series = m_chart->series();
    if (series.isEmpty())
        return out;
    if (auto *pie = qobject_cast<QPieSeries *>(series.first())) {
        for (const QPieSlice *s : pie->slices())
            out << s->value();
    } else if (auto *bars = qobject_cast<QAbstractBarSeries *>(series.first())) {
        const QList<QBarSet *> sets = bars->barSets();
        // Set k holds its value at position k and zeros elsewhere, as rebuild() filled it, so the
        // diagonal gives one value per group in input order.
        for (int k = 0; k < sets.size(); ++k)
            out << sets[k]->at(k);
    }
    return out;
}

void CommissionChartView::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the dialog with the rejected result; other keys get QDialog's usual handling.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}
