// New in every entry form of the program starts a clean row: opened on an office with a saved row
// of every kind, each input box filled (as the shown row and more), New leaves every box empty or
// on the default the form gives a new row. Entry forms registered by later releases are walked by
// the same table; the defaults of each form are listed below.
#include "longoffice.h"
#include "msganswers.h"
#include "newentry.h"
#include "testdb.h"

#include "app/forms/formregistration.h"
#include "ui/dataentryform.h"
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "policies/forms/policyhandover.h"
#include "policies/lifeentry.h"

#include <QPushButton>
#include <QtTest>

using namespace LongOffice;

namespace {

// What New puts into the boxes that do not start empty, per form.
QHash<QString, QString> newDefaults(const QString &form)
{
    const QString today = Vars().TodayJalali;
    if (form == QLatin1String("Tfrm_Ins"))
        return {{QStringLiteral("txt_Issue_Date"), today},       {QStringLiteral("txt_Start_Date"), today},
                {QStringLiteral("txt_pay_Ins_Cost"), QStringLiteral("0")},
                {QStringLiteral("txt_pay_Ins_Surcharge"), QStringLiteral("0")},
                {QStringLiteral("txt_pay_Ghest_Count"), QStringLiteral("0")},
                {QStringLiteral("txt_pay_Ghest_Cost"), QStringLiteral("0")},
                {QStringLiteral("txt_pay_Prepayment"), QStringLiteral("0")},
                {QStringLiteral("chk_DontRepeat"), QStringLiteral("1")}};
    if (form == QLatin1String("Tfrm_Life_Ins"))
        return {{QStringLiteral("txt_Issue_Date"), today},
                {QStringLiteral("txt_Start_Date"), today},
                {QStringLiteral("txt_End_Date"), LifeEndDate(today, 1)}, // the duration box keeps one year
                {QStringLiteral("txt_pay_Due_Date"), today},
                {QStringLiteral("txt_pay_Ghest_Count"), QStringLiteral("12")}, // one year of monthly instalments
                {QStringLiteral("txt_Ins_Asset_FirtsYear"), QStringLiteral("0")},
                {QStringLiteral("txt_pay_Ghest_Cost"), QStringLiteral("0")},
                {QStringLiteral("txt_pay_Ghest_Rate"), QStringLiteral("0")},
                {QStringLiteral("txt_pay_Ins_Surcharge"), QStringLiteral("0")},
                {QStringLiteral("txt_pay_Prepayment"), QStringLiteral("0")},
                {QStringLiteral("txt_pay_Ins_Cost"), QStringLiteral("0")}};
    if (form == QLatin1String("Tfrm_Revision"))
        return {{QStringLiteral("txt_Issue_Date"), today},
                {QStringLiteral("txt_Start_Date"), today},
                {QStringLiteral("txt_End_Date"), Vars().PolicyEndDate}, // the policy's end
                {QStringLiteral("txt_pay_Due_Date"), QStringLiteral("0000/00/00")},
                {QStringLiteral("txt_ArchiveNo"), QStringLiteral("0")},
                {QStringLiteral("txt_pay_Ins_Cost"), QStringLiteral("0")},
                {QStringLiteral("txt_pay_Ins_Surcharge"), QStringLiteral("0")},
                {QStringLiteral("txt_pay_Ghest_Count"), QStringLiteral("0")},
                {QStringLiteral("txt_pay_Ghest_Cost"), QStringLiteral("0")},
                {QStringLiteral("txt_pay_Prepayment"), QStringLiteral("0")}};
    if (form == QLatin1String("Tfrm_Cash_Deposit"))
        // The number proposed counts the documents of both directions.
        return {{QStringLiteral("txt_DeWi_No"),
                 QString::number(scalar(QStringLiteral("SELECT count(*) + 1 FROM tbl_DeWi")).value_or(0).toInt())},
                {QStringLiteral("txt_DeWi_Date"), today},
                {QStringLiteral("txt_DeWi_Value"), QStringLiteral("0")}};
    return {};
}

} // namespace

class TstNewEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qApp->setLayoutDirection(Qt::RightToLeft);
        registerAllForms();
    }

    void newLeavesNothingOfTheShownRow_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("group");
        // Which registered forms are entry forms is known only by making them.
        TestDb db;
        InitGlobals();
        MsgAnswers answers;
        for (const QString &name : FormRegistry::names()) {
            std::unique_ptr<QWidget> w(FormRegistry::create(name));
            auto *entry = qobject_cast<DataEntryForm *>(w.get());
            if (!entry || !entry->cmd_New)
                continue;
            // Payment and receipt entry open New only on an instalment that can still be settled,
            // which the fill of this walk may change; their own tests cover what New leaves.
            if (name == QLatin1String("Tfrm_Payments") || name == QLatin1String("Tfrm_Receives"))
                continue;
            for (int g : name == QLatin1String("Tfrm_Ins") ? QList<int>{1, 2, 3, 8} : QList<int>{1})
                QTest::addRow("%s/%d", qPrintable(name), g) << name << g;
        }
    }

    void newLeavesNothingOfTheShownRow()
    {
        QFETCH(QString, form);
        QFETCH(int, group);
        TestDb db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        InitGlobals();
        MsgAnswers answers;
        ProgramVars &v = Vars();
        v.InsGroupIndex = group;
        v.FormTitle = v.InsGroupNames[group];
        const Office office = seedOffice(group);
        if (office.idIns > 0)
            HandOverPolicy({office.idIns, office.idRev, office.insNo, QStringLiteral("بیمه"),
                            QStringLiteral("رشته"), QStringLiteral("1401/06/01")});
        v.SelectedVisitorId = office.parties.visitorId;
        v.SelectedCustomerId = office.parties.customerId;

        std::unique_ptr<QWidget> w(FormRegistry::create(form));
        auto *entry = qobject_cast<DataEntryForm *>(w.get());
        QVERIFY(entry);
        entry->show();
        NewEntry::fillInputs(entry->pnl_View);
        entry->cmd_New->click();
        QCOMPARE(entry->mode(), EntryMode::New);
        const QStringList left = NewEntry::leftAfterNew(entry->pnl_View, newDefaults(form));
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QStringLiteral("; "))));
        entry->cmd_Cancel->click();
    }
};

QTEST_MAIN(TstNewEntry)
#include "tst_newentry.moc"
