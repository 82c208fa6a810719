// The issuance statistics.
#include "policyreports/forms/issuancestatisticsform.h"

#include "common/database.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "reportframe/reporttexts.h"
#include "reportframe/reportwindow.h"
#include "platform/forms/datagrid.h"
#include "platform/memorylistmodel.h"
#include "policyreports/forms/policyreportkit.h"
#include "policyreports/policyreporttexts.h"
#include "ui/namedwidgets.h"
#include "ui/reportheader.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace PolicyReports;
using namespace PolicyReportKit;
namespace T = PolicyReportTexts;
namespace R = ReportTexts;

// Computes the issuance figures per insurance group in memory, shows them as a list with totals
// and prints them. The constructor sets up the computed list and the shared insurer and total
// boxes. As a run starts, runStarting empties the kept result; computeRows then reads the figures
// for the window and insurer, keeps them in m_stats, fills the list and writes the totals.
// printDocument takes its totals from the text of those boxes, so the sheet repeats the figures
// shown on the form.
Tfrm_rp_Company_Sodoor::Tfrm_rp_Company_Sodoor(QWidget *parent)
    : IssuanceReportForm(QStringLiteral("Tfrm_rp_Company_Sodoor"), parent)
{
    setupComputedList(issuanceStatisticsColumns(), QStringLiteral("idInsgr"));
    cmd_Print->setText(T::PrintCaption);
    // No row count: the groups are the rows and the totals below count the policies.
    txt_Total->hide();
    lbl_Total->hide();
    // The groups are few and a title click does not sort them: no search row.
    if (QWidget *search = TXT_SearchName->parentWidget(); search && search != this)
        search->hide();

    // computeRows and printDocument use the insurer and total boxes without a null check, so the
    // boxes have to be placed here, before a run or a print.
    placeIssuanceBoxes();

    auto *tablo = NamedLabel(this, "tablo", Vars().FormTitle);
    tablo->setAlignment(Qt::AlignCenter);
    addAboveList(tablo);

    // This report words an invalid start in its own way.
    setBadStartMessage(T::BadStartSodoor);
}

void Tfrm_rp_Company_Sodoor::runStarting()
{
    // The kept result is emptied along with the total boxes the base sets to 0, so a run that
    // fails in computeRows leaves no figures of an earlier run in either place.
    m_stats = IssuanceStatistics();
    IssuanceReportForm::runStarting();
}

bool Tfrm_rp_Company_Sodoor::computeRows(const QString &from, const QString &to)
{
    // The box's data is the insurer's id, or AllInsurers for its first entry.
    const IssuanceStatistics s = issuanceStatistics(from, to, txt_Company_Name->currentData().toLongLong());
    if (!s.ok) {
        Msg::error(this, dbReadErrorMessage(s.error));
        return false;
    }
    // Kept only after the check above, so statistics() gives either a good result or the empty one
    // from runStarting.
    m_stats = s;
    QList<QVariantList> rows;
    // A figure that is absent becomes an invalid QVariant and stays distinct from a real zero:
    // nullopt gives an empty cell value, 0 gives 0.
    const auto cell = [](const std::optional<qint64> &v) { return v ? QVariant(*v) : QVariant(); };
    // The cells have no names here and are matched by position: id, group, count, value,
    // surcharge, discount, the order of IssuanceStatColumns.
    for (const GroupIssuance &g : s.rows)
        rows << QVariantList{g.idInsgr, g.group, cell(g.count), cell(g.value), cell(g.surcharge), cell(g.discount)};
    memoryList()->setRows(std::move(rows));
    txt_Total_Count->setText(FormatTotal(s.totalCount));
    txt_Total_Payment->setText(FormatTotal(s.totalValue));
    txt_Total_Surcharge->setText(FormatTotal(s.totalSurcharge));
    txt_Total_Discount->setText(FormatTotal(s.totalDiscount));
    return true;
}

QList<ReportColumn> Tfrm_rp_Company_Sodoor::printColumns() const
{
    // The sheet prints three of the list's columns; the id, surcharge and discount stay on screen.
    return {ReportColumn::of(T::StGroup, QStringLiteral("Ins_Group")),
            ReportColumn::of(T::StCount, QStringLiteral("Issued_Count"), CellFormat::Integer),
            ReportColumn::of(T::StValue, QStringLiteral("Issued_Value"), CellFormat::Money)};
}

ReportDocument Tfrm_rp_Company_Sodoor::printDocument() const
{
    ReportTable table = printTable();
    table.countCaption.clear(); // the count of policies is in the summary
    table.lineNumberCaption = T::RptRow;
    ReportHeader h = ReportHeader::forOffice(windowTitle());
    h.subTitle = T::InsurerSub + txt_Company_Name->currentText();
    h.window = ReportWindowText(lastFrom(), lastTo());
    ReportDocument doc;
    h.applyTo(doc);
    doc.addTable(table);
    doc.setField(QStringLiteral("qlbl_Total_Payment"), T::TotalPaymentPrefix + txt_Total_Payment->text());
    doc.setField(QStringLiteral("qlbl_Total_Count"), T::TotalIssuedPrefix + txt_Total_Count->text());
    // The summary refers to the two fields by name, so the names must match those set just above.
    doc.addSummary({QStringLiteral("qlbl_Total_Payment"), QStringLiteral("qlbl_Total_Count")});
    doc.setSignatures(signatures(false));
    return doc;
}
