// The pieces the policy report forms share: the insurer box, the labelled total boxes of the issuance
// forms and the signature block under their printed sheets.
#pragma once

#include "reportframe/forms/reportform.h"
#include "platform/output/reportdocument.h"

#include <QList>
#include <QPair>
#include <QString>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

// An insurer box: "every insurer" (-1) and then every insurer by id.
void FillInsurerBox(QComboBox *box);

namespace PolicyReportKit {

// The total boxes, each after its label, in one row of `grid`.
void placeTotals(QWidget *form, QGridLayout *grid, const QList<QPair<QString, QLineEdit *>> &boxes);
// The accountant's and the manager's signatures, with their names when `withNames`.
QList<ReportSignature> signatures(bool withNames);

} // namespace PolicyReportKit

// The two issuance forms: the insurer box in the filter row and the four labelled totals under the
// list, set to 0 as a run starts.
class IssuanceReportForm : public ReportForm
{
public:
    QComboBox *txt_Company_Name = nullptr;
    QLineEdit *txt_Total_Count = nullptr, *txt_Total_Payment = nullptr, *txt_Total_Surcharge = nullptr,
              *txt_Total_Discount = nullptr;

protected:
    using ReportForm::ReportForm;
    void placeIssuanceBoxes();
    void runStarting() override;
};
