// The commission-rate form as the office uses it: every check of the four boxes with nothing
// written, the method shown and written line by line (never one left over from the line before,
// never one the user did not choose), the sentences that follow the typed rates, and the lines of
// the insurer the form was opened for.
#include "../basedata/insurerfixture.h"
#include "ui/entrylist.h"
#include "basedata/forms/tfrm_ins_subgroup_rates.h"
#include "basedata/instxt.h"
#include "common/globals.h"
#include "formtest.h"
#include "msganswers.h"
#include "platform/sqllistmodel.h"
#include "standin.h"
#include "fixturesql.h"
#include "testdb.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Searches the form's whole widget tree by object name and gives null when there is no such box.
// The callers use the result straight away, so the names passed in must match the form exactly.
QLineEdit *box(QWidget &f, const QString &name) { return f.findChild<QLineEdit *>(name); }
QRadioButton *method(QWidget &f, int n)
{
    // The buttons carry a two-digit suffix, so 2 becomes "chk_Method_02". Only 1 to 3 are asked
    // for in these tests.
    return f.findChild<QRadioButton *>(QStringLiteral("chk_Method_0%1").arg(n));
}
QString text(QWidget &f, const char *name) { return f.findChild<QLabel *>(QLatin1String(name))->text(); }
QString memo(QWidget &f, int n)
{
    return f.findChild<QPlainTextEdit *>(QStringLiteral("mem_Method_0%1").arg(n))->toPlainText();
}
// The checked method button, 0 when none.
int shownMethod(QWidget &f)
{
    // Goes by the buttons alone, not by the stored value: a stored method with no button of its
    // own, such as 7, also comes out as 0.
    for (int n = 1; n <= 3; ++n)
        if (method(f, n)->isChecked())
            return n;
    return 0;
}

// Ordered by the line's id so that a reading taken before an action and one taken after it can be
// compared as whole lists.
const QString RatesSql = QStringLiteral("SELECT idInSbGr, Issuance_Rate, Visit_Rate, Cost_FirstYear_Rate, "
                                        "Asset_FirstYear_Rate, Method FROM tbl_Ins_SubGroup ORDER BY idInSbGr");

// Opened from the menu: the first insurer's lines.
struct MenuOpening
{
    // Must be constructed before the form, because the form picks its insurer from these two
    // globals as it opens. It does not put the earlier values back.
    MenuOpening()
    {
        Vars().SubGroupRatesForCompany = false;
        Vars().SelectedCompanyId = 0;
    }
};

} // namespace

// Each test builds its own database and sets the globals before it constructs the form. The tests
// work on the real widgets, found by object name, and then compare the table itself with what the
// form shows.
class TstRatesForm : public QObject
{
    Q_OBJECT
private slots:
    void checksWriteNothing_data();
    void checksWriteNothing();
    void boundsAccepted();
    void methodStateAcrossLines();
    void sentencesFollowTheRates();
    void linesOfTheChosenInsurer();
    void lifeControlsAndYearlyShares();
};

void TstRatesForm::checksWriteNothing_data()
{
    // One row is one wrong entry: the box it goes into, the text typed, and the message that must
    // answer it. The same box receives the focus afterwards.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString issuance = QStringLiteral("txt_Issuance_Rate"), visit = QStringLiteral("txt_Visit_Rate"),
                  cost = QStringLiteral("txt_Cost_FirstYear_Rate"), asset = QStringLiteral("txt_Asset_FirstYear_Rate");
    QTest::newRow("issuance letters") << issuance << QStringLiteral("1a") << InsTexts::IssuanceNotNumber;
    QTest::newRow("issuance blank") << issuance << QStringLiteral("  ") << InsTexts::IssuanceNotNumber;
    // "nan", "inf" and "1e1" are all texts that an ordinary conversion to floating point accepts.
    // The last would even give 10, which lies within the bounds, so these rows hold the form to
    // plain decimal notation.
    QTest::newRow("issuance nan") << issuance << QStringLiteral("nan") << InsTexts::IssuanceNotNumber;
    QTest::newRow("issuance exponent") << issuance << QStringLiteral("1e1") << InsTexts::IssuanceNotNumber;
    // The least excess that two decimals can show; 100 itself is accepted, as boundsAccepted
    // checks.
    QTest::newRow("issuance above") << issuance << QStringLiteral("100.01") << InsTexts::IssuanceAbove;
    QTest::newRow("issuance below") << issuance << QStringLiteral("-0.5") << InsTexts::IssuanceBelow;
    QTest::newRow("visit inf") << visit << QStringLiteral("inf") << InsTexts::VisitNotNumber;
    QTest::newRow("visit above") << visit << QStringLiteral("101") << InsTexts::VisitAbove;
    QTest::newRow("visit below") << visit << QStringLiteral("-1") << InsTexts::VisitBelow;
    QTest::newRow("cost blank") << cost << QString() << InsTexts::CostNotNumber;
    QTest::newRow("cost above") << cost << QStringLiteral("250") << InsTexts::CostAbove;
    QTest::newRow("cost below") << cost << QStringLiteral("-3") << InsTexts::CostBelow;
    QTest::newRow("asset two points") << asset << QStringLiteral("1.2.3") << InsTexts::AssetNotNumber;
    QTest::newRow("asset above") << asset << QStringLiteral("100.5") << InsTexts::AssetAbove;
    // Just under zero, to show that small negatives are not rounded up to the permitted 0.
    QTest::newRow("asset below") << asset << QStringLiteral("-0.01") << InsTexts::AssetBelow;
}

void TstRatesForm::checksWriteNothing()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TestDb db;
    MenuOpening menu;
    const int com = fx::company(QStringLiteral("Alborz"));
    // After the life flag come the issuance rate 10, the visit rate 2, the method 1, and then the
    // first-year cost and asset rates, both 0.
    fx::line(com, 5, QStringLiteral("Life"), true, 10, 2, 1, 0, 0);
    const QStringList before = fx::rows(RatesSql);
    MsgAnswers answers;
    Tfrm_Ins_SubGroup_Rates f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QTest::mouseClick(f.cmd_Edit, Qt::LeftButton);
    QCOMPARE(f.mode(), EntryMode::Edit);
    // A valid change from the stored 10 is left waiting next to the wrong entry. If the form wrote
    // the good boxes before checking the bad one, the comparison at the end would show 12. In the
    // issuance rows the next line overwrites it.
    box(f, QStringLiteral("txt_Issuance_Rate"))->setText(QStringLiteral("12"));
    box(f, field)->setText(typed);
    f.acceptEntry();
    // Exactly one message: the first failed check must end the save, without a second complaint
    // behind it.
    QCOMPARE(answers.shown.size(), 1);
    QCOMPARE(answers.last(), message);
    QCOMPARE(answers.shown.last().icon, QMessageBox::NoIcon);
    // The form stays in edit with the focus on the box at fault, so the user can correct the entry
    // without starting again.
    QCOMPARE(f.mode(), EntryMode::Edit);
    QCOMPARE(f.focusWidget(), box(f, field));
    QCOMPARE(fx::rows(RatesSql), before);
}

void TstRatesForm::boundsAccepted()
{
    TestDb db;
    MenuOpening menu;
    const int com = fx::company(QStringLiteral("Alborz"));
    const int line = fx::line(com, 1, QStringLiteral("Body"));
    MsgAnswers answers;
    Tfrm_Ins_SubGroup_Rates f;
    // Calls the method behind the button directly, since no window is shown in this test.
    f.startEdit();
    box(f, QStringLiteral("txt_Issuance_Rate"))->setText(QStringLiteral("100"));
    // Persian digits with spaces around them must be read as the plain number 2.5, which is also
    // how the box shows it after the save.
    box(f, QStringLiteral("txt_Visit_Rate"))->setText(QStringLiteral(" ۲.۵ "));
    box(f, QStringLiteral("txt_Cost_FirstYear_Rate"))->setText(QStringLiteral("0"));
    box(f, QStringLiteral("txt_Asset_FirstYear_Rate"))->setText(QStringLiteral("0.15"));
    f.acceptEntry();
    QVERIFY2(answers.shown.isEmpty(), qPrintable(answers.last()));
    QCOMPARE(f.mode(), EntryMode::Browse);
    // Stored as numbers, shown back as typed; the sum may pass 100.
    QCOMPARE(fx::rows(QStringLiteral("SELECT %1, Issuance_Rate, Visit_Rate, Cost_FirstYear_Rate, "
                                     "Asset_FirstYear_Rate, Method FROM tbl_Ins_SubGroup WHERE idInSbGr = ?")
                          .arg(storageClass(QStringLiteral("Issuance_Rate"))),
                      {line}),
             QStringList{QStringLiteral("real|100|2.5|0|0.15|0")});
    QCOMPARE(box(f, QStringLiteral("txt_Visit_Rate"))->text(), QStringLiteral("2.5"));
    // 100 + 2.5 gives 102.5. The upper bound applies to each rate by itself and not to their
    // total.
    QCOMPARE(text(f, "lbl_Total_Rate"), InsTexts::TotalRatePrefix + QStringLiteral("102.5 %"));
}

void TstRatesForm::methodStateAcrossLines()
{
    TestDb db;
    MenuOpening menu;
    const int com = fx::company(QStringLiteral("Alborz"));
    // Listed by group, then title.
    const int chosen = fx::line(com, 5, QStringLiteral("A life, method 2"), true, 5, 3, 2, 40, 1);
    const int none = fx::line(com, 5, QStringLiteral("B life, no method"), true, 5, 3, 0);
    const int odd = fx::line(com, 5, QStringLiteral("C life, method 7"), true, 5, 3, 7);
    const int motor = fx::line(com, 6, QStringLiteral("D fire, method 3"), false, 8, 1, 3);
    MsgAnswers answers;
    Tfrm_Ins_SubGroup_Rates f;
    // Reads the method from the table and not from the buttons, so the checks below see what a
    // save really wrote.
    const auto methodOf = [](int id) {
        return scalar(QStringLiteral("SELECT Method FROM tbl_Ins_SubGroup WHERE idInSbGr = ?"), {id}).value().toInt();
    };

    QCOMPARE(f.list->currentKey(), chosen);
    QCOMPARE(shownMethod(f), 2);
    // The line after shows none of its own, and nothing is left from the line before.
    QVERIFY(f.list->positionOn(none));
    QCOMPARE(shownMethod(f), 0);
    // Goes back to the line with method 2 first, so that a button is checked again at the moment
    // the line with method 7 is entered. That makes a leftover check visible.
    QVERIFY(f.list->positionOn(chosen));
    QVERIFY(f.list->positionOn(odd));
    QCOMPARE(shownMethod(f), 0);

    // Saving without choosing keeps the stored value; choosing writes it.
    f.startEdit();
    f.acceptEntry();
    // No button stands for 7, so none is checked during this save. The stored number must survive
    // and not be replaced by 0.
    QCOMPARE(methodOf(odd), 7);
    QVERIFY(f.list->positionOn(none));
    f.startEdit();
    f.acceptEntry();
    QCOMPARE(methodOf(none), 0);
    f.startEdit();
    // The form is still on the line without a method, so this click is the user's first choice for
    // it.
    QTest::mouseClick(method(f, 3), Qt::LeftButton);
    QCOMPARE(f.checkedMethod(), 3);
    f.acceptEntry();
    QCOMPARE(methodOf(none), 3);
    QCOMPARE(shownMethod(f), 3);

    // Cancel brings back the stored method, not the clicked one.
    f.startEdit();
    // The stored method is 3 by now. The click on 1 changes the buttons only, and cancelling has
    // to reload them from the line.
    QTest::mouseClick(method(f, 1), Qt::LeftButton);
    f.cancelEntry();
    QCOMPARE(shownMethod(f), 3);

    // A line that is not a life line: the buttons are greyed and its stored method stays as it is.
    QVERIFY(f.list->positionOn(motor));
    QVERIFY(!f.pnl_isLifeIns->isEnabled());
    f.startEdit();
    QVERIFY(!method(f, 1)->isEnabled());
    // Only the rate is changed. The stored 3 must come through the save although its buttons are
    // disabled.
    box(f, QStringLiteral("txt_Issuance_Rate"))->setText(QStringLiteral("9"));
    f.acceptEntry();
    QVERIFY2(answers.shown.isEmpty(), qPrintable(answers.last()));
    QCOMPARE(fx::rows(QStringLiteral("SELECT Issuance_Rate, Method FROM tbl_Ins_SubGroup WHERE idInSbGr = ?"), {motor}),
             QStringList{QStringLiteral("9|3")});
    // The line browsed at the start was never edited, so its method must have been left alone by
    // the saves on its neighbours.
    QCOMPARE(methodOf(chosen), 2);
}

void TstRatesForm::sentencesFollowTheRates()
{
    TestDb db;
    MenuOpening menu;
    const int com = fx::company(QStringLiteral("Alborz"));
    // Issuance 10 and visit 2.5 make the total of 12.5; the method is 3, the first-year cost rate
    // 12 and the asset rate 2.5.
    fx::line(com, 5, QStringLiteral("Life"), true, 10, 2.5, 3, 12, 2.5);
    MsgAnswers answers;
    Tfrm_Ins_SubGroup_Rates f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(text(f, "lbl_Total_Rate"), InsTexts::TotalRatePrefix + QStringLiteral("12.5 %"));
    // The first sentence uses the total of issuance and visit. The third uses the two first-year
    // rates and gives the asset rate per thousand as well: 2.5 percent is 25 per thousand.
    QCOMPARE(memo(f, 1), QStringLiteral("محاسبه بر اساس 12.5 درصد از حق بیمه پرداختی"));
    QCOMPARE(memo(f, 3), QStringLiteral("محاسبه بر اساس 12 درصد از حق بیمه پرداختی در سال اول"
                                        " به شرط آنکه از ( 25 در هزار ) 2.5 درصد سرمایه در سال اول تجاوز نکند"));
    QCOMPARE(text(f, "lbl_Ins_Group"), scalar(QStringLiteral("SELECT Ins_Group FROM tbl_Ins_Group WHERE idInsgr = 5")).value()
                                               .toString() +
                                           QStringLiteral(" - Life"));
    // The chosen method's sentence is painted light blue, the others white.
    const auto base = [&f](int n) {
        return f.findChild<QPlainTextEdit *>(QStringLiteral("mem_Method_0%1").arg(n))->palette().color(QPalette::Base);
    };
    QCOMPARE(base(3), QColor(153, 180, 209));
    QCOMPARE(base(1), QColor(Qt::white));

    // Typing while editing updates the total and the sentences at once.
    QTest::mouseClick(f.cmd_Edit, Qt::LeftButton);
    QLineEdit *issuance = box(f, QStringLiteral("txt_Issuance_Rate"));
    QCOMPARE(f.focusWidget(), issuance);
    // Moves the cursor to the end so that the next keys are appended: "10" becomes "10x", which is
    // no number, and the total and the sentence lose their figure.
    QTest::keyClick(issuance, Qt::Key_End);
    QTest::keyClicks(issuance, QStringLiteral("x"));
    QCOMPARE(text(f, "lbl_Total_Rate"), InsTexts::TotalRateUnknown);
    QCOMPARE(memo(f, 1), QStringLiteral("محاسبه بر اساس - درصد از حق بیمه پرداختی"));
    QTest::keyClick(issuance, Qt::Key_Backspace);
    // keyClicks works with Latin-1 characters, so the Persian five is sent as a key event that
    // carries its text. The box then reads 105, and with the visit rate of 2.5 the total is 107.5.
    QTest::sendKeyEvent(QTest::Click, issuance, Qt::Key_unknown, QStringLiteral("۵"), Qt::NoModifier);
    QCOMPARE(text(f, "lbl_Total_Rate"), InsTexts::TotalRatePrefix + QStringLiteral("107.5 %"));
    QLineEdit *asset = box(f, QStringLiteral("txt_Asset_FirstYear_Rate"));
    // Selecting everything makes the typed text replace the old 2.5. The new 0.7 percent must
    // appear as 7 per thousand.
    asset->selectAll();
    QTest::keyClicks(asset, QStringLiteral("0.7"));
    QVERIFY(memo(f, 3).contains(QStringLiteral("( 7 در هزار ) 0.7")));
    snapshot(&f, QStringLiteral("Tfrm_Ins_SubGroup_Rates-edit"));
    // Accepting the typed rates: 105 is above the maximum.
    f.acceptEntry();
    QCOMPARE(answers.last(), InsTexts::IssuanceAbove);
}

void TstRatesForm::linesOfTheChosenInsurer()
{
    TestDb db;
    const int alborz = fx::company(QStringLiteral("Alborz"));
    const int dana = fx::company(QStringLiteral("Dana"));
    const int empty = fx::company(QStringLiteral("Empty"));
    fx::line(alborz, 1, QStringLiteral("Body"));
    fx::line(dana, 1, QStringLiteral("Third party"));
    fx::line(dana, 3, QStringLiteral("Fire"));
    MsgAnswers answers;
    // Reads the titles from the list model in row order, so the comparisons check both which lines
    // are listed and how they are sorted.
    const auto listed = [](Tfrm_Ins_SubGroup_Rates &f) {
        QStringList titles;
        for (int r = 0; r < f.list->model->rowCount(); ++r)
            titles << f.list->model->value(r, QStringLiteral("Ins_SubGroup")).toString();
        return titles;
    };
    {
        // From the insurer form: that insurer's lines, the box on it; the values handed over stay.
        Vars().SubGroupRatesForCompany = true;
        Vars().SelectedCompanyId = dana;
        Tfrm_Ins_SubGroup_Rates f;
        QCOMPARE(listed(f), (QStringList{QStringLiteral("Third party"), QStringLiteral("Fire")}));
        QCOMPARE(f.txt_Company_Name->currentData().toInt(), dana);
        QVERIFY(Vars().SubGroupRatesForCompany);
        QCOMPARE(Vars().SelectedCompanyId, dana);
    }
    {
        // The flag is still true from the block above, so this form too opens for one given
        // insurer, here one without lines.
        Vars().SelectedCompanyId = empty;
        Tfrm_Ins_SubGroup_Rates f;
        QVERIFY(listed(f).isEmpty());
        QCOMPARE(text(f, "lbl_Ins_Group"), InsTexts::NoLineDefined);
        QVERIFY(f.findChild<QLabel *>(QStringLiteral("Image2"))->pixmap().isNull());
        // Edit has nothing to work on: it must answer with a message and leave the form in browse
        // mode.
        QTest::mouseClick(f.cmd_Edit, Qt::LeftButton);
        QCOMPARE(answers.last(), InsTexts::NoLinesYet);
        QCOMPARE(f.mode(), EntryMode::Browse);
    }
    // Clears what the two blocks above left in the globals; otherwise this form would open for the
    // insurer without lines.
    MenuOpening menu;
    Tfrm_Ins_SubGroup_Rates f;
    QVERIFY(f.cmd_New->isHidden() && f.cmd_Delete->isHidden() && !f.cmd_Edit->isHidden());
    QCOMPARE(f.cmd_Edit->text(), InsTexts::RatesEditButton);
    QCOMPARE(listed(f), QStringList{QStringLiteral("Body")});
    // Changing the box from code is enough to switch the insurer: the list is filled again and the
    // details go to its first line.
    f.txt_Company_Name->setCurrentIndex(f.txt_Company_Name->findData(dana));
    QCOMPARE(f.companyId(), dana);
    QCOMPARE(listed(f), (QStringList{QStringLiteral("Third party"), QStringLiteral("Fire")}));
    QVERIFY(text(f, "lbl_Ins_Group").endsWith(QStringLiteral(" - Third party")));
    // The chooser cannot change while a line is edited; the edit title names the line.
    f.startEdit();
    QVERIFY(f.cmd_New->isHidden() && f.cmd_Delete->isHidden());
    QVERIFY(!f.txt_Company_Name->isEnabled());
    QCOMPARE(f.Tablo->text(), InsTexts::RatesEditPrefix + QStringLiteral("Dana > ") +
                                  scalar(QStringLiteral("SELECT Ins_Group FROM tbl_Ins_Group WHERE idInsgr = 1")).value().toString() +
                                  QStringLiteral(" > (Third party)"));
    // Cancelling gives the chooser back, so the lock lasts no longer than the edit.
    f.cancelEntry();
    QVERIFY(f.txt_Company_Name->isEnabled());
}

void TstRatesForm::lifeControlsAndYearlyShares()
{
    TestDb db;
    MenuOpening menu;
    const int com = fx::company(QStringLiteral("Alborz"));
    const int body = fx::line(com, 1, QStringLiteral("Body"), false, 10, 2);
    const int life = fx::line(com, 5, QStringLiteral("Life"), true, 5, 3, 1);
    int opened = 0;
    // Takes the place of the form the button opens by name and notes which line was handed over in
    // the globals at that moment.
    registerStandIn(
        QStringLiteral("Tfrm_Life_Ins_Rates"), [&] { opened = Vars().SelectedSubGroupId; },
        QDialog::Rejected);
    MsgAnswers answers;
    Tfrm_Ins_SubGroup_Rates f;
    f.resize(1200, 760);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(f.windowTitle(), InsTexts::RatesCaption + Vars().CurrentUserName);
    // Group 1 is listed before group 5, so the form opens on the line that is not a life line and
    // the life button starts disabled.
    QCOMPARE(f.list->currentKey(), body);
    QVERIFY(!f.btn_isLifeIns->isEnabled());
    QVERIFY(!f.lbl_isLifeIns->isEnabled());
    QVERIFY(f.list->positionOn(life));
    QVERIFY(f.btn_isLifeIns->isEnabled());
    QVERIFY(f.lbl_isLifeIns->isEnabled());
    snapshot(&f, QStringLiteral("Tfrm_Ins_SubGroup_Rates"));
    QTest::mouseClick(f.btn_isLifeIns, Qt::LeftButton);
    QCOMPARE(opened, life);
    // Not while a line is being edited.
    f.startEdit();
    // The button that opens the yearly rates is disabled during an edit, while the method buttons
    // become usable.
    QVERIFY(!f.btn_isLifeIns->isEnabled());
    QVERIFY(method(f, 1)->isEnabled());
    f.cancelEntry();
    QVERIFY(f.btn_isLifeIns->isEnabled());
    FormRegistry::clear();
    QVERIFY(answers.shown.isEmpty());
}

QTEST_MAIN(TstRatesForm)
#include "tst_ratesform.moc"
