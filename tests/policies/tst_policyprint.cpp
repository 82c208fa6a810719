// The printed policy: its particulars, both schedules with what was paid and received, and their
// totals, read back from the PDF.
#include "common/database.h"
#include "common/textutil.h"
#include "pdftext.h"
#include "platform/output/reportrenderer.h"
#include "platform/output/reporttext.h"
#include "policies/forms/policyreport.h"
#include "policyfixture.h"
#include "testdb.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Fixture;

// Saves one policy through the fixture, books two payments and a receipt on it, loads its print
// data by revision id and renders the report to a PDF. The text is then read back from that PDF
// and searched for the expected labels, dates and amounts. The font folder must be set before
// rendering, which is why it happens in the setup slot that runs first. The amounts expected in
// the print follow from the settlements booked at the start, so the two must be changed together.
class TstPolicyPrint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup() { Db::closeAll(); }
    void policyWithSchedules();
};

void TstPolicyPrint::initTestCase()
{
    // If this check fails, Qt Test does not run the test function at all, so missing fonts show up
    // here and not as missing text later.
    const QString fonts = qEnvironmentVariable("AGENCY_DIST_DIR") + QStringLiteral("/Fonts/");
    QVERIFY2(QFile::exists(fonts + QStringLiteral("Vazir-Regular.ttf")), "the program folder has no fonts");
    ReportText::setFontFolder(fonts);
}

void TstPolicyPrint::policyWithSchedules()
{
    TestDb db;
    const Parties p = makeParties(1);
    PolicyEntry e = validEntry(p, QStringLiteral("TP-4455"));
    e.subjectName = QStringLiteral("پژو 405");
    e.subjectNo = QStringLiteral("98765"); // the motor groups print the plate after the vehicle
    const PolicySaveResult r = saveNew(e);
    QVERIFY(r.saved());
    // Both payments go to the same row, whose amount is 3,000,000. They must be summed: 1,700,000
    // paid and 1,300,000 left, and over the schedule 12,000,000 - 1,700,000 = 10,300,000.
    addPayment(payRowId(r.idRev, 1), 1000000);
    addPayment(payRowId(r.idRev, 1), 700000);
    addReceipt(recRowId(r.idRev, 0), 2500000, 100000);

    const auto data = LoadPolicyPrintData(r.idRev);
    QVERIFY(data);
    PolicyReportContext ctx;
    ctx.officeTitle = QStringLiteral("نمایندگی آزمون");
    ctx.today = QStringLiteral("1400/09/10");
    ctx.customerText = QStringLiteral("علی رضایی");
    ctx.insNoText = QStringLiteral("TP-4455");
    QTemporaryDir dir;
    // The temporary folder is deleted when the test ends, so setting REPORT_KEEP writes the PDF to
    // a fixed path where it can be looked at afterwards.
    const QString pdf = qEnvironmentVariableIsSet("REPORT_KEEP") ? QStringLiteral("/tmp/policy-print.pdf") : dir.filePath(QStringLiteral("policy.pdf"));
    ReportRenderer renderer(BuildPolicyReport(*data, ctx));
    QString error;
    QVERIFY2(renderer.writePdf(pdf, &error), qPrintable(error));
    QCOMPARE(renderer.pageCount(), 1);
    const QString text = PdfFlatText(pdf);

    // The expected parts go through FlatText as well, so that both sides are compared in the same
    // flattened form. The failure message is the part that was not found.
    for (const QString &part : {QStringLiteral("مشخصات بیمه نامه"), QStringLiteral("نمایندگی آزمون"),
                                QStringLiteral("تاریخ تهیه : 1400/09/10"), QStringLiteral("TP-4455"),
                                QStringLiteral("مشتری : علی رضایی"), QStringLiteral("بازاریاب : مریم احمدی"),
                                QStringLiteral("کد ملی : 0012345678"), QStringLiteral("ثالث / رشته 1"),
                                QStringLiteral("12,000,000"), QStringLiteral("1400/06/01"),
                                QStringLiteral("1401/06/01"), QStringLiteral("98765"), QStringLiteral("09120000000"),
                                QStringLiteral("پرداختها"), QStringLiteral("دریافتها"), QStringLiteral("پرداختی"),
                                QStringLiteral("دریافتی"), QStringLiteral("پیش"), QStringLiteral("1400/08/30"),
                                // paid 1,700,000 on instalment 1, the rest 1,300,000
                                QStringLiteral("1,700,000"), QStringLiteral("1,300,000"),
                                // received 2,500,000 on row 0: the discount is still shown as remaining
                                QStringLiteral("2,500,000"), QStringLiteral("500,000"),
                                // schedule totals: remaining 10,300,000 to pay and 9,500,000 to receive
                                QStringLiteral("10,300,000"), QStringLiteral("9,500,000"),
                                QStringLiteral("کل حق بیمه :")})
        QVERIFY2(text.contains(FlatText(part)), qPrintable(part));
}

QTEST_MAIN(TstPolicyPrint)
#include "tst_policyprint.moc"
