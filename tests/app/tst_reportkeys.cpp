// Every list and report form of the report frame driven from the keyboard, as a clerk who types a
// window and presses Enter to reach "تهیه گزارش": from the start date, from the insurer box and
// from the marketer's code where a form has them, Enter goes through the boxes in the order they
// are filled and lands on the run button, pressing no "امروز" button on the way and changing no
// value that was typed; Tab reaches each "امروز" button right after its date box and passes every
// read-only box by.
#include "msganswers.h"
#include "policyfixture.h"
#include "standin.h"
#include "testdb.h"

#include "app/forms/formregistration.h"
#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "reportframe/forms/reportform.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

const QString Today = QStringLiteral("1405/09/22");
const QString TypedFrom = QStringLiteral("1403/01/01");

// The forms opened with a mode flag of their opener that shows a party chooser.
enum class Opening { Plain, ByMarketer, ByCustomer };

void prepare(Opening opening)
{
    InitGlobals();
    ProgramVars &v = Vars();
    v.TodayJalali = Today;
    v.CurrentJalaliYear = Today.left(4);
    v.InsGroupIndex = 3;
    v.FormTitle = v.InsGroupNames[3];
    v.ReceivablesByVisitor = opening == Opening::ByMarketer;
    v.ReceivablesByCustomer = opening == Opening::ByCustomer;
}

// What the boxes a clerk types into hold: every editable box and list of the form.
QStringList typedValues(QWidget *form)
{
    QStringList values;
    for (QLineEdit *e : form->findChildren<QLineEdit *>())
        if (!e->isReadOnly() && !qobject_cast<QComboBox *>(e->parentWidget()) &&
            e->objectName() != QLatin1String("TXT_SearchName"))
            values << e->objectName() + u'=' + e->displayText();
    for (QComboBox *c : form->findChildren<QComboBox *>())
        values << c->objectName() + u'=' + c->currentText();
    return values;
}

QString nameOf(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(nothing)");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

} // namespace

class TstReportKeys : public QObject
{
    Q_OBJECT

    QString m_visitorCode;

    std::unique_ptr<ReportForm> open(const QString &name, Opening opening)
    {
        prepare(opening);
        std::unique_ptr<ReportForm> form(qobject_cast<ReportForm *>(FormRegistry::create(name)));
        if (!form)
            return form;
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            return {};
        return form;
    }

private Q_SLOTS:
    void initTestCase()
    {
        qApp->setLayoutDirection(Qt::RightToLeft);
        registerAllForms();
    }

    void cleanup() { registerAllForms(); } // the real pickers again

    void enterReachesTheRun_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("opening");
        QTest::addColumn<QString>("start"); // the box the clerk starts from
        TestDb db;
        QVERIFY(db.ok());
        MsgAnswers answers;
        int members = 0;
        for (const QString &name : FormRegistry::names()) {
            for (Opening opening : {Opening::Plain, Opening::ByMarketer, Opening::ByCustomer}) {
                if (opening != Opening::Plain && name != QLatin1String("Tfrm_rp_Receives"))
                    continue;
                prepare(opening);
                std::unique_ptr<QWidget> w(FormRegistry::create(name));
                auto *r = qobject_cast<ReportForm *>(w.get());
                if (!r)
                    break;
                ++members;
                const char *how = opening == Opening::Plain        ? ""
                                  : opening == Opening::ByMarketer ? " by marketer"
                                                                   : " by customer";
                QStringList starts;
                if (r->txt_From_Date->isVisibleTo(r))
                    starts << QStringLiteral("txt_From_Date");
                else if (r->findChild<QComboBox *>(QStringLiteral("TXT_Day1"))) // a window of days and months
                    starts << QStringLiteral("TXT_Day1");
                if (auto *insurer = r->findChild<QComboBox *>(QStringLiteral("txt_Company_Name")))
                    starts << insurer->objectName();
                if (r->pnl_Visitor->isVisibleTo(r))
                    starts << QStringLiteral("txt_VisitorCode");
                for (const QString &start : starts)
                    QTest::addRow("%s%s from %s", qPrintable(name), how, qPrintable(start))
                        << name << int(opening) << start;
            }
        }
        QVERIFY2(members >= 20, "the report forms are not all registered");
    }

    void enterReachesTheRun()
    {
        QFETCH(QString, form);
        QFETCH(int, opening);
        QFETCH(QString, start);
        TestDb db;
        QVERIFY(db.ok());
        const Fixture::Parties parties = Fixture::makeParties(3);
        const QString code = scalar(QStringLiteral("SELECT VisitorCode FROM tbl_Visitors WHERE idVs = ?"),
                                    {parties.visitorId})
                                 .value()
                                 .toString();
        // The customer picker answers with the office's customer.
        registerStandIn(QStringLiteral("Tfrm_Customers"), [id = parties.customerId] {
            Vars().CustomerSelected = true;
            Vars().SelectedCustomerId = id;
        });
        MsgAnswers answers;
        std::unique_ptr<ReportForm> r = open(form, Opening(opening));
        QVERIFY2(r, "the form did not open");

        // A marketer's code typed first, where the form asks for one: leaving it finds him.
        if (r->pnl_Visitor->isVisibleTo(r.get()))
            r->txt_VisitorCode->setText(code);
        QWidget *first = r->findChild<QWidget *>(start);
        QVERIFY2(first, qPrintable(start));
        first->setFocus();
        QCOMPARE(QApplication::focusWidget(), first);
        if (start == QLatin1String("txt_From_Date")) {
            r->txt_From_Date->selectAll();
            QTest::keyClicks(r->txt_From_Date, QStringLiteral("14030101"));
            QCOMPARE(r->txt_From_Date->displayText(), TypedFrom);
        }
        const QStringList before = typedValues(r.get());

        QStringList path{nameOf(QApplication::focusWidget())};
        for (int i = 0; i < 12 && QApplication::focusWidget() != r->cmd_Report; ++i) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(focus, qPrintable(path.join(QStringLiteral(" > "))));
            QTest::keyClick(focus, Qt::Key_Return);
            // Back from a picker, the form is the active window again (as a window manager makes it).
            if (QApplication::activeWindow() != r.get()) {
                r->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(r.get()));
            }
            path << nameOf(QApplication::focusWidget());
        }
        const QString walked = path.join(QStringLiteral(" > "));
        QVERIFY2(QApplication::focusWidget() == r->cmd_Report, qPrintable(QStringLiteral("Enter went ") + walked));
        QVERIFY2(!walked.contains(QLatin1String("Today")), qPrintable(walked));
        QVERIFY2(answers.shown.isEmpty(), qPrintable(walked + QStringLiteral(": ") + answers.last()));
        QCOMPARE(typedValues(r.get()), before);
        if (start == QLatin1String("txt_From_Date")) {
            QCOMPARE(r->txt_From_Date->text(), TypedFrom);
            QCOMPARE(r->txt_To_Date->text(), Today);
        }
    }

    // The customer's policy list opened from the menu has a window of its own, with the same rule.
    void customerPolicyListEnterReachesTheRun()
    {
        TestDb db;
        QVERIFY(db.ok());
        MsgAnswers answers;
        prepare(Opening::Plain);
        Vars().CustomerListFromMenu = true;
        std::unique_ptr<QWidget> form(FormRegistry::create(QStringLiteral("Tfrm_Customers_Statistics")));
        QVERIFY(form);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        auto *from = form->findChild<QLineEdit *>(QStringLiteral("txt_From_Date"));
        auto *run = form->findChild<QPushButton *>(QStringLiteral("cmd_Report"));
        QVERIFY(from && run);
        from->setFocus();
        from->selectAll();
        QTest::keyClicks(from, QStringLiteral("14030101"));
        for (int i = 0; i < 4 && QApplication::focusWidget() != run; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), run);
        QCOMPARE(from->text(), TypedFrom);
        QVERIFY(answers.shown.isEmpty());
    }

    // Tab reaches each today button right after its box; an Enter given to it then presses it and
    // moves on; no read-only box is ever reached by Tab.
    void tabReachesTodayButtonsAndPassesShownBoxes()
    {
        TestDb db;
        QVERIFY(db.ok());
        MsgAnswers answers;
        for (const QString &name : FormRegistry::names()) {
            std::unique_ptr<ReportForm> r = open(name, Opening::Plain);
            if (!r || !r->txt_From_Date->isVisibleTo(r.get()))
                continue;
            r->txt_From_Date->setFocus();
            QStringList ring;
            for (int i = 0; i < 200; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget *w = QApplication::focusWidget();
                if (w == r->txt_From_Date)
                    break;
                ring << nameOf(w);
                auto *shown = qobject_cast<QLineEdit *>(w);
                QVERIFY2(!shown || !shown->isReadOnly(),
                         qPrintable(name + QStringLiteral(": Tab reached the read-only ") + nameOf(w)));
            }
            QVERIFY2(ring.mid(0, 3) ==
                         (QStringList{QStringLiteral("cmd_Today_From"), QStringLiteral("txt_To_Date"),
                                      QStringLiteral("cmd_Today_To")}),
                     qPrintable(name + QStringLiteral(": ") + ring.join(QStringLiteral(" > "))));

            // Tabbed to, the button does what it says when Enter is pressed, once.
            r->txt_From_Date->setText(TypedFrom);
            r->cmd_Today_From->setFocus();
            QTest::keyClick(r->cmd_Today_From, Qt::Key_Return);
            QCOMPARE(r->txt_From_Date->text(), Today);
            QCOMPARE(QApplication::focusWidget(), r->txt_To_Date);
            QVERIFY(answers.shown.isEmpty());
        }
    }
};

QTEST_MAIN(TstReportKeys)
#include "tst_reportkeys.moc"
