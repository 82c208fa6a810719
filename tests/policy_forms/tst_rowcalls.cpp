// The calls the lists make on a policy row: what the policy form, the quick view and the
// customer's policies are handed, which mode flags are set while they are open and cleared after,
// that life and savings rows open nothing, and the message of an action on an empty list.
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "msganswers.h"
#include "policies/forms/policyformtexts.h"
#include "policies/forms/policyhandover.h"
#include "standin.h"

#include <QtTest>

namespace {

// What a stand-in saw when it was opened.
struct Seen
{
    int opened = 0;
    bool renewal = false, coupon = false, preselected = false;
    int idIns = 0, group = 0, idRev = 0;
    QString insNo, company, line, title, start;
};

void watch(const QString &form, Seen &seen)
{
    registerStandIn(form, [&seen] {
        const ProgramVars &v = Vars();
        ++seen.opened;
        seen.renewal = v.RenewalMode;
        seen.coupon = v.CouponLackMode;
        seen.idIns = v.PolicyIdIns;
        seen.idRev = v.PolicyIdRev;
        seen.group = v.InsGroupIndex;
        seen.insNo = v.PolicyInsNo;
        seen.company = v.PolicyCompanyName;
        seen.line = v.PolicySubGroupName;
        seen.title = v.FormTitle;
        seen.start = v.RenewalStartDate;
    });
}

PolicyRowCall row(int group)
{
    PolicyRowCall r;
    r.idIns = 7;
    r.idRev = 9;
    r.idInsgr = group;
    r.insNo = QStringLiteral("1402-77");
    r.companyName = QStringLiteral("بیمه");
    r.subGroupName = QStringLiteral("آتش");
    return r;
}

} // namespace

class TstRowCalls : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ResetVars();
        InitGlobals();
        FormRegistry::clear();
    }

    void renewalAndCoupon_data()
    {
        QTest::addColumn<bool>("renewal");
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("opens");
        QTest::newRow("renew fire") << true << 3 << true;
        QTest::newRow("renew motor") << true << 1 << true;
        QTest::newRow("renew life") << true << 5 << false;
        QTest::newRow("coupon motor") << false << 1 << true;
        QTest::newRow("coupon life") << false << 5 << false;
    }

    void renewalAndCoupon()
    {
        QFETCH(bool, renewal);
        QFETCH(int, group);
        QFETCH(bool, opens);
        Seen seen;
        watch(QStringLiteral("Tfrm_Ins"), seen);
        Vars().FormTitle = QStringLiteral("before");
        const bool opened = renewal ? OpenRenewal(nullptr, row(group), QStringLiteral("1402/06/01"))
                                    : OpenCouponEntry(nullptr, row(group));
        QCOMPARE(opened, opens);
        QCOMPARE(seen.opened, opens ? 1 : 0);
        if (opens) {
            QCOMPARE(seen.renewal, renewal);
            QCOMPARE(seen.coupon, !renewal);
            QCOMPARE(seen.idIns, 7);
            QCOMPARE(seen.group, group);
            QCOMPARE(seen.insNo, QStringLiteral("1402-77"));
            QCOMPARE(seen.company, QStringLiteral("بیمه"));
            QCOMPARE(seen.line, QStringLiteral("آتش"));
            QCOMPARE(seen.title, Vars().InsGroupNames[group]);
            if (renewal)
                QCOMPARE(seen.start, QStringLiteral("1402/06/01"));
        }
        // Nothing is left set for the next form, and the opener's title is back.
        QVERIFY(!Vars().RenewalMode);
        QVERIFY(!Vars().CouponLackMode);
        QCOMPARE(Vars().FormTitle, QStringLiteral("before"));
        // A row that names no policy opens nothing.
        QVERIFY(!OpenRenewal(nullptr, PolicyRowCall(), QString()));
        QVERIFY(!OpenCouponEntry(nullptr, PolicyRowCall()));
        QCOMPARE(seen.opened, opens ? 1 : 0);
    }

    void quickView()
    {
        Seen seen;
        watch(QStringLiteral("Tfrm_Aghsat_Condition"), seen);
        OpenQuickView(nullptr, row(3));
        QCOMPARE(seen.opened, 1);
        QCOMPARE(seen.idIns, 7);
        QCOMPARE(seen.idRev, 9);
        QCOMPARE(seen.group, 3);
        QCOMPARE(seen.insNo, QStringLiteral("1402-77"));
        OpenQuickView(nullptr, PolicyRowCall());
        QCOMPARE(seen.opened, 1);
    }

    void emptyListMessage()
    {
        using namespace PolicyFormTexts;
        MsgAnswers answers;
        const QString op = QStringLiteral("X-op");
        ShowNoPolicyFor(nullptr, op);
        QCOMPARE(answers.shown.size(), 1);
        const QString text = answers.last();
        // The operation named inside the first sentence, two line breaks, then the second.
        QVERIFY2(text.startsWith(NoPolicyForFor + NoPolicyForRun + op + NoPolicyForNone), qPrintable(text));
        QVERIFY(text.endsWith(NoPolicyForFirst));
        const QString between = text.mid((NoPolicyForFor + NoPolicyForRun + op + NoPolicyForNone).size());
        QCOMPARE(between.left(between.size() - NoPolicyForFirst.size()).size(), 2);
        QVERIFY(between.at(0) == QChar(13) || between.at(0) == QChar(10));
    }
};

QTEST_MAIN(TstRowCalls)
#include "tst_rowcalls.moc"
