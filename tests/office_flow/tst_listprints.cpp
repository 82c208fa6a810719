// Every list form of the settlement, reminder and commission layers printed on a small generated
// office as a clerk prints it (its print button, the preview, a PDF saved from the preview): the
// printed rows are the list's rows, a long list keeps many rows on a page, and the totals printed
// on the issuance record sheet and the office day belong to the rows printed above them, whatever
// was clicked before. Setting AGENCY_SHOT_DIR keeps the PDFs there for a look.
#include "commissions/forms/commissionsforms.h"
#include "policyreports/forms/issuancelistform.h"
#include "policyreports/forms/policyreportforms.h"
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "common/money.h"
#include "finance/forms/financeforms.h"
#include "reportframe/forms/reportform.h"
#include "formtest.h"
#include "msganswers.h"
#include "pdftext.h"
#include "planoffice.h"
#include "platform/forms/printpreviewdialog.h"
#include "platform/memorylistmodel.h"
#include "platform/output/reporttext.h"
#include "platform/sqllistmodel.h"
#include "reminders/forms/reminderlistform.h"
#include "reminders/forms/remindersforms.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// What a print showed: the rows it printed, its pages and the text of the PDF saved from it.
struct Printed
{
    bool shown = false;
    QString rows;
    int pages = 0;
    QString text;
};

// Presses a form's print, saves the preview as a PDF and closes it.
Printed printOf(const std::function<void()> &print, const QString &name)
{
    static QTemporaryDir dir;
    const QString shots = qEnvironmentVariable("AGENCY_SHOT_DIR");
    const QString pdf = (shots.isEmpty() ? dir.path() : shots) + u'/' + name + QStringLiteral(".pdf");
    Printed p;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *preview = qobject_cast<PrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!preview || !preview->isVisible() || p.shown)
            return;
        p.shown = true;
        p.rows = preview->renderer().document().field(ReportDocument::PrintedRows);
        p.pages = preview->pageCount();
        if (preview->savePdf(pdf))
            p.text = PdfFlatText(pdf);
        preview->reject();
    });
    watch.start(10);
    print();
    return p;
}

qint64 rowsOf(const ListModel &m)
{
    if (const auto *sql = qobject_cast<const SqlListModel *>(&m))
        return const_cast<SqlListModel *>(sql)->totalRows();
    return m.rowCount();
}

qint64 scalarOf(const QString &sql, const QVariantList &values = {})
{
    return scalar(sql, values, 0).value_or(QVariant()).toLongLong();
}

} // namespace

class TestListPrints : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        startFormTests();
        ReportText::setFontFolder(qEnvironmentVariable("AGENCY_DIST_DIR") + QStringLiteral("/Fonts/"));
        QString error;
        QVERIFY2(m_office.make(&error, 150, 400), qPrintable(error));
        QVERIFY(m_office.openCopy(false));
        registerFinanceForms();
        registerRemindersForms();
        registerCommissionsForms();
        registerPolicyReportForms();
        ProgramVars &v = Vars();
        v.TodayJalali = PlanOffice::today();
        v.OfficeTitle = QStringLiteral("نمایندگی آزمون");
        v.ManagerName = QStringLiteral("مدیر آزمون");
        v.AccountantName = QStringLiteral("حسابدار آزمون");
        v.InsGroupIndex = 1;
        for (QString *after : {&v.win.DateAfter_Check, &v.win.DateAfter_Repeat, &v.win.DateAfter_Ghest,
                               &v.win.DateAfter_Tavalod, &v.win.DateAfter_Life, &v.win.DateAfter_Work})
            *after = QStringLiteral("1300/01/01");
        for (QString *before : {&v.win.DateBefor_Check, &v.win.DateBefor_Repeat, &v.win.DateBefor_Ghest,
                                &v.win.DateBefor_Tavalod, &v.win.DateBefor_Life, &v.win.DateBefor_Work})
            *before = QStringLiteral("1499/12/29");
        m_visitorCode = scalarOf(QStringLiteral("SELECT VisitorCode FROM tbl_Visitors ORDER BY idVs LIMIT 1"));
    }

    // Each list prints its own rows: as many as the list holds, on pages that hold many of them.
    void everyListPrintsItsRows_data()
    {
        QTest::addColumn<QString>("form");
        for (const char *name :
             {"Tfrm_rp_Payments_List", "Tfrm_rp_Receives_List", "Tfrm_rp_Payments", "Tfrm_rp_Receives",
              "Tfrm_rp_Payments_BimeNameha", "Tfrm_rp_Receives_BimeNameha", "Tfrm_rp_Check_Payments",
              "Tfrm_rp_Check_Receives", "Tfrm_rp_Office_Day", "Tfrm_rp_Cash_Total", "Tfrm_rp_Acc_Total",
              "Tfrm_Commission", "Tfrm_Commission_Life", "Tfrm_rp_Commission_Visitor", "Tfrm_rp_Commission_Company",
              "Tfrm_rp_Commission_Visitor_Chart", "Tfrm_rp_Commission_Company_Chart", "Tfrm_rp_Repeat_Ins_Group",
              "Tfrm_rp_Repeat_Ins_SubGroup", "Tfrm_rp_Repeat_Company", "Tfrm_rp_Repeat_All", "Tfrm_rp_Tavalod",
              "Tfrm_rp_Company_Sodoor_List", "Tfrm_Alarm_Payments", "Tfrm_Alarm_Receives", "Tfrm_Alarm_Repeat",
              "Tfrm_Alarm_Check_Payments", "Tfrm_Alarm_Check_Receives", "Tfrm_Alarm_Tavalod", "Tfrm_Alarm_Copon_Lack"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void everyListPrintsItsRows()
    {
        QFETCH(QString, form);
        MsgAnswers answers;
        Vars().FormTitle = form;
        Vars().LifeInsOnly = form == QLatin1String("Tfrm_Commission_Life");
        std::unique_ptr<QWidget> w(FormRegistry::create(form));
        QVERIFY(w);
        Printed p;
        qint64 rows = -1;
        if (auto *f = qobject_cast<ReportForm *>(w.get())) {
            // The whole history up to today, and a marketer where the form asks for one.
            f->txt_From_Date->setText(QStringLiteral("1300/01/01"));
            if (f->pnl_Visitor->isVisibleTo(f)) {
                f->txt_VisitorCode->setText(QString::number(m_visitorCode));
                f->lookUpVisitor(false);
            }
            p = printOf([f] { f->print(); }, form);
            QVERIFY2(f->hasRun(), qPrintable(answers.last()));
            rows = rowsOf(f->list() ? static_cast<const ListModel &>(*f->list()) : *f->memoryList());
        } else {
            auto *r = qobject_cast<ReminderListForm *>(w.get());
            QVERIFY(r);
            QVERIFY(r->hasRun());
            p = printOf([r] { r->print(); }, form);
            rows = rowsOf(*r->model());
        }
        QVERIFY2(p.shown, qPrintable(answers.last()));
        QCOMPARE(p.rows, FormatMoney(rows));
        QVERIFY(!p.text.isEmpty());
        // A list of single or double lines: at least 25 rows on a page (the office day has the
        // instalments of each row under it).
        if (form != QLatin1String("Tfrm_rp_Office_Day"))
            QVERIFY2(p.pages <= rows / 25 + 1, qPrintable(QStringLiteral("%1 rows on %2 pages").arg(rows).arg(p.pages)));
    }

    // The issuance record sheet prints the count of its rows and the premium total of those same
    // rows: printed at once after opening, after a run of all insurers and one chosen without a
    // run, and after a window changed without a run.
    void recordSheetTotalsBelongToItsRows()
    {
        MsgAnswers answers;
        Vars().FormTitle = QStringLiteral("گزارش صدور - آمار کل - لیست ریز");
        Tfrm_rp_Company_Sodoor_List f;
        const auto expected = [&](const QString &from, const QString &to, qint64 insurer) {
            QString sql = QStringLiteral(
                "SELECT COUNT(*), COALESCE(SUM(tbl_Rev.pay_Ins_Cost * tbl_Elhaghi_Type.WF), 0) FROM tbl_Rev"
                " JOIN tbl_Elhaghi_Type ON tbl_Elhaghi_Type.idElType = tbl_Rev.idElType"
                " JOIN tbl_Ins ON tbl_Ins.idIns = tbl_Rev.idIns"
                " JOIN tbl_Ins_SubGroup ON tbl_Ins_SubGroup.idInSbGr = tbl_Ins.idInSbGr"
                " WHERE tbl_Rev.Issue_Date >= ? AND tbl_Rev.Issue_Date <= ?");
            QVariantList values{from, to};
            if (insurer >= 0) {
                sql += QStringLiteral(" AND tbl_Ins_SubGroup.idCom = ?");
                values << insurer;
            }
            SqlQuery q(sql);
            q.bindAll(values);
            if (!q.exec() || !q.next())
                return std::pair<qint64, qint64>{-1, -1};
            return std::pair<qint64, qint64>{q.value(0).toLongLong(), q.value(1).toLongLong()};
        };
        const auto check = [&](const char *step, const QString &from, const QString &to, qint64 insurer) {
            const Printed p = printOf([&f] { f.print(); }, QStringLiteral("record_sheet_") + QLatin1String(step));
            QVERIFY2(p.shown, step);
            const auto [count, premium] = expected(from, to, insurer);
            QVERIFY(count > 0);
            QCOMPARE(p.rows, FormatMoney(count));
            QVERIFY2(p.text.contains(FlatText(QStringLiteral("تعداد کل بیمه ها : ") + FormatMoney(count))), step);
            QVERIFY2(p.text.contains(FlatText(QStringLiteral("مبلغ کل حق بیمه ها : ") + FormatMoney(premium))), step);
        };
        const QString today = PlanOffice::today();
        check("after_opening", QStringLiteral("1111/11/11"), today, -1);

        QVERIFY(f.runReport());
        f.txt_Company_Name->setCurrentIndex(2);
        const qint64 insurer = f.txt_Company_Name->currentData().toLongLong();
        check("insurer_chosen_without_a_run", QStringLiteral("1111/11/11"), today, insurer);

        f.txt_Company_Name->setCurrentIndex(0);
        f.txt_From_Date->setText(QStringLiteral("1404/01/01"));
        check("window_changed_without_a_run", QStringLiteral("1404/01/01"), today, -1);
    }

    // The office day's premium total is the sum of the premiums printed above it.
    void officeDayTotalBelongsToItsRows()
    {
        MsgAnswers answers;
        Vars().FormTitle = QStringLiteral("دفتر روزانه");
        std::unique_ptr<QWidget> w(FormRegistry::create(QStringLiteral("Tfrm_rp_Office_Day")));
        auto *f = qobject_cast<ReportForm *>(w.get());
        QVERIFY(f);
        f->txt_From_Date->setText(QStringLiteral("1405/01/01"));
        const Printed p = printOf([f] { f->print(); }, QStringLiteral("office_day_total"));
        QVERIFY(p.shown);
        qint64 premium = 0, rows = 0;
        QVERIFY(f->list()->forEachRow([&](const QVariantList &v) {
            premium += v.value(f->list()->columnIndex(QStringLiteral("pay_Ins_Cost"))).toLongLong();
            ++rows;
            return true;
        }));
        QVERIFY(rows > 0);
        QCOMPARE(p.rows, FormatMoney(rows));
        QVERIFY(p.text.contains(FlatText(QStringLiteral("کل حق بیمه : ") + FormatMoney(premium))));
    }

    // The cash-box and account balances print the sums of the deposits and withdrawals listed
    // above them, also when the window was changed and print pressed without a run.
    void cashTotalsBelongToTheirRows_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("cash boxes") << QStringLiteral("Tfrm_rp_Cash_Total");
        QTest::newRow("accounts") << QStringLiteral("Tfrm_rp_Acc_Total");
    }

    void cashTotalsBelongToTheirRows()
    {
        QFETCH(QString, form);
        MsgAnswers answers;
        Vars().FormTitle = form;
        std::unique_ptr<QWidget> w(FormRegistry::create(form));
        auto *f = qobject_cast<ReportForm *>(w.get());
        QVERIFY(f);
        // A run of today alone first: its totals are not those of the whole history.
        f->txt_From_Date->setText(PlanOffice::today());
        QVERIFY(f->runReport());
        f->txt_From_Date->setText(QStringLiteral("1300/01/01"));
        const Printed p = printOf([f] { f->print(); }, form + QStringLiteral("_totals"));
        QVERIFY2(p.shown, qPrintable(answers.last()));
        qint64 deposits = 0, withdrawals = 0;
        const int cDeposit = f->list()->columnIndex(QStringLiteral("Deposite")),
                  cWithdraw = f->list()->columnIndex(QStringLiteral("Withdraw"));
        QVERIFY(f->list()->forEachRow([&](const QVariantList &v) {
            deposits += v.value(cDeposit).toLongLong();
            withdrawals += v.value(cWithdraw).toLongLong();
            return true;
        }));
        QVERIFY(deposits > 0 && withdrawals > 0);
        QVERIFY2(p.text.contains(FlatText(QStringLiteral("مبلغ کل واریزی ها : ") + FormatMoney(deposits))),
                 qPrintable(FormatMoney(deposits)));
        QVERIFY2(p.text.contains(FlatText(QStringLiteral("مبلغ کل برداشت ها : ") + FormatMoney(withdrawals))),
                 qPrintable(FormatMoney(withdrawals)));
    }

private:
    PlanOffice m_office;
    qint64 m_visitorCode = 0;
};

QTEST_MAIN(TestListPrints)
#include "tst_listprints.moc"
