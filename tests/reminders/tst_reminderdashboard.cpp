// The category panel's state: captions and menu captions, hiding at zero, panel height, alert
// colours, the one-second blink and the seen marks.
#include "reminders/dashboardtexts.h"
#include "reminders/reminderdashboard.h"

#include <QTest>

namespace {

// Drives the state behind the reminder panel step by step, without widgets, database or timer.
// applyCounts stands for a recount, tick for one second of the blink and markSeen for opening a
// category; after each step the captions, colours, height and header are read back. The order of
// the steps matters because state carries over: a seen mark survives the next recount, while the
// pause in blinking that it causes ends there.
ReminderCounts counts(std::initializer_list<std::pair<ReminderKind, int>> nonZero)
{
    ReminderCounts c;
    for (ReminderKind k : AllReminderKinds)
        c.counts[indexOf(k)] = 0;
    // Named kinds replace their zero; if a kind is given twice, the later number wins.
    for (const auto &[k, n] : nonZero)
        c.counts[indexOf(k)] = n;
    return c;
}

// Panel captions begin with these 15 blanks and menu captions do not, so one expected text serves
// for both.
const QString kBlanks15 = QString(15, QLatin1Char(' '));

} // namespace

class TstReminderDashboard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nothingDue();
    void captions_data();
    void captions();
    void heightAndBlink();
    void seenCategoriesStopBlinking();
    void failedCountIsNeitherZeroNorStale();
    void panelOrderAndTabCaptions();
};

void TstReminderDashboard::nothingDue()
{
    ReminderDashboard d;
    // Before the first recount the header has no number, so it does not claim that nothing is due.
    QCOMPARE(d.header(), DashboardTexts::AlarmsHeader);
    d.applyCounts(counts({}));
    for (ReminderKind k : AllReminderKinds) {
        QVERIFY(!d.panelVisible(k));
        // The caption gets its zero even though the button is hidden.
        QCOMPARE(d.panelCaption(k), d.baseCaption(k) + QStringLiteral(" : 0"));
    }
    QVERIFY(d.noteVisible());
    // An own case, not the sum for categories: 0 * 42 + 30 would give 30, which is the collapsed
    // height.
    QCOMPARE(d.groupHeight(false), 112);
    QCOMPARE(d.groupHeight(true), 30);
    QCOMPARE(d.header(), QStringLiteral("هشدارها      تعداد :  < 0 >"));
    QVERIFY(!d.blinking());
    QCOMPARE(d.total(), 0);

    // Items that disappear at a later recount: the blink stops and the header says so.
    d.applyCounts(counts({{ReminderKind::Renewals, 2}}));
    // Two items have to start the blink first, or the check after the next recount would prove
    // nothing.
    QVERIFY(d.blinking());
    d.applyCounts(counts({}));
    QVERIFY(!d.blinking());
    QCOMPARE(d.header(), DashboardTexts::HeaderNone);
}

void TstReminderDashboard::captions_data()
{
    QTest::addColumn<ReminderKind>("kind");
    QTest::addColumn<QString>("menu");
    // The 7 in each expected text is the count that captions() applies, so the two change
    // together.
    QTest::newRow("payables") << ReminderKind::Payments
                              << QStringLiteral("هشدار پرداختی ها جهت پیگیری : 7");
    // The design caption ends in a blank: two blanks before the colon.
    QTest::newRow("life payables") << ReminderKind::LifePayments
                                   << QStringLiteral("هشدار پرداختی های عمر  : 7");
    QTest::newRow("life receivables") << ReminderKind::LifeReceives
                                      << QStringLiteral("هشدار دریافتی های عمر : 7");
    QTest::newRow("coupons") << ReminderKind::CouponLack << QStringLiteral("هشدار کمبود کوپن ثالث : 7");
}

void TstReminderDashboard::captions()
{
    QFETCH(ReminderKind, kind);
    QFETCH(QString, menu);
    ReminderDashboard d;
    // Without a recount the caption is the blanks and the kind's own text, with no number.
    QCOMPARE(d.baseCaption(kind), kBlanks15 + ReminderDashboard::info(kind).text);
    d.applyCounts(counts({{kind, 7}}));
    QCOMPARE(d.panelCaption(kind), kBlanks15 + menu);
    QCOMPARE(d.menuCaption(kind), menu);
    QVERIFY(d.panelVisible(kind));
    // The count is optional; -1 turns a missing one into a failed comparison.
    QCOMPARE(d.count(kind).value_or(-1), 7);
}

void TstReminderDashboard::heightAndBlink()
{
    ReminderDashboard d;
    d.applyCounts(counts({{ReminderKind::Payments, 2},
                          {ReminderKind::Receives, 3},
                          {ReminderKind::Birthdays, 5}}));
    // The total adds the items, 2 + 3 + 5 = 10, while the height below depends on the three
    // categories: 3 * 42 + 30 = 156.
    QCOMPARE(d.total(), 10);
    QCOMPARE(d.categoryCount(), 3);
    QCOMPARE(d.groupHeight(false), 3 * 42 + 30);
    QVERIFY(!d.noteVisible());
    QVERIFY(d.blinking());
    QCOMPARE(d.panelColour(ReminderKind::Payments), ReminderDashboard::RedColour);
    QCOMPARE(d.panelColour(ReminderKind::Receives), ReminderDashboard::YellowColour);
    // Renewals has no items, so it has no alert colour and the ticks below leave it alone.
    QCOMPARE(d.panelColour(ReminderKind::Renewals), ReminderDashboard::NormalColour);

    // The first tick of the run uses the second arrow form; the arrows then alternate.
    d.tick();
    QCOMPARE(d.header(), QStringLiteral("هشدارها      تعداد :     --> 10 <--"));
    // The colours change on each tick: Payments leaves red for this value while Receives leaves
    // yellow, and the second tick puts both back.
    QCOMPARE(d.panelColour(ReminderKind::Payments), 0xFFFF00u);
    QCOMPARE(d.panelColour(ReminderKind::Receives), 0xFF0000u);
    QCOMPARE(d.panelColour(ReminderKind::Renewals), ReminderDashboard::NormalColour); // hidden
    d.tick();
    // The arrows stand one blank further from the number than after the first tick; the third tick
    // brings the first form back.
    QCOMPARE(d.header(), QStringLiteral("هشدارها      تعداد :    -->  10  <--"));
    QCOMPARE(d.panelColour(ReminderKind::Payments), ReminderDashboard::RedColour);
    QCOMPARE(d.panelColour(ReminderKind::Receives), ReminderDashboard::YellowColour);
    d.tick();
    QCOMPARE(d.header(), QStringLiteral("هشدارها      تعداد :     --> 10 <--"));
}

void TstReminderDashboard::seenCategoriesStopBlinking()
{
    ReminderDashboard d;
    d.applyCounts(counts({{ReminderKind::Payments, 2}, {ReminderKind::CouponLack, 1}}));
    d.tick();
    // Marked right after a tick, when Payments is showing its blink colour, so this also checks
    // that the mark puts the normal colour back at once.
    d.markSeen(ReminderKind::Payments);
    QVERIFY(d.seen(ReminderKind::Payments));
    QVERIFY(!d.blinking()); // every category waits for the next recount
    QCOMPARE(d.panelColour(ReminderKind::Payments), ReminderDashboard::NormalColour);

    d.applyCounts(counts({{ReminderKind::Payments, 4}, {ReminderKind::CouponLack, 1}}));
    QVERIFY(d.blinking());
    QCOMPARE(d.panelCaption(ReminderKind::Payments).trimmed(),
             QStringLiteral("هشدار پرداختی ها جهت پیگیری : 4")); // its count still updates
    // Seen before this recount and still seen after it: the count went from 2 to 4, but the colour
    // stays normal.
    QCOMPARE(d.panelColour(ReminderKind::Payments), ReminderDashboard::NormalColour);
    // One tick had passed before the recount, yet the colour is the starting one again.
    QCOMPARE(d.panelColour(ReminderKind::CouponLack), ReminderDashboard::YellowColour);
    for (int i = 0; i < 3; ++i) {
        d.tick();
        QCOMPARE(d.panelColour(ReminderKind::Payments), ReminderDashboard::NormalColour);
    }
    // Three ticks are an odd number, so the colour is the changed one; after two or four it would
    // be yellow again.
    QCOMPARE(d.panelColour(ReminderKind::CouponLack), 0xFF0000u);
    // A seen category with items still keeps the header blinking.
    d.markSeen(ReminderKind::CouponLack);
    d.applyCounts(counts({{ReminderKind::CouponLack, 1}}));
    // CouponLack is the sole category with items and it is already seen, so the blink depends on
    // the items due, not on unseen ones.
    QVERIFY(d.blinking());
}

void TstReminderDashboard::failedCountIsNeitherZeroNorStale()
{
    ReminderDashboard d;
    d.applyCounts(counts({{ReminderKind::Renewals, 5}, {ReminderKind::Birthdays, 1}}));
    ReminderCounts c = counts({{ReminderKind::Birthdays, 1}});
    // An empty count stands for a failed one. It follows a good recount of 5, so a leftover 5
    // would show up below as a visible button or a total of 6.
    c.counts[indexOf(ReminderKind::Renewals)].reset();
    d.applyCounts(c);
    QVERIFY(!d.panelVisible(ReminderKind::Renewals));
    // The caption has no number at all: neither the earlier 5 nor a 0 that nobody counted.
    QCOMPARE(d.panelCaption(ReminderKind::Renewals), d.baseCaption(ReminderKind::Renewals));
    QCOMPARE(d.total(), 1);
    // Only Birthdays takes up room: 42 + 30 = 72.
    QCOMPARE(d.groupHeight(false), 42 + 30);
}

void TstReminderDashboard::panelOrderAndTabCaptions()
{
    const auto &order = ReminderDashboard::panelOrder();
    // Positions count from 0, and coupons come directly before birthdays.
    QCOMPARE(order[7], ReminderKind::CouponLack);
    QCOMPARE(order[8], ReminderKind::Birthdays);
    QCOMPARE(ReminderDashboard::info(ReminderKind::CouponLack).tag, 68);
    // The spelling belongs to the name: a lookup by object name has to match it letter for letter.
    QCOMPARE(QString::fromLatin1(ReminderDashboard::info(ReminderKind::ChequeReceives).panelName),
             QStringLiteral("cmd_Alarm_Check_Recieves"));

    ReminderDashboard d;
    d.applyCounts(counts({{ReminderKind::Renewals, 3}}));
    ReminderWindows w;
    w.DateAfter_Repeat = QStringLiteral("1402/05/01");
    w.DateBefor_Repeat = QStringLiteral("1402/06/01");
    // The window is passed in, not taken from the globals, and this title quotes its dates instead
    // of the count of 3.
    QCOMPARE(d.tabCaption(ReminderKind::Renewals, w),
             QStringLiteral("تمدیدی ها از :(1402/05/01) تا:(1402/06/01)"));
    // Given the same window, this kind uses its menu text and count; the 0 comes from the recount
    // above.
    QCOMPARE(d.tabCaption(ReminderKind::Birthdays, w), QStringLiteral("هشدار تولد مشتریان : 0"));
}

// Starts a core application without a GUI, which is enough while no widget is created here.
QTEST_GUILESS_MAIN(TstReminderDashboard)
#include "tst_reminderdashboard.moc"
