// The boxes of the form kit as a user fills them: typed and pasted dates, amounts and rates in
// every digit set, what each box reads back and the message its check gives; the lookup box's
// "all" item; the one report header.
#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/globals.h"
#include "msganswers.h"
#include "platform/output/reportdocument.h"
#include "ui/amountbox.h"
#include "ui/datebox.h"
#include "ui/lookupcombo.h"
#include "ui/namedwidgets.h"
#include "ui/ratebox.h"
#include "ui/reportheader.h"
#include "ui/uitexts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString NoDate = QStringLiteral("0000/00/00");

// Puts `text` into the box at its caret the way the user did: typed key by key, each with its
// text as a Persian keyboard layout sends them, or pasted with Ctrl+V, the way the program's paste
// handling sees it.
void enterAtCaret(QLineEdit *box, const QString &how, const QString &text)
{
    if (how == QLatin1String("typed")) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(box, &release);
        }
    } else {
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(box, QKeySequence::Paste);
    }
}

// The same into a box whose text it replaces.
void enter(QLineEdit *box, const QString &how, const QString &text)
{
    box->setFocus();
    box->selectAll();
    if (how == QLatin1String("typed"))
        box->home(false);
    enterAtCaret(box, how, text);
}

} // namespace

class TestFormKit : public QObject
{
    Q_OBJECT

private slots:
    void dateBoxReadsWhatWasEntered_data();
    void dateBoxReadsWhatWasEntered();
    void dateBoxBlankAndToday();
    void dateBoxShowsWhatItReads_data();
    void dateBoxShowsWhatItReads();
    void amountBoxReadsWhatWasEntered_data();
    void amountBoxReadsWhatWasEntered();
    void rateBoxReadsWhatWasEntered_data();
    void rateBoxReadsWhatWasEntered();
    void textBoxMapsAsItsKind_data();
    void textBoxMapsAsItsKind();
    void lookupComboCarriesKeys();
    void lookupComboKeepsItsItemsWhenTheReadFails();
    void reportHeaderFillsTheStandardFields();
};

void TestFormKit::dateBoxReadsWhatWasEntered_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("date");  // what date() gives
    QTest::addColumn<bool>("valid");    // whether check() lets it pass
    QTest::addColumn<QString>("shown"); // the box's text after normalize()

    QTest::newRow("Persian digits typed, leap Esfand 30")
        << "typed" << QStringLiteral("۱۴۰۳۱۲۳۰") << "1403/12/30" << true << "1403/12/30";
    QTest::newRow("Arabic-Indic digits typed, Esfand 30 of a common year")
        << "typed" << QStringLiteral("١٤٠٤١٢٣٠") << "1404/12/30" << false << "1404/12/30";
    QTest::newRow("ASCII typed") << "typed" << "14040105" << "1404/01/05" << true << "1404/01/05";
    QTest::newRow("pasted without zeros") << "pasted" << "1403/1/5" << "1403/01/05" << true << "1403/01/05";
    QTest::newRow("pasted Persian with separators")
        << "pasted" << QStringLiteral("۱۴۰۲/۰۷/۰۱") << "1402/07/01" << true << "1402/07/01";
    QTest::newRow("month 13") << "typed" << "14031301" << "1403/13/01" << false << "1403/13/01";
    QTest::newRow("day 31 of Mehr") << "typed" << "14030731" << "1403/07/31" << false << "1403/07/31";
    QTest::newRow("only the year") << "typed" << "1403" << "1403/00/00" << false << "1403/00/00";
    QTest::newRow("pasted //") << "pasted" << "//" << NoDate << false << NoDate;
    QTest::newRow("pasted as eight digits") << "pasted" << "14050903" << "1405/09/03" << true << "1405/09/03";
    QTest::newRow("pasted as eight Persian digits")
        << "pasted" << QStringLiteral("۱۴۰۵۰۹۰۳") << "1405/09/03" << true << "1405/09/03";
    QTest::newRow("letters refused by the mask") << "typed" << "abcd" << NoDate << false << NoDate;
    QTest::newRow("blanks") << "typed" << "    " << NoDate << false << NoDate;
}

void TestFormKit::dateBoxReadsWhatWasEntered()
{
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, date);
    QFETCH(bool, valid);
    QFETCH(QString, shown);

    MsgAnswers answers; // a paste that is no date is refused with the box's message
    DateBox box(nullptr, "txt_From_Date");
    box.setMessage(QStringLiteral("wrong from"));
    enter(&box, how, input);

    for (QChar c : box.displayText())
        QVERIFY2(c.unicode() < 128, qPrintable(box.displayText())); // shown in ASCII digits at once
    QCOMPARE(box.date(), date);
    QCOMPARE(box.isValidDate(), valid);
    const FieldCheck check = box.check();
    QCOMPARE(!check.has_value(), valid);
    if (check) {
        QCOMPARE(check->field, QStringLiteral("txt_From_Date"));
        QCOMPARE(check->message, QStringLiteral("wrong from"));
    }
    box.normalize();
    QCOMPARE(box.displayText(), shown);
    QCOMPARE(box.date(), date); // writing it back changes nothing it reads
}

void TestFormKit::dateBoxBlankAndToday()
{
    DateBox box(nullptr, "txt_Due_Date");
    QVERIFY(box.inputMask().startsWith(QStringLiteral("9999/99/99"))); // the one mask
    QCOMPARE(box.message(), UiTexts::WrongDate);
    QVERIFY(box.isBlank());
    QVERIFY(box.check()); // an empty date is refused unless the form allows it
    box.setBlankAllowed(true);
    QVERIFY(!box.check());
    box.setText(QStringLiteral("1403/07/31"));
    QVERIFY(box.check()); // a wrong date is refused even where a blank one may pass

    // A date put in by the program in Persian digits reads as ASCII too.
    box.setDate(QStringLiteral("۱۴۰۳/۰۲/۰۱"));
    QCOMPARE(box.text(), QStringLiteral("1403/02/01"));

    QVERIFY(!box.todayAction());
    box.setTodayButton(true);
    QVERIFY(box.todayAction());
    Vars().TodayJalali = QStringLiteral("1403/05/17");
    QSignalSpy finished(&box, &QLineEdit::editingFinished);
    box.todayAction()->trigger();
    QCOMPARE(box.date(), QStringLiteral("1403/05/17"));
    QCOMPARE(finished.count(), 1); // the form's follow-ups (an end date proposed) run as after typing
    box.setText(QString());
    box.setReadOnly(true);
    box.todayAction()->trigger();
    QVERIFY(box.isBlank()); // a read-only box keeps what it shows
}

// A date box as a user fills it: clicked into, typed with or without zeros, or pasted over with a
// date copied from elsewhere; what it shows once the focus has left is what it reads. A paste
// holding more than a date is refused with the box's message and leaves the box as it was.
void TestFormKit::dateBoxShowsWhatItReads_data()
{
    QTest::addColumn<QString>("prefill");
    QTest::addColumn<QString>("how"); // "typed", "clicked and typed" (a click in the box's middle), "pasted"
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("shown"); // once the focus has left

    QTest::newRow("typed without zeros") << "" << "typed" << "1400/1/5" << false << "1400/01/05";
    QTest::newRow("clicked into an empty box and typed") << "" << "clicked and typed" << "1360/1/5" << false
                                                         << "1360/01/05";
    QTest::newRow("clicked into an empty box and typed whole")
        << "" << "clicked and typed" << "13600105" << false << "1360/01/05";
    QTest::newRow("pasted after a right-to-left mark")
        << "" << "pasted" << QStringLiteral(u"\u200F1400/01/05") << false << "1400/01/05";
    QTest::newRow("pasted with marks over a date")
        << "1390/02/03" << "pasted" << QStringLiteral(u"\u200E\u06F1\u06F4\u06F0\u06F0/\u06F1/\u06F5\u200E")
        << false << "1400/01/05";
    QTest::newRow("pasted without zeros") << "" << "pasted" << "1400/1/5" << false << "1400/01/05";
    QTest::newRow("a fourth part pasted") << "1390/02/03" << "pasted" << "1400/01/05/07" << true << "1390/02/03";
    QTest::newRow("a thousand digits pasted") << "" << "pasted" << QString(1000, u'1') << true << "    /  /  ";
    // Eight digits read whole, as the same digits typed key by key; a letter is refused at once.
    QTest::newRow("eight digits pasted over a date") << "1390/02/03" << "pasted" << "14050903" << false << "1405/09/03";
    QTest::newRow("eight digits typed") << "" << "typed" << "14050903" << false << "1405/09/03";
    QTest::newRow("a letter pasted over a date") << "1390/02/03" << "pasted" << "1405/0a/03" << true << "1390/02/03";
    QTest::newRow("a letter pasted into an empty box") << "" << "pasted" << QStringLiteral("۱۴۰۵/۰۹/ب") << true
                                                       << "    /  /  ";
    QTest::newRow("a letter pasted as a piece") << "1390/02/03" << "pasted" << "a" << true << "1390/02/03";
    QTest::newRow("left empty") << "" << "typed" << "" << false << "    /  /  ";
}

void TestFormKit::dateBoxShowsWhatItReads()
{
    QFETCH(QString, prefill);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(bool, refused);
    QFETCH(QString, shown);

    MsgAnswers answers;
    QWidget window;
    auto *box = new DateBox(&window, "txt_Cust_BD");
    box->setMessage(QStringLiteral("wrong birth date"));
    auto *next = new QLineEdit(&window);
    next->move(0, 40);
    box->setText(prefill);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    next->setFocus();
    if (how == QLatin1String("pasted")) {
        box->setFocus();
        box->setCursorPosition(4);
        QGuiApplication::clipboard()->setText(input);
        QTest::keySequence(box, QKeySequence::Paste);
    } else {
        if (how == QLatin1String("clicked and typed"))
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
        else
            box->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClicks(box, input);
    }
    QCOMPARE(answers.texts(), refused ? QStringList{QStringLiteral("wrong birth date")} : QStringList());
    next->setFocus(); // the focus leaves
    QCOMPARE(box->displayText(), shown);
}

// What the amount box keeps of what a user typed or pasted into it, empty or prefilled, at the
// caret: only what the amount reader reads. Separators and invisible marks go wherever they come,
// the thousands are grouped again as the user types, a key that is no part of an amount does
// nothing, and a paste the box cannot read whole with what it holds is refused with the common
// message, leaving the box as it was (never cut). Then what the box shows once the focus has left,
// and the message its check gives at a save.
void TestFormKit::amountBoxReadsWhatWasEntered_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("prefill");  // the box's text before
    QTest::addColumn<int>("at");           // the caret in it (-1: the whole text selected)
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("negatives");   // setNegativeAllowed
    QTest::addColumn<int>("most");         // setMaxLength (0: the box's own)
    QTest::addColumn<QString>("taken");    // the box's text right after the entry
    QTest::addColumn<bool>("refused");     // the paste was refused with the common message
    QTest::addColumn<QString>("shown");    // the text once the focus has left
    QTest::addColumn<bool>("readable");    // whether amount() gives a value (else check() refuses)
    QTest::addColumn<qint64>("amount");

    struct Row
    {
        const char *name, *how;
        QString prefill;
        int at;
        QString input;
        bool negatives;
        int most;
        QString taken;
        bool refused;
        QString shown;
        bool readable;
        qint64 amount;
    };
    const QString n32(32, u'1');
    const QList<Row> rows = {
        {"grouped as typed", "typed", "", -1, "1234567", false, 0, "1,234,567", false, "1,234,567", true, 1234567},
        {"a digit typed after a prefilled amount", "typed", "10,000,000", 10, "5", false, 0, "100,000,005", false,
         "100,000,005", true, 100000005},
        {"digits typed before a prefilled amount", "typed", "7,000,000", 0, "3000000", false, 0, "30,000,007,000,000",
         false, "30,000,007,000,000", true, 30000007000000},
        {"a digit typed inside a group", "typed", "7,000,000", 3, "5", false, 0, "70,500,000", false, "70,500,000",
         true, 70500000},
        {"a separator typed inside a group", "typed", "7,000,000", 3, ",", false, 0, "7,000,000", false, "7,000,000",
         true, 7000000},
        {"separators typed out of place", "typed", "", -1, "12,34", false, 0, "1,234", false, "1,234", true, 1234},
        {"Persian digits and the Arabic separator typed", "typed", "", -1, QStringLiteral("۱۲٬۰۰۰"), false, 0,
         "12,000", false, "12,000", true, 12000},
        {"leading zeros", "typed", "", -1, "000250", false, 0, "000,250", false, "250", true, 250},
        {"letters typed do nothing", "typed", "", -1, "3000000abc", false, 0, "3,000,000", false, "3,000,000", true,
         3000000},
        {"a decimal point typed does nothing", "typed", "", -1, "12.5", false, 0, "125", false, "125", true, 125},
        {"blanks typed do nothing", "typed", "", -1, "   ", false, 0, "", false, "", false, 0},
        {"a minus where negatives are refused", "typed", "", -1, "-500", false, 0, "500", false, "500", true, 500},
        {"a minus inside", "typed", "", -1, "50-0", true, 0, "500", false, "500", true, 500},
        {"a negative amount", "typed", "", -1, "-5000", true, 0, "-5,000", false, "-5,000", true, -5000},
        {"a lone minus", "typed", "", -1, "-", true, 0, "-", false, "-", false, 0},
        {"a nineteenth digit typed does nothing", "typed", "", -1, "9999999999999999999", false, 0,
         "999,999,999,999,999,999", false, "999,999,999,999,999,999", true, 999999999999999999LL},
        {"Arabic-Indic digits and the Arabic separator pasted", "pasted", "", -1, QStringLiteral("١٢٬٠٠٠"), false, 0,
         "12,000", false, "12,000", true, 12000},
        {"pasted from a spreadsheet cell", "pasted", "", -1, " 3,000,000\n", false, 0, "3,000,000", false,
         "3,000,000", true, 3000000},
        {"right-to-left marks around a pasted amount", "pasted", "", -1, QStringLiteral(u"\u200F3,000,000\u200F"),
         false, 0, "3,000,000", false, "3,000,000", true, 3000000},
        {"isolates and zero-width characters pasted", "pasted", "", -1,
         QStringLiteral(u"\u20662\u200B500\u2069\u200E"), false, 0, "2,500", false, "2,500", true, 2500},
        {"separators pasted out of place", "pasted", "", -1, "12,34", false, 0, "1,234", false, "1,234", true, 1234},
        {"pasted inside a prefilled amount", "pasted", "7,000,000", 1, "5,5", false, 0, "755,000,000", false,
         "755,000,000", true, 755000000},
        {"eighteen digits pasted", "pasted", "", -1, "999999999999999999", false, 0, "999,999,999,999,999,999", false,
         "999,999,999,999,999,999", true, 999999999999999999LL},
        {"thirty-two digits pasted", "pasted", "", -1, n32, false, 0, "", true, "", false, 0},
        {"thirty-two digits pasted over a prefilled amount", "pasted", "5,000", -1, n32, false, 0, "5,000", true,
         "5,000", true, 5000},
        {"a paste that makes nineteen digits", "pasted", "999,999,999,999,999,999", 23, "9", false, 0,
         "999,999,999,999,999,999", true, "999,999,999,999,999,999", true, 999999999999999999LL},
        {"more figures than the box takes", "pasted", "", -1, "12345678901234567", false, 16, "", true, "", false, 0},
        {"as many figures as the box takes", "pasted", "", -1, "1234567890123456", false, 16,
         "1,234,567,890,123,456", false, "1,234,567,890,123,456", true, 1234567890123456LL},
        {"letters pasted", "pasted", "2,000", -1, "3000000abc", false, 0, "2,000", true, "2,000", true, 2000},
        {"decimals pasted", "pasted", "", -1, "12.5", false, 0, "", true, "", false, 0},
        {"a minus pasted where negatives are refused", "pasted", "", -1, "-500", false, 0, "", true, "", false, 0},
        {"a negative pasted", "pasted", "", -1, QStringLiteral("-۵,۰۰۰"), true, 0, "-5,000", false, "-5,000", true,
         -5000},
        {"a negative as the program writes it", "pasted", "", -1, "5,000 -", true, 0, "-5,000", false, "-5,000", true,
         -5000},
    };
    for (const Row &r : rows)
        QTest::newRow(r.name) << QString::fromLatin1(r.how) << r.prefill << r.at << r.input << r.negatives << r.most
                              << r.taken << r.refused << r.shown << r.readable << r.amount;
}

void TestFormKit::amountBoxReadsWhatWasEntered()
{
    QFETCH(QString, how);
    QFETCH(QString, prefill);
    QFETCH(int, at);
    QFETCH(QString, input);
    QFETCH(bool, negatives);
    QFETCH(int, most);
    QFETCH(QString, taken);
    QFETCH(bool, refused);
    QFETCH(QString, shown);
    QFETCH(bool, readable);
    QFETCH(qint64, amount);

    MsgAnswers answers;
    QWidget window;
    auto *box = new AmountBox(&window, "txt_Amount");
    auto *next = new QLineEdit(&window);
    next->move(0, 40);
    box->setNegativeAllowed(negatives);
    if (most > 0)
        box->setMaxLength(most);
    box->setText(prefill);
    QCOMPARE(box->text(), prefill);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    if (at < 0)
        box->selectAll();
    else
        box->setCursorPosition(at);
    enterAtCaret(box, how, input);
    QCOMPARE(box->text(), taken);
    QCOMPARE(answers.texts(),
             refused ? QStringList{negatives ? UiTexts::WrongSignedAmount : UiTexts::WrongAmount} : QStringList());
    next->setFocus(); // the focus leaves
    QCOMPARE(box->text(), shown);
    const std::optional<qint64> read = box->amount();
    QCOMPARE(read.has_value(), readable);
    if (read)
        QCOMPARE(*read, amount);
    const FieldCheck check = box->check();
    QCOMPARE(check.has_value(), !readable);
    if (check) {
        QCOMPARE(check->field, QStringLiteral("txt_Amount"));
        QCOMPARE(check->message, UiTexts::WrongAmount);
    }
}

void TestFormKit::rateBoxReadsWhatWasEntered_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<double>("rate");

    QTest::newRow("decimal") << "12.5" << "" << 12.5;
    QTest::newRow("Persian digits, Arabic separator") << QStringLiteral("۲٫۵") << "" << 2.5;
    QTest::newRow("hundred") << "100" << "" << 100.0;
    QTest::newRow("zero") << "0" << "" << 0.0;
    QTest::newRow("minus zero is zero") << "-0" << "" << 0.0;
    QTest::newRow("above") << "100.01" << "above" << 0.0;
    QTest::newRow("below") << "-1" << "below" << 0.0;
    QTest::newRow("nan") << "nan" << "not a number" << 0.0;
    QTest::newRow("inf") << "inf" << "not a number" << 0.0;
    QTest::newRow("exponent") << "1e3" << "not a number" << 0.0;
    QTest::newRow("blanks") << "   " << "not a number" << 0.0;
    QTest::newRow("grouped") << "1,5" << "not a number" << 0.0;
}

void TestFormKit::rateBoxReadsWhatWasEntered()
{
    QFETCH(QString, input);
    QFETCH(QString, message);
    QFETCH(double, rate);

    RateBox box(nullptr, "txt_Rate");
    box.setMessages(QStringLiteral("not a number"), QStringLiteral("above"), QStringLiteral("below"));
    enter(&box, QStringLiteral("typed"), input);
    const FieldCheck check = box.check();
    QCOMPARE(check ? check->message : QString(), message);
    if (!check) {
        QCOMPARE(*box.rate(), rate);
        QVERIFY(!std::signbit(*box.rate()));
    }
    box.setRate(0.1 + 0.2);
    QCOMPARE(box.text(), QStringLiteral("0.3"));
}

void TestFormKit::textBoxMapsAsItsKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("searchBox");
    QTest::addColumn<int>("mapped");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    const QString persianDigits = QStringLiteral("\u06F1\u06F2\u06F3");
    QTest::newRow("text keeps its digits")
        << int(InputKind::Text) << false << int(InputKind::Text) << persianDigits << persianDigits;
    QTest::newRow("a number's digits are ASCII") << int(InputKind::Number) << false << int(InputKind::Number)
                                                 << persianDigits << QStringLiteral("123");
    // A plain box made a search box later is mapped as a search box, not held to text.
    QTest::newRow("text box turned search box")
        << int(InputKind::Text) << true << int(InputKind::Search) << persianDigits << QStringLiteral("123");
    QTest::newRow("longer than its limit") << int(InputKind::Raw) << false << int(InputKind::Raw)
                                           << QStringLiteral("abcdefgh") << QStringLiteral("abcde");
}

void TestFormKit::textBoxMapsAsItsKind()
{
    QFETCH(int, kind);
    QFETCH(bool, searchBox);
    QFETCH(int, mapped);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QWidget form;
    FormBehaviour *conv = FormBehaviour::attach(&form);
    QLineEdit *box = TextBox(&form, "txt_Box", InputKind(kind), 5, 120);
    if (searchBox)
        conv->setSearchBox(box);
    form.show();
    QCOMPARE(box->objectName(), QStringLiteral("txt_Box"));
    QCOMPARE(box->width(), 120);
    QCOMPARE(int(inputKind(box)), mapped);
    enter(box, QStringLiteral("typed"), typed);
    QCOMPARE(box->text(), shown);
}

void TestFormKit::lookupComboCarriesKeys()
{
    LookupCombo box(nullptr, "txt_Company_Name");
    QCOMPARE(box.currentId(), 0); // nothing chosen
    QSignalSpy changed(&box, &QComboBox::currentIndexChanged);
    const QList<Choice> insurers{{7, QStringLiteral("ایران")}, {9, QStringLiteral("آسیا")}};
    box.setChoices(insurers, QStringLiteral("همه"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(box.count(), 3);
    QCOMPARE(box.currentId(), LookupCombo::AllId);
    QVERIFY(box.selectId(9));
    QCOMPARE(box.currentText(), QStringLiteral("آسیا"));
    QCOMPARE(box.currentData().toInt(), 9); // what the older forms read
    QVERIFY(!box.selectId(8));
    QCOMPARE(box.currentId(), 9);

    box.setChoices(insurers); // an entry box: no "all"
    QCOMPARE(box.count(), 2);
    QCOMPARE(box.currentId(), 7);
    box.setChoices({});
    QCOMPARE(box.currentId(), 0);
}

// A failed read is shown and changes nothing: the box is not emptied as if there were no rows.
void TestFormKit::lookupComboKeepsItsItemsWhenTheReadFails()
{
    MsgAnswers answers;
    LookupCombo box(nullptr, "txt_Company_Name");
    QVERIFY(box.fill(QList<Choice>{{7, QStringLiteral("ایران")}, {9, QStringLiteral("آسیا")}}, QSqlError()));
    QVERIFY(box.selectId(9));
    QVERIFY(answers.shown.isEmpty());

    const QSqlError broken(QStringLiteral("no such table: tbl_Company"), QString(), QSqlError::StatementError);
    QVERIFY(!box.fill(std::nullopt, broken, QStringLiteral("همه")));
    QCOMPARE(box.count(), 2);
    QCOMPARE(box.currentId(), 9);
    QCOMPARE(answers.shown.size(), 1);
    QCOMPARE(answers.last(), dbReadErrorMessage(broken));

    QVERIFY(box.fill(QList<Choice>{}, QSqlError(), QStringLiteral("همه"))); // no rows: only "all"
    QCOMPARE(box.count(), 1);
    QCOMPARE(box.currentId(), LookupCombo::AllId);
    QCOMPARE(answers.shown.size(), 1);
}

void TestFormKit::reportHeaderFillsTheStandardFields()
{
    Vars().TodayJalali = QStringLiteral("1403/05/17");
    Vars().OfficeTitle = QStringLiteral("نمایندگی ۱۲۳");
    ReportHeader h = ReportHeader::forOffice(QStringLiteral("گزارش"));
    h.window = ReportWindowText(QStringLiteral("1403/01/01"), QStringLiteral("1403/05/17"));
    ReportDocument doc;
    h.applyTo(doc);
    QCOMPARE(doc.field(ReportDocument::Title), QStringLiteral("گزارش"));
    QCOMPARE(doc.field(ReportDocument::OfficeName), QStringLiteral("نمایندگی ۱۲۳"));
    QCOMPARE(doc.field(ReportDocument::ReportDate), UiTexts::ReportDate + QStringLiteral("1403/05/17"));
    QCOMPARE(doc.field(ReportDocument::DateWindow),
             QStringLiteral("از : 1403/01/01     تا : 1403/05/17"));
    QVERIFY(doc.field(ReportDocument::SubTitle).isEmpty());

    h.dateCaption = QStringLiteral("تاریخ تهیه : ");
    h.subTitle = QStringLiteral("sub");
    h.logo = QImage(8, 8, QImage::Format_RGB32);
    h.applyTo(doc);
    QCOMPARE(doc.field(ReportDocument::ReportDate), QStringLiteral("تاریخ تهیه : 1403/05/17"));
    QCOMPARE(doc.field(ReportDocument::SubTitle), QStringLiteral("sub"));
    QCOMPARE(doc.logo().size(), QSize(8, 8));
}

QTEST_MAIN(TestFormKit)
#include "tst_formkit.moc"
