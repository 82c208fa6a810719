// The cash balances and statements: their lists and totals.
#include "finance/cashreports.h"

#include "finance/cashtexts.h"

using namespace CashTexts;

namespace CashReports {

// The window sits in the ON part of the LEFT JOIN because a WHERE on d.DeWi_Date would compare
// NULL for a box or account with no documents and drop its row. The two placeholders take the
// start first, then the end, which is the order balanceFilter supplies. Deposits of 500 and 200
// and a withdrawal of 300 give Deposite 700, Withdraw 300, Remain 400 and the counts 2, 1 and 3.
QString balanceSql(Subject subject)
{
    // This one choice fills all four markers, so the selected columns, the table and both ends of
    // the join condition belong to the same subject.
    const bool box = subject == Subject::CashBox;
    // Empty sums read as 0, so the computed columns show and sort by the same values.
    return QStringLiteral(
               "SELECT %1, "
               "COALESCE(CAST(SUM(CASE WHEN d.dw_WF = 1 THEN d.DeWi_Value END) AS BIGINT), 0) AS Deposite, "
               "COALESCE(CAST(SUM(CASE WHEN d.dw_WF = -1 THEN d.DeWi_Value END) AS BIGINT), 0) AS Withdraw, "
               "COALESCE(CAST(SUM(d.DeWi_Value * d.dw_WF) AS BIGINT), 0) AS Remain, "
               "COUNT(CASE WHEN d.dw_WF = 1 THEN 1 END) AS cn_Deposite, "
               "COUNT(CASE WHEN d.dw_WF = -1 THEN 1 END) AS cn_Withdraw, "
               "COUNT(d.idDeWi) AS cn_Total "
               "FROM %2 LEFT JOIN tbl_DeWi d ON d.%3 = %4 AND d.DeWi_Date >= ? AND d.DeWi_Date <= ?")
        .arg(box ? QStringLiteral("c.idCash, c.Cash_Name")
                 : QStringLiteral("a.idAcc, a.Acc_Code, a.Acc_Title"),
             box ? QStringLiteral("tbl_Cash c") : QStringLiteral("tbl_Accounts a"),
             box ? QStringLiteral("idCash") : QStringLiteral("idAcc"),
             box ? QStringLiteral("c.idCash") : QStringLiteral("a.idAcc"));
}

// The id follows the name so that two boxes or accounts with equal names stay two rows; grouped by
// the name alone, their documents would be added together.
QString balanceGroupBy(Subject subject)
{
    // Grouped in the order of the first run, so that the name index serves both.
    return subject == Subject::CashBox ? QStringLiteral("c.Cash_Name COLLATE PERSIAN, c.idCash")
                                       : QStringLiteral("a.Acc_Title COLLATE PERSIAN, a.idAcc");
}

// Field names here must match the column names and aliases of balanceSql, since the two are tied
// by text only.
QList<ListColumn> balanceColumns(Subject subject)
{
    using C = ListColumn;
    QList<ListColumn> cols;
    if (subject == Subject::CashBox) {
        cols << C::text(QStringLiteral("Cash_Name"), ColCashName, 220).withOrderBy(QStringLiteral("c.Cash_Name COLLATE PERSIAN"));
    } else {
        cols << C::text(QStringLiteral("Acc_Code"), ColAccCode, 90).withOrderBy(QStringLiteral("a.Acc_Code"))
             << C::text(QStringLiteral("Acc_Title"), ColAcc, 260).withOrderBy(QStringLiteral("a.Acc_Title COLLATE PERSIAN"));
    }
    // The computed columns sort by their SELECT aliases, so renaming one in balanceSql means
    // changing both the field and its order here.
    cols << C::money(QStringLiteral("Deposite"), ColDeposit, 130).withOrderBy(QStringLiteral("Deposite"))
         << C::money(QStringLiteral("Withdraw"), ColWithdraw, 130).withOrderBy(QStringLiteral("Withdraw"))
         << C::money(QStringLiteral("Remain"), ColRemain, 130).withOrderBy(QStringLiteral("Remain"))
         << C::integer(QStringLiteral("cn_Deposite"), ColDepositCount, 90).withOrderBy(QStringLiteral("cn_Deposite"))
         << C::integer(QStringLiteral("cn_Withdraw"), ColWithdrawCount, 90).withOrderBy(QStringLiteral("cn_Withdraw"))
         << C::integer(QStringLiteral("cn_Total"), ColTotalCount, 100).withOrderBy(QStringLiteral("cn_Total"))
         << C::hidden(subject == Subject::CashBox ? QStringLiteral("idCash") : QStringLiteral("idAcc"));
    return cols;
}

// The result is a field name from balanceColumns, not an SQL expression; the collated expression
// belongs to that column's withOrderBy.
QString balanceFirstSort(Subject subject)
{
    return subject == Subject::CashBox ? QStringLiteral("Cash_Name") : QStringLiteral("Acc_Title");
}

// Rows with equal names or equal sums keep a fixed order through the id, which is also part of the
// grouping.
QString balanceTieBreak(Subject subject)
{
    return subject == Subject::CashBox ? QStringLiteral("c.idCash") : QStringLiteral("a.idAcc");
}

SqlFilter balanceFilter(const QString &from, const QString &to)
{
    // The window's placeholders stand in the join of the SELECT, before the condition, so its
    // values come first; the condition itself holds none.
    return SqlFilter{QStringLiteral("1 = 1"), {from, to}};
}

// The inner joins list a document only when its box, account and payment type exist, while the
// LEFT JOIN keeps one that has no state and leaves State_Title NULL. dw_WF is selected beside its
// caption, so the row carries the direction as a number too.
QString statementSql()
{
    return QStringLiteral(
               "SELECT d.idDeWi, d.DeWi_No, d.DeWi_Title, d.DeWi_Value, d.DeWi_Date, "
               "CASE WHEN d.dw_WF = 1 THEN '%1' ELSE '%2' END AS WF_Kind, c.Cash_Name, a.Acc_Code, a.Acc_Title, "
               "t.Pay_Type, d.No_Fish, d.Cheque_Date, s.State_Title, d.Bank_Name, d.Shobe_Name, d.Account_No, d.dw_WF "
               "FROM tbl_DeWi d INNER JOIN tbl_Cash c ON c.idCash = d.idCash "
               "INNER JOIN tbl_Accounts a ON a.idAcc = d.idAcc "
               "INNER JOIN tbl_Pay_Type t ON t.idPay_Type = d.idDeWi_Type "
               "LEFT JOIN tbl_State_WF s ON s.idStWF = d.idStWF")
        .arg(Deposit, Withdraw);
}

QList<ListColumn> statementColumns(Subject subject)
{
    using C = ListColumn;
    QList<ListColumn> cols{
        C::text(QStringLiteral("DeWi_No"), ColDocNo, 80).withOrderBy(QStringLiteral("d.DeWi_No")),
        C::text(QStringLiteral("DeWi_Title"), DocTitleLabel, 180),
        C::money(QStringLiteral("DeWi_Value"), DocValueLabel, 120),
        C::date(QStringLiteral("DeWi_Date"), ColDate),
        // By the direction: withdrawals (-1) before deposits when ascending.
        C::text(QStringLiteral("WF_Kind"), ColKind, 90).withOrderBy(QStringLiteral("d.dw_WF")),
        C::text(QStringLiteral("Cash_Name"), ColCash, 120),
        C::text(QStringLiteral("Acc_Code"), DocAccCodeLabel, 70),
        C::text(QStringLiteral("Acc_Title"), ColAccTitle, 190),
        C::text(QStringLiteral("Pay_Type"), ColPayType, 60),
        C::text(QStringLiteral("No_Fish"), NoFishLabel, 130),
        C::date(QStringLiteral("Cheque_Date"), ChequeDateLabel, 100),
        C::text(QStringLiteral("State_Title"), ColState, 110),
        C::text(QStringLiteral("Bank_Name"), BankLabel, 90),
        C::text(QStringLiteral("Shobe_Name"), BranchLabel, 90),
        C::text(QStringLiteral("Account_No"), ColAccountNo, 100),
        C::hidden(QStringLiteral("idDeWi")),
        C::hidden(QStringLiteral("dw_WF"))};
    // In an account statement statementFilter fixes the account, so these two values would repeat
    // on every row. The columns are hidden rather than removed, and the loop takes each by
    // reference because a copy would leave the list unchanged.
    if (subject == Subject::Account)
        for (ListColumn &c : cols)
            if (c.field == QLatin1String("Acc_Code") || c.field == QLatin1String("Acc_Title"))
                c.visible = false;
    return cols;
}

SqlFilter statementFilter(Subject subject, int id, const QString &from, const QString &to, Direction direction)
{
    // The direction left out: none, the deposits (only withdrawals listed), the withdrawals.
    const int leftOut = direction == Direction::All ? 0 : direction == Direction::Withdrawals ? 1 : -1;
    // One condition with four placeholders serves every direction, so the values always line up.
    // Withdrawals gives dw_WF <> 1 and leaves the -1 rows, Deposits gives dw_WF <> -1 and leaves
    // the 1 rows, and All gives dw_WF <> 0, which both pass.
    return SqlFilter{QStringLiteral("d.%1 = ? AND d.DeWi_Date >= ? AND d.DeWi_Date <= ? AND d.dw_WF <> ?")
                         .arg(subject == Subject::CashBox ? QStringLiteral("idCash") : QStringLiteral("idAcc")),
                     {id, from, to, leftOut}};
}

// The order of the returned list is a contract with totalsFrom, which reads the answers by
// position; a statement added or moved here must be matched there.
QList<ReportTotal> totalStatements(const QString &from, const QString &to, std::optional<Subject> subject, int id)
{
    QString condition = QStringLiteral("DeWi_Date >= ? AND DeWi_Date <= ?");
    QVariantList values{from, to};
    // Without a subject the id is ignored. With one, its placeholder is appended last and its
    // value with it, after the two dates.
    if (subject) {
        condition += *subject == Subject::CashBox ? QStringLiteral(" AND idCash = ?") : QStringLiteral(" AND idAcc = ?");
        values << id;
    }
    const SqlFilter all{condition, values};
    // The direction is written as a literal, so it adds no placeholder and all three filters can
    // share the same values.
    const SqlFilter deposits{condition + QStringLiteral(" AND dw_WF = 1"), values};
    const SqlFilter withdrawals{condition + QStringLiteral(" AND dw_WF = -1"), values};
    // No COALESCE here, unlike in balanceSql: SUM over no rows stays NULL, and totalsFrom turns
    // that into an empty sum.
    const QString sum = QStringLiteral("SELECT CAST(SUM(DeWi_Value) AS BIGINT) FROM tbl_DeWi");
    const QString count = QStringLiteral("SELECT COUNT(*) FROM tbl_DeWi");
    return {{sum, deposits},
            {count, deposits},
            {sum, withdrawals},
            {count, withdrawals},
            {QStringLiteral("SELECT CAST(SUM(DeWi_Value * dw_WF) AS BIGINT) FROM tbl_DeWi"), all},
            {count, all}};
}

Totals totalsFrom(const QList<TotalResult> &r)
{
    Totals t;
    // A list of any other length cannot be matched by position, so the caller gets empty sums and
    // zero counts instead of an out-of-range at().
    if (r.size() != 6)
        return t;
    // Keeps "no documents" apart from a real zero: deposits of 500 and withdrawals of 500 give a
    // balance of 0, an empty window gives nullopt.
    const auto sum = [](const TotalResult &x) -> std::optional<qint64> {
        if (x.null)
            return std::nullopt;
        return x.value;
    };
    t.deposits = sum(r.at(0));
    // Counts skip the null test because COUNT(*) answers 0, not NULL, when no row matches.
    t.depositCount = r.at(1).value;
    t.withdrawals = sum(r.at(2));
    t.withdrawalCount = r.at(3).value;
    t.balance = sum(r.at(4));
    t.count = r.at(5).value;
    return t;
}

} // namespace CashReports
