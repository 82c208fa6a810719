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
#include "common/forms/formregistry.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "policies/forms/policyhandover.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLayout>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace LongOffice;

namespace {

// What a window may ask for on a 1366 x 768 screen: the screen less a window manager's borders
// (4 pixels a side), its title bar (30) and a desktop panel (40).
const QSize OfficeScreen(1366, 768);
const QSize ClientRoom(1366 - 8, 768 - 30 - 8 - 40);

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
        const Office office = seedOffice(group);
        ProgramVars &v = Vars();
        v.InsGroupIndex = group;
        v.FormTitle = v.InsGroupNames[group];
        if (office.idIns > 0)
            HandOverPolicy({office.idIns, office.idRev, office.insNo, QStringLiteral("بیمه"),
                            QStringLiteral("رشته"), QStringLiteral("1401/06/01")});

        QWidget *w = FormRegistry::create(form);
        QVERIFY2(w, qPrintable(form));
        std::unique_ptr<QWidget> owner(w);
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
        w->hide();
        QVERIFY(WaitBox::openCount() == 0);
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
