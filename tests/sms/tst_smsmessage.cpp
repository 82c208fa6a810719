// Building messages: each form's placeholders in order with every occurrence, folded matching of
// hand-typed placeholders, the sex rule, amounts, the prepayment, Null fields, the cascade; the
// editor's counts and buttons per kind; the sender lines.
#include "sms/smsmessage.h"
#include "sms/smstexts.h"
#include "sms/welcometext.h"

#include <QtTest>

using namespace SmsMessage;
// QTest keeps table cells as metatypes, so this type must be declared before addColumn and QFETCH
// can carry it. The macro specialises a Qt template and therefore stands at global scope, outside
// the unnamed namespace below.
Q_DECLARE_METATYPE(SmsMessage::FillSet)

namespace {
// Templates and expected texts both go through this lookup, so a changed placeholder spelling does
// not break the rows. A row that tests typed spelling writes its text out literally instead.
QString ph(Placeholder p) { return placeholder(p); }
// Typed text as it is stored: keheh as kaf, Farsi yeh as Arabic yeh.
QString folded(QString s)
{
    // The argument is a copy, so replacing in place leaves the caller's text as it was.
    s.replace(QChar(0x06A9), QChar(0x0643));
    s.replace(QChar(0x06CC), QChar(0x064A));
    return s;
}
} // namespace

// QTest pairs a slot with the table slot of the same name plus _data and runs it once per row. A
// renamed test therefore needs its table renamed too.
class TestSmsMessage : public QObject
{
    Q_OBJECT
private slots:
    // Rows give the form's set, the template, the record and the finished text. Values are
    // streamed in the order of the columns, and the column names must match the QFETCH names in
    // build().
    void build_data()
    {
        QTest::addColumn<FillSet>("set");
        QTest::addColumn<QString>("tmpl");
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QString>("expected");

        // Base record for most rows. Later rows copy it and alter a few keys; the copies are
        // independent, so a change in one row does not reach the next.
        const QVariantMap payRow{{"Cust_Name", "سارا"},
                                 {"Cust_Family", "رحیمی"},
                                 {"Cust_Sex", SmsTexts::SexFemale},
                                 {"Visitor_Name", "علی"},
                                 {"Visitor_Family", "کاظمی"},
                                 {"Elhaghi_Type", "بیمه نامه"},
                                 {"InsName", "بدنه / بدنه"},
                                 {"InsNo", "123/45"},
                                 {"pay_Ins_Cost", qint64(12500000)},
                                 {"pay_Ghest_Date", "1403/05/01"},
                                 {"pay_Ghest_Cost", qint64(2500000)},
                                 {"pay_Ghest_No", 3}};
        // The template starts and ends with blanks and line breaks that the expected text lacks,
        // so the result is trimmed at both ends. The customer's name stands first and last to show
        // that replacement does not stop at the first hit. Amounts gain thousands separators:
        // 2500000 becomes 2,500,000.
        QTest::newRow("instalment, every placeholder and two occurrences")
            << FillSet::Payables
            << QStringLiteral("  \n") + ph(Placeholder::Sex) + " " + ph(Placeholder::CustName) + " " +
                   ph(Placeholder::CustFamily) + " " + ph(Placeholder::GhestNo) + " " + ph(Placeholder::GhestCost) +
                   " " + ph(Placeholder::GhestDate) + " " + ph(Placeholder::Premium) + " " + ph(Placeholder::InsNo) +
                   " " + ph(Placeholder::Line) + " " + ph(Placeholder::DocKind) + " " + ph(Placeholder::VisName) +
                   " " + ph(Placeholder::VisFamily) + " " + ph(Placeholder::CustName) + "\n\n "
            << payRow
            << QStringLiteral("خانم سارا رحیمی 3 2,500,000 1403/05/01 12,500,000 123/45 بدنه / بدنه بیمه نامه علی "
                              "کاظمی سارا");
        QVariantMap prepay = payRow;
        // Instalment number 0 marks the prepayment and is written as a word, where 3 in the base
        // record is written as a digit.
        prepay["pay_Ghest_No"] = 0;
        // The sex is compared exactly, without trimming: the trailing blank makes this differ from
        // SexFemale, and whatever is not SexFemale gives the male word.
        prepay["Cust_Sex"] = QStringLiteral("خانم ");
        QTest::newRow("prepayment, sex with a blank is a man")
            << FillSet::Payables << ph(Placeholder::Sex) + " " + ph(Placeholder::GhestNo) << prepay
            << SmsTexts::SexMale + " " + SmsTexts::Prepayment;
        // A Null amount must give empty text rather than "0", and a Null sex falls to the male
        // word. The bars in the template show that the two other fields leave nothing behind, not
        // even a blank.
        QVariantMap nulls = payRow;
        nulls["Cust_Name"] = QVariant();
        nulls["Cust_Sex"] = QVariant();
        nulls["pay_Ghest_Cost"] = QVariant();
        QTest::newRow("null fields are empty") << FillSet::Payables
                                               << ph(Placeholder::Sex) + "|" + ph(Placeholder::CustName) + "|" +
                                                      ph(Placeholder::GhestCost)
                                               << nulls << SmsTexts::SexMale + "||";
        // The record does hold pay_Ghest_Cost, yet its placeholder stays as typed: the form's set
        // decides what is filled, not the fields that happen to be present.
        QTest::newRow("other forms' placeholders stay")
            << FillSet::Customers
            << ph(Placeholder::CustName) + " " + ph(Placeholder::GhestCost) + " " + ph(Placeholder::CheckNo)
            << payRow << QStringLiteral("سارا ") + ph(Placeholder::GhestCost) + " " + ph(Placeholder::CheckNo);
        // The last placeholder is written out with an Arabic yeh instead of going through ph().
        // Folding serves the matching alone: the family name comes out with its Farsi yeh, just as
        // the record holds it.
        QTest::newRow("hand-typed, folded and in another case")
            << FillSet::Payables
            << folded(ph(Placeholder::CustFamily)) + " " + folded(ph(Placeholder::GhestNo)) + " [نام مشتري]"
            << payRow << QStringLiteral("رحیمی 3 سارا");
        // Placeholders are replaced one after another over the whole text. The name brings in the
        // policy number's placeholder, and the later step for that number turns it into 123/45.
        // Changing the order of the steps would change this result.
        QVariantMap cascade = payRow;
        cascade["Cust_Name"] = ph(Placeholder::InsNo);
        QTest::newRow("a value holding a later placeholder is filled too")
            << FillSet::Payables << ph(Placeholder::CustName) << cascade << QStringLiteral("123/45");
        // For a renewal the line comes from Ins_SubGroup, so it reads once, while InsName in the
        // same record holds it twice around a slash. The instalment amount is outside this set and
        // its placeholder stays, although the record has a value.
        QVariantMap renewal = payRow;
        renewal["Ins_SubGroup"] = QStringLiteral("بدنه");
        renewal["End_Date"] = QStringLiteral("1404/01/01");
        QTest::newRow("renewal: the line alone, the end date")
            << FillSet::Renewal
            << ph(Placeholder::Line) + " " + ph(Placeholder::RenewDate) + " " + ph(Placeholder::Premium) + " " +
                   ph(Placeholder::GhestCost)
            << renewal << QStringLiteral("بدنه 1404/01/01 12,500,000 ") + ph(Placeholder::GhestCost);
        // The same sex placeholder reads Visitor_Sex for this set. The record has no Cust_Sex, so
        // reading the customer's field would yield the male word and fail the row.
        QVariantMap visitor{{"Visitor_Name", "علی"}, {"Visitor_Family", "کاظمی"}, {"Visitor_Sex", SmsTexts::SexFemale},
                            {"Cust_Name", "سارا"}};
        QTest::newRow("marketer: own sex, customer placeholders stay")
            << FillSet::Visitors
            << ph(Placeholder::Sex) + " " + ph(Placeholder::VisName) + " " + ph(Placeholder::CustName) << visitor
            << SmsTexts::SexFemale + QStringLiteral(" علی ") + ph(Placeholder::CustName);
        // Number, date and amount of the cheque come from the three Payment and Fish fields added
        // here; policy number and family name still come from the base record.
        QVariantMap cheque = payRow;
        cheque["No_Fish"] = QStringLiteral("778899");
        cheque["Payment_Date"] = QStringLiteral("1403/06/10");
        cheque["Payment_Sum"] = qint64(9000000);
        QTest::newRow("cheque set")
            << FillSet::Cheques
            << ph(Placeholder::CheckNo) + " " + ph(Placeholder::CheckDate) + " " + ph(Placeholder::CheckCost) + " " +
                   ph(Placeholder::InsNo) + " " + ph(Placeholder::CustFamily)
            << cheque << QStringLiteral("778899 1403/06/10 9,000,000 123/45 رحیمی");
        // 1234567.6 has to give 1,234,568; cutting off the fraction would give 1,234,567. The
        // record has this one field, so the builder must also cope with missing columns.
        QTest::newRow("amount rounds to whole rials")
            << FillSet::Payables << ph(Placeholder::GhestCost)
            << QVariantMap{{"pay_Ghest_Cost", 1234567.6}} << QStringLiteral("1,234,568");
    }
    void build()
    {
        QFETCH(FillSet, set);
        QFETCH(QString, tmpl);
        QFETCH(QVariantMap, row);
        QFETCH(QString, expected);
        // The builder takes field names once and values by position. Filling the values by walking
        // this same list keeps both in step; a different order would put values under the wrong
        // names.
        const QStringList fields = row.keys();
        QVariantList values;
        for (const QString &f : fields)
            values << row.value(f);
        QCOMPARE(Builder(set, fields).build(tmpl, values), expected);
    }

    // The welcome text of the customer register fills its three placeholders, matched folded too.
    void welcome()
    {
        // The instalment number is not among the three placeholders of the welcome text, so it
        // must survive, while the outer blank and line break are trimmed.
        const QString tmpl = QStringLiteral(" ") + ph(Placeholder::Sex) + " " + folded(ph(Placeholder::CustName)) + " " +
                             ph(Placeholder::CustFamily) + " " + ph(Placeholder::GhestNo) + "\n";
        QCOMPARE(WelcomeText::build(tmpl, SmsTexts::SexFemale, QStringLiteral("سارا"), QStringLiteral("رحیمی")),
                 SmsTexts::SexFemale + QStringLiteral(" سارا رحیمی ") + ph(Placeholder::GhestNo));
        // With no sex given the male word is used, the same fallback as in the message builder.
        QCOMPARE(WelcomeText::build(ph(Placeholder::Sex), QString(), QString(), QString()), SmsTexts::SexMale);
        // The first usable mobile, else the second.
        QCOMPARE(WelcomeText::recipient(QStringLiteral(" 0912123456 "), QStringLiteral("09121234567 ")),
                 QStringLiteral("09121234567"));
        // A usable first number wins even when the second is usable too, and it is returned
        // without its blanks. The case above falls through because its first number has ten digits
        // instead of eleven.
        QCOMPARE(WelcomeText::recipient(QStringLiteral(" 09120000000 "), QStringLiteral("09350000000")),
                 QStringLiteral("09120000000"));
        // This first entry is eleven characters long but one is a dash, so length alone does not
        // make a number usable.
        QCOMPARE(WelcomeText::recipient(QStringLiteral("0912-000000"), QStringLiteral("09350000000")),
                 QStringLiteral("09350000000"));
        // With neither number usable the answer is empty, which callers have to expect.
        QCOMPARE(WelcomeText::recipient(QString(), QString()), QString());
        // The parts of the confirmation are separated by two carriage returns without line feeds,
        // and the comparison is exact.
        const QString cc = QStringLiteral("\r\r");
        // The closing figure is the length of the message text alone: "abc" gives 3, whatever the
        // heading adds.
        QCOMPARE(WelcomeText::confirmation(QStringLiteral("09120000000"), QStringLiteral("F"), QStringLiteral("N"),
                                           QStringLiteral("abc")),
                 SmsTexts::Recipient + QStringLiteral("09120000000") + cc + SmsTexts::RecipientName +
                     QStringLiteral("F , N") + cc + SmsTexts::TextHead + cc + QStringLiteral("abc") + cc +
                     QString(54, u'-') + cc + SmsTexts::LblLength + QStringLiteral("3"));
    }

    // One message holds 70 characters and a begun message counts whole, so the rows sit on both
    // sides of 70 and 140.
    void counts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("messages");
        // Empty text still counts as one message, so the count does not drop to zero.
        QTest::newRow("empty") << QString() << 0 << 1;
        QTest::newRow("one") << QStringLiteral("a") << 1 << 1;
        QTest::newRow("70") << QString(70, u'ب') << 70 << 1;
        QTest::newRow("71") << QString(71, u'ب') << 71 << 2;
        QTest::newRow("140") << QString(140, u'ب') << 140 << 2;
        QTest::newRow("141") << QString(141, u'ب') << 141 << 3;
        // The string has 70 characters, but the break counts as two: 69 + 2 = 71, which needs a
        // second message. Using the plain string size would give one.
        QTest::newRow("a line break counts two") << QString(69, u'ب') + u'\n' << 71 << 2;
    }
    void counts()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(int, messages);
        const Counts c = countsOf(text);
        QCOMPARE(c.length, length);
        QCOMPARE(c.messages, messages);
    }

    // The table holds the size of the disabled list and whether three chosen placeholders are in
    // it. The customer's name stays enabled in all rows.
    void disabledButtons_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("disabled");
        QTest::addColumn<bool>("renewDateOff");
        QTest::addColumn<bool>("checkNoOff");
        QTest::addColumn<bool>("custNameOff");
        // With no kind chosen the buttons are those of a cheque: just one is off, and it is the
        // renewal date.
        QTest::newRow("none chosen") << 0 << 1 << true << false << false;
        QTest::newRow("cheque") << 1 << 1 << true << false << false;
        QTest::newRow("instalment") << 2 << 4 << true << true << false;
        QTest::newRow("renewal") << 3 << 6 << false << true << false;
        // Kinds 4 to 8 share one expectation. QTest copies the row name, so the temporary string
        // behind it may vanish after the statement.
        for (int k = 4; k <= 8; ++k)
            QTest::newRow(qPrintable(QStringLiteral("kind %1").arg(k))) << k << 11 << true << true << false;
    }
    void disabledButtons()
    {
        QFETCH(int, kind);
        QFETCH(int, disabled);
        QFETCH(bool, renewDateOff);
        QFETCH(bool, checkNoOff);
        QFETCH(bool, custNameOff);
        const QList<Placeholder> off = disabledFor(kind);
        // A placeholder added to or dropped from a list changes this size even when it is not one
        // of the three looked up below.
        QCOMPARE(off.size(), disabled);
        QCOMPARE(off.contains(Placeholder::RenewDate), renewDateOff);
        QCOMPARE(off.contains(Placeholder::CheckNo), checkNoOff);
        QCOMPARE(off.contains(Placeholder::CustName), custNameOff);
    }

    // The order of the result matters: own line first, then the shared ones in their given order.
    // The own line is trimmed before use.
    void senderLines_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("own line first") << QStringLiteral(" 30001234 ")
                                        << QStringList{"30001234", "10004346", "20004346", "50004346"};
        // An own line that equals a shared one must appear once, not twice.
        QTest::newRow("own line is the first shared") << QStringLiteral("10004346")
                                                      << QStringList{"10004346", "20004346", "50004346"};
        // Blanks alone count as no own line and must not leave an empty entry at the top.
        QTest::newRow("no own line") << QStringLiteral("  ") << QStringList{"10004346", "20004346", "50004346"};
    }
    void senderLines()
    {
        QFETCH(QString, own);
        QFETCH(QStringList, expected);
        // The first shared entry is empty on purpose: the expected lists have no gap for it, so
        // empty entries are skipped.
        const std::array<QString, 4> shared{QString(), "10004346", "20004346", "50004346"};
        QCOMPARE(SmsMessage::senderLines(own, shared), expected);
    }
};

// Runs under a core application, so no display is needed.
QTEST_GUILESS_MAIN(TestSmsMessage)
#include "tst_smsmessage.moc"
