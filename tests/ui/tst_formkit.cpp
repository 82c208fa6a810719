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
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString NoDate = QStringLiteral("0000/00/00");

// Puts `text` into the box the way the user did: typed key by key, or pasted.
void enter(QLineEdit *box, const QString &how, const QString &text)
{
    box->setFocus();
    box->selectAll();
    if (how == QLatin1String("typed")) {
        box->home(false);
        // Key by key, each with its text, as a Persian keyboard layout sends them.
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(box, &release);
        }
    } else {
        // Ctrl+V, the way the program's paste handling sees it.
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(box, QKeySequence::Paste);
    }
}

} // namespace

class TestFormKit : public QObject
{
    Q_OBJECT

private slots:
    void dateBoxReadsWhatWasEntered_data();
    void dateBoxReadsWhatWasEntered();
    void dateBoxBlankAndToday();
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

// What the amount box takes: digits of any set and the separators, a minus first where negatives
// are allowed; a key that is no part of an amount does nothing, a paste with anything else is
// refused with the common message. Then what it reads and shows once the focus has left.
void TestFormKit::amountBoxReadsWhatWasEntered_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("negatives");   // setNegativeAllowed
    QTest::addColumn<bool>("blankIsZero"); // setBlankValue(0)
    QTest::addColumn<QString>("taken");    // the box's text right after the entry
    QTest::addColumn<bool>("refused");     // the paste was refused with the common message
    QTest::addColumn<bool>("readable");    // whether amount() gives a value
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("shown");    // the text once the focus has left

    const auto row = [](const char *name, const char *how, const QString &input, bool negatives, bool blankIsZero,
                        const QString &taken, bool refused, bool readable, qint64 amount, const QString &shown) {
        QTest::newRow(name) << QString::fromLatin1(how) << input << negatives << blankIsZero << taken << refused
                            << readable << amount << shown;
    };
    row("grouped", "typed", "12,000", false, false, "12,000", false, true, 12000, "12,000");
    row("plain, grouped on leaving", "typed", "1234567", false, false, "1234567", false, true, 1234567, "1,234,567");
    row("Persian digits", "typed", QStringLiteral("۱۲۰۰۰"), false, false, "12000", false, true, 12000, "12,000");
    row("Arabic-Indic pasted, grouped", "pasted", QStringLiteral("١٢,٠٠٠"), false, false, "12,000", false, true, 12000,
        "12,000");
    row("pasted from a spreadsheet cell", "pasted", " 3,000,000\n", false, false, "3,000,000", false, true, 3000000,
        "3,000,000");
    row("leading zeros", "typed", "000250", false, false, "000250", false, true, 250, "250");
    row("eighteen digits", "pasted", "999999999999999999", false, false, "999999999999999999", false, true,
        999999999999999999LL, "999,999,999,999,999,999");
    row("nineteen digits", "pasted", "9223372036854775807", false, false, "9223372036854775807", false, false, 0,
        "9223372036854775807");
    row("letters typed do nothing", "typed", "3000000abc", false, false, "3000000", false, true, 3000000,
        "3,000,000");
    row("exponent typed", "typed", "1e3", false, false, "13", false, true, 13, "13");
    row("decimal point typed", "typed", "12.5", false, false, "125", false, true, 125, "125");
    row("letters pasted", "pasted", "3000000abc", false, false, "", true, false, 0, "");
    row("decimals pasted", "pasted", "12.5", false, false, "", true, false, 0, "");
    row("separators misplaced", "typed", "12,34", false, false, "12,34", false, false, 0, "12,34");
    row("minus, negatives refused", "typed", "-500", false, false, "500", false, true, 500, "500");
    row("minus pasted, negatives refused", "pasted", "-500", false, false, "", true, false, 0, "");
    row("lone minus, negatives allowed", "typed", "-", true, false, "-", false, false, 0, "-");
    row("negative allowed", "typed", "-5000", true, false, "-5000", false, true, -5000, "-5,000");
    row("negative pasted", "pasted", QStringLiteral("-۵,۰۰۰"), true, false, "-5,000", false, true, -5000, "-5,000");
    row("minus inside", "typed", "50-0", true, false, "500", false, true, 500, "500");
    row("blanks typed do nothing", "typed", "   ", false, false, "", false, false, 0, "");
    row("blank as zero", "typed", "", false, true, "", false, true, 0, "");
}

void TestFormKit::amountBoxReadsWhatWasEntered()
{
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(bool, negatives);
    QFETCH(bool, blankIsZero);
    QFETCH(QString, taken);
    QFETCH(bool, refused);
    QFETCH(bool, readable);
    QFETCH(qint64, amount);
    QFETCH(QString, shown);

    MsgAnswers answers;
    AmountBox box(nullptr, "txt_Amount");
    box.setNegativeAllowed(negatives);
    if (blankIsZero)
        box.setBlankValue(0);
    enter(&box, how, input);
    QCOMPARE(box.text(), taken);
    QCOMPARE(answers.texts(),
             refused ? QStringList{negatives ? UiTexts::WrongSignedAmount : UiTexts::WrongAmount} : QStringList());
    emit box.editingFinished(); // the focus leaves

    QCOMPARE(box.text(), shown);
    const std::optional<qint64> read = box.amount();
    QCOMPARE(read.has_value(), readable);
    if (read)
        QCOMPARE(*read, amount);
    const FieldCheck check = box.check();
    QCOMPARE(check.has_value(), !read.has_value());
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
