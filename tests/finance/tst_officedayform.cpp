// The office day journal: revisions issued in the window (cancelled policies too), the insurer
// box, the two instalment tabs of the current revision, settling from a tab (reloaded on the same
// instalment), the SMS hand-over and the print with each revision's instalments beside each other.
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "finance/forms/tfrm_rp_office_day.h"
#include "finance/officedaytexts.h"
#include "finance/percentlistmodel.h"
#include "formtest.h"
#include "msganswers.h"
#include "pdftext.h"
#include "platform/documentchain.h"
#include "platform/forms/datagrid.h"
#include "platform/output/reportrenderer.h"
#include "platform/sqllistmodel.h"
#include "reportformwait.h"
#include "reportframe/reporttexts.h"
#include "settlementlistfixture.h"
#include "standin.h"
#include "testdb.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QtTest>
#include <memory>

namespace {

const QString Issued = QStringLiteral("1400/05/31"); // the fixture's issue date

std::unique_ptr<Tfrm_rp_Office_Day> openForm()
{
    Vars().TodayJalali = Issued;
    Vars().MsgPleaseCheck = QStringLiteral("لطفا بازبینی بفرمایید.");
    return std::make_unique<Tfrm_rp_Office_Day>();
}

QString cell(const SqlListModel *m, int row, const QString &field)
{
    return m->data(m->index(row, m->columnIndex(field))).toString();
}

QStringList column(const SqlListModel *m, const QString &field)
{
    QStringList out;
    for (int i = 0; i < m->rowCount(); ++i)
        out << cell(m, i, field);
    return out;
}

} // namespace

class TstOfficeDayForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { startFormTests(); }
    void journalAndTabs();
    void settleFromTab();
    void smsHandOver();
    void printedJournal();
};

void TstOfficeDayForm::journalAndTabs()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    const ListFixture::Office o = ListFixture::make();
    auto f = openForm();
    f->show();
    QCOMPARE(f->txt_From_Date->text(), Issued);
    QCOMPARE(f->txt_To_Date->text(), Issued);
    QCOMPARE(f->lbl_Title->text(), OfficeDayTexts::Caption);
    QCOMPARE(f->txt_Company_Name->itemText(0), OfficeDayTexts::AllInsurers);
    QVERIFY(runAndWait(*f));
    // Both revisions issued that day, the cancelled policy's too, by issue date then revision.
    QCOMPARE(column(f->list(), QStringLiteral("InsNo")), (QStringList{"1001", "2002"}));
    QCOMPARE(f->txt_Total->text(), QStringLiteral("2"));
    // The tabs follow the current revision: its four payable instalments in number order, the
    // zero amount with no share.
    const SqlListModel *pay = f->grd_Pay_Aghsat->listModel();
    const SqlListModel *rec = f->grd_Rec_Aghsat->listModel();
    QCOMPARE(column(pay, QStringLiteral("GhestNo")),
             (QStringList{ReportTexts::Prepayment, "1", "2", "3"}));
    QCOMPARE(cell(pay, 0, QStringLiteral("remain_Percent")), QString());
    QCOMPARE(cell(pay, 1, QStringLiteral("SumOfPayment")), QStringLiteral("250,000"));
    QCOMPARE(cell(pay, 1, QStringLiteral("remain_Percent")), PercentListModel::leftToRight(QStringLiteral("75 %")));
    // The receivable remainder does not subtract the discount: 2,000,000 - 600,000.
    QCOMPARE(cell(rec, 2, QStringLiteral("remain")), QStringLiteral("1,400,000"));
    QCOMPARE(cell(rec, 2, QStringLiteral("remain_Percent")), PercentListModel::leftToRight(QStringLiteral("70 %")));
    snapshot(f.get(), QStringLiteral("office_day"));
    f->grd_Detail->moveToRow(1);
    QCOMPARE(pay->rowCount(), 1);
    QCOMPARE(cell(pay, 0, QStringLiteral("pay_Ghest_Cost")), QStringLiteral("5,000,000"));

    // One insurer: only its lines; all insurers again: both.
    const int second = f->txt_Company_Name->findText(
        scalar(QStringLiteral("SELECT Company_Name FROM tbl_Company ORDER BY idCom DESC LIMIT 1")).value().toString());
    QVERIFY(second > 0);
    f->txt_Company_Name->setCurrentIndex(second);
    QVERIFY(runAndWait(*f));
    QCOMPARE(column(f->list(), QStringLiteral("InsNo")), QStringList{"2002"});
    f->txt_Company_Name->setCurrentIndex(0);
    QVERIFY(runAndWait(*f));
    QCOMPARE(f->list()->rowCount(), 2);
    // A day without revisions empties the tabs too.
    f->txt_From_Date->setText(QStringLiteral("1400/06/01"));
    f->txt_To_Date->setText(QStringLiteral("1400/06/01"));
    QVERIFY(runAndWait(*f));
    QCOMPARE(f->list()->rowCount(), 0);
    QCOMPARE(pay->rowCount(), 0);
    Q_UNUSED(o)
}

void TstOfficeDayForm::settleFromTab()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    const ListFixture::Office o = ListFixture::make();
    auto f = openForm();
    {
        // Before a run, and on an empty tab, the button says there is no instalment.
        MsgAnswers answers;
        f->cmd_Pay->click();
        f->cmd_Receive->click();
        QCOMPARE(answers.texts(), (QStringList{OfficeDayTexts::NoInstalment, OfficeDayTexts::NoInstalment}));
    }
    QVERIFY(runAndWait(*f));
    // The entry (stood in for) records 100,000 on instalment 2; the tab shows it on that instalment.
    int seen = -1, rev = -1;
    registerStandIn(QStringLiteral("Tfrm_Payments"), [&] {
        seen = Vars().PayGhestId;
        rev = Vars().PolicyIdRev;
        execSql(QStringLiteral("INSERT INTO tbl_Payments (idPayGhest, idPay_Type, Payment_Date, Payment) "
                               "VALUES (?, 3, '1400/08/01', 100000)"),
                {seen});
    });
    f->grd_Pay_Aghsat->moveToValue(QStringLiteral("idPayGhest"), o.payIds[1]);
    f->cmd_Pay->click();
    QCOMPARE(seen, o.payIds[1]);
    QCOMPARE(rev, o.idRev);
    QVERIFY(!Vars().InstalmentPreselected);
    const SqlListModel *pay = f->grd_Pay_Aghsat->listModel();
    const int row = f->grd_Pay_Aghsat->currentRow();
    QCOMPARE(pay->value(row, QStringLiteral("idPayGhest")).toInt(), o.payIds[1]);
    QCOMPARE(cell(pay, row, QStringLiteral("SumOfPayment")), QStringLiteral("700,000"));
    QCOMPARE(cell(pay, row, QStringLiteral("remain")), QStringLiteral("1,300,000"));
    QCOMPARE(cell(pay, row, QStringLiteral("remain_Percent")), PercentListModel::leftToRight(QStringLiteral("65 %")));
    FormRegistry::clear();
}

void TstOfficeDayForm::smsHandOver()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    const ListFixture::Office o = ListFixture::make();
    auto f = openForm();
    QVERIFY(!f->smsRequest().selectsRows());
    f->txt_Company_Name->setCurrentIndex(1); // the first insurer: policy 1001
    QVERIFY(runAndWait(*f));
    const SmsListRequest r = f->smsRequest();
    QVERIFY(r.selectsRows());
    QCOMPARE(r.source, SmsListSource::OfficeDay);
    QVERIFY(r.filter.condition.contains(QStringLiteral("tbl_Ins_SubGroup.idCom")));
    // The filter names the instalment's document chain: the SMS list holds the instalments of the
    // listed revision.
    QSqlQuery q(Db::connection());
    QVERIFY(q.prepare(QStringLiteral("SELECT tbl_pay_Aghsat.idRev FROM ") +
                      documentChainFrom(QStringLiteral("tbl_pay_Aghsat")) + r.filter.whereClause() +
                      QStringLiteral(" GROUP BY tbl_pay_Aghsat.idRev")));
    for (const QVariant &v : r.filter.values)
        q.addBindValue(v);
    QVERIFY(q.exec());
    QList<int> revs;
    while (q.next())
        revs << q.value(0).toInt();
    QCOMPARE(revs, QList<int>{o.idRev});
}

void TstOfficeDayForm::printedJournal()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    ListFixture::make();
    Vars().OfficeTitle = QStringLiteral("نمایندگی آزمون");
    auto f = openForm();
    QVERIFY(runAndWait(*f));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("day.pdf"));
    ReportRenderer renderer(f->printDocument());
    QString error;
    QVERIFY2(renderer.writePdf(pdf, &error), qPrintable(error));
    const QString text = PdfFlatText(pdf);
    // The journal lines, each revision's instalments of both sides with their own amounts (the
    // receivable side's 1,400,000 remainder), the prepayment by its short name, the premium total.
    for (const QString &part : {OfficeDayTexts::Caption, OfficeDayTexts::SubTitleInsurer, QStringLiteral("1001"),
                                QStringLiteral("2002"), OfficeDayTexts::PrintReceived, QStringLiteral("1,400,000"),
                                QStringLiteral("5,000,000"), OfficeDayTexts::PrintPrepayment, OfficeDayTexts::SummaryPremium})
        QVERIFY2(text.contains(FlatText(part)), qPrintable(part));
}

QTEST_MAIN(TstOfficeDayForm)
#include "tst_officedayform.moc"
