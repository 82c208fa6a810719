// The issuance list.
#include "policyreports/forms/issuancelistform.h"

#include "common/forms/formconventions.h"
#include "reportframe/forms/printcolumns.h"
#include "reportframe/reporttexts.h"
#include "reportframe/reportwindow.h"
#include "platform/forms/listview.h"
#include "policyreports/forms/policyreportkit.h"
#include "policyreports/policyreporttexts.h"
#include "ui/reportheader.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace PolicyReports;
using namespace PolicyReportKit;
namespace T = PolicyReportTexts;
namespace R = ReportTexts;

// Lists the policies issued in a date window for the chosen insurer, with four totals beside the
// list and a printed record sheet. The frame supplies the window. The insurer comes from insurer()
// for both listFilter and totals, so rows and sums rest on the same choice. showTotals puts the
// results into boxes, and printDocument takes the premium total from its box, so the totals have
// to be shown before the document is built.
Tfrm_rp_Company_Sodoor_List::Tfrm_rp_Company_Sodoor_List(QWidget *parent)
    : IssuanceReportForm(QStringLiteral("Tfrm_rp_Company_Sodoor_List"), parent)
{
    setupList(issuanceListSelect(), issuanceListColumns(), QStringLiteral("InsNo"), Qt::DescendingOrder,
              issuanceListTieBreak());
    useFindPanel({{T::ListFooter, QStringLiteral("InsNo"), true}, {T::ListFooterSum, QStringLiteral("pay_Ins_Cost"), false}});
    listView()->setRefreshButtonVisible(true);

    // Comes after setupList and useFindPanel, once the list and its find panel are set up.
    placeIssuanceBoxes();

    // This report words an invalid start in its own way, from the report button and from print.
    setBadStartMessage(T::BadStartSodoor);
}

qint64 Tfrm_rp_Company_Sodoor_List::insurer() const
{
    // Reads the id stored with the entry, not its text. With nothing selected the data is invalid
    // and the result is 0.
    return txt_Company_Name->currentData().toLongLong();
}

SqlFilter Tfrm_rp_Company_Sodoor_List::listFilter(const QString &from, const QString &to) const
{
    return issuanceListFilter(from, to, insurer());
}

QList<ReportTotal> Tfrm_rp_Company_Sodoor_List::totals(const QString &from, const QString &to) const
{
    // Takes the same three values as the list's filter. A new condition added to only one of the
    // two would make the totals disagree with the rows.
    return issuanceListTotals(from, to, insurer());
}

void Tfrm_rp_Company_Sodoor_List::showTotals(const QList<TotalResult> &results)
{
    // Results are matched to boxes by position, so this order has to be the one issuanceListTotals
    // returns: count, payment, surcharge, discount. The loop ends with the shorter list, so a
    // missing result leaves its box untouched.
    const QList<QLineEdit *> boxes = {txt_Total_Count, txt_Total_Payment, txt_Total_Surcharge, txt_Total_Discount};
    for (int i = 0; i < boxes.size() && i < results.size(); ++i)
        if (results.at(i).ok) // a total that cannot be read leaves its box as it was
            boxes.at(i)->setText(FormatTotal(results.at(i).value));
}

QList<ReportColumn> Tfrm_rp_Company_Sodoor_List::printColumns() const
{
    // Group and line share one column, parted by a slash, and each person's family name and name
    // share one, parted by a comma. The keys are column names of the list's select, so renaming
    // one there means renaming it here.
    return {PrintColumns::policyNumber(R::RptInsNo),
            PrintColumns::groupAndLine(T::ListGroupLine, QStringLiteral("/")),
            ReportColumn::of(R::ColIssueDate, QStringLiteral("Issue_Date"), CellFormat::Date),
            ReportColumn::of(T::RowStart, QStringLiteral("Start_Date"), CellFormat::Date),
            ReportColumn::of(T::RptEnd, QStringLiteral("End_Date"), CellFormat::Date),
            ReportColumn::of(T::RptCost, QStringLiteral("pay_Ins_Cost"), CellFormat::Money),
            PrintColumns::names(T::ListHolder, QStringLiteral("Cust_Family"), QStringLiteral("Cust_Name"), QStringLiteral(","), true),
            PrintColumns::names(T::RptVisitor, QStringLiteral("Visitor_Family"), QStringLiteral("Visitor_Name"), QStringLiteral(","), true)};
}

ReportDocument Tfrm_rp_Company_Sodoor_List::printDocument() const
{
    // A copy that can be changed, so clearing its caption affects this document only.
    ReportTable table = printTable();
    table.countCaption.clear(); // the count is in the summary
    ReportHeader h = ReportHeader::forOffice(T::RecordSheet);
    h.subTitle = T::InsurerSub + txt_Company_Name->currentText();
    // Uses the window of the last run, which is the one the printed rows belong to, not whatever
    // the date boxes hold by now.
    h.window = ReportWindowText(lastFrom(), lastTo());
    ReportDocument doc;
    h.applyTo(doc);
    doc.addTable(table);
    doc.setField(QStringLiteral("qlbl_Total_Payment"), T::TotalPaymentPrefix + txt_Total_Payment->text());
    // The count of the rows printed; the premium total the frame computed for this print.
    doc.setField(QStringLiteral("qlbl_Total_Count"), T::TotalPoliciesPrefix + u'{' + ReportDocument::PrintedRows + u'}');
    // The summary refers to its fields by name, so these have to match the names given to setField
    // above. The count was set as a placeholder in braces, to be filled with the number of rows
    // printed.
    doc.addSummary({QStringLiteral("qlbl_Total_Payment"), QStringLiteral("qlbl_Total_Count")});
    doc.setSignatures(signatures(true));
    return doc;
}
