// The hand-over values that change how a window opens (a picker, a "from the marketer" or "from the
// menu" mode, the welcome texts) are read once: the window that reads one
// clears it, so the next opening by a command that does not set it is the plain window, whatever
// the last opener left behind.
#include "../basedata/insurerfixture.h"
#include "msganswers.h"
#include "testdb.h"

#include "app/forms/formregistration.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Setter = std::function<void(ProgramVars &)>;
using Probe = std::function<QString(QWidget *)>;

QString hiddenState(QWidget *form, const char *name)
{
    auto *w = form->findChild<QWidget *>(QString::fromLatin1(name));
    return w ? (w->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown")) : QStringLiteral("missing");
}

template <class W>
QString textOf(QWidget *form, const char *name)
{
    auto *w = form->findChild<W *>(QString::fromLatin1(name));
    if (!w)
        return QStringLiteral("missing");
    if constexpr (std::is_same_v<W, QComboBox>)
        return w->currentText();
    else
        return w->text();
}

QString openAndProbe(const QString &form, const Probe &probe)
{
    std::unique_ptr<QWidget> w(FormRegistry::create(form));
    if (!w)
        return QStringLiteral("not created");
    w->show();
    QApplication::processEvents();
    const QString state = probe(w.get());
    // Closed as the user closes it.
    if (auto *dialog = qobject_cast<QDialog *>(w.get()))
        dialog->reject();
    w->hide();
    return state;
}

} // namespace

Q_DECLARE_METATYPE(Setter)
Q_DECLARE_METATYPE(Probe)

class TstHandOverValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qApp->setLayoutDirection(Qt::RightToLeft);
        registerAllForms();
    }

    void readOnce_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<Setter>("set");
        QTest::addColumn<Probe>("probe");

        QTest::newRow("customer picker") << QStringLiteral("Tfrm_Customers")
                                         << Setter([](ProgramVars &v) { v.CustomerPickerMode = true; })
                                         << Probe([](QWidget *f) { return hiddenState(f, "CMD_EzafCon"); });
        QTest::newRow("goal market") << QStringLiteral("Tfrm_Customers")
                                     << Setter([](ProgramVars &v) { v.GoalBazarMode = true; })
                                     << Probe([](QWidget *f) { return textOf<QLabel>(f, "Tablo"); });
        // The menu's statistics window chooses its customer; other openers hand one over.
        QTest::newRow("customer list from the menu")
            << QStringLiteral("Tfrm_Customers_Statistics")
            << Setter([](ProgramVars &v) { v.CustomerListFromMenu = true; })
            << Probe([](QWidget *f) { return hiddenState(f, "cmd_Cust_Select"); });
        QTest::newRow("marketer statistics from the marketers")
            << QStringLiteral("Tfrm_Visitors_Statistics")
            << Setter([](ProgramVars &v) { v.OpenedFromVisitorsForm = true; })
            << Probe([](QWidget *f) { return textOf<QLineEdit>(f, "txt_VisitorCode"); });
        QTest::newRow("marketer shares from the marketers")
            << QStringLiteral("Tfrm_VisRate") << Setter([](ProgramVars &v) { v.OpenedFromVisitorsForm = true; })
            << Probe([](QWidget *f) { return textOf<QLineEdit>(f, "txt_VisitorCode"); });
        QTest::newRow("welcome texts") << QStringLiteral("Tfrm_sms_Sending_To_Customers")
                                       << Setter([](ProgramVars &v) { v.SmsWelcomeMode = true; })
                                       << Probe([](QWidget *f) { return f->windowTitle(); });
    }

    // Opened with the value set, the window is in its mode; opened next without anyone setting it,
    // it is the same as a window opened on a program that never set it.
    void readOnce()
    {
        QFETCH(QString, form);
        QFETCH(Setter, set);
        QFETCH(Probe, probe);
        TestDb db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        InitGlobals();
        MsgAnswers answers;
        answers.answer = QMessageBox::No;
        fx::company(QStringLiteral("بیمه اول"));
        const int second = fx::company(QStringLiteral("بیمه دوم"));
        fx::visitor(7, QStringLiteral("بازاریاب"));

        // What the other hand-over values of these windows hold in each opening.
        const auto handOver = [second](ProgramVars &v) {
            v.SelectedCompanyId = second;
            v.SelectedVisitorCode = 7;
            v.SelectedVisitorName = QStringLiteral("بازاریاب");
            v.SelectedCustomerId = -1;
        };
        handOver(Vars());
        const QString clean = openAndProbe(form, probe);

        handOver(Vars());
        set(Vars());
        const QString inMode = openAndProbe(form, probe);
        QVERIFY2(inMode != clean, qPrintable(QStringLiteral("the value changes nothing: ") + inMode));

        handOver(Vars());
        QCOMPARE(openAndProbe(form, probe), clean);
    }
};

QTEST_MAIN(TstHandOverValues)
#include "tst_handovervalues.moc"
