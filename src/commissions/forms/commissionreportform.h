// What every commission report form shares on top of the report frame: the insurer box, the five
// total boxes, the payment columns (one description of each field: its column and its value from a
// computed row), the selection of a run, and the printed pieces (the payment lines, the totals with
// the tax rates, the signature blocks). The statements, the per-payment reports and the totals by
// group only arrange these.
#pragma once

#include "commissions/commissiontotals.h"
#include "reportframe/forms/reportform.h"

#include <memory>

class LookupCombo;
class MemoryRows;

class CommissionReportForm : public ReportForm
{
    Q_OBJECT
public:
    LookupCombo *txt_Company_Name = nullptr;
    QLineEdit *txt_Total_Payment = nullptr, *txt_Commission = nullptr, *txt_Maliat_Afzoode = nullptr,
              *txt_Maliat_Taklifi = nullptr, *txt_PureCommission = nullptr;

    Commission::Viewpoint viewpoint() const { return m_viewpoint; }

protected:
    enum class Insurers {
        AllOrOne, // "every insurer" first, then each insurer
        OneOnly,  // each insurer, the first chosen
    };
    // The order of the total boxes: the withholding box before the value-added tax box or after it.
    enum class BoxOrder { ValueAddedFirst, WithholdingFirst };
    CommissionReportForm(const QString &objectName, Commission::Viewpoint v, Insurers insurers,
                         BoxOrder order = BoxOrder::ValueAddedFirst);

    // The payments a run takes: the viewpoint, the chosen marketer, the window and the insurer.
    Commission::Selection selection(const QString &from, const QString &to) const;
    // A run of the core's statement under the wait box with its progress; false (told) on failure.
    bool runStatement(const Commission::Selection &s, Commission::Order order,
                      Commission::Statement *out);
    // The five boxes (and the row count when `withCount`) from a statement's totals.
    void showTotals(const Commission::StatementTotals &t, bool withCount);
    void zeroBoxes();
    // The caption over the grid of the statements and the totals by group.
    void addGridCaption();
    // The row of the insurer box, under the dates (a member puts its own marks at its start).
    QHBoxLayout *insurerRow() const { return m_insurerRow; }

    // One column per payment field, under the title given; the value of each comes from
    // paymentRows(); the money columns hold the four-decimal amounts.
    struct Field
    {
        const char *field;
        QString title;
        int width;
    };
    static QList<ListColumn> paymentColumns(const QList<Field> &fields);
    // The grid reads each value from the statement's rows when it needs it.
    static std::shared_ptr<const MemoryRows> paymentRows(const QList<Commission::Row> &rows,
                                                         const QList<ListColumn> &columns);

    // The printed pieces.
    // The header line of the marketer ("بازاریاب : name - کد : code") and/or the insurer.
    void addPartiesHeader(ReportDocument &doc, bool marketerWithCode, bool insurer) const;
    // One line per shown row, in the grid's order: line number, policy (endorsement), customer
    // and code, instalment number ("پیش" for the prepayment), due date, amount, payment date,
    // payment and payable commission.
    QList<ReportColumn> printColumns() const override;
    void addPaymentLines(ReportDocument &doc) const;
    // The totals of the boxes with the two tax rates of the run; the row count first when given.
    void addTotalsSummary(ReportDocument &doc, const std::optional<Commission::TaxPercent> &tax,
                          bool withCount) const;
    // The signature blocks: the marketer's (when the form has one) and the accountant's and the
    // managing director's; `marketerFirst` puts the marketer's before the accountant's.
    void addSignatures(ReportDocument &doc, bool marketerFirst, const QString &marketerName) const;

private:
    QHBoxLayout *m_insurerRow = nullptr;
    Commission::Viewpoint m_viewpoint;
};
