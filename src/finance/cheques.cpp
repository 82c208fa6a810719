// Cheques: the list, the documents of one cheque, the clearing.
#include "finance/cheques.h"

#include "common/chequeidentity.h"
#include "common/database.h"
#include "common/globals.h"
#include "common/jalali.h"
#include "finance/financetexts.h"
#include "finance/settlementside.h"
#include "platform/documentchain.h"
#include "reportframe/reportwindow.h"

namespace Cheques {

namespace {

using namespace FinanceTexts;

// A NULL read from the list is bound as NULL (the driver binds a null text as '').
QVariant bound(const QVariant &v) { return v.isNull() ? QVariant() : v; }

// On a server, a cheque's `column` as its first row spells it: the first of the group's values in
// the order of their rows' keys (the file takes it from the row of MIN(key), see groupColumns).
QString firstSpelling(ScheduleSide side, const QString &column)
{
    return QStringLiteral("(array_agg(%1 ORDER BY %2))[1]").arg(column, SettlementSide::of(side).key);
}

// A column of the first row's spelling, sorted on a server by that spelling (a server sorts a
// grouped list by the group's values only).
ListColumn spelledColumn(ScheduleSide side, const QString &column, const QString &caption, int width)
{
    ListColumn c = ListColumn::text(column, caption, width);
    return Db::officeServer() ? c.withOrderBy(firstSpelling(side, column)) : c;
}

} // namespace

QString Identity::key() const { return ChequeIdentity::key(date, number, bank, branch); }

QStringList identityTerms(ScheduleSide side, const QString &table)
{
    return ChequeIdentity::terms(dateField(side), table);
}

SqlFilter identityFilter(ScheduleSide side, const Identity &c, const QString &table)
{
    return {ChequeIdentity::condition(dateField(side), table), {c.date, bound(c.number), bound(c.bank), bound(c.branch)}};
}

QString sameCheque(ScheduleSide sideA, const QString &a, ScheduleSide sideB, const QString &b)
{
    return ChequeIdentity::same(a, dateField(sideA), b, dateField(sideB));
}

QString dateField(ScheduleSide side) { return SettlementSide::of(side).date; }

QString sumField(ScheduleSide side)
{
    return side == ScheduleSide::Pay ? QStringLiteral("Payment_Sum") : QStringLiteral("Receive_Sum");
}

QString groupColumns(ScheduleSide side)
{
    // The cheque's number, bank and branch in the spelling of its first row: with one MIN() among
    // its aggregates, SQLite takes a group's other plain columns from the row that holds it. A
    // server takes no plain column beside an aggregate: each is the first of the group's values in
    // the order of their rows' keys.
    const SettlementSide &s = SettlementSide::of(side);
    QString spelled = QStringLiteral("No_Fish, Bank_Name, Shobe_Name");
    if (Db::officeServer()) {
        QStringList first;
        for (const QString &column : {QStringLiteral("No_Fish"), QStringLiteral("Bank_Name"), QStringLiteral("Shobe_Name")})
            first << firstSpelling(side, column) + QStringLiteral(" AS ") + column;
        spelled = first.join(QStringLiteral(", "));
    }
    return QStringLiteral("%1, %2, CAST(SUM(%3) AS BIGINT) AS %4, MIN(%5) AS ChequeFirstRow")
        .arg(spelled, s.date, s.amount, sumField(side), s.key);
}

QString listSelect(ScheduleSide side)
{
    return QStringLiteral("SELECT %1, CheckPass_Date FROM %2").arg(groupColumns(side), SettlementSide::of(side).table);
}

QString listGroupBy(ScheduleSide side)
{
    // Date first: the groups then come in the order of the cheque-list index, and the first order
    // (latest first, see listTieBreak) reads that index backwards without sorting.
    return identityTerms(side).join(QStringLiteral(", ")) + QStringLiteral(", CheckPass_Date");
}

QString listTieBreak()
{
    const QStringList t = identityTerms(ScheduleSide::Pay).mid(1);
    return t.join(QStringLiteral(" DESC, ")) + QStringLiteral(" DESC, CheckPass_Date DESC");
}

QList<ListColumn> listColumns(ScheduleSide side)
{
    return {ListColumn::date(dateField(side), ChequeDate, 90),
            spelledColumn(side, QStringLiteral("No_Fish"), ChequeNo, 130),
            spelledColumn(side, QStringLiteral("Bank_Name"), ColBank, 150),
            spelledColumn(side, QStringLiteral("Shobe_Name"), ColBranch, 150),
            ListColumn::money(sumField(side), ChequeSum, 130, true)
                .withOrderBy(QStringLiteral("SUM(%1)").arg(SettlementSide::of(side).amount)),
            ListColumn::date(QStringLiteral("CheckPass_Date"), ChequePassDate, 110)};
}

SqlFilter listFilter(ScheduleSide side, const QString &from, const QString &to, State state)
{
    const SettlementSide &s = SettlementSide::of(side);
    SqlFilter f;
    f.condition = QStringLiteral("%1 <= ? AND %1 >= ? AND %2 = %3").arg(s.date, s.kindRef).arg(ChequeKind);
    f.values = {to, from};
    if (state == State::Passed)
        f.condition += QStringLiteral(" AND CheckPass_Date IS NOT NULL");
    else if (state == State::NotPassed)
        f.condition += QStringLiteral(" AND CheckPass_Date IS NULL");
    return f;
}

QString documentsSelect(ScheduleSide table)
{
    const SettlementSide &s = SettlementSide::of(table);
    const QString a = s.ghestTable;
    return QStringLiteral(
               "SELECT %1.%2 AS %2, tbl_Elhaghi_Type.Elhaghi_Type, tbl_Ins.InsNo, tbl_Rev.Rev, %1.%3, "
               "CASE WHEN %1.%3 = 0 THEN '%4' ELSE CAST(%1.%3 AS TEXT) END AS GhestNo, %1.%5, %1.%6, "
               "tbl_Ins.Subject_Name, tbl_Ins.Subject_No, tbl_Customer.Cust_Family, tbl_Customer.Cust_Name, "
               "tbl_Customer.Cust_Mobile_1, tbl_Customer.Cust_Mobile_2, tbl_Customer.Cust_Work_Tel, "
               "tbl_Customer.Cust_Home_Tel, tbl_Visitors.Visitor_Family, tbl_Visitors.Visitor_Name, "
               "tbl_Visitors.Visitor_Mobile_1, tbl_Visitors.Visitor_Mobile_2, tbl_Ins_SubGroup.idInsgr, "
               "tbl_Company.Company_Name, tbl_Ins_SubGroup.Ins_SubGroup, tbl_Ins.idIns, "
               "tbl_Ins_SubGroup.Ins_SubGroup || ' / ' || tbl_Ins_Group.Ins_Group AS InsName, tbl_Customer.idCust, %7.%8 "
               "FROM %9 INNER JOIN %7 ON %7.%10 = %1.%2")
        .arg(a, s.ghestKey, s.ghestNo, PrepaymentCell, s.ghestDate, s.ghestCost, s.table, s.key,
             documentChainFrom(a))
        .arg(s.ghestRef);
}

SqlFilter documentsFilter(ScheduleSide table, const Identity &c)
{
    return identityFilter(table, c, SettlementSide::of(table).table);
}

QList<ListColumn> documentsColumns(ScheduleSide table, ScheduleSide listSide, DocumentsView view)
{
    const SettlementSide &s = SettlementSide::of(table);
    const bool reminder = view == DocumentsView::Reminder;
    // The full endorsement title: the payments tab of the reminders, the receipts tab of the
    // received-cheque list.
    const bool longRev = reminder ? table == ScheduleSide::Pay
                                  : table == ScheduleSide::Rec && listSide == ScheduleSide::Rec;
    const ListColumn company = ListColumn::text(QStringLiteral("Company_Name"), InsurerLabel, 130);
    const ListColumn kind = ListColumn::text(QStringLiteral("Elhaghi_Type"), DocKind, 80);
    const ListColumn family = ListColumn::text(QStringLiteral("Cust_Family"), DocCustFamily, 130);
    const ListColumn name = ListColumn::text(QStringLiteral("Cust_Name"), DocCustName, 100);
    QList<ListColumn> cols = {ListColumn::hidden(s.ghestKey)};
    if (reminder)
        cols << company << family << name;
    else
        cols << kind;
    cols << ListColumn::text(QStringLiteral("InsName"), DocLine, 180).withMaxChars(150)
         << PolicyNumberColumn(DocInsNo)
         << ListColumn::text(QStringLiteral("Rev"), longRev ? DocRevLong : DocRevShort, 70)
         << ListColumn::hidden(s.ghestNo)
         << ListColumn::text(QStringLiteral("GhestNo"), DocGhestNo, 80).withMaxChars(10)
         << ListColumn::date(s.ghestDate, DocDue)
         // tbl_Rev has a column of that name too: the instalment's own amount, by its table.
         << ListColumn::money(s.ghestCost, DocCost).withOrderBy(s.ghestTable + u'.' + s.ghestCost)
         << ListColumn::text(QStringLiteral("Subject_Name"), DocSubject, 140)
         << ListColumn::text(QStringLiteral("Subject_No"), DocSubjectNo, 110);
    if (!reminder)
        cols << family << name;
    cols << ListColumn::text(QStringLiteral("Cust_Mobile_1"), DocCustMobile1, 100)
         << ListColumn::text(QStringLiteral("Cust_Mobile_2"), DocCustMobile2, 100)
         << ListColumn::text(QStringLiteral("Cust_Work_Tel"), DocCustWorkTel, 110)
         << ListColumn::text(QStringLiteral("Cust_Home_Tel"), DocCustHomeTel, 100)
         << ListColumn::text(QStringLiteral("Visitor_Family"), DocVisFamily, 130)
         << ListColumn::text(QStringLiteral("Visitor_Name"), DocVisName, 100)
         << ListColumn::text(QStringLiteral("Visitor_Mobile_1"), DocVisMobile1, 110)
         << ListColumn::text(QStringLiteral("Visitor_Mobile_2"), DocVisMobile2, 110);
    if (reminder)
        cols << ListColumn::hidden(QStringLiteral("Elhaghi_Type"));
    else
        cols << ListColumn::hidden(QStringLiteral("Company_Name"));
    cols << ListColumn::hidden(QStringLiteral("idInsgr")) << ListColumn::hidden(QStringLiteral("Ins_SubGroup"))
         << ListColumn::hidden(QStringLiteral("idIns")) << ListColumn::hidden(QStringLiteral("idCust"))
         << ListColumn::hidden(s.key);
    if (reminder && listSide == ScheduleSide::Rec) {
        // The received-cheque reminders: the customer's first name after the subject's number.
        const ListColumn n = cols.takeAt(ColumnIndex(cols, QStringLiteral("Cust_Name")));
        cols.insert(ColumnIndex(cols, QStringLiteral("Subject_No")) + 1, n);
    }
    return cols;
}

std::optional<int> documentCount(ScheduleSide table, const Identity &cheque, QSqlError *error)
{
    const SqlFilter f = documentsFilter(table, cheque);
    SqlQuery q(QStringLiteral("SELECT COUNT(*) FROM (") + documentsSelect(table) + f.whereClause() +
               QStringLiteral(") AS d"));
    q.bindAll(f.values);
    if (!q.exec() || !q.next()) {
        if (error)
            *error = q.lastError();
        return std::nullopt;
    }
    return q.value(0).toInt();
}

QVariant clearingDate(ScheduleSide side, const Identity &cheque, QSqlError *error)
{
    const SettlementSide &s = SettlementSide::of(side);
    const SqlFilter f = identityFilter(side, cheque);
    SqlQuery q(QStringLiteral("SELECT CheckPass_Date FROM %1 WHERE ").arg(s.table) + f.condition +
               QStringLiteral(" ORDER BY %1 LIMIT 1").arg(s.key));
    q.bindAll(f.values);
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return QVariant();
    }
    return q.next() ? q.value(0) : QVariant();
}

ClearResult clear(const Identity &cheque, bool passed, const QString &dateText)
{
    ClearResult r;
    r.date = DateBoxText(dateText);
    if (passed && !IsValidJalaliDate(r.date)) {
        r.status = ClearResult::Status::BadDate;
        r.message = BadPassDate + QStringLiteral("\r\r") + Vars().MsgPleaseCheck;
        return r;
    }
    if (cheque.isEmpty()) {
        r.status = ClearResult::Status::NoCheque;
        return r;
    }
    const QVariant value = passed ? QVariant(r.date) : QVariant();
    Transaction tx;
    if (!tx.ok()) {
        r.status = ClearResult::Status::Failed;
        r.message = dbErrorMessage(tx.lastError());
        return r;
    }
    for (ScheduleSide side : {ScheduleSide::Pay, ScheduleSide::Rec}) {
        const SettlementSide &s = SettlementSide::of(side);
        const SqlFilter f = identityFilter(side, cheque);
        SqlQuery q(QStringLiteral("UPDATE %1 SET CheckPass_Date = ? WHERE ").arg(s.table) + f.condition);
        q.bindAll(QVariantList{value} + f.values);
        if (!q.exec()) {
            r.status = ClearResult::Status::Failed;
            r.message = dbErrorMessage(q.lastError());
            return r;
        }
        (side == ScheduleSide::Pay ? r.payments : r.receipts) = q.numRowsAffected();
    }
    if (!tx.commit()) {
        r.status = ClearResult::Status::Failed;
        r.message = dbErrorMessage(tx.lastError());
        return r;
    }
    return r;
}

} // namespace Cheques
