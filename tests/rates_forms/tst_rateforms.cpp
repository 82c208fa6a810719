// The yearly shares of a life line and the marketer shares per line, driven through their forms:
// the default years and the years kept, the checks of typed shares, the marketer code box with its
// question before any picker, the picker hand-over, and the insurer chooser.
#include "basedata/forms/tfrm_life_ins_rates.h"
#include "basedata/forms/tfrm_visrate.h"
#include "basedata/instxt.h"
#include "basedata/visrate.h"
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "formtest.h"
#include "insurerfixture.h"
#include "msganswers.h"
#include "platform/forms/datagrid.h"
#include "standin.h"
#include "fixturesql.h"
#include "testdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Stands in for the marketer picker: keeps the preselected code it was given and answers `chosen`.
struct PickerStandIn
{
    // One entry is added per opening, so the size of the list also tells how often the picker was
    // opened.
    QList<int> preselected;
    // Zero stands for closing the picker without a choice.
    int chosen = 0;
    PickerStandIn()
    {
        // The lambda keeps a pointer to this object, so the object must stay in place for as long
        // as the registration lasts.
        registerStandIn(QStringLiteral("Tfrm_visitors_QuickView"), [this] {
            // The same global carries the code in and the answer out, so it has to be read before
            // it is overwritten.
            preselected << Vars().SelectedVisitorCode;
            Vars().SelectedVisitorCode = chosen;
        });
    }
    // Empties the whole registry, not just this entry; otherwise the registered lambda would point
    // at a destroyed object in the next test.
    ~PickerStandIn() { FormRegistry::clear(); }
};

// Reads the model by field name, so the tests don't depend on the column order of the grid. A null
// value comes back as an empty string.
QString cell(DataGrid *grid, int row, const QString &field)
{
    return grid->listModel()->value(row, field).toString();
}

// The cast gives QCOMPARE two ints, as it refuses operands of different types.
int rows(DataGrid *grid)
{
    return int(grid->listModel()->totalRows());
}

// Alborz sells a motor line and a life line, Dana one fire line; two marketers with share rows.
struct Office
{
    int alborz = 0, dana = 0, motor = 0, life = 0, fire = 0, karimi = 0, rahimi = 0;
    // Writes to the open database, so each test declares its TestDb before its Office.
    Office()
    {
        alborz = fx::company(QStringLiteral("Alborz"));
        dana = fx::company(QStringLiteral("Dana"));
        motor = fx::line(alborz, 1, QStringLiteral("Third party"));
        // The last argument marks the line as a life line; it is what later ticks chk_isLifeIns.
        // The 5 is the insurance group, whose name the title check in visRateShareChecks looks up.
        life = fx::line(alborz, 5, QStringLiteral("Life"), true);
        fire = fx::line(dana, 3, QStringLiteral("Fire"));
        // The blanks around the family name are deliberate: the forms must show it trimmed. 7 is
        // the marketer code a user types, while the returned value is the row id used in the SQL.
        karimi = fx::visitor(7, QStringLiteral(" Karimi "), QStringLiteral("Ali"));
        rahimi = fx::visitor(8, QStringLiteral("Rahimi"), QStringLiteral("Sara"));
        // Must come after the lines and marketers, because the share rows pair the two. qFatal
        // stops the run; a QVERIFY here would only leave the constructor and let the test go on
        // with half an office.
        if (!AddShareRows(std::nullopt, std::nullopt))
            qFatal("share rows");
        // Makes one share differ from the 0 of the other rows, so a test can tell which row was
        // shown, saved or left alone.
        execSql(QStringLiteral("UPDATE tbl_VisRate SET Visitor_Rate = 30 WHERE idVs = ? AND idInSbGr = ?"),
                {karimi, life});
    }
};

} // namespace

class TstRateForms : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and every data row. The globals outlive a test,
    // and the forms take their starting state from them, so a leftover selection would leak into
    // the next case.
    void init()
    {
        Vars().OpenedFromVisitorsForm = false;
        Vars().SelectedVisitorCode = 0;
        Vars().SelectedSubGroupId = 0;
    }

    void lifeDefaultYearsThenKeptYears();
    void lifeShareChecks_data();
    void lifeShareChecks();
    void lifeWithoutLine();

    void visRateFromMarketerForm();
    void visRateCodeLeft_data();
    void visRateCodeLeft();
    void visRatePicker();
    void visRateShareChecks_data();
    void visRateShareChecks();
    void visRateEditAndVanishedRow();
};

// Opens the form twice on one database. The inner block destroys the first form before rows are
// deleted, so the second one has to build its list from what is stored.
void TstRateForms::lifeDefaultYearsThenKeptYears()
{
    TestDb db;
    Office o;
    Vars().SelectedSubGroupId = o.life;
    // Collects the message boxes and answers them, so no modal box halts the test; the last line
    // of the test relies on it having collected nothing.
    MsgAnswers boxes;
    {
        // Constructing the form is what writes the missing years; the line has no rows before
        // this.
        Tfrm_Life_Ins_Rates f;
        snapshot(&f, QStringLiteral("life_ins_rates"));
        QCOMPARE(rows(f.grd_Detail), 30);
        // The years picked sit on both sides of each change in the defaults: year 1 has 40 and 0,
        // years 2 to 5 have 15 and 0, and from year 6 to 30 it is 0 and 4.
        QCOMPARE(fx::rows(QStringLiteral(
                              "SELECT nLifeYear, Life_Portion_Rate, Life_Vosool_Rate FROM tbl_Life_Rate "
                              "WHERE idInSbGr = ? AND nLifeYear IN (1, 2, 5, 6, 30) ORDER BY nLifeYear"),
                          {o.life}),
                 (QStringList{"1|40|0", "2|15|0", "5|15|0", "6|0|4", "30|0|4"}));
        QCOMPARE(f.lbl_Year->text(), InsTexts::YearPrefix + QStringLiteral("1 :"));
        QCOMPARE(f.txt_Life_Portion_Rate->text(), QStringLiteral("40"));
        // isHidden reads the flag of the button itself. isVisible would also be false for a button
        // whose window has not been shown.
        QVERIFY(f.cmd_New->isHidden() && f.cmd_Delete->isHidden() && !f.cmd_Edit->isHidden());

        // Year 3 becomes 20 and 2.5.
        f.grd_Detail->setCurrentIndex(f.grd_Detail->listModel()->index(2, 2));
        f.cmd_Edit->click();
        QCOMPARE(f.mode(), EntryMode::Edit);
        QCOMPARE(f.Tablo->text(), InsTexts::LifeEditPrefix + QStringLiteral("3"));
        QVERIFY(f.cmd_New->isHidden() && f.cmd_Delete->isHidden());
        f.txt_Life_Portion_Rate->setText(QStringLiteral("20"));
        f.txt_Life_Vosool_Rate->setText(QStringLiteral("2.5"));
        f.cmd_Accept->click();
        QCOMPARE(f.mode(), EntryMode::Browse);
        // Saving must leave the grid on the edited year rather than jump back to the first row.
        QCOMPARE(cell(f.grd_Detail, f.grd_Detail->currentRow(), QStringLiteral("nLifeYear")),
                 QStringLiteral("3"));
        QCOMPARE(f.txt_Life_Vosool_Rate->text(), QStringLiteral("2.5"));
    }
    // Two years lost; the next opening restores them with the defaults and keeps year 3.
    QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Life_Rate WHERE idInSbGr = ? AND nLifeYear IN (4, 9)"),
                    {o.life}));
    Tfrm_Life_Ins_Rates again;
    QCOMPARE(rows(again.grd_Detail), 30);
    // Each restored year gets the default for its own place: 4 falls in the 15 and 0 range, 9 in
    // the 0 and 4 range. Year 3 shows that filling the gaps does not overwrite a typed share.
    QCOMPARE(
        fx::rows(QStringLiteral("SELECT nLifeYear, Life_Portion_Rate, Life_Vosool_Rate FROM tbl_Life_Rate "
                                "WHERE idInSbGr = ? AND nLifeYear IN (3, 4, 9) ORDER BY nLifeYear"),
                 {o.life}),
        (QStringList{"3|20|2.5", "4|15|0", "9|0|4"}));
    // Only this line got rows.
    QCOMPARE(fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_Life_Rate")), 30);
    QVERIFY(boxes.shown.isEmpty());
}

void TstRateForms::lifeShareChecks_data()
{
    QTest::addColumn<QString>("portion");
    QTest::addColumn<QString>("vosool");
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("stored"); // year 1 afterwards
    // Object names, compared with the name of the focused widget after a refusal.
    const QString p = QStringLiteral("txt_Life_Portion_Rate"), v = QStringLiteral("txt_Life_Vosool_Rate");
    // The defaults of year 1, which must still be stored after any refused input.
    const QString kept = QStringLiteral("40|0");
    // Both ends of the range are allowed, so 0 and 100 are saved.
    QTest::newRow("bounds accepted") << "0"
                                     << "100" << QString() << QString() << "0|100";
    QTest::newRow("fractions accepted") << "12.75"
                                        << "0.5" << QString() << QString() << "12.75|0.5";
    // Persian digits and surrounding blanks are accepted, and the stored value is the plain
    // number.
    QTest::newRow("persian digits") << QStringLiteral("۱۲") << " 3 " << QString() << QString() << "12|3";
    QTest::newRow("portion above") << "100.5"
                                   << "0" << InsTexts::PortionAbove << p << kept;
    QTest::newRow("portion below") << "-1"
                                   << "0" << InsTexts::PortionBelow << p << kept;
    QTest::newRow("portion empty") << ""
                                   << "0" << InsTexts::PortionNotNumber << p << kept;
    // A plain conversion to double accepts this word, and NaN compares false with both bounds, so
    // range checks alone would let it through.
    QTest::newRow("portion nan") << "nan"
                                 << "0" << InsTexts::PortionNotNumber << p << kept;
    // As a double this is 10 and within range, so the refusal has to come from the way it is
    // written.
    QTest::newRow("portion exponent") << "1e1"
                                      << "0" << InsTexts::PortionNotNumber << p << kept;
    QTest::newRow("portion comma") << "1,5"
                                   << "0" << InsTexts::PortionNotNumber << p << kept;
    // From here on the first share is valid and the second is not. The stored pair stays 40 and 0,
    // which proves that the 10 is not saved on its own.
    QTest::newRow("vosool letters") << "10"
                                    << "abc" << InsTexts::VosoolNotNumber << v << kept;
    QTest::newRow("vosool above") << "10"
                                  << "101" << InsTexts::VosoolAbove << v << kept;
    QTest::newRow("vosool below") << "10"
                                  << "-0.5" << InsTexts::VosoolBelow << v << kept;
}

void TstRateForms::lifeShareChecks()
{
    QFETCH(QString, portion);
    QFETCH(QString, vosool);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, stored);
    TestDb db;
    Office o;
    Vars().SelectedSubGroupId = o.life;
    MsgAnswers boxes;
    Tfrm_Life_Ins_Rates f;
    f.show();
    // The focus checks below need an active window, so the test waits for it before touching the
    // boxes.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.cmd_Edit->click();
    QCOMPARE(f.focusWidget(), f.txt_Life_Portion_Rate);
    f.txt_Life_Portion_Rate->setText(portion);
    f.txt_Life_Vosool_Rate->setText(vosool);
    f.cmd_Accept->click();
    // Written as numbers, never as the typed text.
    QCOMPARE(fx::rows(QStringLiteral("SELECT Life_Portion_Rate, Life_Vosool_Rate, %1, %2 FROM tbl_Life_Rate "
                                     "WHERE idInSbGr = ? AND nLifeYear = 1")
                          .arg(storageClass(QStringLiteral("Life_Portion_Rate")),
                               storageClass(QStringLiteral("Life_Vosool_Rate"))),
                      {o.life}),
             QStringList{stored + QStringLiteral("|real|real")});
    // Counts later years that hold anything but a default value; 0 means the save touched year 1
    // only.
    QCOMPARE(
        fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_Life_Rate WHERE nLifeYear > 1 AND "
                                 "(Life_Portion_Rate NOT IN (15, 0) OR Life_Vosool_Rate NOT IN (0, 4))")),
        0);
    if (message.isEmpty()) {
        QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.last()));
        QCOMPARE(f.mode(), EntryMode::Browse);
        // The boxes show the stored number after a save, not what was typed: Persian 12 comes back
        // as 12 in Latin digits.
        QCOMPARE(f.txt_Life_Portion_Rate->text() + u'|' + f.txt_Life_Vosool_Rate->text(), stored);
        return;
    }
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.last(), message);
    QCOMPARE(boxes.shown.last().icon, QMessageBox::NoIcon);
    // A refusal keeps the form in edit mode with the focus on the box at fault, so the user can
    // correct the entry.
    QCOMPARE(f.mode(), EntryMode::Edit);
    QCOMPARE(f.focusWidget()->objectName(), focus);
}

void TstRateForms::lifeWithoutLine()
{
    TestDb db;
    Office o;
    // With no line selected the form has nothing to attach years to, so it must open empty and
    // write no rows.
    Vars().SelectedSubGroupId = 0;
    MsgAnswers boxes;
    Tfrm_Life_Ins_Rates f;
    QCOMPARE(rows(f.grd_Detail), 0);
    QCOMPARE(fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_Life_Rate")), 0);
    QCOMPARE(f.lbl_Year->text(), InsTexts::YearOne);
    f.cmd_Edit->click();
    // Edit is refused with a message instead of entering edit mode without a row.
    QCOMPARE(f.mode(), EntryMode::Browse);
    QCOMPARE(boxes.last(), InsTexts::NoLinesYet);
}

void TstRateForms::visRateFromMarketerForm()
{
    TestDb db;
    Office o;
    // With this flag set, the form starts on the selected marketer; without it, it opens with an
    // empty grid, as visRateCodeLeft checks.
    Vars().OpenedFromVisitorsForm = true;
    Vars().SelectedVisitorCode = 7;
    Vars().SelectedVisitorId = o.karimi;
    Vars().SelectedVisitorName = QStringLiteral("Karimi , Ali");
    MsgAnswers boxes;
    Tfrm_VisRate f;
    snapshot(&f, QStringLiteral("visrate"));
    QCOMPARE(f.txt_VisitorCode->text(), QStringLiteral("7"));
    QCOMPARE(f.lbl_VisitorName->text(), QStringLiteral("Karimi , Ali"));
    QCOMPARE(f.txt_Company_Name->currentText(), QStringLiteral("Alborz"));
    QCOMPARE(rows(f.grd_Detail), 2);
    // Collected and sorted first, so the check does not depend on the order in which the grid
    // lists the lines.
    QStringList lines;
    for (int r = 0; r < 2; ++r)
        lines << cell(f.grd_Detail, r, QStringLiteral("Ins_SubGroup")) + u'=' +
                     cell(f.grd_Detail, r, QStringLiteral("Visitor_Rate"));
    lines.sort();
    QCOMPARE(lines, (QStringList{"Life=30", "Third party=0"}));
    // On the life line: its group, the life box and the share.
    for (int r = 0; r < 2; ++r)
        if (cell(f.grd_Detail, r, QStringLiteral("Ins_SubGroup")) == QStringLiteral("Life"))
            f.grd_Detail->setCurrentIndex(f.grd_Detail->listModel()->index(r, 2));
    QVERIFY(f.chk_isLifeIns->isChecked());
    QVERIFY(f.lbl_Ins_Group->text().endsWith(QStringLiteral(" - Life")));
    QCOMPARE(f.txt_Visitor_Rate->text(), QStringLiteral("30"));
    QVERIFY(!f.Image2->pixmap().isNull());

    // Another insurer: its lines for the same marketer.
    f.txt_Company_Name->setCurrentIndex(1);
    QCOMPARE(rows(f.grd_Detail), 1);
    QCOMPARE(cell(f.grd_Detail, 0, QStringLiteral("Ins_SubGroup")), QStringLiteral("Fire"));
    QVERIFY(!f.chk_isLifeIns->isChecked());
    QCOMPARE(f.listedCode(), 7);
    QVERIFY(boxes.shown.isEmpty());
}

void TstRateForms::visRateCodeLeft_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");   // the box afterwards
    QTest::addColumn<QString>("label"); // the name label afterwards
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("asked"); // the question for a code that is not a number
    QTest::newRow("a marketer") << "8"
                                << "8"
                                << "Rahimi , Sara" << 2 << false;
    // Only the first word counts, so this reads as 7. The label also shows the family name without
    // its stored blanks.
    QTest::newRow("names trimmed, first word") << " 7  more"
                                               << "7"
                                               << "Karimi , Ali" << 2 << false;
    QTest::newRow("persian digits") << QStringLiteral("۸") << "8"
                                    << "Rahimi , Sara" << 2 << false;
    // A number without a marketer is not a typing error: the label says so, the grid empties and
    // no question is asked.
    QTest::newRow("no such marketer") << "99"
                                      << "99" << InsTexts::VisitorNotFound << 0 << false;
    // An empty box is taken as code 0, so it follows the path of an unknown number.
    QTest::newRow("empty") << ""
                           << "0" << InsTexts::VisitorNotFound << 0 << false;
    // Text that is no whole number stays in the box for correction, and the name label returns to
    // its starting text.
    QTest::newRow("letters") << "a7"
                             << "a7" << InsTexts::VisitorNameStart << 0 << true;
    QTest::newRow("fraction") << "7.5"
                              << "7.5" << InsTexts::VisitorNameStart << 0 << true;
}

void TstRateForms::visRateCodeLeft()
{
    QFETCH(QString, typed);
    QFETCH(QString, box);
    QFETCH(QString, label);
    // This local hides the helper of the same name, which is why the calls below are written
    // ::rows.
    QFETCH(int, rows);
    QFETCH(bool, asked);
    TestDb db;
    Office o;
    MsgAnswers boxes;
    PickerStandIn picker;
    Tfrm_VisRate f;
    f.show();
    // Focus events reach the boxes only in an active window, and leaving the code box is what
    // starts the check.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCOMPARE(::rows(f.grd_Detail), 0); // opened from the menu: no marketer yet
    // Typed, then left by moving the focus on.
    f.txt_VisitorCode->setFocus();
    f.txt_VisitorCode->setText(typed);
    f.txt_Company_Name->setFocus();
    QCOMPARE(f.txt_VisitorCode->text(), box);
    QCOMPARE(f.lbl_VisitorName->text(), label);
    QCOMPARE(::rows(f.grd_Detail), rows);
    if (asked) {
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.last(), InsTexts::VisitorCodeNotNumber);
        QCOMPARE(boxes.shown.last().icon, QMessageBox::Warning);
        QCOMPARE(boxes.shown.last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(f.focusWidget(), f.txt_VisitorCode); // OK: back to the box
        // The picker does not open for such a code: the same question, and nothing else.
        boxes.okCancel = QMessageBox::Cancel;
        f.cmd_Visitor_Select->click();
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.last(), InsTexts::VisitorCodeNotNumber);
        QVERIFY(picker.preselected.isEmpty());
        // click() moves no focus by itself, so the form must have put it on the button.
        QCOMPARE(f.focusWidget(), f.cmd_Visitor_Select); // Cancel: on to the picker button
    } else {
        QVERIFY(boxes.shown.isEmpty());
    }
}

void TstRateForms::visRatePicker()
{
    TestDb db;
    Office o;
    MsgAnswers boxes;
    PickerStandIn picker;
    Tfrm_VisRate f;
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // Set without leaving the box, so the picker button has to read the code itself: "7 x" gives a
    // preselected 7.
    f.txt_VisitorCode->setText(QStringLiteral("7 x"));
    picker.chosen = 8;
    f.cmd_Visitor_Select->click();
    QCOMPARE(picker.preselected, QList<int>{7});
    QCOMPARE(f.txt_VisitorCode->text(), QStringLiteral("8"));
    QCOMPARE(f.lbl_VisitorName->text(), QStringLiteral("Rahimi , Sara"));
    QCOMPARE(rows(f.grd_Detail), 2);
    QCOMPARE(f.focusWidget(), f.cmd_Edit);

    // F4 while browsing opens it; nothing chosen leaves the focus in the code box.
    picker.chosen = 0;
    f.activateWindow(); // the picker has no owner to hand the activation back to
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(f.grd_Detail, Qt::Key_F4);
    // The second opening is given 8, the code taken over from the first choice.
    QCOMPARE(picker.preselected, (QList<int>{7, 8}));
    QCOMPARE(f.txt_VisitorCode->text(), QStringLiteral("0"));
    QCOMPARE(f.focusWidget(), f.txt_VisitorCode);

    // While a share is edited, the marketer and the insurer cannot change and F4 does nothing.
    f.txt_VisitorCode->setText(QStringLiteral("8"));
    // Called directly in place of a focus change; it loads the rows that Edit needs.
    f.visitorCodeLeft();
    f.cmd_Edit->click();
    QCOMPARE(f.mode(), EntryMode::Edit);
    QVERIFY(!f.txt_VisitorCode->isEnabled() && !f.cmd_Visitor_Select->isEnabled() &&
            !f.txt_Company_Name->isEnabled());
    QTest::keyClick(f.txt_Visitor_Rate, Qt::Key_F4);
    // Still the two openings from before, so the key press during the edit opened nothing.
    QCOMPARE(picker.preselected.size(), 2);
    QVERIFY(boxes.shown.isEmpty());
}

void TstRateForms::visRateShareChecks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::addColumn<QString>("stored");
    QTest::newRow("fraction") << "12.5" << QString() << "12.5";
    QTest::newRow("zero") << "0" << QString() << "0";
    QTest::newRow("hundred") << "100" << QString() << "100";
    // The refused values from here on leave the 30 that Office stored.
    QTest::newRow("above") << "150" << InsTexts::VisitAbove << "30";
    QTest::newRow("below") << "-3" << InsTexts::VisitBelow << "30";
    QTest::newRow("empty") << "" << InsTexts::VisitNotNumber << "30";
    QTest::newRow("nan") << "nan" << InsTexts::VisitNotNumber << "30";
    // Conversion to double would give infinity, which is above 100; the expected message is the
    // one for text that is no number.
    QTest::newRow("inf") << "inf" << InsTexts::VisitNotNumber << "30";
    QTest::newRow("exponent") << "1e1" << InsTexts::VisitNotNumber << "30";
}

void TstRateForms::visRateShareChecks()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    TestDb db;
    Office o;
    Vars().OpenedFromVisitorsForm = true;
    Vars().SelectedVisitorCode = 7;
    MsgAnswers boxes;
    Tfrm_VisRate f;
    // The count helper serves here to fetch a single integer, the key of the life row.
    const int idVisRate =
        fx::count(QStringLiteral("SELECT idVisRate FROM tbl_VisRate WHERE idVs = ? AND idInSbGr = ?"),
                  {o.karimi, o.life});
    QVERIFY(f.grd_Detail->moveToValue(QStringLiteral("idVisRate"), idVisRate, DataGrid::IfMissing::FirstRow));
    f.cmd_Edit->click();
    // The title names the insurer, the group and the line in brackets. The group name is read from
    // the table, so the test does not fix its wording.
    QCOMPARE(f.Tablo->text(),
             InsTexts::RatesEditPrefix + QStringLiteral("Alborz > ") +
                 scalar(QStringLiteral("SELECT Ins_Group FROM tbl_Ins_Group WHERE idInsgr = 5")).value().toString() +
                 QStringLiteral(" > (Life)"));
    f.txt_Visitor_Rate->setText(typed);
    f.cmd_Accept->click();
    QCOMPARE(
        fx::rows(QStringLiteral("SELECT Visitor_Rate FROM tbl_VisRate WHERE idVisRate = ?"), {idVisRate}),
        QStringList{stored});
    if (message.isEmpty()) {
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(f.mode(), EntryMode::Browse);
        // The grid must still stand on the edited row after the save.
        QCOMPARE(f.grd_Detail->currentValue(QStringLiteral("idVisRate")).toInt(), idVisRate);
        QCOMPARE(f.txt_Visitor_Rate->text(), stored);
    } else {
        QCOMPARE(boxes.last(), message);
        QCOMPARE(f.mode(), EntryMode::Edit);
    }
    // The other rows are untouched.
    QCOMPARE(fx::count(QStringLiteral(
                           "SELECT COUNT(*) FROM tbl_VisRate WHERE Visitor_Rate <> 0 AND idVisRate <> ?"),
                       {idVisRate}),
             0);
}

void TstRateForms::visRateEditAndVanishedRow()
{
    TestDb db;
    Office o;
    MsgAnswers boxes;
    Tfrm_VisRate f;
    // Opened from the menu: Edit names the code that has no marketer.
    f.cmd_Edit->click();
    QCOMPARE(f.mode(), EntryMode::Browse);
    QCOMPARE(boxes.last(), InsTexts::VisitorMissingPrefix + QStringLiteral("0") + InsTexts::VisitorMissingEnd);

    f.txt_VisitorCode->setText(QStringLiteral("8"));
    f.visitorCodeLeft();
    f.cmd_Edit->click();
    QCOMPARE(f.mode(), EntryMode::Edit);
    // The key of the row under edit, which the form keeps. Deleting that row behind its back
    // imitates a removal from elsewhere.
    const int key = f.rememberedKey();
    QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_VisRate WHERE idVisRate = ?"), {key}));
    f.txt_Visitor_Rate->setText(QStringLiteral("5"));
    f.cmd_Accept->click();
    QCOMPARE(boxes.last(), InsTexts::RowVanished);
    // The failed save leaves the form in edit mode, and Cancel must still lead out of it although
    // the row no longer exists.
    QCOMPARE(f.mode(), EntryMode::Edit);
    f.cmd_Cancel->click();
    QCOMPARE(f.mode(), EntryMode::Browse);
}

// The forms are widgets and need a QApplication, which this macro creates.
QTEST_MAIN(TstRateForms)
#include "tst_rateforms.moc"
