// The SMS forms on a small office and the fake service: each list form lists exactly the rows of
// the request it was given and nothing without one; the single send's number check and outcomes;
// a batch from the form (fallback mobile, a form closed in a pause); red rows; the cheque form's
// rows; the credit; the template editor.
#include "../reminders/officerows.h"
#include "common/forms/formregistry.h"
#include "common/forms/smslistopener.h"
#include "common/globals.h"
#include "formtest.h"
#include "msganswers.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/listview.h"
#include "platform/platformtexts.h"
#include "platform/sqllistmodel.h"
#include "sms/forms/smscredit.h"
#include "sms/forms/smsforms.h"
#include "sms/forms/smssendingform.h"
#include "sms/forms/smstemplatepanel.h"
#include "sms/forms/tfrm_sendsms_to_one.h"
#include "sms/forms/tfrm_sms_panel_menu.h"
#include "sms/forms/tfrm_sms_templates.h"
#include "sms/smsmessage.h"
#include "sms/smstemplates.h"
#include "sms/smstexts.h"
#include "smsfake.h"
#include "testdb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <atomic>
#include <memory>
#include <sqlite3.h>

using namespace OfficeRows;

namespace {

void setMobiles(const char *table, const char *key, int id, const QString &m1, const QString &m2)
{
    const QString t = QString::fromLatin1(table);
    const QString prefix = t == QLatin1String("tbl_Customer") ? QStringLiteral("Cust") : QStringLiteral("Visitor");
    SqlQuery q(QStringLiteral("UPDATE %1 SET %2_Mobile_1 = ?, %2_Mobile_2 = ? WHERE %3 = ?")
                   .arg(t, prefix, QString::fromLatin1(key)));
    q.bind(m1).bind(m2).bind(id);
    QVERIFY(q.exec());
}

// Three customers with one policy each; each policy one payable and one receivable instalment.
struct Office
{
    int cust[3] = {};
    int vis = 0;
    Policy pol[3];
    int pay[3] = {}, rec[3] = {};

    Office()
    {
        vis = visitor(7, QStringLiteral("کاظمی"), QStringLiteral("علی"));
        const int line = OfficeRows::line(company(QStringLiteral("البرز")), 2, QStringLiteral("بدنه"));
        const QStringList families{QStringLiteral("اکبری"), QStringLiteral("O'Brien"), QStringLiteral("رحیمی")};
        for (int i = 0; i < 3; ++i) {
            cust[i] = customer(families.at(i), QStringLiteral("1370/0%1/10").arg(i + 1), QStringLiteral("نام%1").arg(i));
            setMobiles("tbl_Customer", "idCust", cust[i], QStringLiteral("0912000000%1").arg(i + 1), QString());
            pol[i] = policy(line, cust[i], vis, QStringLiteral("P-%1").arg(i + 1), 0, i == 2,
                            QStringLiteral("1403/0%1/01").arg(i + 1));
            pay[i] = instalment("pay", pol[i].idRev, i, QStringLiteral("1403/0%1/15").arg(i + 1), 1000000 * (i + 1));
            rec[i] = instalment("rec", pol[i].idRev, i, QStringLiteral("1403/0%1/15").arg(i + 1), 2000000 * (i + 1));
        }
    }
};

QList<int> keys(SmsSendingForm *f, const QString &field)
{
    QList<int> out;
    f->list()->forEachRow([&](const QVariantList &row) {
        out << row.at(f->list()->columnIndex(field)).toInt();
        return true;
    });
    return out;
}

std::unique_ptr<SmsSendingForm> open(const QString &name, const SmsListRequest &r)
{
    Vars().SmsList = r;
    auto *w = qobject_cast<SmsSendingForm *>(FormRegistry::create(name));
    Vars().SmsList.clear();
    return std::unique_ptr<SmsSendingForm>(w);
}

SmsListRequest request(SmsListSource source, const QString &condition, const QVariantList &values, bool run = true)
{
    SmsListRequest r;
    r.source = source;
    r.filter = SqlFilter{condition, values};
    r.hasRun = run;
    r.fromDate = QStringLiteral("1403/01/01");
    r.toDate = QStringLiteral("1403/12/29");
    return r;
}

// The statements that group a cheque list's window (its sums), on any connection opened after
// initTestCase, each counted as it starts.
std::atomic<int> g_chequeGroupings{0};

int noteStatement(unsigned, void *, void *statement, void *)
{
    const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
    if (sql && QByteArray(sql).contains("SUM(SUM("))
        ++g_chequeGroupings;
    return 0;
}

int watchConnection(sqlite3 *db, const char **, const void *)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, noteStatement, nullptr);
    return SQLITE_OK;
}

} // namespace

class TestSmsForms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(watchConnection));
        startFormTests();
        registerSmsForms();
    }
    void init() { ResetVars(); Vars().SharedSenderLines = {QString(), "10004346", "20004346", "50004346"}; }

    void handOver_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("keyField");
        QTest::addColumn<QList<int>>("rowsOf"); // which office rows (by index) it lists, in order
        using S = SmsListSource;
        QTest::newRow("payables") << "Tfrm_sms_Sending_For_Payments" << int(S::PayableReminders)
                                  << "tbl_pay_Aghsat.pay_Ghest_Date BETWEEN ? AND ?" << "idPayGhest"
                                  << QList<int>{0, 1};
        QTest::newRow("receivables") << "Tfrm_sms_Sending_For_Receives" << int(S::ReceivableDues)
                                     << "tbl_rec_Aghsat.rec_Ghest_Date BETWEEN ? AND ?" << "idRecGhest"
                                     << QList<int>{0, 1};
        QTest::newRow("renewals") << "Tfrm_sms_Sending_For_Repeat" << int(S::RenewalReminders)
                                  << "tbl_Rev.End_Date BETWEEN ? AND ?" << "idRev" << QList<int>{0, 1};
        QTest::newRow("birthdays") << "Tfrm_sms_Sending_To_Customers" << int(S::BirthdayReminders)
                                   << "substr(tbl_Customer.Cust_BD, 6) BETWEEN substr(?, 6) AND substr(?, 6)"
                                   << "idCust" << QList<int>{0, 1};
    }
    // A list's request gives exactly its rows; a quote in a value stays a value; missing, empty and
    // not-run requests list and send nothing.
    void handOver()
    {
        QFETCH(QString, form);
        QFETCH(int, source);
        QFETCH(QString, condition);
        QFETCH(QString, keyField);
        QFETCH(QList<int>, rowsOf);
        TestDb db;
        Office o;
        SmsFake::Service fake;
        QVERIFY(fake.start());
        const QVariantList window{QStringLiteral("1370/01/01"), QStringLiteral("1403/02/28")};
        const QVariantList window2{QStringLiteral("1403/01/01"), QStringLiteral("1403/02/28")};
        const bool birthday = keyField == QLatin1String("idCust");
        auto f = open(form, request(SmsListSource(source), condition, birthday ? window : window2));
        QVERIFY(f);
        const QList<int> got = keys(f.get(), keyField);
        QList<int> expected;
        for (int i : rowsOf) {
            if (keyField == QLatin1String("idPayGhest"))
                expected << o.pay[i];
            else if (keyField == QLatin1String("idRecGhest"))
                expected << o.rec[i];
            else if (keyField == QLatin1String("idRev"))
                expected << o.pol[i].idRev;
            else
                expected << o.cust[i];
        }
        std::sort(expected.begin(), expected.end());
        QList<int> sorted = got;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, expected);
        f->resize(1366, 740);
        snapshot(f.get(), form + QStringLiteral("_") + QString::fromLatin1(QTest::currentDataTag()));

        // The value with a quote is bound as a value.
        const QString family = birthday ? QStringLiteral("tbl_Customer.Cust_Family") : QStringLiteral("tbl_Customer.Cust_Family");
        auto quoted = open(form, request(SmsListSource(source), family + QStringLiteral(" = ?"), {QStringLiteral("O'Brien")}));
        QCOMPARE(keys(quoted.get(), QStringLiteral("Cust_Family")).size(), 1);

        for (const SmsListRequest &r : {SmsListRequest(), request(SmsListSource(source), QString(), {}),
                                        request(SmsListSource(source), condition, window, false)}) {
            auto empty = open(form, r);
            if (form == QLatin1String("Tfrm_sms_Sending_To_Customers") && r.source == SmsListSource::None) {
                // Without a birthday request the customers form is the plain one: everyone is listed.
                QCOMPARE(keys(empty.get(), keyField).size(), 3);
                continue;
            }
            QVERIFY(keys(empty.get(), keyField).isEmpty());
            MsgAnswers answers;
            child<QPushButton>(empty.get(), "cmd_Send_SMS_To_One")->click();
            child<QPushButton>(empty.get(), "cmd_Send_SMS_To_All")->click();
            QCOMPARE(answers.texts(), (QStringList{SmsTexts::NothingToSend, SmsTexts::NothingToSend}));
        }
        QVERIFY(fake.server.witness()); // a request sent would be in by now
        QCOMPARE(fake.server.requests().size(), 0);
    }

    // The renewal form searches with the list view's find box: it narrows the rows shown, while
    // the footer counts and the batch sends to the whole list in its order. The other members keep
    // their column search box and count in the navigator, off the screen thread.
    void listView()
    {
        TestDb db;
        Office o;
        SmsFake::Service fake;
        QVERIFY(fake.start());
        auto f = open(QStringLiteral("Tfrm_sms_Sending_For_Repeat"),
                      request(SmsListSource::RenewalReminders, QStringLiteral("tbl_Rev.idRev > ?"), {0}));
        f->show();
        ListView *view = f->listView();
        QVERIFY(view->findBox()->isVisible());
        QVERIFY(!child<QLineEdit>(f.get(), "TXT_SearchName")->isVisible());
        DataGrid *grid = child<DataGrid>(f.get(), "grd_Detail");
        const int company = f->list()->columnIndex(QStringLiteral("Company_Name"));
        const int premium = f->list()->columnIndex(QStringLiteral("pay_Ins_Cost"));
        QTRY_COMPARE(grid->footerText(company), SmsTexts::FooterCount + QStringLiteral(" : 3"));
        QTRY_VERIFY(grid->footerText(premium).startsWith(SmsTexts::FooterPremium)); // the sum may come after the count

        view->setFindText(QStringLiteral("Brien"));
        QCOMPARE(f->list()->rowCount(), 1);
        QTRY_COMPARE(view->navigator()->infoText(), QStringLiteral("1") + PlatformTexts::RecordOf + QStringLiteral("1"));
        QTRY_COMPARE(grid->footerText(company), SmsTexts::FooterCount + QStringLiteral(" : 3"));

        MsgAnswers answers;
        child<QPushButton>(f.get(), "cmd_Send_SMS_To_All")->click();
        QVERIFY(!view->findBox()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!f->batch() || !f->batch()->isRunning(), 15000);
        QTRY_VERIFY(answers.texts().contains(SmsTexts::Sent));
        QCOMPARE(fake.receptors(), (QStringList{"09120000001", "09120000003", "09120000002"}));
        QVERIFY(view->findBox()->isEnabled());

        auto p = open(QStringLiteral("Tfrm_sms_Sending_For_Payments"),
                      request(SmsListSource::PayableReminders, QStringLiteral("tbl_pay_Aghsat.idPayGhest > ?"), {0}));
        p->show();
        QVERIFY(!p->listView()->findBox()->isVisible());
        QVERIFY(child<QLineEdit>(p.get(), "TXT_SearchName")->isVisible());
        QTRY_COMPARE(p->listView()->navigator()->infoText(),
                     QStringLiteral("1") + PlatformTexts::RecordOf + QStringLiteral("3"));
        p->listView()->navigator()->go(ListNavigator::Last);
        QCOMPARE(p->listView()->navigator()->infoText(), QStringLiteral("3") + PlatformTexts::RecordOf + QStringLiteral("3"));
        QCOMPARE(child<QLineEdit>(p.get(), "txt_Contact_Family")->text(),
                 p->list()->value(2, QStringLiteral("Cust_Family")).toString());
    }

    // The marketers form ignores whatever request a list left; the plain and welcome customer forms
    // list everyone; red rows for a bad account.
    void peopleForms()
    {
        TestDb db;
        Office o;
        SqlQuery q(QStringLiteral("UPDATE tbl_Customer SET Cust_Type = ? WHERE idCust = ?"));
        q.bind(SmsTexts::BadAccount).bind(o.cust[1]);
        QVERIFY(q.exec());
        auto v = open(QStringLiteral("Tfrm_sms_Sending_To_Visitors"),
                      request(SmsListSource::BirthdayReminders, QStringLiteral("1 = 0"), {}));
        QCOMPARE(keys(v.get(), QStringLiteral("idVs")), QList<int>{o.vis});
        QCOMPARE(v->windowTitle(), SmsTexts::CaptionVisitors);
        snapshot(v.get(), QStringLiteral("Tfrm_sms_Sending_To_Visitors"));
        Vars().SmsWelcomeMode = true;
        auto w = open(QStringLiteral("Tfrm_sms_Sending_To_Customers"), SmsListRequest());
        QCOMPARE(keys(w.get(), QStringLiteral("idCust")).size(), 3);
        QCOMPARE(w->windowTitle(), SmsTexts::CaptionWelcome);
        snapshot(w.get(), QStringLiteral("Tfrm_sms_Sending_To_Customers_welcome"));
        QCOMPARE(w->templatePanel()->kind(), int(SmsMessage::KindWellcome));
        Vars().SmsWelcomeMode = false;
        auto c = open(QStringLiteral("Tfrm_sms_Sending_To_Customers"), SmsListRequest());
        QCOMPARE(c->windowTitle(), SmsTexts::CaptionCustomers);
        QCOMPARE(c->templatePanel()->kind(), int(SmsMessage::KindCustomer));
        int red = 0;
        for (int row = 0; row < c->list()->rowCount(); ++row) {
            const QVariant bg = c->list()->data(c->list()->index(row, 1), Qt::BackgroundRole);
            if (bg.value<QColor>() == QColor(255, 0, 0)) {
                ++red;
                QCOMPARE(c->list()->value(row, QStringLiteral("idCust")).toInt(), o.cust[1]);
            }
        }
        QCOMPARE(red, 1);
    }

    // A cheque that paid instalments of two customers gives one row per customer, each with the
    // whole cheque's amount and that customer's own policy, though one of its payments carries the
    // branch in the spelling an older release stored (Arabic kaf and yeh).
    void chequeRows()
    {
        TestDb db;
        Office o;
        payment(o.pay[0], 1, QStringLiteral("1403/03/01"), 400000, QStringLiteral("5566"));
        payment(o.pay[1], 1, QStringLiteral("1403/03/01"), 600000, QStringLiteral("5566"));
        QVERIFY(execSql(QStringLiteral("INSERT INTO tbl_Payments (idPayGhest, idPay_Type, Payment_Date, Payment, No_Fish,"
                                       " Bank_Name, Shobe_Name) VALUES (?, 1, '1403/03/01', 100000, '5566', ?, ?)"),
                        {o.pay[1], QStringLiteral(u"\u0645\u0644\u062A"),
                         QStringLiteral(u"\u0645\u0631\u0643\u0632\u064A")}));
        payment(o.pay[2], 1, QStringLiteral("1403/04/01"), 900000, QStringLiteral("7788")); // outside the window
        payment(o.pay[2], 2, QStringLiteral("1403/03/01"), 900000, QString());               // no cheque
        auto f = open(QStringLiteral("Tfrm_sms_Sending_For_Check_Payments"),
                      request(SmsListSource::ChequePaymentReminders,
                              QStringLiteral("tbl_Payments.Payment_Date BETWEEN ? AND ? AND tbl_Payments.idPay_Type = 1"
                                             " AND tbl_Payments.CheckPass_Date IS NULL"),
                              {QStringLiteral("1403/02/01"), QStringLiteral("1403/03/31")}));
        QCOMPARE(f->list()->rowCount(), 2);
        QSet<QString> insNos;
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(f->list()->value(row, QStringLiteral("Payment_Sum")).toLongLong(), qint64(1100000));
            QCOMPARE(f->list()->value(row, QStringLiteral("No_Fish")).toString(), QStringLiteral("5566"));
            insNos << f->list()->value(row, QStringLiteral("InsNo")).toString();
        }
        QCOMPARE(insNos, (QSet<QString>{QStringLiteral("P-1"), QStringLiteral("P-2")}));
        QVERIFY(f->currentMessage().contains(QStringLiteral("5566")));
        QVERIFY(f->currentMessage().contains(QStringLiteral("1,100,000")));
        snapshot(f.get(), QStringLiteral("Tfrm_sms_Sending_For_Check_Payments"));
        // Without a request of a list that ran: no cheque at all.
        auto none = open(QStringLiteral("Tfrm_sms_Sending_For_Check_Payments"), SmsListRequest());
        QCOMPARE(none->list()->rowCount(), 0);
    }

    // Two cheques on one day with the day's cash payments beside them: the cash payments (an empty
    // number, bank and branch) are one more cheque of that day, an older row's empty values (NULL)
    // yet another, and none of them takes a payment or an amount of another. Each row is its
    // customer's first payment of the cheque, with the whole cheque's amount.
    void chequesBesideCash()
    {
        TestDb db;
        Office o;
        const QString day = QStringLiteral("1403/03/01");
        const auto bare = [&](int idPayGhest, qint64 amount, bool older) {
            return insert(QStringLiteral("INSERT INTO tbl_Payments (idPayGhest, idPay_Type, Payment_Date, Payment, No_Fish,"
                                         " Bank_Name, Shobe_Name) VALUES (?, 1, ?, ?, %1, %1, %1)")
                              .arg(older ? QStringLiteral("NULL") : QStringLiteral("''")),
                          {idPayGhest, day, amount});
        };
        const int cash0 = bare(o.pay[0], 70000, false);
        const int a0 = payment(o.pay[0], 1, day, 400000, QStringLiteral("5566"));
        const int b1 = payment(o.pay[1], 1, day, 250000, QStringLiteral("9911"));
        const int a1 = payment(o.pay[1], 1, day, 600000, QStringLiteral("5566"));
        bare(o.pay[0], 30000, false);
        const int cash2 = bare(o.pay[2], 50000, false);
        const int old2 = bare(o.pay[2], 20000, true);
        payment(o.pay[0], 2, day, 900000, QStringLiteral("5566")); // another kind of payment
        auto f = open(QStringLiteral("Tfrm_sms_Sending_For_Check_Payments"),
                      request(SmsListSource::ChequePaymentReminders,
                              QStringLiteral("tbl_Payments.Payment_Date BETWEEN ? AND ? AND tbl_Payments.idPay_Type = 1"),
                              {QStringLiteral("1403/02/01"), QStringLiteral("1403/03/31")}));
        const QMap<int, qint64> expected{{a0, 1000000}, {a1, 1000000}, {b1, 250000},
                                         {cash0, 150000}, {cash2, 150000}, {old2, 20000}};
        QMap<int, qint64> shown;
        f->list()->forEachRow([&](const QVariantList &row) {
            shown.insert(row.at(f->list()->columnIndex(QStringLiteral("idPay"))).toInt(),
                         row.at(f->list()->columnIndex(QStringLiteral("Payment_Sum"))).toLongLong());
            return true;
        });
        QCOMPARE(shown, expected);
        QCOMPARE(f->list()->rowCount(), int(expected.size()));
    }

    // A cheque of which one payment was cleared before another was added under its number: the
    // list handed over by the cheque reminders (the uncleared cheques of a window) shows of it what
    // the reminders show, a row for each customer with an uncleared payment of it (the lowest of
    // them), with the amount not cleared yet. Sorted by number: the same rows and amounts. However
    // many pages it shows, a run groups its window once.
    void chequeInTwoStates()
    {
        TestDb db;
        Office o;
        const QString day = QStringLiteral("1403/03/01");
        payment(o.pay[0], 1, day, 400000, QStringLiteral("5566"), QStringLiteral("1403/03/05"));
        const int a0 = payment(o.pay[0], 1, day, 100000, QStringLiteral("5566"));
        const int a1 = payment(o.pay[1], 1, day, 600000, QStringLiteral("5566"));
        payment(o.pay[1], 1, day, 50000, QStringLiteral("5566"));
        QMap<int, qint64> expected{{a0, 750000}, {a1, 750000}};
        for (int n = 1; n <= 10; ++n)
            expected.insert(payment(o.pay[2], 1, day, 1000 * n, QStringLiteral("70%1").arg(n, 2, 10, QChar(u'0'))), 1000 * n);
        auto f = open(QStringLiteral("Tfrm_sms_Sending_For_Check_Payments"),
                      request(SmsListSource::ChequePaymentReminders,
                              QStringLiteral("tbl_Payments.Payment_Date <= ? AND tbl_Payments.Payment_Date >= ?"
                                             " AND tbl_Payments.idPay_Type = 1 AND tbl_Payments.CheckPass_Date IS NULL"),
                              {QStringLiteral("1403/03/31"), QStringLiteral("1403/03/01")}));
        SqlListModel *m = f->list();
        const auto shown = [&] {
            QMap<int, qint64> out;
            QList<int> order;
            while (m->canFetchMore())
                m->fetchMore();
            for (int row = 0; row < m->rowCount(); ++row) {
                out.insert(m->value(row, QStringLiteral("idPay")).toInt(), m->value(row, QStringLiteral("Payment_Sum")).toLongLong());
                order << m->value(row, QStringLiteral("No_Fish")).toInt();
            }
            return std::pair{out, order};
        };
        m->setBatchSize(2);
        g_chequeGroupings = 0;
        QVERIFY(m->refresh());
        QCOMPARE(shown().first, expected);
        // The statements are counted as the data file's library starts them; a server's are not seen.
        const bool counted = !TestDb::onServer();
        if (counted)
            QCOMPARE(g_chequeGroupings.load(), 1);
        m->sort(m->columnIndex(QStringLiteral("No_Fish")), Qt::DescendingOrder);
        const auto [sorted, numbers] = shown();
        QCOMPARE(sorted, expected);
        QVERIFY(std::is_sorted(numbers.crbegin(), numbers.crend()));
        QCOMPARE(numbers.size(), 12);
        if (counted)
            QCOMPARE(g_chequeGroupings.load(), 2);
    }

    // The caption names the opener's window and variant; the coupon list sends the custom template.
    void captionsAndKinds()
    {
        TestDb db;
        SmsListRequest life = request(SmsListSource::PayableReminders, QStringLiteral("1 = 1"), {});
        life.life = true;
        auto p = open(QStringLiteral("Tfrm_sms_Sending_For_Payments"), life);
        QCOMPARE(p->windowTitle(), SmsTexts::CaptionLifeGhest + QStringLiteral("1403/01/01") + SmsTexts::UpTo +
                                       QStringLiteral("1403/12/29"));
        life.life = false;
        auto r = open(QStringLiteral("Tfrm_sms_Sending_For_Receives"), life);
        QCOMPARE(r->windowTitle(), SmsTexts::CaptionGhest + QStringLiteral("1403/01/01") + SmsTexts::UpTo +
                                       QStringLiteral("1403/12/29"));
        QCOMPARE(r->templatePanel()->kind(), int(SmsMessage::KindGhest));
        auto c = open(QStringLiteral("Tfrm_sms_Sending_For_Repeat"),
                      request(SmsListSource::CouponLackReminders, QStringLiteral("tbl_Ins.copon_lack = 1"), {}));
        QCOMPARE(c->windowTitle(), SmsTexts::CaptionCoupon);
        QCOMPARE(c->templatePanel()->kind(), int(SmsMessage::KindOther));
        QVERIFY(c->templatePanel()->panel(SmsMessage::KindRepeat)->isHidden());
        c->templatePanel()->chooseKind(SmsMessage::KindCustomer);
        QCOMPARE(c->templatePanel()->kind(), int(SmsMessage::KindCustomer));
        QVERIFY(!c->templatePanel()->panel(SmsMessage::KindOther)->isClickable());
        auto b = open(QStringLiteral("Tfrm_sms_Sending_To_Customers"),
                      request(SmsListSource::BirthdayList, QStringLiteral("1 = 1"), {}));
        QCOMPARE(b->windowTitle(), SmsTexts::CaptionBirthday + QStringLiteral("1403/01/01") + SmsTexts::UpTo +
                                       QStringLiteral("1403/12/29"));
        QCOMPARE(b->templatePanel()->kind(), int(SmsMessage::KindBDate));
    }

    void singleSend_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("answer"); // accepted, refused, http, timeout
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("told");
        QTest::newRow("10 characters") << "0912000000" << "accepted" << 0 << SmsTexts::BadMobile;
        QTest::newRow("12 characters") << "091200000011" << "accepted" << 0 << SmsTexts::BadMobile;
        QTest::newRow("11, accepted") << "09120000001" << "accepted" << 1 << SmsTexts::Sent;
        QTest::newRow("11, refused") << "09120000001" << "refused" << 1 << SmsTexts::NotSent;
        QTest::newRow("11, http fault") << "09120000001" << "http" << 1 << SmsTexts::NoConnection;
        QTest::newRow("11, time-out") << "09120000001" << "timeout" << 1 << SmsTexts::NoConnection;
        QTest::newRow("11, no key") << "09120000001" << "nokey" << 0 << SmsTexts::NoConnection;
    }
    void singleSend()
    {
        QFETCH(QString, number);
        QFETCH(QString, answer);
        QFETCH(int, requests);
        QFETCH(QString, told);
        TestDb db;
        Office o;
        SmsFake::Service fake;
        QVERIFY(fake.start());
        if (answer == QLatin1String("refused"))
            fake.server.setRoute(QStringLiteral("*"), SmsFake::refused());
        else if (answer == QLatin1String("http"))
            fake.server.setRoute(QStringLiteral("*"), SmsFake::httpError());
        else if (answer == QLatin1String("timeout"))
            fake.server.setRoute(QStringLiteral("*"), FakeHttpServer::xml(SmsFake::sendReply(200, "late"), 200, 5000));
        else if (answer == QLatin1String("nokey"))
            Vars().SmsApiKey.clear();
        SmsServiceClient::setStandardTimeout(400);
        setMobiles("tbl_Customer", "idCust", o.cust[0], number, QString());
        auto f = open(QStringLiteral("Tfrm_sms_Sending_To_Customers"), SmsListRequest());
        QVERIFY(f->list()->rowCount() > 0);
        f->show();
        // The first row by family name is the customer whose number was set.
        QCOMPARE(child<QLineEdit>(f.get(), "txt_Contact_Mobile_1")->text(), number);
        MsgAnswers answers;
        child<QPushButton>(f.get(), "cmd_Send_SMS_To_One")->click();
        QTRY_VERIFY_WITH_TIMEOUT(answers.texts().join(u'|').contains(told), 10000);
        QCOMPARE(fake.sends().size(), requests);
        // The log's line: the service's status as it answered, else the reason (never a bare "0").
        const QString log = child<QPlainTextEdit>(f.get(), "Memo1")->toPlainText();
        if (answer == QLatin1String("nokey"))
            QCOMPARE(log.section(u'\n', -1), SmsResult().message());
        else if (answer == QLatin1String("accepted") && requests == 1)
            QVERIFY2(log.section(u'\n', -1).startsWith(QStringLiteral("200 ")), qPrintable(log));
        if (requests == 1) {
            QCOMPARE(SmsFake::receptorOf(fake.sends().first().body), number);
            QVERIFY(!answers.texts().contains(SmsTexts::Sent) || answer == QLatin1String("accepted"));
        }
        SmsServiceClient::setStandardTimeout(SmsServiceClient::DefaultTimeoutMs);
    }

    // In the customers form a batch takes the second mobile where the chosen one is empty; the
    // single send to that row is refused. Closing the form in a pause ends the batch.
    void customersBatch()
    {
        TestDb db;
        Office o;
        setMobiles("tbl_Customer", "idCust", o.cust[0], QString(), QStringLiteral("09350000001"));
        SmsFake::Service fake;
        QVERIFY(fake.start());
        auto f = open(QStringLiteral("Tfrm_sms_Sending_To_Customers"), SmsListRequest());
        f->show();
        {
            MsgAnswers answers;
            child<QPushButton>(f.get(), "cmd_Send_SMS_To_One")->click();
            QCOMPARE(answers.last().left(SmsTexts::BadMobile.size()), SmsTexts::BadMobile);
        }
        MsgAnswers answers;
        child<QPushButton>(f.get(), "cmd_Send_SMS_To_All")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!f->batch() || !f->batch()->isRunning(), 15000);
        QTRY_VERIFY(answers.texts().contains(SmsTexts::Sent));
        // In the list's order (Persian names before Latin ones).
        QCOMPARE(fake.receptors(), (QStringList{"09350000001", "09120000003", "09120000002"}));
        const QString sample = SmsFake::messageOf(fake.sends().first().body);
        QVERIFY2(sample.contains(QStringLiteral("اکبری")), qPrintable(sample));

        // Closed in the pause after the first text: nothing more is sent.
        auto g = open(QStringLiteral("Tfrm_sms_Sending_To_Customers"), SmsListRequest());
        g->show();
        const int before = int(fake.sends().size());
        child<QPushButton>(g.get(), "cmd_Send_SMS_To_All")->click();
        QVERIFY(child<QPushButton>(g.get(), "cmd_Stop")->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(fake.sends().size() == before + 1, 5000);
        QPointer<SmsBatch> batch = g->batch();
        QVERIFY(batch);
        QTRY_COMPARE(batch->summary().sent, 1); // the answer is in: the pause has begun
        g->close();
        g.reset();
        QVERIFY(batch.isNull()); // nothing is left to send the next text
        QVERIFY(fake.server.witness()); // and nothing was on its way
        QCOMPARE(int(fake.sends().size()), before + 1);
    }

    void credit_data()
    {
        QTest::addColumn<QString>("flavour"); // form or panel
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("display");
        using namespace SmsTexts;
        QTest::newRow("form, accepted") << "form" << 200 << QStringLiteral("اعتبار: 2,500,000 ریال");
        QTest::newRow("form, refused") << "form" << 403 << SmsTexts::CreditLead;
        QTest::newRow("panel, accepted") << "panel" << 200 << QStringLiteral("اعتبار حساب : 2,500,000 ریال");
        QTest::newRow("panel, refused") << "panel" << 403 << SmsTexts::PanelCreditInitial;
    }
    void credit()
    {
        QFETCH(QString, flavour);
        QFETCH(int, status);
        QFETCH(QString, display);
        TestDb db;
        SmsFake::Service fake;
        QVERIFY(fake.start());
        Vars().SmsApiKey = QStringLiteral("  ABCDEF0123  ");
        fake.server.setRoute(QStringLiteral("*"), FakeHttpServer::xml(SmsFake::creditReply(status, 2500000, "done")));
        std::unique_ptr<QWidget> w(FormRegistry::create(flavour == QLatin1String("form") ? QStringLiteral("Tfrm_SendSMS_To_One")
                                                                                         : QStringLiteral("Tfrm_SMS_Panel_Menu")));
        w->show();
        if (flavour == QLatin1String("panel"))
            w->resize(1366, 700);
        MsgAnswers answers;
        auto *button = child<QPushButton>(w.get(), "cmd_Credit");
        button->click();
        QVERIFY(!button->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(fake.server.requests().size(), 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(child<QPlainTextEdit>(w.get(), "Memo1")->toPlainText().contains(QStringLiteral("done")), 5000);
        QCOMPARE(child<QLabel>(w.get(), "pnl_Credit")->text(), display);
        snapshot(w.get(), w->objectName() + QStringLiteral("_") + QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(fake.server.requests().first().body.contains("<apikey>ABCDEF0123</apikey>"));
        QCOMPARE(answers.shown.size(), status == 200 ? 0 : 1);
        if (flavour == QLatin1String("panel")) {
            QVERIFY(button->isEnabled()); // no pause
            QVERIFY(child<QPlainTextEdit>(w.get(), "Memo1")->toPlainText().contains(SmsTexts::StatusLineLead));
        } else {
            QVERIFY(!button->isEnabled()); // the pause
            QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 4000);
        }
    }

    // SMS settings that cannot be read (a damaged settings table): each SMS form says so as it
    // opens, its send and credit buttons stay off, and nothing crashes or reaches the service.
    void settingsUnreadable_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addRow("single number") << "Tfrm_SendSMS_To_One";
        QTest::addRow("customers list") << "Tfrm_sms_Sending_To_Customers";
        QTest::addRow("panel") << "Tfrm_SMS_Panel_Menu";
    }
    void settingsUnreadable()
    {
        QFETCH(QString, form);
        TestDb db;
        Office o;
        SmsFake::Service fake;
        QVERIFY(fake.start());
        QVERIFY(execSql(QStringLiteral("ALTER TABLE tbl_Config RENAME TO tbl_Config_Damaged")));
        MsgAnswers answers;
        std::unique_ptr<QWidget> w(form == QLatin1String("Tfrm_sms_Sending_To_Customers")
                                       ? open(form, SmsListRequest()).release()
                                       : FormRegistry::create(form));
        QVERIFY(w);
        w->show();
        auto *credit = child<QPushButton>(w.get(), "cmd_Credit");
        if (form == QLatin1String("Tfrm_SMS_Panel_Menu")) {
            // The panel reads the settings when asked for the credit.
            QVERIFY(answers.shown.isEmpty());
            credit->click();
        } else {
            QTRY_COMPARE(answers.shown.size(), 1);
            QVERIFY(!credit->isEnabled());
            auto *send = child<QPushButton>(w.get(), "cmd_Send_SMS_To_One");
            QVERIFY(!send->isEnabled());
            QVERIFY(child<QPushButton>(w.get(), "cmd_SMS_PreView")->isEnabled());
            // Whatever presses it: the same message, nothing sent.
            QMetaObject::invokeMethod(send, "clicked", Q_ARG(bool, false));
        }
        QCOMPARE(answers.shown.size(), form == QLatin1String("Tfrm_SMS_Panel_Menu") ? 1 : 2);
        for (const QString &text : answers.texts())
            QVERIFY2(text.startsWith(SmsTexts::SettingsNotRead), qPrintable(text));
        QVERIFY(fake.server.witness()); // a request sent would be in by now
        QCOMPARE(fake.server.requests().size(), 0);
    }

    // The single-number form sends the custom template as typed: no placeholder filled.
    void oneNumber()
    {
        TestDb db;
        SmsFake::Service fake;
        QVERIFY(fake.start());
        QVERIFY(SmsTemplates::save(SmsMessage::KindOther, QStringLiteral(" سلام [نام مشتری] \n")));
        Tfrm_SendSMS_To_One f;
        f.show();
        snapshot(&f, QStringLiteral("Tfrm_SendSMS_To_One"));
        QCOMPARE(f.templatePanel()->kind(), int(SmsMessage::KindOther));
        child<QLineEdit>(&f, "txt_Contact_Mobile_1")->setText(QStringLiteral("09121112233"));
        MsgAnswers answers;
        child<QPushButton>(&f, "cmd_Send_SMS_To_One")->click();
        QTRY_VERIFY_WITH_TIMEOUT(answers.texts().contains(SmsTexts::Sent), 5000);
        QCOMPARE(SmsFake::messageOf(fake.sends().first().body), QStringLiteral("سلام [نام مشتری]"));
    }

    // The editor: placeholder buttons per kind, insertion with its blank, the untrimmed save, cancel,
    // a kind switch dropping the edit, the counts.
    void templateEditor()
    {
        TestDb db;
        Vars().OfficeCode = QStringLiteral("4455");
        Tfrm_sms_Templates f;
        f.show();
        SmsTemplatePanel *p = f.templatePanel();
        QVERIFY(!child<QPushButton>(&f, "cmd_Ph_RenewDate")->isEnabled());
        QVERIFY(child<QPushButton>(&f, "cmd_Ph_CheckNo")->isEnabled());
        p->chooseKind(SmsMessage::KindGhest);
        QVERIFY(!child<QPushButton>(&f, "cmd_Ph_CheckNo")->isEnabled());
        QVERIFY(child<QPushButton>(&f, "cmd_Ph_GhestNo")->isEnabled());
        p->chooseKind(SmsMessage::KindCustomer);
        QVERIFY(!child<QPushButton>(&f, "cmd_Ph_GhestNo")->isEnabled());
        QVERIFY(child<QPushButton>(&f, "cmd_Ph_CustName")->isEnabled());

        // Buttons insert only while editing.
        child<QPushButton>(&f, "cmd_Ph_CustName")->click();
        QVERIFY(!p->text().contains(SmsMessage::placeholder(SmsMessage::Placeholder::CustName) + u' ') ||
                SmsTemplates::load(6)->text == p->text());
        p->edit();
        QVERIFY(p->isEditing());
        p->box()->setPlainText(QStringLiteral("  "));
        p->box()->moveCursor(QTextCursor::End);
        child<QPushButton>(&f, "cmd_Ph_CustName")->click();
        child<QPushButton>(&f, "cmd_OfficeCode")->click();
        const QString typed = QStringLiteral("  [نام مشتری] ") + SmsTexts::OfficeCodeLead + QStringLiteral("4455");
        QCOMPARE(p->text(), typed);
        QCOMPARE(child<QLineEdit>(&f, "txt_SMS_Length")->text(), QString::number(typed.size()));
        QCOMPARE(child<QLineEdit>(&f, "txt_SMS_Count")->text(), QStringLiteral("1"));
        QVERIFY(p->accept());
        QCOMPARE(SmsTemplates::load(SmsMessage::KindCustomer)->text, typed);

        // Cancel shows the stored text again; a kind switch drops the edit without a question.
        p->edit();
        p->box()->setPlainText(QStringLiteral("دور انداخته"));
        p->cancel();
        QCOMPARE(p->text(), typed);
        p->edit();
        p->box()->setPlainText(QStringLiteral("دور انداخته"));
        MsgAnswers answers;
        p->chooseKind(SmsMessage::KindVisitor);
        QVERIFY(!p->isEditing());
        QVERIFY(answers.shown.isEmpty());
        QCOMPARE(SmsTemplates::load(SmsMessage::KindCustomer)->text, typed);
        snapshot(&f, QStringLiteral("sms_templates"));
    }
};

QTEST_MAIN(TestSmsForms)
#include "tst_smsforms.moc"
