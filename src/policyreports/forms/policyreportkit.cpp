// The pieces the policy report forms share.
#include "policyreports/forms/policyreportkit.h"

#include "basedata/company.h"
#include "common/database.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "policyreports/policyreports.h"
#include "policyreports/policyreporttexts.h"
#include "ui/namedwidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace T = PolicyReportTexts;

namespace PolicyReportKit {

// The four total boxes of the issuance forms, labelled, in a row of `grid`.
void placeTotals(QWidget *form, QGridLayout *grid, const QList<QPair<QString, QLineEdit *>> &boxes)
{
    // The column advances twice per pair, so pair n (from 0) has its label in column 2n and its
    // box in 2n+1: the four issuance totals fill columns 0 to 7 of row 0.
    int col = 0;
    for (const auto &[label, box] : boxes) {
        grid->addWidget(new QLabel(label, form), 0, col++);
        grid->addWidget(box, 0, col++);
    }
}

QList<ReportSignature> signatures(bool withNames)
{
    const ProgramVars &v = Vars();
    // Without names the first line of each block is T::SignName alone; with them a space and the
    // name from Vars() follow it.
    return {{T::Accounting, {T::SignName + (withNames ? QStringLiteral(" ") + v.AccountantName : QString()),
                             T::SignSign, T::SignDate}},
            {T::Manager, {T::SignName + (withNames ? QStringLiteral(" ") + v.ManagerName : QString()), T::SignSign,
                          T::SignDate}}};
}

} // namespace PolicyReportKit

void FillInsurerBox(QComboBox *box)
{
    // Emptied first, so that filling the same box again does not double its entries.
    box->clear();
    // Added before the insurers are read, so the entry is there even when the read fails, and it
    // is at index 0, which the last line selects.
    box->addItem(T::AllInsurers, PolicyReports::AllInsurers);
    QSqlError error;
    // An empty result object means a failed read and brings the message below; a successful read
    // with no insurers just leaves the one entry.
    if (const auto insurers = CompanyChoices(&error)) {
        for (const Choice &c : *insurers)
            box->addItem(c.text, c.id);
    } else {
        // Only "all" is offered then: the clerk is told why the insurers are missing.
        Msg::error(box->window(), dbReadErrorMessage(error));
    }
    box->setCurrentIndex(0);
}

void IssuanceReportForm::placeIssuanceBoxes()
{
    using namespace PolicyReportKit;
    // The box pointers are null until this method has run, and runStarting uses all four totals
    // unchecked, so a derived form has to call it before its first run.
    QHBoxLayout *row = addFilterRow();
    txt_Company_Name = NamedCombo(this, "txt_Company_Name", {}, 220);
    FillInsurerBox(txt_Company_Name);
    row->addWidget(new QLabel(T::LblCompany, this));
    row->addWidget(txt_Company_Name);
    row->addStretch(1);

    txt_Total_Count = ShownBox(this, "txt_Total_Count", 140);
    txt_Total_Payment = ShownBox(this, "txt_Total_Payment", 140);
    txt_Total_Surcharge = ShownBox(this, "txt_Total_Surcharge", 140);
    txt_Total_Discount = ShownBox(this, "txt_Total_Discount", 140);
    for (QLineEdit *b : {txt_Total_Count, txt_Total_Payment, txt_Total_Surcharge, txt_Total_Discount}) {
        b->setText(QStringLiteral("0"));
        b->setAlignment(Qt::AlignLeft);
    }
    placeTotals(this, totalsArea(),
                {{T::TotCount, txt_Total_Count},
                 {T::TotPayment, txt_Total_Payment},
                 {T::TotSurcharge, txt_Total_Surcharge},
                 {T::TotDiscount, txt_Total_Discount}});
}

void IssuanceReportForm::runStarting()
{
    // A form that overrides this to clear more must still call it, as Tfrm_rp_Company_Sodoor does,
    // or the totals of the last run stay visible while the next one starts.
    for (QLineEdit *b : {txt_Total_Count, txt_Total_Payment, txt_Total_Surcharge, txt_Total_Discount})
        b->setText(QStringLiteral("0"));
}
