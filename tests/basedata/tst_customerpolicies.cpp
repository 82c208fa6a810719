// The queries of the customer policy lists and the check of their date window.
#include "basedata/basedatatexts.h"
#include "basedata/customerpolicies.h"
#include "common/globals.h"
#include "common/jalali.h"
#include "partyfixtures.h"
#include "testdb.h"

#include <QtTest>

using namespace fx;

// The window cases run without a database. The two query tests each open their own TestDb, so the
// rows of one never reach the other.
class TstCustomerPolicies : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the first data function, which already reads Vars() for the end of its messages.
    void initTestCase() { InitGlobals(); }
    void window_data();
    void window();
    void policyListOfOneCustomer();
    void revisionsOfEveryKind();
};

// An empty field means the window is accepted. normalizedFrom is the start date expected after the
// check, for refused windows too.
void TstCustomerPolicies::window_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("normalizedFrom");
    const QString tail = QStringLiteral("\r\r") + Vars().MsgPleaseCheck;
    QTest::newRow("open window") << EarliestReportDate << "1402/05/01" << "" << "" << "1111/11/11";
    // Persian digits and a one-digit month and day come back as 1402/01/01, the ten-character
    // form.
    QTest::newRow("padded") << QStringLiteral("۱۴۰۲/۱/۱") << "1402/05/01" << "" << "" << "1402/01/01";
    // Month 13 is refused, and the start date stays as typed instead of being cleared or
    // corrected.
    QTest::newRow("bad from") << "1402/13/01" << "1402/05/01" << "txt_From_Date" << BdTexts::ReportFromWrong + tail
                              << "1402/13/01";
    // A blank date mask counts as a wrong date here. The start date is good, so the refusal names
    // the end box.
    QTest::newRow("empty to") << "1402/01/01" << "    /  /  " << "txt_To_Date" << BdTexts::ReportToWrong + tail
                              << "1402/01/01";
    // Both dates are possible, but month 06 lies after month 05; the refusal points to the end
    // date, not the start.
    QTest::newRow("reversed") << "1402/06/01" << "1402/05/01" << "txt_To_Date" << BdTexts::ReportToBeforeFrom + tail
                              << "1402/06/01";
    // The bounds may be equal, so a window of a single day is accepted.
    QTest::newRow("same day") << "1402/05/01" << "1402/05/01" << "" << "" << "1402/05/01";
}

void TstCustomerPolicies::window()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, field);
    QFETCH(QString, message);
    QFETCH(QString, normalizedFrom);
    // checkWindow rewrites the strings it is given, which is why from is compared after the call.
    const FieldCheck e = CustomerPolicies::checkWindow(from, to);
    QCOMPARE(from, normalizedFrom);
    if (field.isEmpty()) {
        QVERIFY(!e);
    } else {
        QVERIFY(e);
        QCOMPARE(e->field, field);
        QCOMPARE(e->message, message);
    }
}

void TstCustomerPolicies::policyListOfOneCustomer()
{
    TestDb db;
    const int cust = insert(QStringLiteral("INSERT INTO tbl_Customer (Cust_Family, Cust_Name) VALUES ('Rahimi', 'Sara')"), {});
    const int other = insert(QStringLiteral("INSERT INTO tbl_Customer (Cust_Family, Cust_Name) VALUES ('Solo', ' ')"), {});
    const int vs = visitor(5, QStringLiteral("Moradi"));
    const int line = addLine(QStringLiteral("Iran"));
    const int p1 = policy(line, cust, vs, QStringLiteral("P-1"), 500, QStringLiteral("1401/02/01"));
    policy(line, cust, vs, QStringLiteral("P-2"), 700, QStringLiteral("1402/03/01"));
    policy(line, other, vs, QStringLiteral("P-3"), 1000000);
    // The endorsement adds a second revision to P-1. customerFilter must leave it out, or P-1
    // would be listed twice below.
    endorsement(p1, QStringLiteral("1"), 1, 0);
    execSql(QStringLiteral("UPDATE tbl_Ins SET Void = 1 WHERE idIns = ?"), {p1});

    // The filter brings placeholders in its text and their values apart, so both must come from
    // the same filter. ORDER BY makes the result comparable as a list. qFatal ends the run because
    // QVERIFY cannot return from a lambda that yields a value.
    auto rows = [&](const SqlFilter &f) {
        SqlQuery q(fx::asList(CustomerPolicies::policyListSql() + f.whereClause()) + QStringLiteral(" ORDER BY InsNo"));
        q.bindAll(f.values);
        QStringList out;
        if (!q.exec())
            qFatal("%s", qPrintable(q.lastError().text()));
        while (q.next())
            out << q.value(QStringLiteral("InsNo")).toString() + u'|' + q.value(QStringLiteral("Cust_FN")).toString() +
                       u'|' + q.value(QStringLiteral("Vis_FN")).toString();
        return out;
    };
    // Every base revision of the customer, the cancelled policy included.
    QCOMPARE(rows(CustomerPolicies::customerFilter(cust)),
             QStringList({QStringLiteral("P-1|Rahimi\u060C Sara|Moradi"), QStringLiteral("P-2|Rahimi\u060C Sara|Moradi")}));
    // Joining the filters must keep the values of both for binding. P-1 of 1401/02/01 falls before
    // the window, P-2 of 1402/03/01 inside it.
    QCOMPARE(rows(CustomerPolicies::customerFilter(cust) &&
                  CustomerPolicies::issueWindowFilter(QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"))),
             QStringList{QStringLiteral("P-2|Rahimi\u060C Sara|Moradi")});
    // A blank first name leaves the family alone.
    QCOMPARE(rows(CustomerPolicies::customerFilter(other)), QStringList{QStringLiteral("P-3|Solo|Moradi")});
}

void TstCustomerPolicies::revisionsOfEveryKind()
{
    TestDb db;
    const int cust = insert(QStringLiteral("INSERT INTO tbl_Customer (Cust_Family) VALUES ('A')"), {});
    const int p = policy(addLine(QStringLiteral("Iran")), cust, visitor(1, QStringLiteral("V")), QStringLiteral("P-1"), 1000000);
    endorsement(p, QStringLiteral("1"), 1, 0);
    // Unlike customerFilter, this filter keeps endorsements: one base policy and one endorsement
    // give 2.
    const SqlFilter f = CustomerPolicies::customerRevisionsFilter(cust);
    SqlQuery q(QStringLiteral("SELECT COUNT(*) FROM (") + fx::asList(CustomerPolicies::policyListSql() + f.whereClause()) +
               QStringLiteral(") AS t"));
    q.bindAll(f.values);
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    // revisionCount takes no customer; it gives 2 as well because the database holds no other
    // policy.
    QCOMPARE(*CustomerPolicies::revisionCount(), 2);
}

QTEST_GUILESS_MAIN(TstCustomerPolicies)
#include "tst_customerpolicies.moc"
