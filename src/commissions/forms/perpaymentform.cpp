// The per-payment commission reports.
#include "commissions/forms/perpaymentform.h"

#include "commissions/forms/commissionformtexts.h"
#include "common/textutil.h"
#include "platform/memorylistmodel.h"

#include <QLabel>

#include <cmath>

using namespace Commission;
namespace T = CommissionFormTexts;

namespace {

// A four-decimal amount as the money columns beside it are written: thousands separated, the
// decimals it has, a negative amount with a blank and a trailing minus ("1,234.56", "9,500.5 -").
QString unroundedMoney(double value)
{
    // The sign is taken off first and put back at the end. For -9500.5 the text is "9500.5" with
    // its dot at 4, so "9500" becomes "9,500", ".5" is appended and " -" closes it. Converting the
    // integer part of a signed -0.5 would give 0 and lose the minus.
    const QString text = RateText(std::fabs(value));
    const qsizetype dot = text.indexOf(u'.');
    QString out = FormatMoney(text.left(dot < 0 ? text.size() : dot).toLongLong());
    if (dot >= 0)
        out += text.mid(dot);
    // The text is tested as well as the value: a negative amount so small that it is written as
    // "0" gets no trailing minus.
    return value < 0 && text != QLatin1String("0") ? out + QStringLiteral(" -") : out;
}

} // namespace

PerPaymentCommissionForm::PerPaymentCommissionForm(const QString &objectName, Viewpoint v)
    : CommissionReportForm(objectName, v, Insurers::AllOrOne)
{
    // The viewpoint decides three things in the list: the archive number column, which the
    // marketer's report alone has, the caption of Visit_Rate, and whether Visitor_Rate or
    // Issuance_Rate follows it.
    const bool marketer = v == Viewpoint::Marketer;
    QList<Field> fields;
    if (marketer)
        fields << Field{"ArchiveNo", T::ColArchiveNo, 90};
    fields << Field{"InsNo", T::ColInsNo, 110} << Field{"Rev", T::ColRev, 55} << Field{"CustName", T::ColCustName, 170}
           << Field{"pay_Ghest_No", T::ColGhestNo, 75} << Field{"pay_Ghest_Date", T::ColGhestDate, 85}
           << Field{"pay_Ghest_Cost", T::ColGhestCost, 110} << Field{"pay_Ghest_Surcharge", T::ColGhestSurcharge, 90}
           << Field{"Payment_Date", T::ColPaymentDate, 85} << Field{"MethodType", T::ColMethodType, 80}
           << Field{"Visit_Rate", marketer ? T::ColVisitRate : T::ColAgencyVisitRate, 75}
           << (marketer ? Field{"Visitor_Rate", T::ColVisitorRate, 75} : Field{"Issuance_Rate", T::ColIssuanceRate, 75})
           << Field{"Life_Portion_Rate", T::ColLifePortion, 75} << Field{"Payment", T::ColPayment, 110}
           << Field{"Surcharge", T::ColSurcharge, 90} << Field{"MaliatAfzoode", T::ColMaliatAfzoode, 110}
           << Field{"ValueForCommission", T::ColValueForCommission, 150} << Field{"Commission", T::ColCommission, 110}
           << Field{"MaliatTaklifi", T::ColMaliatTaklifi, 120} << Field{"PureCommission", T::ColPureCommission, 110}
           << Field{"Subject_Name", T::ColSubjectName, 130} << Field{"Subject_No", T::ColSubjectNo, 110}
           << Field{"Subject_Address", T::ColSubjectAddress, 160} << Field{"Company_Name", T::ColCompanyName, 120}
           << Field{"Ins_SubGroup", T::ColSubGroup, 120} << Field{"Elhaghi_Type_Title", T::ColElhaghiType, 130}
           << Field{"idPay", QString(), 0} << Field{"Cust_CompCode", QString(), 0};
    // The finished columns are kept because computeRows() builds its rows from this same list.
    // Cells and grid columns line up only while both use it.
    m_columns = paymentColumns(fields);
    for (ListColumn &col : m_columns)
        col.sortable = false; // a title click does nothing here
    setupComputedList(m_columns, QStringLiteral("InsNo"));
    grd_Detail->setTitleSortEnabled(false);
    // The withholding tax of each row is shown with its decimals.
    memoryList()->setDisplay(memoryList()->columnIndex(QStringLiteral("MaliatTaklifi")),
                             [](const QVariant &value) { return unroundedMoney(value.toDouble()); });
    // A title click does nothing here: no hint that it sorts.
    if (auto *hint = findChild<QLabel *>(QStringLiteral("lbl_Hint")))
        hint->hide();
}

// Computes into a local statement and takes it over once the run has succeeded. On failure the
// member stays as runStarting() left it, empty, so a print cannot mix old totals with an empty
// grid.
bool PerPaymentCommissionForm::computeRows(const QString &from, const QString &to)
{
    Statement st;
    if (!runStatement(selection(from, to), Order::NonLifeThenLife, &st))
        return false;
    m_statement = std::move(st);
    // The rows are built from the member, not from st, which has been moved from by now and must
    // not be read again.
    memoryList()->setRows(paymentRows(m_statement.rows, m_columns));
    showTotals(m_statement.totals, true);
    return true;
}

// Header, lines and summary have to describe one run: the tax comes from the statement that
// computeRows() kept, not from a new computation.
ReportDocument PerPaymentCommissionForm::printDocument() const
{
    ReportDocument doc = standardDocument();
    addPartiesHeader(doc, true, true);
    addPaymentLines(doc);
    addTotalsSummary(doc, m_statement.tax, true);
    addSignatures(doc, false, lbl_VisitorName->text());
    return doc;
}

Tfrm_rp_Commission_Visitor::Tfrm_rp_Commission_Visitor()
    : PerPaymentCommissionForm(QStringLiteral("Tfrm_rp_Commission_Visitor"), Viewpoint::Marketer)
{
}

Tfrm_rp_Commission_Company::Tfrm_rp_Commission_Company()
    : PerPaymentCommissionForm(QStringLiteral("Tfrm_rp_Commission_Company"), Viewpoint::Agency)
{
}
