/*
 * Builds the surroundings of a policy test in the database and reads the stored result back in a
 * form that is easy to compare. The ids from makeParties go into validEntry, saveNew passes that
 * entry to SavePolicy, and the ids in its result then serve editOf, the row lookups and the
 * readers. Parties, payments, receipts and endorsements are plain INSERTs that go round the policy
 * store, so none of its checks apply to them. Payments and receipts hang on a single instalment
 * row, whose id has to be looked up first.
 */
#include "policyfixture.h"

#include "common/database.h"
#include "testdb.h"

#include <QTest>

namespace Fixture {

namespace {
// The query must take one placeholder and give four columns in the order number, date, amount,
// adjustment. A NULL in the last column reads as 0, so an instalment may come out as
// "1|1400/06/31|3000000|0".
QStringList rows(const QString &sql, int idRev)
{
    SqlQuery q(sql);
    q.bind(idRev);
    QStringList out;
    // Stops the whole run, so a broken query cannot pass for a revision without rows.
    if (!q.exec())
        qFatal("fixture read failed: %s", qPrintable(q.lastError().text()));
    while (q.next())
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(q.value(0).toInt())
                   .arg(q.value(1).toString())
                   .arg(q.value(2).toLongLong())
                   .arg(q.value(3).toLongLong());
    return out;
}

QList<int> ids(const QString &sql, int idRev)
{
    SqlQuery q(sql);
    q.bind(idRev);
    QList<int> out;
    if (q.exec())
        while (q.next())
            out << q.value(0).toInt();
    return out;
}
} // namespace

// The insurer goes in before its line, which stores the insurer's id. Customer and marketer depend
// on neither.
Parties makeParties(int group)
{
    Parties p;
    // Codes and names are unique: every call of a test case gets its own.
    const int n = 1 + scalar(QStringLiteral("SELECT count(*) FROM tbl_Visitors")).value().toInt();
    // Only this name and the marketer's code carry n. With no marketer stored, n is 1 and the code
    // 11 + 1 = 12; the next call gives 13. Customers of two calls differ by their id alone.
    p.companyId = insert(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES (?)"),
                         {QStringLiteral("بیمه آزمون %1").arg(n)});
    p.lineId = insert(QStringLiteral("INSERT INTO tbl_Ins_SubGroup (idCom, idInsgr, Ins_SubGroup) VALUES (?, ?, ?)"),
                      {p.companyId, group, QStringLiteral("رشته %1").arg(group)});
    p.customerId = insert(QStringLiteral("INSERT INTO tbl_Customer (Cust_Name, Cust_Family, Cust_Mobile_1, "
                                         "Cust_Work_Tel, Cust_MeliCode) VALUES (?, ?, ?, ?, ?)"),
                          {QStringLiteral("علی"), QStringLiteral("رضایی"), QStringLiteral("09120000000"),
                           QStringLiteral("02188888888"), QStringLiteral("0012345678")});
    p.visitorId = insert(QStringLiteral("INSERT INTO tbl_Visitors (VisitorCode, Visitor_Name, Visitor_Family) "
                                        "VALUES (?, ?, ?)"),
                         {11 + n, QStringLiteral("مریم"), QStringLiteral("احمدی")});
    return p;
}

// Instalments take 3 x 3,000,000 of the 12,000,000 premium, which leaves 3,000,000 for the
// prepayment in row 0. The prepayment field itself stays at its default here.
PolicyEntry validEntry(const Parties &p, const QString &insNo)
{
    PolicyEntry e;
    setParties(e, p, insNo);
    e.archiveNo = QStringLiteral("A-1");
    e.subjectName = QStringLiteral("انبار");
    e.subjectNo = QStringLiteral("021");
    e.subjectAddress = QStringLiteral("تهران");
    e.issueDate = QStringLiteral("1400/05/31");
    e.startDate = QStringLiteral("1400/06/01");
    e.endDate = QStringLiteral("1401/06/01");
    e.premium = 12000000;
    e.penalties = 500000;
    e.count = QStringLiteral("3");
    e.period = 1;
    e.instalment = 3000000;
    e.firstDueDate = QStringLiteral("1400/06/31");
    return e;
}

// The answer of SavePolicy is handed back as it is, so a test asks saved() where the outcome
// matters.
PolicySaveResult saveNew(const PolicyEntry &e, int renewedRevId)
{
    PolicySaveRequest r;
    r.entry = e;
    r.checks.groupTitle = QStringLiteral("آتش سوزی");
    r.checks.msgPleaseCheck = Please;
    r.renewedRevId = renewedRevId;
    return SavePolicy(r);
}

// Copies the stored policy into a request, so that a test changes one field and everything else
// goes back as it was loaded.
EditRequest editOf(int idIns)
{
    EditRequest er;
    const auto rec = LoadPolicy(idIns);
    // Below this point the record is dereferenced freely, so a policy that did not load ends the
    // run here.
    if (!rec)
        qFatal("policy %d not found", idIns);
    er.record = *rec;
    PolicyEntry &e = er.request.entry;
    e.lineId = rec->lineId;
    e.insurerText = rec->companyName;
    e.insNo = rec->insNo;
    e.visitorFound = true;
    e.visitorId = rec->visitorId;
    e.customerSelected = true;
    e.customerId = rec->customerId;
    e.archiveNo = rec->archiveNo;
    e.subjectName = rec->subjectName;
    e.subjectNo = rec->subjectNo;
    e.subjectAddress = rec->subjectAddress;
    e.couponLack = rec->couponLack;
    // The record stores the refusal to renew, the entry the wish to renew, hence the negation.
    e.renew = !rec->dontRepeat;
    // Covers the payable terms from issue date to first due date. Start, end and prepayment are
    // outside showTerms and are set separately.
    showTerms(e, rec->terms);
    e.startDate = rec->startDate;
    e.endDate = rec->endDate;
    e.prepayment = rec->terms.prepayment;
    er.request.edit = true;
    er.request.idIns = rec->idIns;
    er.request.idRev = rec->idRev;
    er.request.checks.groupTitle = rec->groupName;
    er.request.checks.msgPleaseCheck = Please;
    return er;
}

// Row 0 is the prepayment and the instalments count from 1, so number 2 asks for the second
// instalment.
int payRowId(int idRev, int number)
{
    return scalar(QStringLiteral("SELECT idPayGhest FROM tbl_pay_Aghsat WHERE idRev = ? AND pay_Ghest_No = ?"),
                  {idRev, number}, -1).value()
        .toInt();
}

int recRowId(int idRev, int number)
{
    return scalar(QStringLiteral("SELECT idRecGhest FROM tbl_rec_Aghsat WHERE idRev = ? AND rec_Ghest_No = ?"),
                  {idRev, number}, -1).value()
        .toInt();
}

// Adds a row at each call and never compares the amount with the instalment, so a test can pay in
// parts or overpay.
void addPayment(int idPayGhest, qint64 amount)
{
    insert(QStringLiteral("INSERT INTO tbl_Payments (idPayGhest, idPay_Type, Payment_Date, Payment) "
                          "VALUES (?, 3, '1400/07/01', ?)"),
           {idPayGhest, amount});
}

// The discount has a column of its own and is not part of the amount: 2,900,000 with 100,000
// discount stores both figures.
void addReceipt(int idRecGhest, qint64 amount, qint64 discount)
{
    insert(QStringLiteral("INSERT INTO tbl_Receives (idRecGhest, idRec_Type, Receive_Date, Receive, Rec_Discount) "
                          "VALUES (?, 3, '1400/07/01', ?, ?)"),
           {idRecGhest, amount, discount});
}

// The amount serves as cost and as prepayment on both sides, so the single row numbered 0 on each
// side carries all of it. The revision is inserted first because both rows need its id.
int addEndorsement(int idIns, int kind, qint64 amount, const QString &rev)
{
    const int idRev = insert(QStringLiteral("INSERT INTO tbl_Rev (idIns, Rev, idElType, Issue_Date, Start_Date, "
                                            "End_Date, pay_Ins_Cost, rec_Ins_Cost, pay_Prepayment, rec_Prepayment) "
                                            "VALUES (?, ?, ?, '1400/08/01', '1400/08/01', '1401/06/01', ?, ?, ?, ?)"),
                             {idIns, rev, kind, amount, amount, amount, amount});
    insert(QStringLiteral("INSERT INTO tbl_pay_Aghsat (idRev, pay_Ghest_No, pay_Ghest_Date, pay_Ghest_Cost) "
                          "VALUES (?, 0, '1400/08/01', ?)"),
           {idRev, amount});
    insert(QStringLiteral("INSERT INTO tbl_rec_Aghsat (idRev, rec_Ghest_No, rec_Ghest_Date, rec_Ghest_Cost) "
                          "VALUES (?, 0, '1400/08/01', ?)"),
           {idRev, amount});
    return idRev;
}

// A placeholder cannot stand for a column name, so the name is joined into the statement and must
// be a literal from the test.
QVariant revColumn(int idRev, const QString &column)
{
    return scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM tbl_Rev WHERE idRev = ?"),
                  {idRev}).value();
}

// The condition brings its own placeholders, filled from values in order. An empty condition
// counts the whole table.
int count(const QString &table, const QString &where, const QVariantList &values)
{
    // Tests name their tables literally.
    return scalar(QStringLiteral("SELECT count(*) FROM ") + table +
                      (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                  values, -1).value()
        .toInt();
}

QStringList payRows(int idRev)
{
    return rows(QStringLiteral("SELECT pay_Ghest_No, pay_Ghest_Date, pay_Ghest_Cost, pay_Ghest_Surcharge "
                               "FROM tbl_pay_Aghsat WHERE idRev = ? ORDER BY pay_Ghest_No"),
                idRev);
}

QStringList recRows(int idRev)
{
    return rows(QStringLiteral("SELECT rec_Ghest_No, rec_Ghest_Date, rec_Ghest_Cost, rec_Ghest_Discount "
                               "FROM tbl_rec_Aghsat WHERE idRev = ? ORDER BY rec_Ghest_No"),
                idRev);
}

// Same order as payRows, so one index means the same instalment in both lists.
QList<int> payIds(int idRev)
{
    return ids(QStringLiteral("SELECT idPayGhest FROM tbl_pay_Aghsat WHERE idRev = ? ORDER BY pay_Ghest_No"), idRev);
}

QList<int> recIds(int idRev)
{
    return ids(QStringLiteral("SELECT idRecGhest FROM tbl_rec_Aghsat WHERE idRev = ? ORDER BY rec_Ghest_No"), idRev);
}

} // namespace Fixture
