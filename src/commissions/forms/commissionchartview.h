// The chart of the commission totals by group: vertical bars, a pie or horizontal bars, one point
// per insurance group, of the paid amounts or of the payable commission. The view is given the
// rows, the two total texts, the insurer and the marketer's name; it computes nothing and writes
// nothing. Tfrm_rp_Commission_Visitor_ChartForm (the marketer's view) and
// Tfrm_rp_Commission_Company_ChartForm (the agency's) are this view under their names.
#pragma once

#include "commissions/commissionmodel.h"

#include <QDialog>
#include <QList>
#include <QString>

class QChart;
class QChartView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QAbstractSeries;
class QValueAxis;

struct CommissionChartPoint
{
    int idInsgr = 0;
    QString group;
    double totalPay = 0;
    double pureCommission = 0;
};

struct CommissionChartInput
{
    Commission::Viewpoint viewpoint = Commission::Viewpoint::Agency;
    QList<CommissionChartPoint> points; // one per group, in group order
    QString totalPayment, pureCommission; // the totals as the opener shows them
    QString companyName;                  // the insurer box's text
    QString visitorName;                  // the marketer's view only
};

class CommissionChartView : public QDialog
{
    Q_OBJECT
public:
    enum class Kind { Bars, Pie, HorizontalBars };
    enum class Value { Payments, Commission };

    explicit CommissionChartView(const CommissionChartInput &input, QWidget *parent = nullptr);
    ~CommissionChartView() override;

    QLabel *tablo = nullptr;
    QChartView *DBChart_Visitor = nullptr;
    QLineEdit *txt_Company_Name = nullptr, *txt_Total_Payment = nullptr, *txt_PureCommission = nullptr;
    QPushButton *cmd_BarChart = nullptr, *Button1 = nullptr, *Button2 = nullptr; // the three kinds
    QPushButton *Button6 = nullptr, *Button3 = nullptr;                          // pie turned -10 / +10 degrees
    QPushButton *Button5 = nullptr, *Button4 = nullptr;                          // zoom 110 % / 90 %
    QPushButton *cmd_Reset = nullptr;
    QCheckBox *CheckBox1 = nullptr; // the value axis inverted
    QRadioButton *rdio_Total_Pay = nullptr, *rdio_PureCommission = nullptr;

    Kind kind() const { return m_kind; }
    Value value() const { return m_value; }
    qreal pieRotation() const { return m_rotation; }
    qreal zoomFactor() const { return m_zoom; }
    QChart *chart() const { return m_chart; }
    // The drawn points of the active series: their labels and values in group order (the pie draws
    // only the positive values).
    QStringList pointLabels() const;
    QList<qreal> pointValues() const;
    // The value axis of the bar kinds (nothing for the pie).
    QValueAxis *valueAxis() const { return m_valueAxis; }

    void showKind(Kind k);
    void setValue(Value v);
    void reset();
    void rotate(qreal degrees);
    void zoom(qreal factor);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuild();
    void applyView();
    void updateCaption();
    qreal pointValue(const CommissionChartPoint &p) const;

    CommissionChartInput m_in;
    QChart *m_chart = nullptr;
    QValueAxis *m_valueAxis = nullptr;
    Kind m_kind = Kind::Bars;
    Value m_value = Value::Payments;
    qreal m_rotation = 0;
    qreal m_zoom = 1;
};
