// The list SMS request: which requests select rows, which form serves each list, and the hand-over
// through the program-wide value (filled for the form, cleared when it has closed).
#include "common/forms/formregistry.h"
#include "common/forms/smslistopener.h"
#include "common/globals.h"
#include "common/smslistrequest.h"

#include <QDialog>
#include <QTimer>
#include <QtTest>

// Follows a list request from its own rules to the dialog that consumes it. The request decides
// whether it selects rows and which filter applies, SmsFormName turns its source into a form name,
// and OpenSmsListForm builds the form registered under that name. The request travels through
// Vars().SmsList, which the form's builder reads with TakeSmsListRequest. Because that value and
// the form registry are program-wide, init() empties both before each test.
Q_DECLARE_METATYPE(SmsListSource)
Q_DECLARE_METATYPE(SmsListForm)

class TestSmsListRequest : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and data row. Clearing the registry matters after handOver,
    // whose builder captures local variables by reference and must not be called once that
    // function has returned.
    void init() { ResetVars(); FormRegistry::clear(); }

    void selectsRows_data()
    {
        // The source travels through the table as an int and is cast back in selectsRows().
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("hasRun");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("selects");
        const int payable = int(SmsListSource::PayableReminders);
        QTest::newRow("run with a condition") << payable << true << "pay_Condition = ?" << true;
        // A condition alone is not enough: the search must also have been run.
        QTest::newRow("not run") << payable << false << "pay_Condition = ?" << false;
        QTest::newRow("empty condition") << payable << true << "" << false;
        QTest::newRow("blank condition") << payable << true << "   " << false;
        // The condition is usable and the search has run, so the missing source alone makes this
        // request select nothing.
        QTest::newRow("no source") << int(SmsListSource::None) << true << "1 = 1" << false;
    }
    void selectsRows()
    {
        QFETCH(int, source);
        QFETCH(bool, hasRun);
        QFETCH(QString, condition);
        QFETCH(bool, selects);
        SmsListRequest r;
        r.source = SmsListSource(source);
        r.hasRun = hasRun;
        // The same single bound value goes with each row, including those without a placeholder,
        // so the rows differ in source, run flag and condition alone.
        r.filter = SqlFilter{condition, {0}};
        QCOMPARE(r.selectsRows(), selects);
        // A request that selects nobody turns into a condition that no row meets, never into none.
        const SqlFilter f = r.effectiveFilter();
        // The filter must not be empty even for a refused request, so code that looks at
        // effectiveFilter alone still gets a condition, and "0 = 1" matches no row.
        QVERIFY(!f.isEmpty());
        if (selects)
            QCOMPARE(f.condition, condition);
        else
            QCOMPARE(f.condition, QStringLiteral("0 = 1"));
    }

    void formOfEachSource()
    {
        // Several sources share one form, and None has an empty name. The list is kept by hand, so
        // a new source is covered once a row is added here.
        const QList<QPair<SmsListSource, QString>> cases = {
            {SmsListSource::PayableReminders, "Tfrm_sms_Sending_For_Payments"},
            {SmsListSource::PayableDues, "Tfrm_sms_Sending_For_Payments"},
            {SmsListSource::PayablePolicyDues, "Tfrm_sms_Sending_For_Payments"},
            {SmsListSource::OfficeDay, "Tfrm_sms_Sending_For_Payments"},
            {SmsListSource::PaymentList, "Tfrm_sms_Sending_For_Payments"},
            {SmsListSource::ReceivableReminders, "Tfrm_sms_Sending_For_Receives"},
            {SmsListSource::ReceivableDues, "Tfrm_sms_Sending_For_Receives"},
            {SmsListSource::ReceivablePolicyDues, "Tfrm_sms_Sending_For_Receives"},
            {SmsListSource::ReceiptList, "Tfrm_sms_Sending_For_Receives"},
            {SmsListSource::RenewalReminders, "Tfrm_sms_Sending_For_Repeat"},
            {SmsListSource::RenewalList, "Tfrm_sms_Sending_For_Repeat"},
            {SmsListSource::CouponLackReminders, "Tfrm_sms_Sending_For_Repeat"},
            {SmsListSource::ChequePaymentReminders, "Tfrm_sms_Sending_For_Check_Payments"},
            {SmsListSource::BirthdayReminders, "Tfrm_sms_Sending_To_Customers"},
            {SmsListSource::BirthdayList, "Tfrm_sms_Sending_To_Customers"},
            {SmsListSource::None, ""},
        };
        for (const auto &c : cases)
            QCOMPARE(SmsFormName(c.first), c.second);
    }

    // The form finds the request while it is built; after it closes the request is gone.
    void handOver()
    {
        SmsListRequest seen;
        bool built = false;
        // The name must be the one SmsFormName gives for RenewalList, otherwise the builder below
        // is not reached and built stays false.
        FormRegistry::add(QStringLiteral("Tfrm_sms_Sending_For_Repeat"), [&] {
            seen = TakeSmsListRequest();
            built = true;
            auto *d = new QDialog;
            // The zero timer fires once the dialog's event loop is running and closes it, so the
            // test does not wait for a user. The dialog is the timer's context, so the call is
            // dropped if the dialog goes first.
            QTimer::singleShot(0, d, &QDialog::reject);
            return d;
        });
        SmsListRequest r;
        r.source = SmsListSource::RenewalList;
        r.hasRun = true;
        // The values stand in the order of the two placeholders.
        r.filter = SqlFilter{QStringLiteral("tbl_Rev.End_Date BETWEEN ? AND ?"), {"1403/01/01", "1403/02/01"}};
        r.fromDate = QStringLiteral("1403/01/01");
        r.toDate = QStringLiteral("1403/02/01");
        // True means that the form was opened: the dialog is rejected and the call still succeeds.
        QVERIFY(OpenSmsListForm(r));
        QVERIFY(built);
        QCOMPARE(seen.source, SmsListSource::RenewalList);
        QCOMPARE(seen.filter.condition, r.filter.condition);
        QCOMPARE(seen.filter.values, r.filter.values);
        QCOMPARE(seen.toDate, r.toDate);
        QVERIFY(seen.selectsRows());
        // The program-wide value is empty again while seen is still filled, so the form works on
        // its own copy.
        QCOMPARE(Vars().SmsList.source, SmsListSource::None);
        QVERIFY(Vars().SmsList.filter.isEmpty());
        QVERIFY(!Vars().SmsList.hasRun);
    }

    void sourceWithoutForm()
    {
        // The source keeps its default and the registry is empty, so there is no form to open and
        // the call must report false, although the filter itself is usable.
        SmsListRequest r;
        r.hasRun = true;
        r.filter = SqlFilter{QStringLiteral("1 = 1"), {}};
        QVERIFY(!OpenSmsListForm(r));
    }
};

// Unlike a guiless main, this creates the application object that QDialog needs.
QTEST_MAIN(TestSmsListRequest)
#include "tst_smslistrequest.moc"
