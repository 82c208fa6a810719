// The sending forms' lists.
#include "sms/smslists.h"

#include "common/chequeidentity.h"
#include "platform/sqllistmodel.h"
#include "sms/smstexts.h"

#include <algorithm>

namespace SmsLists {

namespace {

using C = ListColumn;

// The customer and marketer columns every document form lists after its own.
QString partySelect()
{
    // The text ends without a comma, so callers put it last and " FROM " can follow directly.
    // InsName joins the subgroup and its group as "subgroup / group"; in SQL a null on either side
    // makes the whole name null.
    return QStringLiteral(
        "tbl_Ins.Subject_Name, tbl_Ins.Subject_No, tbl_Customer.Cust_Family, tbl_Customer.Cust_Name, "
        "tbl_Customer.Cust_Mobile_1, tbl_Customer.Cust_Mobile_2, tbl_Customer.Cust_Work_Tel, "
        "tbl_Customer.Cust_Home_Tel, tbl_Visitors.Visitor_Family, tbl_Visitors.Visitor_Name, "
        "tbl_Visitors.Visitor_Mobile_1, tbl_Visitors.Visitor_Mobile_2, tbl_Ins_SubGroup.idInsgr, "
        "tbl_Company.Company_Name, tbl_Ins_SubGroup.Ins_SubGroup, tbl_Ins.idIns, "
        "tbl_Ins_SubGroup.Ins_SubGroup || ' / ' || tbl_Ins_Group.Ins_Group AS InsName, "
        "tbl_Customer.Cust_CompCode, tbl_Customer.idCust, tbl_Customer.Cust_Sex, tbl_Rev.idRev");
}

// These are the fields of partySelect() under their bare names. InsName has no entry here because
// instalments() places it among its own columns. The hidden entries must stay where messages read
// them: Cust_Sex, for example, feeds the sex placeholder in fillsOf().
QList<ListColumn> partyColumns()
{
    return {C::hidden(QStringLiteral("Subject_Name"), SmsTexts::ColSubject),
            C::hidden(QStringLiteral("Subject_No"), SmsTexts::ColSubjectNo),
            C::text(QStringLiteral("Cust_Family"), SmsTexts::BtnCustFamily, 140),
            C::text(QStringLiteral("Cust_Name"), SmsTexts::BtnCustName, 100),
            C::text(QStringLiteral("Cust_Mobile_1"), SmsTexts::ColCustMobile1, 105),
            C::text(QStringLiteral("Cust_Mobile_2"), SmsTexts::ColCustMobile2, 105),
            C::text(QStringLiteral("Cust_Work_Tel"), SmsTexts::ColCustWorkTel, 105),
            C::text(QStringLiteral("Cust_Home_Tel"), SmsTexts::ColCustHomeTel, 105),
            C::text(QStringLiteral("Visitor_Family"), SmsTexts::BtnVisFamily, 130),
            C::text(QStringLiteral("Visitor_Name"), SmsTexts::BtnVisName, 100),
            C::text(QStringLiteral("Visitor_Mobile_1"), SmsTexts::ColVisMobile1, 105),
            C::text(QStringLiteral("Visitor_Mobile_2"), SmsTexts::ColVisMobile2, 105),
            C::hidden(QStringLiteral("idInsgr")),
            C::hidden(QStringLiteral("Company_Name")),
            C::hidden(QStringLiteral("Ins_SubGroup")),
            C::hidden(QStringLiteral("idIns")),
            C::hidden(QStringLiteral("Cust_CompCode")),
            C::hidden(QStringLiteral("idCust")),
            C::hidden(QStringLiteral("Cust_Sex")),
            C::hidden(QStringLiteral("idRev"))};
}

// The contact boxes and the recipient of a row: the person's names and mobiles by `prefix`.
void setContact(SmsListSpec &s, const QString &prefix)
{
    // The prefix has to bring its underscore: "Cust_" gives Cust_Name, Cust_Family, Cust_Mobile_1
    // and Cust_Mobile_2, and "Visitor_" gives the same four for a marketer. The spec's columns
    // must hold fields of exactly these names.
    s.nameField = prefix + QStringLiteral("Name");
    s.familyField = prefix + QStringLiteral("Family");
    s.mobile1Field = prefix + QStringLiteral("Mobile_1");
    s.mobile2Field = prefix + QStringLiteral("Mobile_2");
}

// The columns of a customer or marketer list, in the order of `suffixes` (each behind `prefix`):
// the caption and width the two lists share, or the list's own from `own`.
struct OwnColumn
{
    QString suffix;
    QString caption;
    // Zero marks a date: personColumns() then builds the column with C::date and passes no width.
    // Any other value makes a text column of that width.
    int width;
};

// The result has one column per suffix, in the given order, so moving a suffix in the caller's
// list moves the column. Column names are the prefix and suffix joined, which works because both
// tables name their fields alike after the prefix.
QList<ListColumn> personColumns(const QString &prefix, const QStringList &suffixes, const QList<OwnColumn> &own)
{
    // Family, Work_Address and Work_Tel are not here because the two lists take their captions
    // from different texts; each caller passes them in `own`. Job, Type and LegalType come from
    // the customer list alone.
    static const QList<OwnColumn> shared = {
        {QStringLiteral("Name"), SmsTexts::LblName, 100},           {QStringLiteral("MeliCode"), SmsTexts::ColMeli, 100},
        {QStringLiteral("BD"), SmsTexts::ColBirth, 0},              {QStringLiteral("Mobile_1"), SmsTexts::Mobile1, 105},
        {QStringLiteral("Mobile_2"), SmsTexts::Mobile2, 105},       {QStringLiteral("Work_Fax"), SmsTexts::ColFax, 100},
        {QStringLiteral("Home_Address"), SmsTexts::ColHomeAddress, 180},
        {QStringLiteral("Home_Tel"), SmsTexts::ColHomeTel, 100},    {QStringLiteral("Sex"), SmsTexts::ColSex, 60},
        {QStringLiteral("FatherName"), SmsTexts::ColFather, 100},   {QStringLiteral("CardNo"), SmsTexts::ColCardNo, 100},
        {QStringLiteral("Card_Sodoor"), SmsTexts::ColCardPlace, 100}, {QStringLiteral("Marreid"), SmsTexts::ColMarried, 60},
        {QStringLiteral("Email"), SmsTexts::ColEmail, 150},
    };
    QList<ListColumn> out;
    for (const QString &suffix : suffixes) {
        const auto find = [&](const QList<OwnColumn> &in) {
            return std::find_if(in.begin(), in.end(), [&](const OwnColumn &c) { return c.suffix == suffix; });
        };
        // The caller's own entry is looked up first, so it wins over a shared one of the same
        // suffix. The shared table is read only when `own` has no match.
        auto c = find(own);
        if (c == own.end())
            c = find(shared);
        // A suffix found in neither table leaves `c` at the end, where the next lines must not
        // read it. The assertion is compiled out of release builds, so each suffix added to an
        // order list needs an entry in `own` or `shared`.
        Q_ASSERT_X(c != shared.end(), "personColumns", qPrintable(suffix));
        const QString field = prefix + suffix;
        // With the prefix "Cust_", "BD" has width 0 and becomes the date column Cust_BD, while
        // "Sex" becomes the text column Cust_Sex, 60 wide.
        out << (c->width == 0 ? C::date(field, c->caption) : C::text(field, c->caption, c->width));
    }
    return out;
}

// A list of people: its SELECT reads its columns from `table`.
SmsListSpec people(const QString &table, const QString &prefix, const QList<ListColumn> &columns)
{
    // The SELECT is written from the columns themselves, hidden ones included, so a column added
    // to the list is read without touching any SQL. The names go in without a table, which is
    // enough because the query reads a single table. For customers it starts "SELECT idCust,
    // Cust_Family, Cust_Name".
    QStringList fields;
    for (const ListColumn &c : columns)
        fields << c.field;
    SmsListSpec s;
    s.select = QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table;
    s.columns = columns;
    // The contact fields use the same prefix as the columns, so customers() and visitors() have no
    // contact call of their own. Form name, captions, sort, tie-break and fills are left for them
    // to set.
    setContact(s, prefix);
    return s;
}

// Builds the payable and the receivable list from one text, since their tables and fields differ
// by name only. Both functions of `documents` must be set: they default to null and are called
// here without a check.
SmsListSpec instalments(const DocumentJoins &documents, bool payable)
{
    // `side` goes in front of the field names: "pay" gives pay_Ghest_No, pay_Ghest_Date and
    // pay_Ins_Cost, and "rec" gives their counterparts. fillsOf() builds its names from the same
    // two words, so the spelling has to agree in both places.
    const QString side = payable ? QStringLiteral("pay") : QStringLiteral("rec");
    const QString table = payable ? QStringLiteral("tbl_pay_Aghsat") : QStringLiteral("tbl_rec_Aghsat");
    const QString key = payable ? QStringLiteral("idPayGhest") : QStringLiteral("idRecGhest");
    SmsListSpec s;
    s.formName = payable ? QStringLiteral("Tfrm_sms_Sending_For_Payments") : QStringLiteral("Tfrm_sms_Sending_For_Receives");
    s.listWord = payable ? SmsTexts::WordPayments : SmsTexts::WordReceives;
    s.searchLabel = SmsTexts::SearchFamilyCompany;
    // GhestNo is the instalment number for display: number 0 becomes the prepayment word and
    // number 3 becomes the text "3". The raw number is read beside it for sorting and for the
    // messages. The word stands between single quotes in the SQL, so an apostrophe in it would end
    // the literal early.
    s.select = QStringLiteral(
                   "SELECT %1.%2, tbl_Elhaghi_Type.Elhaghi_Type, tbl_Ins.InsNo, tbl_Rev.Rev, %1.%3_Ghest_No, "
                   "CASE WHEN %1.%3_Ghest_No = 0 THEN '%4' ELSE CAST(%1.%3_Ghest_No AS TEXT) END AS GhestNo, "
                   "%1.%3_Ghest_Date, %1.%3_Ghest_Cost, tbl_Rev.%3_Ins_Cost, %1.%3_Condition, tbl_Ins.Void, "
                   "tbl_Rev.Issue_Date, ")
                   .arg(table, key, side, SmsTexts::Prepayment) +
               partySelect() + QStringLiteral(" FROM ") + documents.from(table);
    // GhestNo is shown as text but ordered by the raw number field, because as text "10" would
    // come before "2". InsName is ordered with the PERSIAN collation, which is not built into
    // SQLite and so has to be registered on the connection that runs the query.
    s.columns = {C::hidden(key),
                 C::text(QStringLiteral("Elhaghi_Type"), SmsTexts::BtnDocKind, 80),
                 C::text(QStringLiteral("InsName"), SmsTexts::BtnLine, 170)
                     .withOrderBy(QStringLiteral("InsName COLLATE PERSIAN"))
                     .withMaxChars(150),
                 documents.numberColumn(SmsTexts::BtnInsNo, QStringLiteral("InsNo")),
                 C::integer(QStringLiteral("Rev"), SmsTexts::ColRev, 90),
                 C::hidden(side + QStringLiteral("_Ghest_No")),
                 C::text(QStringLiteral("GhestNo"), SmsTexts::BtnGhestNo, 75)
                     .withOrderBy(side + QStringLiteral("_Ghest_No"))
                     .withMaxChars(10),
                 C::date(side + QStringLiteral("_Ghest_Date"), SmsTexts::ColDue, 85),
                 // tbl_Rev has a column of that name too: the instalment's own amount, by its table.
                 C::money(side + QStringLiteral("_Ghest_Cost"), SmsTexts::BtnGhestCost, 110)
                     .withOrderBy(table + QStringLiteral(".") + side + QStringLiteral("_Ghest_Cost")),
                 C::hidden(side + QStringLiteral("_Ins_Cost")),
                 C::hidden(side + QStringLiteral("_Condition")),
                 C::hidden(QStringLiteral("Void")),
                 C::hidden(QStringLiteral("Issue_Date"))};
    s.columns += partyColumns();
    s.defaultSort = QStringLiteral("Cust_Family");
    // Many rows can share a family name, as a customer has a row for each instalment. The
    // instalment's own key settles the order among them.
    s.tieBreak = key;
    s.fills = payable ? SmsMessage::FillSet::Payables : SmsMessage::FillSet::Receivables;
    setContact(s, QStringLiteral("Cust_"));
    // This makes statementFor() take the filter from the request. Left false, the list would
    // ignore the opener's condition and read all instalments.
    s.fedByList = true;
    return s;
}

} // namespace

SmsListSpec payables(const DocumentJoins &documents) { return instalments(documents, true); }
SmsListSpec receivables(const DocumentJoins &documents) { return instalments(documents, false); }

// Unlike the instalment lists, this one starts its join from tbl_Rev and breaks ties by idRev. It
// needs both functions of `documents` as well.
SmsListSpec repeat(const DocumentJoins &documents)
{
    SmsListSpec s;
    s.formName = QStringLiteral("Tfrm_sms_Sending_For_Repeat");
    s.listWord = QString();
    s.searchLabel = SmsTexts::SearchFamilyCompany;
    // Cust_FN and Vis_FN put the family name first: family A and name B give "A، B". A null, empty
    // or blank first name leaves the family name alone, so no comma hangs behind it. A null family
    // name makes the result null.
    s.select = QStringLiteral(
                   "SELECT tbl_Elhaghi_Type.Elhaghi_Type, tbl_Ins.InsNo, tbl_Rev.Rev, tbl_Ins_Group.Ins_Group, "
                   "tbl_Rev.Issue_Date, tbl_Rev.Start_Date, tbl_Rev.End_Date, tbl_Rev.pay_Ins_Cost, "
                   "CASE WHEN TRIM(COALESCE(tbl_Customer.Cust_Name, '')) <> '' "
                   "THEN tbl_Customer.Cust_Family || '، ' || tbl_Customer.Cust_Name ELSE tbl_Customer.Cust_Family END AS Cust_FN, "
                   "CASE WHEN TRIM(COALESCE(tbl_Visitors.Visitor_Name, '')) <> '' "
                   "THEN tbl_Visitors.Visitor_Family || '، ' || tbl_Visitors.Visitor_Name ELSE tbl_Visitors.Visitor_Family END AS Vis_FN, ") +
               partySelect() + QStringLiteral(" FROM ") + documents.from(QStringLiteral("tbl_Rev"));
    // The columns stand in another order than the fields of the SELECT; the field name ties the
    // two together. The hidden Elhaghi_Type, Cust_Family, Cust_Name, Visitor_Family and Cust_Sex
    // are read by the renewal fills, so dropping one as unused would cost the messages that value.
    s.columns = {C::text(QStringLiteral("Company_Name"), SmsTexts::ColCompany, 110),
                 C::text(QStringLiteral("Ins_Group"), SmsTexts::ColGroup, 100),
                 C::text(QStringLiteral("Ins_SubGroup"), SmsTexts::BtnLine, 120),
                 C::text(QStringLiteral("Cust_FN"), SmsTexts::ColCustomer, 170).withSearchField(QStringLiteral("Cust_FN")),
                 documents.numberColumn(SmsTexts::BtnInsNo, QStringLiteral("InsNo")),
                 C::integer(QStringLiteral("Rev"), SmsTexts::ColRev, 90),
                 C::date(QStringLiteral("Start_Date"), SmsTexts::ColStart),
                 C::date(QStringLiteral("End_Date"), SmsTexts::ColEnd),
                 C::money(QStringLiteral("pay_Ins_Cost"), SmsTexts::ColPremium, 110, true),
                 C::text(QStringLiteral("Subject_Name"), SmsTexts::ColSubject, 120),
                 C::text(QStringLiteral("Subject_No"), SmsTexts::ColSubjectNo, 110),
                 C::date(QStringLiteral("Issue_Date"), SmsTexts::ColIssue),
                 C::text(QStringLiteral("Cust_Mobile_1"), SmsTexts::ColCustMobile1, 105),
                 C::text(QStringLiteral("Cust_Mobile_2"), SmsTexts::ColCustMobile2, 105),
                 C::text(QStringLiteral("Cust_CompCode"), SmsTexts::ColCustMeli, 105),
                 C::text(QStringLiteral("Vis_FN"), SmsTexts::ColVisitor, 150),
                 C::text(QStringLiteral("Visitor_Name"), SmsTexts::BtnVisName, 100),
                 C::text(QStringLiteral("Visitor_Mobile_1"), SmsTexts::ColVisMobile1, 105),
                 C::text(QStringLiteral("Visitor_Mobile_2"), SmsTexts::ColVisMobile2, 105),
                 C::hidden(QStringLiteral("Elhaghi_Type")),
                 // The order and the search go by the family name (the list shows it in "مشتری").
                 C::hidden(QStringLiteral("Cust_Family"), SmsTexts::ColCustomer),
                 C::hidden(QStringLiteral("Cust_Name")),
                 C::hidden(QStringLiteral("Visitor_Family")),
                 C::hidden(QStringLiteral("idInsgr")),
                 C::hidden(QStringLiteral("idIns")),
                 C::hidden(QStringLiteral("idCust")),
                 C::hidden(QStringLiteral("Cust_Sex")),
                 C::hidden(QStringLiteral("idRev"))};
    // The sort field is a hidden column here. It still has to be in the list, because setUp()
    // looks up its position among the columns.
    s.defaultSort = QStringLiteral("Cust_Family");
    s.tieBreak = QStringLiteral("idRev");
    s.fills = SmsMessage::FillSet::Renewal;
    setContact(s, QStringLiteral("Cust_"));
    s.fedByList = true;
    return s;
}

// Starts from the payables spec and changes it: the SELECT is cut open to take the cheque's fields
// and joins, and the cheque's columns go in front. The contact fields, the search label and
// fedByList stay as instalments() set them.
SmsListSpec chequePayments(const DocumentJoins &documents)
{
    // One row per cheque and customer: the customer's first payment made with the cheque (lowest
    // idPay) carries the policy and instalment of the row; the amount is the whole cheque's. Both
    // come from one grouping of the payments of the opener's window, by cheque and customer, and
    // not from a look at the cheque's other payments for each row: a cheque that paid hundreds of
    // instalments (or a day's cash payments, one "cheque" with an empty number) would be read
    // again for every one of them. The grouping holds the window's condition, so that a day or a
    // week groups only its own payments; the list is read whole once (a page read apart would
    // group the window again).
    SmsListSpec s = instalments(documents, true);
    s.formName = QStringLiteral("Tfrm_sms_Sending_For_Check_Payments");
    s.listWord = SmsTexts::WordPayments;
    // The mark must stand in the SELECT exactly as written here, since statementFor() finds it by
    // text and puts the condition in its place. A non-empty mark also makes setUp() have the list
    // read whole.
    s.windowInside = QStringLiteral("{window}");
    // What counts as one cheque is the payment type together with the terms from ChequeIdentity.
    // The same text serves GROUP BY and PARTITION BY below; if the two differed, the sums would no
    // longer match the groups.
    const QString cheque = (QStringList{QStringLiteral("tbl_Payments.idPay_Type")} +
                            ChequeIdentity::terms(QStringLiteral("Payment_Date"), QStringLiteral("tbl_Payments")))
                               .join(QStringLiteral(", "));
    // The grouping reads the payments up to their policies (the customer), under the names the
    // list's own rows use: the window's condition names the payments, their instalments, revisions
    // or policies.
    const QString payments = QStringLiteral(
        "tbl_Payments INNER JOIN tbl_pay_Aghsat ON tbl_pay_Aghsat.idPayGhest = tbl_Payments.idPayGhest"
        " INNER JOIN tbl_Rev ON tbl_Rev.idRev = tbl_pay_Aghsat.idRev INNER JOIN tbl_Ins ON tbl_Ins.idIns = tbl_Rev.idIns");
    // The cut is made at the first " FROM ", so no field expression in instalments() or
    // partySelect() may contain that word, as a subquery there would. What follows the cut is
    // dropped and written again with the payments joined in.
    const int from = s.select.indexOf(QStringLiteral(" FROM "));
    // The inner SUM adds up one customer's share of a cheque, and the windowed SUM adds the shares
    // of all its customers. If customer A has payments 7 and 9 of 100 and 50, and B has payment 8
    // of 30, the groups hold 150 and 30, and both rows show 180. First_Pay is 7 and 8, so the last
    // join drops payment 9. Payments outside the window's condition are not in the sum.
    s.select = s.select.left(from) +
               QStringLiteral(", tbl_Payments.idPay, tbl_Payments.No_Fish, tbl_Payments.Bank_Name, "
                              "tbl_Payments.Shobe_Name, tbl_Payments.Payment_Date, Cheque_Firsts.Cheque_Sum AS Payment_Sum"
                              " FROM %1 INNER JOIN tbl_Payments ON tbl_Payments.idPayGhest = tbl_pay_Aghsat.idPayGhest"
                              " INNER JOIN (SELECT MIN(tbl_Payments.idPay) AS First_Pay,"
                              " CAST(SUM(SUM(tbl_Payments.Payment)) OVER (PARTITION BY %2) AS BIGINT) AS Cheque_Sum"
                              " FROM %3 WHERE %4 GROUP BY %2, tbl_Ins.idCust) AS Cheque_Firsts"
                              " ON Cheque_Firsts.First_Pay = tbl_Payments.idPay")
                   .arg(documents.from(QStringLiteral("tbl_pay_Aghsat")), cheque, payments, s.windowInside);
    QList<ListColumn> cols = {C::date(QStringLiteral("Payment_Date"), SmsTexts::ColCheckDate, 85),
                              C::text(QStringLiteral("No_Fish"), SmsTexts::BtnCheckNo, 110),
                              C::text(QStringLiteral("Bank_Name"), SmsTexts::ColBank, 110),
                              C::text(QStringLiteral("Shobe_Name"), SmsTexts::ColBranch, 100),
                              C::money(QStringLiteral("Payment_Sum"), SmsTexts::ColCheckSum, 120),
                              C::hidden(QStringLiteral("idPay"))};
    // Each column is copied because the loop may hide it, and `s.columns` stays unchanged until
    // the new list is complete. Hiding keeps the field in the list, so the instalment placeholders
    // and the contact fields still find theirs.
    for (ListColumn c : std::as_const(s.columns)) {
        // The instalment columns stay for the placeholders; the list shows the cheque and the customer.
        if (c.field != QLatin1String("Cust_Family") && c.field != QLatin1String("Cust_Name") &&
            c.field != QLatin1String("Cust_Mobile_1") && c.field != QLatin1String("Cust_Mobile_2"))
            c.visible = false;
        cols << c;
    }
    s.columns = cols;
    s.defaultSort = QStringLiteral("Payment_Date");
    // The instalment key set by instalments() no longer fits: one instalment can appear in several
    // rows here, paid by different cheques. The payment's key is distinct, as a payment is the
    // first of one group at most.
    s.tieBreak = QStringLiteral("idPay");
    s.fills = SmsMessage::FillSet::Cheques;
    return s;
}

SmsListSpec customers(bool fedByBirthdayList)
{
    // This order is the order of the columns. The names come without "Cust_", which
    // personColumns() adds.
    const QStringList order{"Family",   "Name",         "MeliCode", "BD",  "Mobile_1",  "Mobile_2",   "Work_Address",
                            "Work_Tel", "Work_Fax",     "Home_Address", "Home_Tel", "Job", "Type", "LegalType",
                            "Sex",      "FatherName",   "CardNo",   "Card_Sodoor", "Marreid", "Email"};
    // idCust goes in front as a hidden column because the tie-break uses it and people() reads
    // just the fields it is given.
    SmsListSpec s = people(QStringLiteral("tbl_Customer"), QStringLiteral("Cust_"),
                           QList<ListColumn>{C::hidden(QStringLiteral("idCust"))} +
                               personColumns(QStringLiteral("Cust_"), order,
                                             {{QStringLiteral("Family"), SmsTexts::ColFamilyCompany, 150},
                                              {QStringLiteral("Work_Address"), SmsTexts::ColWorkAddress, 180},
                                              {QStringLiteral("Work_Tel"), SmsTexts::ColWorkTel, 100},
                                              {QStringLiteral("Job"), SmsTexts::ColJob, 110},
                                              {QStringLiteral("Type"), SmsTexts::ColCustType, 80},
                                              {QStringLiteral("LegalType"), SmsTexts::ColLegalType, 70}}));
    s.formName = QStringLiteral("Tfrm_sms_Sending_To_Customers");
    s.listWord = SmsTexts::WordCustomers;
    s.searchLabel = SmsTexts::SearchFamilyCompany;
    s.defaultSort = QStringLiteral("Cust_Family");
    s.tieBreak = QStringLiteral("idCust");
    s.fills = SmsMessage::FillSet::Customers;
    // When false, statementFor() leaves the filter empty and the list holds all customers,
    // whatever the request says.
    s.fedByList = fedByBirthdayList;
    s.mobileFallback = true;
    return s;
}

// fedByList keeps its default of false, so the request has no effect and all marketers are listed.
// mobileFallback stays off too, unlike in customers().
SmsListSpec visitors()
{
    const QStringList order{"Family",     "Name",   "MeliCode",    "BD",      "Mobile_1", "Mobile_2",
                            "Home_Address", "Home_Tel", "Sex",     "Work_Address", "Work_Tel", "Work_Fax",
                            "FatherName", "CardNo", "Card_Sodoor", "Marreid", "Email"};
    // idVs and VisitorCode are passed as finished columns because their names do not begin with
    // "Visitor_", the prefix personColumns() would put before them.
    SmsListSpec s = people(QStringLiteral("tbl_Visitors"), QStringLiteral("Visitor_"),
                           QList<ListColumn>{C::hidden(QStringLiteral("idVs")),
                                             C::integer(QStringLiteral("VisitorCode"), SmsTexts::ColVisitorCode, 80)} +
                               personColumns(QStringLiteral("Visitor_"), order,
                                             {{QStringLiteral("Family"), SmsTexts::LblFamily, 140},
                                              {QStringLiteral("Work_Address"), SmsTexts::ColAddress2, 180},
                                              {QStringLiteral("Work_Tel"), SmsTexts::ColTel2, 100}}));
    s.formName = QStringLiteral("Tfrm_sms_Sending_To_Visitors");
    s.listWord = SmsTexts::WordVisitors;
    s.searchLabel = SmsTexts::SearchFamily;
    s.defaultSort = QStringLiteral("VisitorCode");
    s.tieBreak = QStringLiteral("idVs");
    s.fills = SmsMessage::FillSet::Visitors;
    return s;
}

Statement statementFor(const SmsListSpec &spec, const SmsListRequest &request)
{
    // A list that is not fed gets an empty filter, and the request is not consulted for it at all.
    Statement st{spec.select, spec.fedByList ? request.effectiveFilter() : SqlFilter()};
    // An empty filter still needs an expression after WHERE, hence "1 = 1". The parentheses keep a
    // condition with OR together should more be added beside it.
    if (!spec.windowInside.isEmpty()) {
        // The row of each cheque and customer is a payment of the window: the condition holds
        // outside as well, where it lets the list start from the index of the window.
        st.select.replace(spec.windowInside,
                          st.filter.isEmpty() ? QStringLiteral("1 = 1") : u'(' + st.filter.condition + u')');
        // The condition now stands twice in the full query, so its values are needed twice: [a, b]
        // becomes [a, b, a, b]. The two halves are equal, which keeps the binding right in both
        // places. The mark may stand in the SELECT just once; a second one would need a third set
        // of values.
        st.filter.values = st.filter.values + st.filter.values;
    }
    return st;
}

// SELECT and filter must come from the same Statement: for the cheque list the filter's values
// also serve the condition inside the SELECT, so pairing it with the request's plain filter would
// leave values unbound.
void setUp(SqlListModel *model, const SmsListSpec &spec, const SmsListRequest &request)
{
    const Statement st = statementFor(spec, request);
    model->setQuery(st.select, spec.columns);
    model->setFilter(st.filter);
    model->setReadWhole(!spec.windowInside.isEmpty());
    // The default sort is given as a field name and turned into a position here, so `defaultSort`
    // must name a field in `columns`, visible or not.
    model->setDefaultOrder(ColumnIndex(spec.columns, spec.defaultSort));
    model->setTieBreak(spec.tieBreak);
}

} // namespace SmsLists
