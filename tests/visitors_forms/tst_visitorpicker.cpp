// The marketer picker as its callers use it: opened on the handed code, a choice by the button, by
// Enter or by a double click hands the marketer back; Esc leaves the caller's values as they were;
// an empty list hands back 0 and -1; a marketer registered from the picker can be chosen at once.
#include "basedata/basedatatexts.h"
#include "basedata/forms/basedataforms.h"
#include "basedata/forms/bdformtexts.h"
#include "basedata/forms/tfrm_visitors.h"
#include "basedata/forms/tfrm_visitors_quickview.h"
#include "basedata/forms/visitorcodebox.h"
#include "basedata/visitor.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "formtest.h"
#include "modalanswers.h"
#include "msganswers.h"
#include "partyfixtures.h"
#include "platform/forms/datagrid.h"
#include "testdb.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The caller's values before the picker opens.
void preset(int code)
{
    // Vars() yields the program-wide values that the picker reads on opening and writes on a
    // choice. Each field gets a recognisable value here, so a test can tell a value that was left
    // alone from one that was written.
    ProgramVars &g = Vars();
    g.SelectedVisitorCode = code;
    g.SelectedPartyId = -1;
    g.SelectedPartyCodeText = QStringLiteral("kept");
    g.SelectedPartyCaption = QStringLiteral("kept caption");
}

// Types the text as key presses (keyClicks handles Latin letters only).
void typeText(QWidget *w, const QString &text)
{
    // The event carries no real key, only the character as its text, which is what a line edit
    // inserts. sendEvent delivers it before returning, so the list has already reacted to one
    // character when the next is sent.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

} // namespace

// Qt Test runs each private slot as a test and calls a slot ending in _data first to fill the
// table for the test of the same name.
class TstVisitorPicker : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and every data row, so a choice made in one row can't be taken for
    // the handed code of the next.
    void init() { ResetVars(); }

    void opensOnTheHandedCode_data();
    void opensOnTheHandedCode();
    void opensOnACodeFarDownTheList();
    void chooseHandsTheMarketerBack_data();
    void chooseHandsTheMarketerBack();
    void escapeKeepsTheCallersValues();
    void emptyListGivesZeroAndMinusOne();
    void searchMovesTheList();
    void newMarketerCanBeChosenAtOnce();
    void callerCodeBox_data();
    void callerCodeBox();
};

// With the three marketers of the test, family order is Ahmadi, Karimi, Tehrani. Code 31 therefore
// has to move the list to its last row, while 99 and -1 match nothing and leave it on the first.
void TstVisitorPicker::opensOnTheHandedCode_data()
{
    QTest::addColumn<int>("handed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a code that exists") << 31 << "Tehrani , Reza";
    QTest::newRow("no such code: first family") << 99 << "Ahmadi , Ali";
    QTest::newRow("not a number") << -1 << "Ahmadi , Ali";
}

void TstVisitorPicker::opensOnTheHandedCode()
{
    QFETCH(int, handed);
    QFETCH(QString, shown);
    // Declared before the form, so the form is destroyed first and the database outlives it.
    TestDb db;
    fx::visitor(31, QStringLiteral("Tehrani"), QStringLiteral("Reza"));
    // Ahmadi is inserted second and has the lowest code, so opening on it by default for 99 shows
    // family order and not insertion order.
    fx::visitor(5, QStringLiteral("Ahmadi"), QStringLiteral("Ali"));
    fx::visitor(8, QStringLiteral("Karimi"), QStringLiteral("Sara"));
    preset(handed);
    MsgAnswers boxes;
    Tfrm_visitors_QuickView f;
    f.show();
    QCOMPARE(f.windowTitle(), BdFormTexts::QuickCaption);
    QCOMPARE(f.tablo->text(), shown);
    QCOMPARE(f.lbl_Count->text(), BdFormTexts::QuickCount + QStringLiteral("3"));
    QCOMPARE(f.grd_Detail->model()->headerData(0, Qt::Horizontal).toString(), BdFormTexts::QColCode);
    QVERIFY(boxes.shown.isEmpty()); // no message for a preselection that matches nothing
    // One picture is enough: the other two rows differ only in which marketer is current.
    if (handed == 31)
        snapshot(&f, QStringLiteral("picker"));
}

// Guards the preselection against a list that reads its rows in portions: the wanted row has to be
// found even when it isn't among those already read.
void TstVisitorPicker::opensOnACodeFarDownTheList()
{
    TestDb db;
    {
        // One transaction keeps 1200 inserts quick, and the block ends it before the picker reads
        // the table.
        Transaction t;
        // Codes fall as families rise: i = 1 gives F0001 with code 4999, i = 1200 gives F1200 with
        // code 3800. The padding to four digits makes text order equal to number order; without it
        // F1200 would sort before F2.
        for (int i = 1; i <= 1200; ++i)
            fx::visitor(5000 - i, QStringLiteral("F%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("N"));
        QVERIFY(t.commit());
    }
    // The last in family order lies beyond the rows the list reads at first.
    preset(5000 - 1200);
    Tfrm_visitors_QuickView f;
    f.show();
    QCOMPARE(f.tablo->text(), QStringLiteral("F1200 , N"));
    // Choosing right after opening shows that the far row is really the current one and not just
    // named in the title.
    QTest::keyClick(f.TXT_SearchName, Qt::Key_Return);
    QCOMPARE(Vars().SelectedVisitorCode, 3800);
}

void TstVisitorPicker::chooseHandsTheMarketerBack_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("button") << "button";
    QTest::newRow("Enter in the search box") << "enter";
    QTest::newRow("Enter on the list") << "enter-list";
    QTest::newRow("double click") << "double";
}

// All four ways must end alike: dialog accepted and hidden, and the four shared values filled from
// the current row.
void TstVisitorPicker::chooseHandsTheMarketerBack()
{
    QFETCH(QString, how);
    TestDb db;
    fx::visitor(5, QStringLiteral("Ahmadi"), QStringLiteral("Ali"));
    // The id is kept because the picker hands back both the id of the row and the code 31, and the
    // two must not be mixed up.
    const int id = fx::visitor(31, QStringLiteral("Tehrani"), QStringLiteral("Reza"));
    preset(31);
    Tfrm_visitors_QuickView f;
    f.show();
    // The mouse ways need a laid-out window, since the click positions come from the geometry of
    // the widgets.
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    if (how == QLatin1String("button")) {
        QTest::mouseClick(f.cmd_Select, Qt::LeftButton);
    } else if (how == QLatin1String("enter")) {
        QTest::keyClick(f.TXT_SearchName, Qt::Key_Return);
    } else if (how == QLatin1String("enter-list")) {
        f.grd_Detail->setFocus();
        // Key_Enter is the keypad key, Key_Return the main one used in the search box, so both are
        // covered.
        QTest::keyClick(f.grd_Detail, Qt::Key_Enter);
    } else {
        // The current cell belongs to the preselected marketer 31, so the double click lands on
        // the row the checks below expect.
        const QModelIndex cell = f.grd_Detail->currentIndex();
        const QRect r = f.grd_Detail->visualRect(cell);
        // A double click is a press and release, then a second press that reports the double click.
        QTest::mouseClick(f.grd_Detail->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(f.grd_Detail->viewport(), Qt::LeftButton, {}, r.center());
    }
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QVERIFY(!f.isVisible());
    const ProgramVars &g = Vars();
    QCOMPARE(g.SelectedVisitorCode, 31);
    QCOMPARE(g.SelectedPartyId, id);
    QCOMPARE(g.SelectedPartyCodeText, QStringLiteral("31"));
    // The caption joins family and name with a dash, whereas the title over the list uses a comma:
    // "Tehrani - Reza" here, "Tehrani , Reza" there.
    QCOMPARE(g.SelectedPartyCaption, BdTexts::VisitorCaptionPrefix + QStringLiteral("Tehrani - Reza"));
}

void TstVisitorPicker::escapeKeepsTheCallersValues()
{
    TestDb db;
    fx::visitor(5, QStringLiteral("Ahmadi"), QStringLiteral("Ali"));
    // With -1 the picker still shows Ahmadi, code 5, as its current row. Esc must bring back the
    // handed -1 and not that 5.
    for (int handed : {5, -1}) {
        preset(handed);
        Tfrm_visitors_QuickView f;
        f.show();
        // Moving the list and then leaving with Esc changes nothing.
        QTest::keyClick(f.TXT_SearchName, Qt::Key_Down);
        QTest::keyClick(f.TXT_SearchName, Qt::Key_Escape);
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QVERIFY(!f.isVisible());
        const ProgramVars &g = Vars();
        QCOMPARE(g.SelectedVisitorCode, handed);
        QCOMPARE(g.SelectedPartyId, -1);
        QCOMPARE(g.SelectedPartyCodeText, QStringLiteral("kept"));
        QCOMPARE(g.SelectedPartyCaption, QStringLiteral("kept caption"));
    }
}

void TstVisitorPicker::emptyListGivesZeroAndMinusOne()
{
    TestDb db;
    preset(12);
    // preset() already sets -1, which is also the expected result. Starting from 44 proves that
    // the picker itself writes the -1.
    Vars().SelectedPartyId = 44;
    Tfrm_visitors_QuickView f;
    f.show();
    QCOMPARE(f.tablo->text(), BdFormTexts::NoVisitors);
    QCOMPARE(f.lbl_Count->text(), BdFormTexts::QuickCount + QStringLiteral("0"));
    snapshot(&f, QStringLiteral("picker_empty"));
    // Return on an empty list still counts as a choice: the dialog is accepted, and the handed
    // code 12 is replaced by 0.
    QTest::keyClick(f.TXT_SearchName, Qt::Key_Return);
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QCOMPARE(Vars().SelectedVisitorCode, 0);
    QCOMPARE(Vars().SelectedPartyId, -1);
}

void TstVisitorPicker::searchMovesTheList()
{
    TestDb db;
    // The names are stored with the Arabic kaf and yeh, while the search below types the Persian
    // letters.
    fx::visitor(1, QStringLiteral("احمدي"), QStringLiteral("علي"));
    fx::visitor(2, QStringLiteral("كريمي"), QStringLiteral("سارا"));
    fx::visitor(3, QStringLiteral("محمدي"), QStringLiteral("رضا"));
    preset(-1);
    Tfrm_visitors_QuickView f;
    f.show();
    // The label names the column being searched, which is the family when the picker opens.
    QVERIFY(f.lbl_Search->text().contains(BdFormTexts::QColFamily));
    // Typed with the Persian keheh and yeh, found as stored.
    typeText(f.TXT_SearchName, QStringLiteral("کریم"));
    QCOMPARE(f.tablo->text(), QStringLiteral("كريمي , سارا"));
    // The arrow key goes to the search box but moves the list, from the second family to the
    // third.
    QTest::keyClick(f.TXT_SearchName, Qt::Key_Down);
    QCOMPARE(f.tablo->text(), QStringLiteral("محمدي , رضا"));
    // A text that finds nothing leaves the row where it was.
    typeText(f.TXT_SearchName, QStringLiteral("zz"));
    QCOMPARE(f.tablo->text(), QStringLiteral("محمدي , رضا"));
    // A title click sorts by the code, and the search follows it.
    f.grd_Detail->titleClicked(0);
    QVERIFY(f.lbl_Search->text().contains(BdFormTexts::QColCode));
    // The letters left from the family search have to go first, or the digit would be added to
    // them.
    f.TXT_SearchName->clear();
    typeText(f.TXT_SearchName, QStringLiteral("2"));
    QCOMPARE(f.grd_Detail->currentValue(QStringLiteral("VisitorCode")).toInt(), 2);
}

// The path runs from the picker to the register and back: the button opens the register as a modal
// form, a marketer is saved there, and on its closing the picker reads the list again.
void TstVisitorPicker::newMarketerCanBeChosenAtOnce()
{
    TestDb db;
    fx::addLine(QStringLiteral("Alborz"));
    fx::visitor(5, QStringLiteral("Mousavi"), QStringLiteral("Ali"));
    // The picker opens the register through the form registry, so the forms have to be registered
    // before the button is clicked.
    registerBasedataForms();
    preset(5);
    MsgAnswers boxes;
    Tfrm_visitors_QuickView f;
    f.show();
    QCOMPARE(f.tablo->text(), QStringLiteral("Mousavi , Ali"));
    // Armed before the click, because the click doesn't return until the modal register is closed.
    whenModal(QStringLiteral("Tfrm_Visitors"), [](QWidget *w) {
        auto *reg = static_cast<Tfrm_Visitors *>(w);
        reg->startNew();
        reg->txt_VisitorCode->setText(QStringLiteral("9"));
        reg->txt_Visitor_Family->setText(QStringLiteral("Bagheri"));
        reg->txt_Visitor_Name->setText(QStringLiteral("Nima"));
        reg->acceptEntry();
        // acceptEntry() saves but leaves the register open; reject() closes it and lets the click
        // on the picker return.
        reg->reject();
    });
    QTest::mouseClick(f.cmd_Select_Other, Qt::LeftButton);
    QVERIFY(boxes.shown.isEmpty());
    // The list was read again from its first row: the preselection is gone.
    QCOMPARE(f.lbl_Count->text(), BdFormTexts::QuickCount + QStringLiteral("2"));
    // Bagheri sorts before Mousavi, so the first row is the new marketer, although the picker was
    // opened on code 5.
    QCOMPARE(f.tablo->text(), QStringLiteral("Bagheri , Nima"));
    // The focus waits on the select button, so a single Return hands the new marketer back.
    QCOMPARE(f.focusWidget(), f.cmd_Select);
    QTest::keyClick(f.cmd_Select, Qt::Key_Return);
    QCOMPARE(Vars().SelectedVisitorCode, 9);
    QCOMPARE(Vars().SelectedPartyId, Visitors::loadByCode(9)->idVs);
    FormRegistry::clear();
}

// The box text is turned into the code handed to the picker: " 31 Tehrani" gives 31, an empty box
// 0 and "abc" -1. After Esc that same number is written into the box.
void TstVisitorPicker::callerCodeBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("choose");
    QTest::addColumn<QString>("shownOnOpen");
    QTest::addColumn<QString>("boxAfter");
    QTest::newRow("code and more words, chosen") << " 31 Tehrani" << true << "Tehrani , Reza" << "31";
    QTest::newRow("Persian digits, chosen") << QStringLiteral("۳۱") << true << "Tehrani , Reza" << "31";
    QTest::newRow("empty box, left with Esc") << "" << false << "Ahmadi , Ali" << "0";
    QTest::newRow("not a number, left with Esc") << "abc" << false << "Ahmadi , Ali" << "-1";
}

void TstVisitorPicker::callerCodeBox()
{
    QFETCH(QString, typed);
    QFETCH(bool, choose);
    QFETCH(QString, shownOnOpen);
    QFETCH(QString, boxAfter);
    TestDb db;
    fx::visitor(5, QStringLiteral("Ahmadi"), QStringLiteral("Ali"));
    fx::visitor(31, QStringLiteral("Tehrani"), QStringLiteral("Reza"));
    QWidget panel;
    VisitorCodeBox::Style style;
    style.pickWithoutNumber = true; // the policy forms' box: the picker opens without a number
    VisitorCodeBox codes(&panel, style);
    QLineEdit &box = *codes.txt_VisitorCode;
    box.setText(typed);
    // Filled before pick(), which looks the picker up by name, and emptied at the end so that no
    // form stays registered.
    registerBasedataForms(); // the box opens the picker by its name
    QString shown;
    whenModal(QStringLiteral("Tfrm_visitors_QuickView"), [&](QWidget *w) {
        auto *picker = static_cast<Tfrm_visitors_QuickView *>(w);
        // Read before the key is sent, because the key closes the picker.
        shown = picker->tablo->text();
        QTest::keyClick(picker->TXT_SearchName, choose ? Qt::Key_Return : Qt::Key_Escape);
    });
    // pick() returns only after the armed callback has closed the picker, so the text in shown is
    // set by then.
    const int code = codes.pick().value();
    QCOMPARE(shown, shownOnOpen);
    QCOMPARE(box.text(), boxAfter);
    // The returned code and the box text must agree, also after Esc: for "abc" both are -1.
    QCOMPARE(code, boxAfter.toInt());
    FormRegistry::clear();
}

// Provides the main function with a QApplication, which widgets need. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstVisitorPicker)
#include "tst_visitorpicker.moc"
