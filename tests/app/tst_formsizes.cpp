// Every form the program registers fits the most common office screen, 1366 x 768, in the program's
// font and right to left: opened on an office whose names, vehicles and addresses are as long as the
// boxes take (what a list or a box holds after a save refills it), no form asks for more room than
// the screen leaves below a window manager's title bar and a desktop panel. The offscreen screen
// of the run is made 1366 x 768 (main below), so that a form that maximises itself gets exactly
// that screen. Forms registered by later releases are checked by the same table.
#include "longoffice.h"
#include "msganswers.h"
#include "officescreen.h"
#include "testdb.h"

#include "app/forms/formregistration.h"
#include "app/forms/startup.h"
#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "policies/forms/policyhandover.h"
#include "ui/dataentryform.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using namespace LongOffice;

namespace {

// What a window may ask for on a 1366 x 768 screen: the screen less a window manager's borders
// (4 pixels a side), its title bar (30) and a desktop panel (40).
const QSize OfficeScreen(1366, 768);
const QSize ClientRoom(1366 - 8, 768 - 30 - 8 - 40);
// A window manager's frame: a title bar and borders.
const QMargins WindowFrame(4, 30, 4, 4);

QString sizeText(const QSize &s)
{
    return QString::number(s.width()) + QStringLiteral(" x ") + QString::number(s.height());
}

// The widgets that ask for the most width, widest first, to say where a form is too wide.
QString widest(QWidget *form)
{
    QList<QPair<int, QString>> all;
    for (QWidget *c : form->findChildren<QWidget *>()) {
        // Leaves, and the panels of the form itself (a row of buttons is as wide as its buttons).
        if (c->isHidden() || c->objectName().isEmpty() || (c->layout() && c->parentWidget() != form))
            continue;
        const int w = qMax(c->minimumWidth(), c->minimumSizeHint().width());
        if (w > 200)
            all.append({w, c->objectName() + QStringLiteral(" ") + QString::number(w)});
    }
    std::sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList names;
    for (int i = 0; i < qMin(6, int(all.size())); ++i)
        names << all.at(i).second;
    return names.join(QStringLiteral(", "));
}

// The widest a window has been since it was watched: every resize counts, also one the form
// undoes before the test looks (a window manager drops the maximised state at the first one).
class WidthWatch : public QObject
{
public:
    explicit WidthWatch(QWidget *w) : m_window(w)
    {
        m_widest = w->width();
        w->installEventFilter(this);
    }
    int widest() const { return m_widest; }
    void reset() { m_widest = m_window->width(); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_window && e->type() == QEvent::Resize)
            m_widest = qMax(m_widest, static_cast<QResizeEvent *>(e)->size().width());
        return false;
    }

private:
    QWidget *m_window;
    int m_widest = 0;
};

// Presses a button the way a clerk can: only when it is on the screen and enabled.
bool press(QPushButton *b)
{
    if (!b || !b->isVisible() || !b->isEnabled())
        return false;
    b->click();
    QApplication::processEvents();
    return true;
}

// The office of one row of the form tables: a long-named office with a saved policy of the group,
// handed over as the policy windows receive it.
Office openOffice(int group)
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
        // The payment and receipt entries open on instalment 1 of the policy.
        v.InstalmentPreselected = true;
        v.PayGhestId = scalar(QStringLiteral("SELECT idPayGhest FROM tbl_pay_Aghsat WHERE idRev = ? AND pay_Ghest_No = 1"),
                              {office.idRev}).value().toInt();
        v.RecGhestId = scalar(QStringLiteral("SELECT idRecGhest FROM tbl_rec_Aghsat WHERE idRev = ? AND rec_Ghest_No = 1"),
                              {office.idRev}).value().toInt();
    }
    v.SelectedVisitorId = office.parties.visitorId;
    v.SelectedCustomerId = office.parties.customerId;
    return office;
}

} // namespace

class TstFormSizes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        const QString dist = qEnvironmentVariable("AGENCY_DIST_DIR");
        const QString family = dist.isEmpty() ? QString() : ProgramStart::registerFonts(dist + QLatin1Char('/'));
        if (family.isEmpty())
            qWarning("the program's fonts are not laid out: sizes are measured in the system's font");
        else
            qApp->setFont(QFont(family, 9));
        qApp->setLayoutDirection(Qt::RightToLeft);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), OfficeScreen);
        registerAllForms();
        QVERIFY(FormRegistry::names().size() > 10);
    }

    void everyFormFitsTheScreen_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("group");
        for (const QString &name : FormRegistry::names()) {
            // The forms of one insurance group are checked for each group that has its own boxes.
            const bool perGroup = name == QLatin1String("Tfrm_Ins");
            for (int g : perGroup ? QList<int>{1, 2, 3, 4, 6, 7, 8, 9} : QList<int>{1})
                QTest::addRow("%s/%d", qPrintable(name), g) << name << g;
        }
    }

    void everyFormFitsTheScreen()
    {
        QFETCH(QString, form);
        QFETCH(int, group);
        TestDb db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        InitGlobals();
        MsgAnswers answers; // a form that has nothing to show says so; the answer is No
        answers.answer = QMessageBox::No;
        answers.okCancel = QMessageBox::Cancel;
        openOffice(group);

        QWidget *w = FormRegistry::create(form);
        QVERIFY2(w, qPrintable(form));
        std::unique_ptr<QWidget> owner(w);
        // Opened as the program opens a form, over the window that opened it, here one low at the
        // right of the screen.
        QWidget opener;
        opener.setGeometry(QRect(QPoint(OfficeScreen.width() - 420, OfficeScreen.height() - 220), QSize(400, 200)));
        opener.show();
        QVERIFY(QTest::qWaitForWindowExposed(&opener));
        FormHost::placeOverOpener(w, &opener);
        // As it opens (maximised or at its own size), and with the lists it filled as it showed.
        w->show();
        QApplication::processEvents();
        if (w->layout())
            w->layout()->activate();
        const QSize least = w->minimumSize().expandedTo(w->minimumSizeHint());
        QVERIFY2(least.width() <= ClientRoom.width() && least.height() <= ClientRoom.height(),
                 qPrintable(form + QStringLiteral(" needs at least ") + sizeText(least) +
                            QStringLiteral(", the screen leaves ") + sizeText(ClientRoom) +
                            QStringLiteral("; widest: ") + widest(w)));
        const QSize shown = w->size();
        QVERIFY2(shown.width() <= OfficeScreen.width() && shown.height() <= OfficeScreen.height(),
                 qPrintable(form + QStringLiteral(" opens at ") + sizeText(shown)));
        // A window at its own size lies whole on the screen with a window manager's frame around
        // it (placed by the frame's corner): its title bar, borders and bottom edge included.
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        const bool maximised = (w->windowState() & Qt::WindowMaximized) ||
                               (w->width() >= screen.width() && w->height() >= screen.height());
        if (!maximised) {
            const QRect framed(w->pos(), w->size().grownBy(WindowFrame));
            QVERIFY2(QRect(QPoint(0, 0), OfficeScreen).contains(framed),
                     qPrintable(form + QStringLiteral(" with its frame stands at ") + QString::number(framed.x()) +
                                u',' + QString::number(framed.y()) + QStringLiteral(" and is ") + sizeText(framed.size())));
        }
        w->hide();
        QVERIFY(WaitBox::openCount() == 0);
    }

    // An entry form stays on the screen through a clerk's day: shown maximised, driven through
    // New, Save, Edit, Save, Cancel, Esc answered Yes and Delete, its window is never wider than
    // the screen, not even for a moment while it swaps the buttons of one mode for the other's.
    void entryFormsStayOnTheScreenAcrossModes_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("group");
        TestDb db;
        InitGlobals();
        MsgAnswers answers;
        answers.answer = QMessageBox::No;
        answers.okCancel = QMessageBox::Cancel;
        // Which registered forms are entry forms is known only by making them.
        for (const QString &name : FormRegistry::names()) {
            std::unique_ptr<QWidget> w(FormRegistry::create(name));
            if (!qobject_cast<DataEntryForm *>(w.get()))
                continue;
            const bool perGroup = name == QLatin1String("Tfrm_Ins");
            for (int g : perGroup ? QList<int>{1, 2, 3, 8} : QList<int>{1})
                QTest::addRow("%s/%d", qPrintable(name), g) << name << g;
        }
    }

    void entryFormsStayOnTheScreenAcrossModes()
    {
        QFETCH(QString, form);
        QFETCH(int, group);
        TestDb db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        MsgAnswers answers; // refusals are acknowledged; questions get Yes (Esc, delete)
        openOffice(group);

        std::unique_ptr<QWidget> owner(FormRegistry::create(form));
        auto *entry = qobject_cast<DataEntryForm *>(owner.get());
        QVERIFY(entry);
        entry->showMaximized();
        QApplication::processEvents();
        WidthWatch watch(entry);
        QStringList steps;
        auto look = [&](const QString &step) {
            QApplication::processEvents();
            steps << step;
            const int most = qMax(watch.widest(), entry->width());
            QVERIFY2(most <= OfficeScreen.width(),
                     qPrintable(form + QStringLiteral(" is ") + QString::number(most) +
                                QStringLiteral(" pixels wide after ") + steps.join(QStringLiteral(", ")) +
                                QStringLiteral("; widest: ") + widest(entry)));
            QVERIFY2(entry->isMaximized(), qPrintable(form + QStringLiteral(" left its maximised state after ") +
                                                      steps.join(QStringLiteral(", "))));
        };
        // A step the form does not offer (no row to edit, no New in an edit-only form) is skipped.
        auto step = [&](const char *name, const std::function<bool()> &act) {
            if (!act())
                return true;
            look(QString::fromLatin1(name));
            return !QTest::currentTestFailed();
        };
        const auto cancel = [&] { return entry->mode() != EntryMode::Browse && press(entry->cmd_Cancel); };
        const auto edit = [&] { return press(entry->cmd_Edit); };
        const auto accept = [&] { return press(entry->cmd_Accept); };
        const bool walked = step("New", [&] { return press(entry->cmd_New); }) &&
                            step("Save of an empty new row", accept) && step("Cancel", cancel) &&
                            step("Edit", edit) && step("Save of the unchanged row", accept) &&
                            step("Cancel", cancel) && step("Edit", edit) && step("Cancel", cancel) &&
                            step("Esc answered Yes",
                                 [&] {
                                     if (!edit() && !press(entry->cmd_New))
                                         return false;
                                     FormBehaviour::of(entry)->escape();
                                     return true;
                                 }) &&
                            step("Delete", [&] { return press(entry->cmd_Delete); }) && step("Cancel", cancel);
        if (!walked)
            return;
        QCOMPARE(entry->mode(), EntryMode::Browse);
        QVERIFY2(!steps.isEmpty(), "no mode of the form could be entered");
        entry->hide();
    }
};

// The run's offscreen screen is an office screen: 1366 x 768 at 96 dots per inch.
int main(int argc, char *argv[])
{
    QTemporaryDir config;
    UseOfficeScreen(config);
    QApplication app(argc, argv);
    TstFormSizes test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_formsizes.moc"
