// The cash-box and account balances.
#include "finance/forms/tfrm_rp_cash_total.h"

#include "common/globals.h"
#include "finance/cashtexts.h"
#include "finance/forms/cashtotalspanel.h"
#include "platform/sqllistmodel.h"

#include <QLineEdit>
#include <QSqlError>

using namespace CashTexts;

// Lists the balances of all cash boxes or all accounts, with the totals of the window under them.
// BalanceUpToNow is read once at construction, so a later change of the setting reaches only newly
// opened forms. In that mode checkedWindow builds the window itself instead of reading the date
// boxes; from there both modes share the same filter, totals and print.
CashBalanceForm::CashBalanceForm(const QString &objectName, CashReports::Subject subject, QWidget *parent)
    : ReportForm(objectName, parent), m_subject(subject), m_upToNow(Vars().BalanceUpToNow)
{
    setupList(CashReports::balanceSql(subject), CashReports::balanceColumns(subject),
              CashReports::balanceFirstSort(subject), Qt::AscendingOrder, CashReports::balanceTieBreak(subject));
    list()->setGroupBy(CashReports::balanceGroupBy(subject));
    m_totals = new CashTotalsPanel(totalsArea());
    if (m_upToNow) {
        setWindowShown(false);
        txt_From_Date->setText(CashReports::FromBeginning);
    }
}

std::optional<ReportWindow> CashBalanceForm::checkedWindow()
{
    m_totals->reset();
    // Only the visible window goes through the frame's date checks.
    if (!m_upToNow)
        return ReportForm::checkedWindow();
    // Every document up to today: the start "from the beginning" is no date the checks take.
    ReportWindow w;
    // The frame's check is bypassed, so the window has to be marked as accepted by hand.
    w.ok = true;
    w.from = CashReports::FromBeginning;
    w.to = Vars().TodayJalali;
    return w;
}

SqlFilter CashBalanceForm::listFilter(const QString &from, const QString &to) const
{
    return CashReports::balanceFilter(from, to);
}

QList<ReportTotal> CashBalanceForm::totals(const QString &from, const QString &to) const
{
    return CashReports::totalStatements(from, to);
}

void CashBalanceForm::showTotals(const QList<TotalResult> &results)
{
    m_totals->show(CashReports::totalsFrom(results));
}

QList<ReportColumn> CashBalanceForm::printColumns() const
{
    // Every list column is printed, so a column added to balanceColumns also appears on paper.
    return ReportTable::fromListColumns(list()->columns()).columns;
}

ReportDocument CashBalanceForm::printDocument() const
{
    ReportDocument doc = standardDocument();
    // The start value is a marker and not a date to print, so the window line becomes a text
    // followed by the end date.
    if (lastFrom() == CashReports::FromBeginning)
        doc.setField(ReportDocument::DateWindow, FromBeginning + lastTo());
    ReportTable table = printTable();
    table.countCaption = (m_subject == CashReports::Subject::CashBox ? CashCountSummary : AccCountSummary) + u' ';
    doc.addTable(table);
    m_totals->addSummaryFields(doc, CashReports::totalStatements(lastFrom(), lastTo()));
    return doc;
}
