// The lists of the reminder categories.
#include "reminders/reminderlists.h"

#include "finance/cheques.h"
#include "finance/percentlistmodel.h"
#include "platform/documentchain.h"
#include "platform/sqllistmodel.h"
#include "policies/scheduleside.h"
#include "reminders/remindertexts.h"
#include "reportframe/reportframe.h"

namespace {

using C = ListColumn;
using namespace ReminderTexts;

// Turns a reminder kind and its date windows into a ReminderList, the description of one list:
// SELECT text, columns, filter, sorting and title. ReminderList::of() takes the filter from
// ReminderSelection and lets one builder per family of kinds fill in the rest. From there
// applyTo() hands the parts to a grid model, statement() joins them into one SQL text, and
// smsRequest() passes filter and window on for messages. Queries, columns, percentage columns and
// row keys are tied together by field names alone, so a renamed field has to change in all of
// them.
QString literal(const QString &text)
{
    QString t = text;
    // Doubling is how SQL writes a quote inside a quoted text: a'b becomes 'a''b'. Without it the
    // quote would end the literal early.
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

QString customerName()
{
    // The expression names tbl_Customer directly, so it works only in a statement whose FROM
    // brings that table in under its own name.
    return joinedNameSql(QStringLiteral("tbl_Customer.Cust_Family"), QStringLiteral("tbl_Customer.Cust_Name"));
}

QString visitorName()
{
    return joinedNameSql(QStringLiteral("tbl_Visitors.Visitor_Family"), QStringLiteral("tbl_Visitors.Visitor_Name"));
}

// The columns the policy lists begin with: insurer, group, line, customer, number, endorsement.
QList<ListColumn> policyHeadColumns()
{
    // Cust_FN is not a table column but the alias that namesFrom() adds, so a list that begins
    // with these columns must end its SELECT with namesFrom().
    return {C::text(QStringLiteral("Company_Name"), ColCompany, 110), C::text(QStringLiteral("Ins_Group"), ColGroup, 90),
            C::text(QStringLiteral("Ins_SubGroup"), ColLine, 110), C::text(QStringLiteral("Cust_FN"), ColCustomer, 160),
            PolicyNumberColumn(ColInsNo), C::text(QStringLiteral("Rev"), ColRev, 75)};
}

// The customer's and the marketer's names, then FROM the document chain starting at `table`.
QString namesFrom(const QString &table)
{
    // Starts with a further select item and brings the FROM itself, so the text in front of it
    // must end with a comma and a space, and nothing but conditions, grouping or order may follow
    // it.
    return customerName() + QStringLiteral(" AS Cust_FN, ") + visitorName() + QStringLiteral(" AS Vis_FN FROM ") +
           documentChainFrom(table);
}

// The keys and names every policy list carries for its row actions and its print, hidden.
QList<ListColumn> hiddenPolicyKeys()
{
    // Each of these fields must be selected by the query of a list that uses them. The joined
    // names in Cust_FN and Vis_FN do not replace the separate name parts, which are carried here
    // on their own.
    return {C::hidden(QStringLiteral("idIns")).notExported(),
            C::hidden(QStringLiteral("idRev")).notExported(),
            C::hidden(QStringLiteral("idInsgr")).notExported(),
            C::hidden(QStringLiteral("idCust")).notExported(),
            C::hidden(QStringLiteral("Cust_Family")).notExported(),
            C::hidden(QStringLiteral("Cust_Name")).notExported(),
            C::hidden(QStringLiteral("Visitor_Family")).notExported(),
            C::hidden(QStringLiteral("Visitor_Name")).notExported()};
}

// One row per instalment, with what was settled on it as subqueries over its own settlements:
// the order of the due date comes from the index of open instalments by date, and the sums are
// read only for the rows shown.
void instalmentList(ReminderList &l, ScheduleSide side, bool life)
{
    // The two sides keep their instalments in different tables with different column names. Taking
    // the names from here lets one builder serve both, and the side is asked again only where the
    // sums, captions and title differ.
    const ScheduleSideNames &n = SideNames(side);
    const QString t = n.table;
    // The sum of a settlement column of the row's instalment; NULL when nothing was recorded.
    auto sumOf = [&](const QString &value) {
        // The subquery is tied to the outer row by the instalment's id, so several settlements add
        // up without multiplying the instalment's row, as a join would do. SUM over no rows is
        // NULL, and the code below relies on that to tell "nothing recorded" from zero.
        return QStringLiteral("(SELECT CAST(SUM(%1) AS BIGINT) FROM %2 s WHERE s.%3 = %4.%5)")
            .arg(value, n.settlements, n.settlementKey, t, n.id);
    };
    const QString s = QStringLiteral("s");
    // Turns the NULL of an instalment without settlements into 0, for the places where a number
    // must be shown or subtracted.
    auto orZero = [](const QString &expr) { return QStringLiteral("COALESCE(%1, 0)").arg(expr); };
    const QString amount = t + u'.' + n.amount;

    // Instalment number 0 is the prepayment and is shown as a word, so the CASE has to yield text
    // in both branches. The plain number is selected beside it for sorting and searching. The text
    // ends with a comma because the settlement columns are appended to it next.
    QString sql = QStringLiteral(
                      "SELECT tbl_Rev.idRev, %1.%2, tbl_Elhaghi_Type.Elhaghi_Type, tbl_Ins.InsNo, tbl_Rev.Rev, "
                      "%1.%3, CASE WHEN %1.%3 = 0 THEN %4 ELSE CAST(%1.%3 AS TEXT) END AS GhestNo, %1.%5, %1.%6, "
                      "tbl_Ins.Subject_Name, tbl_Ins.Subject_No, tbl_Customer.Cust_Family, tbl_Customer.Cust_Name, "
                      "tbl_Customer.Cust_Mobile_1, tbl_Customer.Cust_Mobile_2, tbl_Customer.Cust_Work_Tel, "
                      "tbl_Customer.Cust_Home_Tel, tbl_Visitors.Visitor_Family, tbl_Visitors.Visitor_Name, "
                      "tbl_Visitors.Visitor_Mobile_1, tbl_Visitors.Visitor_Mobile_2, tbl_Ins_Group.idInsgr, "
                      "tbl_Company.Company_Name, tbl_Ins_SubGroup.Ins_SubGroup, tbl_Ins.idIns, tbl_Ins_Group.Ins_Group, "
                      "tbl_Customer.Cust_CompCode, tbl_Customer.idCust, %1.%7, tbl_Ins.Void, tbl_Visitors.idVs, "
                      "tbl_Visitors.Visitor_MeliCode, tbl_Visitors.VisitorCode, ")
                      .arg(t, n.id, n.number, literal(Prepayment), n.date, n.amount, n.condition);
    QList<ListColumn> cols = policyHeadColumns();
    // Sorting goes by the stored number because GhestNo is text, in which "10" would come before
    // "2". The due date and the amount name their table in the same way.
    cols << C::text(QStringLiteral("GhestNo"), ColGhestNo, 75)
            .withOrderBy(t + u'.' + n.number)
                .withSearchField(n.number)
         << C::date(n.date, ColDue).withOrderBy(t + u'.' + n.date) << C::money(n.amount, ColCost, 105).withOrderBy(amount);
    // The shares come from the percentage routine of the financial lists, computed by the database
    // from whole rials so that they sort and export as numbers. A share whose part is NULL (nothing
    // settled yet) is NULL too, and the list shows its own text for it ("0%", "100%").
    auto percent = [](const QString &field, const QString &caption, int width) {
        // Starts as a text column and changes the format alone, so the share is handled as a
        // decimal number.
        ListColumn c = C::text(field, caption, width);
        c.format = CellFormat::Decimal;
        return c;
    };
    if (side == ScheduleSide::Pay) {
        // The sum stays nullable here and is zeroed only for the money columns. For an amount of
        // 1000 with nothing paid, SumOfPayment is 0 and Remain is 1000, but both shares are NULL
        // and show as "0%" and "100%". With 250 paid the columns hold 250 and 750, with shares of
        // a quarter and three quarters.
        const QString paid = sumOf(s + u'.' + n.settlementAmount);
        sql += orZero(paid) + QStringLiteral(" AS SumOfPayment, ") + PercentSql(paid, amount) +
               QStringLiteral(" AS PercentOfPayment, ") + amount + QStringLiteral(" - ") + orZero(paid) +
               QStringLiteral(" AS Remain, ") + PercentSql(amount + QStringLiteral(" - ") + paid, amount) +
               QStringLiteral(" AS PercentOfRemain, ");
        cols << C::money(QStringLiteral("SumOfPayment"), ColSumPaid, 105)
             << percent(QStringLiteral("PercentOfPayment"), ColPaidPercent, 75)
             << C::money(QStringLiteral("Remain"), ColRemain, 105)
             << percent(QStringLiteral("PercentOfRemain"), ColRemainPercentPay, 75);
    } else {
        // Unlike the payable side, only the received sum stays nullable. Discount and settled
        // value are zeroed before their shares are computed, so an instalment without settlements
        // gives them a part of zero, and its remaining part is the full amount.
        const QString received = sumOf(s + u'.' + n.settlementAmount);
        const QString discount = orZero(sumOf(s + u'.' + n.settlementDiscount));
        // What counts as settled is defined by settledValue(), and the remainder is derived from
        // it and not from the received sum, so that a discount can lower the debt as well.
        const QString settled = orZero(sumOf(n.settledValue(s)));
        const QString remain = amount + QStringLiteral(" - ") + settled;
        sql += orZero(received) + QStringLiteral(" AS SumOfReceive, ") + PercentSql(received, amount) +
               QStringLiteral(" AS PercentOfReceive, ") + discount + QStringLiteral(" AS SumOfRec_Discount, ") +
               PercentSql(discount, amount) + QStringLiteral(" AS PercentOfDiscount, ") + settled +
               QStringLiteral(" AS Tasviye, ") + PercentSql(settled, amount) + QStringLiteral(" AS PercentOfTasviye, ") +
               remain + QStringLiteral(" AS Remain, ") + PercentSql(remain, amount) +
               QStringLiteral(" AS PercentOfRemain, ");
        cols << C::money(QStringLiteral("SumOfReceive"), ColSumReceived, 105)
             << percent(QStringLiteral("PercentOfReceive"), ColReceivedPercent, 75)
             << C::money(QStringLiteral("SumOfRec_Discount"), ColDiscount, 95)
             << percent(QStringLiteral("PercentOfDiscount"), ColDiscountPercent, 75)
             << C::money(QStringLiteral("Tasviye"), ColSettled, 105)
             << percent(QStringLiteral("PercentOfTasviye"), ColSettledPercent, 75)
             << C::money(QStringLiteral("Remain"), ColRemain, 105)
             << percent(QStringLiteral("PercentOfRemain"), ColRemainPercentRec, 80);
    }
    // The chain starts at the instalment table under its own name, which is the name the
    // settlement subqueries refer to.
    sql += namesFrom(t);

    ListColumn subject = C::text(QStringLiteral("Subject_Name"), ColSubject, 120);
    ListColumn subjectNo = C::text(QStringLiteral("Subject_No"), ColSubjectNo, 110);
    // The life variant has no subject to show.
    subject.visible = subjectNo.visible = !life;
    // The marketer's column has the same field on both sides and differs only in its caption. The
    // instalment's id and number go in hidden: the id is what tells one row from another.
    cols << subject << subjectNo << C::text(QStringLiteral("Cust_Mobile_1"), ColCustMobile1, 105)
         << C::text(QStringLiteral("Cust_Mobile_2"), ColCustMobile2, 105)
         << C::text(QStringLiteral("Cust_CompCode"), ColCustMeli, 105)
         << C::text(QStringLiteral("Vis_FN"), side == ScheduleSide::Pay ? ColVisFamily : ColVisitor, 150)
         << C::text(QStringLiteral("Visitor_Mobile_1"), ColVisMobile1, 105)
         << C::text(QStringLiteral("Visitor_Mobile_2"), ColVisMobile2, 105)
         << C::hidden(n.id).notExported() << C::hidden(n.number).notExported();
    cols << hiddenPolicyKeys();

    l.select = sql;
    l.columns = cols;
    // This is a field name, not an SQL expression: applyTo() and statement() look the column up by
    // it, and statement() then uses the table-qualified order given to that column above.
    l.initialSort = n.date;
    // Many instalments can fall due on one day; the id after the date gives them a fixed order.
    l.tieBreak = t + u'.' + n.id;
    l.title = side == ScheduleSide::Pay ? TitlePayments : TitleReceives;
}

void renewalList(ReminderList &l)
{
    // The group key is read from tbl_Ins_SubGroup here, while the instalment and coupon queries
    // read it from tbl_Ins_Group. The result field is idInsgr in all three, as hiddenPolicyKeys()
    // expects.
    l.select = QStringLiteral(
                   "SELECT tbl_Rev.idRev, tbl_Elhaghi_Type.Elhaghi_Type, tbl_Ins.InsNo, tbl_Rev.Rev, "
                   "tbl_Ins.Subject_Name, tbl_Ins.Subject_No, tbl_Customer.Cust_Family, tbl_Customer.Cust_Name, "
                   "tbl_Customer.Cust_Mobile_1, tbl_Customer.Cust_Mobile_2, tbl_Customer.Cust_Work_Tel, "
                   "tbl_Customer.Cust_Home_Tel, tbl_Visitors.Visitor_Family, tbl_Visitors.Visitor_Name, "
                   "tbl_Visitors.Visitor_Mobile_1, tbl_Visitors.Visitor_Mobile_2, tbl_Ins_SubGroup.idInsgr, "
                   "tbl_Company.Company_Name, tbl_Ins_Group.Ins_Group, tbl_Ins_SubGroup.Ins_SubGroup, tbl_Ins.idIns, "
                   "tbl_Ins_SubGroup.Ins_SubGroup || ' / ' || tbl_Ins_Group.Ins_Group AS InsName, tbl_Rev.Issue_Date, "
                   "tbl_Rev.Start_Date, tbl_Rev.End_Date, tbl_Rev.pay_Ins_Cost, tbl_Customer.Cust_CompCode, "
                   "tbl_Customer.idCust, ") +
               namesFrom(QStringLiteral("tbl_Rev"));
    // Starts from the shared head, so the renewal columns follow the endorsement column.
    l.columns = policyHeadColumns();
    l.columns << C::date(QStringLiteral("Start_Date"), ColStart)
              << C::date(QStringLiteral("End_Date"), ColEnd)
              << C::money(QStringLiteral("pay_Ins_Cost"), ColPremium, 110)
              << C::text(QStringLiteral("Subject_Name"), ColSubject, 120)
              << C::text(QStringLiteral("Subject_No"), ColSubjectNo, 110)
              << C::date(QStringLiteral("Issue_Date"), ColIssue)
              << C::text(QStringLiteral("Cust_Mobile_1"), ColCustMobile1, 105)
              << C::text(QStringLiteral("Cust_Mobile_2"), ColCustMobile2, 105)
              << C::text(QStringLiteral("Cust_CompCode"), ColCustMeli, 105)
              << C::text(QStringLiteral("Vis_FN"), ColVisitor, 150)
              << C::text(QStringLiteral("Visitor_Name"), ColVisName, 100)
              << C::text(QStringLiteral("Visitor_Mobile_1"), ColVisMobile1, 105)
              << C::text(QStringLiteral("Visitor_Mobile_2"), ColVisMobile2, 105);
    // Visitor_Name is shown; the others stay for the actions and the print.
    for (const ListColumn &c : hiddenPolicyKeys())
        if (c.field != QLatin1String("Visitor_Name"))
            l.columns << c;
    // No order of its own: the rows come as the renewal index gives them, by end date. The tie-break
    // names that order, so that a page starts after the last row read instead of stepping over the
    // rows before it.
    l.tieBreak = QStringLiteral("tbl_Rev.End_Date, tbl_Rev.idRev");
    l.title = TitleRepeat;
}

void chequeList(ReminderList &l, ScheduleSide side)
{
    const ScheduleSideNames &n = SideNames(side);
    // One row per cheque: its number, bank, branch and date, with the sum of its amounts. The
    // condition leaves only uncleared cheques, so the clearing date is not among the columns.
    l.select = QStringLiteral("SELECT %1 FROM %2").arg(Cheques::groupColumns(side), n.settlements);
    // Keeps the first five of the shared cheque columns, and the next line changes the last of
    // them, at index 4. Both depend on the order in which Cheques::listColumns() returns them, so
    // a column inserted there among the first five would shift the meaning here.
    l.columns = Cheques::listColumns(side).mid(0, 5);
    l.columns[4].total = false;
    // Grouped by the cheque's identity in the order of the first sort, so that the grouping's own
    // order (the cheque-list index) gives the order.
    const QStringList identity = Cheques::identityTerms(side);
    l.groupBy = identity.join(QStringLiteral(", "));
    l.initialSort = n.settlementDate;
    // The first identity term is left out because initialSort already puts it in front. With the
    // terms D, N, B and S, where D is the date, the grouping is D, N, B, S and the tie-break is N,
    // B, S, so the full order repeats the grouping.
    l.tieBreak = identity.mid(1).join(QStringLiteral(", "));
    l.title = side == ScheduleSide::Pay ? TitleCheckPayments : TitleCheckReceives;
}

void birthdayList(ReminderList &l)
{
    // substr counts from 1, so characters 6 to 10 of a date written like 1365/04/12 give 04/12,
    // the month and day without the year.
    l.select = QStringLiteral(
        "SELECT tbl_Customer.idCust, tbl_Customer.Cust_LegalType, tbl_Customer.Cust_Sex, tbl_Customer.Cust_Family, "
        "tbl_Customer.Cust_Name, tbl_Customer.Cust_MeliCode, substr(tbl_Customer.Cust_BD, 6, 5) AS MahRooz, "
        "tbl_Customer.Cust_BD, tbl_Customer.Cust_Mobile_1, tbl_Customer.Cust_Mobile_2, "
        "tbl_Customer.Cust_Work_Address, tbl_Customer.Cust_Work_Tel, tbl_Customer.Cust_Work_Fax, "
        "tbl_Customer.Cust_Home_Address, tbl_Customer.Cust_Home_Tel, tbl_Customer.Cust_Job, "
        "tbl_Customer.Cust_FatherName, tbl_Customer.Cust_CardNo, tbl_Customer.Cust_Card_Sodoor, "
        "tbl_Customer.Cust_Marreid, tbl_Customer.Cust_Email, tbl_Customer.Cust_Shortage, "
        "tbl_Customer.Cust_CompCode, tbl_Customer.Cust_Type, tbl_Customer.Cust_Note, tbl_Customer.Cust_Credit "
        "FROM tbl_Customer");
    // MahRooz is an alias, so its column repeats the whole expression for sorting. idCust and
    // Cust_Credit are hidden: the first is the row's key, the second is wanted by the printed
    // list.
    l.columns = {C::text(QStringLiteral("Cust_LegalType"), BdLegalType, 70),
                 C::text(QStringLiteral("Cust_Sex"), BdSex, 60),
                 C::text(QStringLiteral("Cust_Family"), BdFamily, 140),
                 C::text(QStringLiteral("Cust_Name"), BdName, 100),
                 C::text(QStringLiteral("Cust_MeliCode"), BdMeli, 100),
                 C::text(QStringLiteral("MahRooz"), BdMonthDay, 60)
                     .withOrderBy(QStringLiteral("substr(tbl_Customer.Cust_BD, 6, 5)")),
                 C::date(QStringLiteral("Cust_BD"), BdBirth).withOrderBy(QStringLiteral("tbl_Customer.Cust_BD")),
                 C::text(QStringLiteral("Cust_Mobile_1"), BdMobile1, 105),
                 C::text(QStringLiteral("Cust_Mobile_2"), BdMobile2, 105),
                 C::text(QStringLiteral("Cust_Work_Address"), BdWorkAddress, 180),
                 C::text(QStringLiteral("Cust_Work_Tel"), BdWorkTel, 100),
                 C::text(QStringLiteral("Cust_Work_Fax"), BdFax, 90),
                 C::text(QStringLiteral("Cust_Home_Address"), BdHomeAddress, 180),
                 C::text(QStringLiteral("Cust_Home_Tel"), BdHomeTel, 100),
                 C::text(QStringLiteral("Cust_Job"), BdJob, 100),
                 C::text(QStringLiteral("Cust_FatherName"), BdFather, 100),
                 C::text(QStringLiteral("Cust_CardNo"), BdCardNo, 90),
                 C::date(QStringLiteral("Cust_Card_Sodoor"), BdCardIssue, 110),
                 C::text(QStringLiteral("Cust_Marreid"), BdMarried, 70),
                 C::text(QStringLiteral("Cust_Email"), BdEmail, 140),
                 C::integer(QStringLiteral("Cust_Shortage"), BdShortage, 70),
                 C::text(QStringLiteral("Cust_CompCode"), BdCompCode, 120),
                 C::text(QStringLiteral("Cust_Type"), BdType, 80),
                 C::text(QStringLiteral("Cust_Note"), BdNote, 160),
                 C::hidden(QStringLiteral("idCust")).notExported(),
                 C::hidden(QStringLiteral("Cust_Credit")).notExported()};
    // Sorts by the full date and not by month and day, so a customer born in 1340/09/01 stands
    // before one born in 1365/04/12. Customers with the same birth date follow by id.
    l.initialSort = QStringLiteral("Cust_BD");
    l.tieBreak = QStringLiteral("tbl_Customer.idCust");
    l.title = TitleTavalod;
}

void couponList(ReminderList &l)
{
    // One row per tbl_Rev record, with the insurer, customer and marketer joined in by the chain
    // that namesFrom() appends. The trailing comma leads into the name expressions.
    l.select = QStringLiteral(
                   "SELECT tbl_Ins.InsNo, tbl_Ins.Subject_Name, tbl_Ins.Subject_Address, tbl_Ins.Subject_No, "
                   "tbl_Rev.idRev, tbl_Rev.idIns, tbl_Rev.Rev, tbl_Rev.ArchiveNo, tbl_Rev.Issue_Date, tbl_Rev.Start_Date, "
                   "tbl_Rev.End_Date, tbl_Rev.pay_Ins_Cost, tbl_Rev.pay_Ins_Surcharge, tbl_Rev.pay_Ghest_Count, "
                   "tbl_Rev.rec_Ins_Cost, tbl_Rev.rec_Due_Date, tbl_Rev.rec_Ghest_Count, tbl_Rev.idElType, "
                   "tbl_Ins_Group.idInsgr, tbl_Ins_Group.Ins_Group, tbl_Company.Company_Name, tbl_Ins_SubGroup.Ins_SubGroup, "
                   "tbl_Customer.idCust, tbl_Customer.Cust_Family, tbl_Customer.Cust_Name, tbl_Customer.Cust_Mobile_1, "
                   "tbl_Customer.Cust_Work_Address, tbl_Customer.Cust_Work_Tel, tbl_Customer.Cust_MeliCode, "
                   "tbl_Customer.Cust_CompCode, tbl_Visitors.VisitorCode, tbl_Visitors.Visitor_Family, "
                   "tbl_Visitors.Visitor_Name, tbl_Ins.Void, tbl_Rev.DontRepeat, ") +
               namesFrom(QStringLiteral("tbl_Rev"));
    l.columns = policyHeadColumns();
    // The end date names its table for sorting because it is the list's initial sort; idRev then
    // separates documents that end on the same day.
    l.columns << C::money(QStringLiteral("pay_Ins_Cost"), ColPremium, 110, true)
              << C::date(QStringLiteral("Issue_Date"), ColIssue)
              << C::date(QStringLiteral("Start_Date"), ColStart)
              << C::date(QStringLiteral("End_Date"), ColEnd).withOrderBy(QStringLiteral("tbl_Rev.End_Date"))
              << C::text(QStringLiteral("Subject_Name"), CpSubjectName, 120)
              << C::text(QStringLiteral("Subject_No"), CpSubjectNo, 120)
              << C::text(QStringLiteral("Cust_Mobile_1"), CpMobile1, 105)
              << C::text(QStringLiteral("Cust_MeliCode"), ColCustMeli, 105)
              << C::money(QStringLiteral("pay_Ins_Surcharge"), CpSurcharge, 95)
              << C::integer(QStringLiteral("pay_Ghest_Count"), CpPayCount, 90)
              << C::money(QStringLiteral("rec_Ins_Cost"), CpRecCost, 120)
              << C::date(QStringLiteral("rec_Due_Date"), CpRecDue, 110)
              << C::integer(QStringLiteral("rec_Ghest_Count"), CpRecCount, 90)
              << C::text(QStringLiteral("Cust_Work_Address"), CpWorkAddress, 180)
              << C::text(QStringLiteral("Cust_Work_Tel"), CpWorkTel, 100)
              << C::text(QStringLiteral("ArchiveNo"), CpArchive, 90)
              << C::integer(QStringLiteral("VisitorCode"), CpVisitorCode, 80)
              << C::text(QStringLiteral("Vis_FN"), ColVisitor, 150)
              << C::hidden(QStringLiteral("Cust_CompCode")).notExported();
    // Supplies among others idRev, which keyFields() names as the key of a coupon row.
    l.columns << hiddenPolicyKeys();
    l.initialSort = QStringLiteral("End_Date");
    l.tieBreak = QStringLiteral("tbl_Rev.idRev");
    l.title = TitleCoponLack;
}

} // namespace

ReminderList ReminderList::of(ReminderKind kind, const ReminderWindows &windows)
{
    // The dashboard counts through the same ReminderSelection, so the list opens with the
    // condition its number was counted with, provided that the windows are the same.
    const ReminderSelection sel = ReminderSelection::of(kind, windows);
    ReminderList l;
    l.kind = kind;
    l.filter = sel.filter;
    l.window = reminderWindowOf(kind, windows);
    // The switch has no default, so a compiler that checks enum switches can point out a new kind
    // that has no builder.
    switch (kind) {
    case ReminderKind::Payments:
    case ReminderKind::Receives:
    case ReminderKind::LifePayments:
    case ReminderKind::LifeReceives:
        // Four kinds share one builder and differ by two answers: LifeReceives, for example,
        // becomes the receivable side with the life variant on.
        instalmentList(l, ReminderLists::isPayableKind(kind) ? ScheduleSide::Pay : ScheduleSide::Rec,
                       ReminderLists::isLifeKind(kind));
        break;
    case ReminderKind::Renewals:
        renewalList(l);
        break;
    case ReminderKind::ChequePayments:
        chequeList(l, ScheduleSide::Pay);
        break;
    case ReminderKind::ChequeReceives:
        chequeList(l, ScheduleSide::Rec);
        break;
    case ReminderKind::Birthdays:
        birthdayList(l);
        break;
    case ReminderKind::CouponLack:
        couponList(l);
        break;
    }
    return l;
}

void ReminderList::applyTo(SqlListModel &m) const
{
    // The query and its columns go in first because the default order below is found by asking the
    // model for a column's position.
    m.setQuery(select, columns);
    m.setFilter(filter);
    m.setGroupBy(groupBy);
    // Renewals set no initial sort, and looking up an empty name would give no usable column;
    // their order rests on the tie-break alone.
    if (!initialSort.isEmpty())
        m.setDefaultOrder(m.columnIndex(initialSort));
    m.setTieBreak(tieBreak);
}

QString ReminderList::statement() const
{
    // Builds the SQL in the order the language demands: conditions, then grouping, then order. The
    // parts are the ones applyTo() gives to the model.
    QString sql = select + filter.whereClause();
    if (!groupBy.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + groupBy;
    QStringList order;
    if (!initialSort.isEmpty()) {
        // A column with its own order expression is sorted by that, otherwise by the field name,
        // which also serves when no column is found. Birthdays therefore end in ORDER BY
        // tbl_Customer.Cust_BD, tbl_Customer.idCust.
        const int c = ColumnIndex(columns, initialSort);
        order << (c >= 0 && !columns.at(c).orderBy.isEmpty() ? columns.at(c).orderBy : initialSort);
    }
    if (!tieBreak.isEmpty())
        order << tieBreak;
    // With neither a sort nor a tie-break the clause is left out, since ORDER BY with nothing
    // after it is a syntax error.
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return sql;
}

// Names the message source for the list and passes on the filter and the window, so that the
// messages can be drawn from the same selection. hasRun comes from the caller, because a
// ReminderList is only a description and does not know whether its query was run.
SmsListRequest ReminderList::smsRequest(bool hasRun) const
{
    SmsListRequest r;
    switch (kind) {
    case ReminderKind::Payments:
    case ReminderKind::LifePayments:
        r.source = SmsListSource::PayableReminders;
        break;
    case ReminderKind::Receives:
    case ReminderKind::LifeReceives:
        r.source = SmsListSource::ReceivableReminders;
        break;
    case ReminderKind::Renewals:
        r.source = SmsListSource::RenewalReminders;
        break;
    case ReminderKind::ChequePayments:
        r.source = SmsListSource::ChequePaymentReminders;
        break;
    case ReminderKind::ChequeReceives:
        // Returns the request as it was constructed, before filter, dates and the other values are
        // filled in, so this kind has no message source of its own.
        return r;
    case ReminderKind::Birthdays:
        r.source = SmsListSource::BirthdayReminders;
        break;
    case ReminderKind::CouponLack:
        r.source = SmsListSource::CouponLackReminders;
        break;
    }
    r.filter = filter;
    r.hasRun = hasRun;
    // The window's "after" bound becomes the start of the range and its "before" bound the end.
    r.fromDate = window.after;
    r.toDate = window.before;
    r.life = ReminderLists::isLifeKind(kind);
    return r;
}

namespace ReminderLists {

bool isInstalmentKind(ReminderKind kind)
{
    // These are the four kinds that go through instalmentList(); percentColumns() and keyFields()
    // ask this first to set them apart from the rest.
    return kind == ReminderKind::Payments || kind == ReminderKind::Receives || kind == ReminderKind::LifePayments ||
           kind == ReminderKind::LifeReceives;
}

bool isPayableKind(ReminderKind kind)
{
    // Tells the sides apart for instalments only: ChequePayments gives false here as well, so a
    // caller with a cheque kind must choose the side itself.
    return kind == ReminderKind::Payments || kind == ReminderKind::LifePayments;
}

bool isLifeKind(ReminderKind kind)
{
    return kind == ReminderKind::LifePayments || kind == ReminderKind::LifeReceives;
}

ReminderKind instalmentKind(bool payable, bool life)
{
    // The reverse of isPayableKind() and isLifeKind(): payable and life give LifePayments, and
    // both questions about that kind answer true.
    if (payable)
        return life ? ReminderKind::LifePayments : ReminderKind::Payments;
    return life ? ReminderKind::LifeReceives : ReminderKind::Receives;
}

QList<PercentColumn> percentColumns(ReminderKind kind)
{
    // The names are the aliases set in instalmentList(), paired with the text for a share that is
    // NULL. On the payable side both shares are NULL until something is settled, hence "0%" and
    // "100%". On the receivable side the received share has such a text, and the others have an
    // empty one.
    if (!isInstalmentKind(kind))
        return {};
    if (isPayableKind(kind))
        return {{QStringLiteral("PercentOfPayment"), QStringLiteral("0%")},
                {QStringLiteral("PercentOfRemain"), QStringLiteral("100%")}};
    return {{QStringLiteral("PercentOfReceive"), QStringLiteral("0%")},
            {QStringLiteral("PercentOfDiscount"), QString()},
            {QStringLiteral("PercentOfTasviye"), QString()},
            {QStringLiteral("PercentOfRemain"), QString()}};
}

QString percentText(const QVariant &share, const QString &noneText)
{
    // A share of zero is still a value and is styled like any other; noneText stands in only when
    // no number could be read from the field.
    const std::optional<qint64> p = PercentHundredths(share);
    return p ? PercentListModel::styled(*p, PercentListModel::Style::BlankedSuffix) : noneText;
}

// Lists the fields whose values together identify a row of this kind, in the order in which
// sameRow() expects them.
QStringList keyFields(ReminderKind kind)
{
    if (isInstalmentKind(kind))
        return {isPayableKind(kind) ? QStringLiteral("idPayGhest") : QStringLiteral("idRecGhest")};
    switch (kind) {
    case ReminderKind::Renewals:
    case ReminderKind::CouponLack:
        return {QStringLiteral("idRev")};
    case ReminderKind::Birthdays:
        return {QStringLiteral("idCust")};
    case ReminderKind::ChequePayments:
    case ReminderKind::ChequeReceives: {
        const ScheduleSide side = kind == ReminderKind::ChequePayments ? ScheduleSide::Pay : ScheduleSide::Rec;
        // A cheque row is a group of records and has no id, so four fields identify it. Their
        // order is fixed: sameRow() reads them by position, with the date last.
        return {QStringLiteral("No_Fish"), QStringLiteral("Bank_Name"), QStringLiteral("Shobe_Name"),
                Cheques::dateField(side)};
    }
    default:
        return {};
    }
}

bool sameRow(ReminderKind kind, const QVariantList &a, const QVariantList &b)
{
    // Keys of different length never match, and neither do two empty ones: a kind without key
    // fields would otherwise make all its rows look alike.
    if (a.size() != b.size() || a.isEmpty())
        return false;
    if (kind == ReminderKind::ChequePayments || kind == ReminderKind::ChequeReceives) {
        // One cheque however its rows spell it: its identity's key.
        const auto key = [](const QVariantList &v) {
            return Cheques::Identity{v.at(0), v.at(1), v.at(2), v.at(3).toString()}.key();
        };
        // The size is tested first because key() reads positions 0 to 3. Checking a is enough,
        // since both lists have the same length by now.
        return a.size() == 4 && key(a) == key(b);
    }
    // Null and an empty text both turn into "", so nullness is compared on its own. The rest is
    // compared as text, which lets the number 5 match the text "5" when the two keys hold
    // different types.
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i).isNull() != b.at(i).isNull() || a.at(i).toString() != b.at(i).toString())
            return false;
    return true;
}

} // namespace ReminderLists
