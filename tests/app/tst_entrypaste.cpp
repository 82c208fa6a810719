// A paste into the boxes of the entry forms, as a clerk pastes from another window: every number box
// of every entry form takes a paste whole or refuses it with a message, keeping what it held; the
// date and amount boxes refuse a piece of a date and a text with nothing in it; a text box that
// takes only the start of a long paste says so. The forms are the program's own, opened in New on
// an office with a saved policy.
#include "longoffice.h"
#include "msganswers.h"
#include "testdb.h"

#include "app/forms/formregistration.h"
#include "common/commontexts.h"
#include "common/forms/formconventions.h"
#include "common/forms/pastetexts.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "policies/forms/policyhandover.h"
#include "ui/amountbox.h"
#include "ui/dataentryform.h"
#include "ui/datebox.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace LongOffice;

namespace {

const QString RLM = QStringLiteral(u"\u200F");
const QString LRM = QStringLiteral(u"\u200E");

// The office of a form: a saved policy of the group handed over as the policy windows receive it,
// the payment and receipt entries on its first instalment.
void openOffice(int group)
{
    InitGlobals();
    const Office office = seedOffice(group);
    ProgramVars &v = Vars();
    v.InsGroupIndex = group;
    v.FormTitle = v.InsGroupNames[group];
    if (office.idIns > 0) {
        const QString company = scalar(QStringLiteral("SELECT Company_Name FROM tbl_Company WHERE idCom = ?"),
                                       {office.parties.companyId}).value().toString();
        const QString line = scalar(QStringLiteral("SELECT Ins_SubGroup FROM tbl_Ins_SubGroup WHERE idInSbGr = ?"),
                                    {office.parties.lineId}).value().toString();
        HandOverPolicy({office.idIns, office.idRev, office.insNo, company, line, QStringLiteral("1401/06/01")});
        v.InstalmentPreselected = true;
        v.PayGhestId = scalar(QStringLiteral("SELECT idPayGhest FROM tbl_pay_Aghsat WHERE idRev = ? AND pay_Ghest_No = 1"),
                              {office.idRev}).value().toInt();
        v.RecGhestId = scalar(QStringLiteral("SELECT idRecGhest FROM tbl_rec_Aghsat WHERE idRev = ? AND rec_Ghest_No = 1"),
                              {office.idRev}).value().toInt();
    }
    v.SelectedVisitorId = office.parties.visitorId;
    v.SelectedCustomerId = office.parties.customerId;
}

// Pastes `text` with Ctrl+V over the box's whole text, as a clerk replaces what a box holds.
void pasteOver(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(box, QKeySequence::Paste);
}

// The boxes a clerk fills in the entry panel: shown, editable, not the inner box of a spin box.
QList<QLineEdit *> inputBoxes(QWidget *panel)
{
    QList<QLineEdit *> boxes;
    for (QLineEdit *e : panel->findChildren<QLineEdit *>()) {
        if (!e->isVisibleTo(panel) || !e->isEnabled() || e->isReadOnly())
            continue;
        if (qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
            continue;
        if (auto *combo = qobject_cast<QComboBox *>(e->parentWidget()); combo && !combo->isEnabled())
            continue;
        boxes << e;
    }
    return boxes;
}

QString nameOf(const QLineEdit *e)
{
    if (!e->objectName().isEmpty())
        return e->objectName();
    return e->parentWidget() ? e->parentWidget()->objectName() : QString();
}

} // namespace

class TstEntryPaste : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qApp->setLayoutDirection(Qt::RightToLeft);
        registerAllForms();
    }

    // A paste read whole or refused, through the boxes of a few forms: a count, a mobile and a
    // national code, a date and an amount, and a name that takes only the start of a long paste.
    void pasteIsReadWholeOrRefused_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("prefill");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("message"); // empty: none; "box": the box's own
        QTest::addColumn<QString>("after");   // the box's text after the paste

        const QString tooLong = PasteTexts::TooLongForNumber;
        const QString noNumber = PasteTexts::HasNoNumber;
        const QString wrongDate = QStringLiteral("box"); // the box's own message
        struct Row
        {
            const char *name, *form, *box;
            QString prefill, pasted, message, after;
        };
        const QList<Row> rows = {
            // The instalment count takes three figures.
            {"count: a date in Persian digits", "Tfrm_Ins", "txt_pay_Ghest_Count", "3", QStringLiteral("۱۴۰۵۱۰۲۳"),
             tooLong.arg(3), "3"},
            {"count: a date in ASCII digits", "Tfrm_Ins", "txt_pay_Ghest_Count", "3", "14051023", tooLong.arg(3), "3"},
            {"count: marks only", "Tfrm_Ins", "txt_pay_Ghest_Count", "3", RLM + LRM + RLM, noNumber, "3"},
            {"count: a blank", "Tfrm_Ins", "txt_pay_Ghest_Count", "3", " ", noNumber, "3"},
            {"count: marks and blanks around", "Tfrm_Ins", "txt_pay_Ghest_Count", "3",
             RLM + QStringLiteral(" ۱۲ ") + RLM, "", "12"},
            {"count: fullwidth digits", "Tfrm_Ins", "txt_pay_Ghest_Count", "3", QStringLiteral("１２０"), "", "120"},
            {"mobile: twelve digits", "Tfrm_Customers", "txt_Cust_Mobile_1", "09120000000",
             QStringLiteral("۰۹۱۲۱۲۳۴۵۶۷۸"), tooLong.arg(11), "09120000000"},
            {"mobile: eleven digits with marks", "Tfrm_Customers", "txt_Cust_Mobile_1", "",
             LRM + QStringLiteral("09121234567") + LRM, "", "09121234567"},
            {"mobile: fullwidth digits", "Tfrm_Customers", "txt_Cust_Mobile_1", "",
             QStringLiteral("０９１２１２３４５６７"), "", "09121234567"},
            {"national code: eleven digits", "Tfrm_Customers", "txt_Cust_MeliCode", "0012345678", "00123456789",
             tooLong.arg(10), "0012345678"},
            {"national code: Arabic-Indic digits", "Tfrm_Customers", "txt_Cust_MeliCode", "",
             QStringLiteral("٠٠١٢٣٤٥٦٧٨"), "", "0012345678"},
            {"date: seven digits", "Tfrm_Ins", "txt_Issue_Date", "1403/05/17", "1405093", wrongDate, "1403/05/17"},
            {"date: six digits", "Tfrm_Ins", "txt_Issue_Date", "1403/05/17", "140593", wrongDate, "1403/05/17"},
            {"date: year and month", "Tfrm_Ins", "txt_Issue_Date", "1403/05/17", "1405/09", wrongDate, "1403/05/17"},
            {"date: month and day", "Tfrm_Ins", "txt_Issue_Date", "1403/05/17", "09/03", wrongDate, "1403/05/17"},
            {"date: two dashes", "Tfrm_Ins", "txt_Issue_Date", "1403/05/17", "--", wrongDate, "1403/05/17"},
            {"date: a blank", "Tfrm_Ins", "txt_Issue_Date", "1403/05/17", " ", wrongDate, "1403/05/17"},
            {"date: marks only", "Tfrm_Ins", "txt_Issue_Date", "1403/05/17", RLM + LRM, wrongDate, "1403/05/17"},
            {"date: an impossible day", "Tfrm_Ins", "txt_Issue_Date", "1403/05/17", "1404/12/30", wrongDate,
             "1403/05/17"},
            {"date: fullwidth digits", "Tfrm_Ins", "txt_Issue_Date", "1403/05/17", QStringLiteral("１４０５０９０３"), "",
             "1405/09/03"},
            {"date: with its separators and marks", "Tfrm_Ins", "txt_Issue_Date", "1403/05/17",
             RLM + QStringLiteral("۱۴۰۵/۹/۳") + RLM, "", "1405/09/03"},
            {"amount: marks only", "Tfrm_Ins", "txt_pay_Ins_Cost", "5,000", RLM + RLM, QStringLiteral("box"),
             "5,000"},
            {"amount: a blank", "Tfrm_Ins", "txt_pay_Ins_Cost", "5,000", " ", QStringLiteral("box"), "5,000"},
            {"amount: fullwidth digits", "Tfrm_Ins", "txt_pay_Ins_Cost", "5,000", QStringLiteral("１２٬０００"), "",
             "12,000"},
            {"name: longer than the box", "Tfrm_Customers", "txt_Cust_Name", "", QString(130, QChar(0x0628)),
             PasteTexts::CutToLimit.arg(100), QString(100, QChar(0x0628))},
        };
        for (const Row &r : rows)
            QTest::newRow(r.name) << QString::fromLatin1(r.form) << QString::fromLatin1(r.box) << r.prefill
                                  << r.pasted << r.message << r.after;
    }

    void pasteIsReadWholeOrRefused()
    {
        QFETCH(QString, form);
        QFETCH(QString, box);
        QFETCH(QString, prefill);
        QFETCH(QString, pasted);
        QFETCH(QString, message);
        QFETCH(QString, after);

        TestDb db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        openOffice(1);
        MsgAnswers answers;
        std::unique_ptr<QWidget> w(FormRegistry::create(form));
        auto *entry = qobject_cast<DataEntryForm *>(w.get());
        QVERIFY(entry);
        entry->show();
        entry->cmd_New->click();
        auto *target = entry->pnl_View->findChild<QLineEdit *>(box);
        QVERIFY2(target, qPrintable(box));
        QVERIFY(!target->isReadOnly());
        target->setText(prefill);
        answers.shown.clear();
        pasteOver(target, pasted);
        QCOMPARE(target->text(), after);
        if (message.isEmpty()) {
            QCOMPARE(answers.texts(), QStringList());
        } else {
            QCOMPARE(answers.shown.size(), 1);
            QString expected = message;
            if (auto *date = qobject_cast<DateBox *>(target); date && message == QLatin1String("box"))
                expected = date->message(); // the form's own wrong-date text
            if (auto *amount = qobject_cast<AmountBox *>(target); amount && message == QLatin1String("box"))
                expected = amount->negativeAllowed() ? CommonTexts::WrongSignedAmount : CommonTexts::WrongAmount;
            QCOMPARE(answers.last(), expected);
        }
        entry->cmd_Cancel->click();
    }

    // Every number box of every entry form: a paste longer than its limit is refused with a message
    // and the box keeps what it held; one that fits, in Persian digits between direction marks,
    // goes in whole as ASCII digits.
    void everyNumberBoxTakesAPasteWholeOrRefusesIt_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("group");
        TestDb db;
        InitGlobals();
        MsgAnswers answers;
        for (const QString &name : FormRegistry::names()) {
            std::unique_ptr<QWidget> w(FormRegistry::create(name));
            auto *entry = qobject_cast<DataEntryForm *>(w.get());
            if (!entry || !entry->cmd_New)
                continue;
            for (int g : name == QLatin1String("Tfrm_Ins") ? QList<int>{1, 2, 3, 8} : QList<int>{1})
                QTest::addRow("%s/%d", qPrintable(name), g) << name << g;
        }
    }

    void everyNumberBoxTakesAPasteWholeOrRefusesIt()
    {
        QFETCH(QString, form);
        QFETCH(int, group);
        TestDb db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        openOffice(group);
        MsgAnswers answers;
        std::unique_ptr<QWidget> w(FormRegistry::create(form));
        auto *entry = qobject_cast<DataEntryForm *>(w.get());
        QVERIFY(entry);
        entry->show();
        entry->cmd_New->click();
        if (entry->mode() != EntryMode::New)
            QSKIP(qPrintable(QStringLiteral("the form does not open a new row on this office: ") +
                             answers.texts().join(QStringLiteral(" | "))));

        QStringList faults;
        int numberBoxes = 0;
        for (QLineEdit *e : inputBoxes(entry->pnl_View)) {
            if (inputKind(e) != InputKind::Number)
                continue;
            ++numberBoxes;
            const QString name = nameOf(e);
            // Longer than the box takes (a date box, an amount box, a code box alike).
            const int limit = e->maxLength() < 32767 ? e->maxLength() : 40;
            const bool limited = e->maxLength() < 32767 || !e->inputMask().isEmpty() || qobject_cast<AmountBox *>(e);
            QString held = e->text();
            answers.shown.clear();
            pasteOver(e, RLM + QString(limit + 1, QChar(0x06F1)) + RLM);
            if (!limited) {
                // A box without a limit takes it whole; its form's check judges it at the save.
                if (e->text() != QString(limit + 1, u'1') || !answers.shown.isEmpty())
                    faults << name + QStringLiteral(": a long paste into a box without a limit became '") + e->text() +
                                  u'\'';
                held = e->text();
            } else {
                if (e->text() != held)
                    faults << name + QStringLiteral(": kept '") + e->text() + QStringLiteral("' of a long paste");
                if (answers.shown.size() != 1)
                    faults << name + QStringLiteral(": %1 messages for a long paste").arg(answers.shown.size());
            }
            answers.shown.clear();
            pasteOver(e, RLM + LRM);
            if (e->text() != held)
                faults << name + QStringLiteral(": marks only changed it to '") + e->text() + u'\'';
            if (answers.shown.size() != 1)
                faults << name + QStringLiteral(": %1 messages for marks only").arg(answers.shown.size());
            // The date and amount boxes read what fits by their own rules (their own tables).
            if (qobject_cast<DateBox *>(e) || qobject_cast<AmountBox *>(e) || !e->inputMask().isEmpty())
                continue;
            answers.shown.clear();
            const int fits = qMin(limit, 3);
            pasteOver(e, RLM + QString(fits, QChar(0x06F2)) + RLM);
            if (e->text() != QString(fits, u'2') || !answers.shown.isEmpty())
                faults << name + QStringLiteral(": a paste that fits became '") + e->text() + u'\'';
        }
        qInfo("%s: %d number boxes", qPrintable(form), numberBoxes);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        entry->cmd_Cancel->click();
    }
};

QTEST_MAIN(TstEntryPaste)
#include "tst_entrypaste.moc"
