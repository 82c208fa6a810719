// Pictures of the start-up windows and the main window, for looking at them as a user would.
// Run with AGENCY_SCREENSHOT_DIR set (and a real screen, e.g. under xvfb-run with the xcb platform)
// to write PNG files there; without it the windows are only drawn and checked for their parts.
#include "apptestutil.h"
#include "testdb.h"

#include "app/forms/ribbon.h"
#include "app/forms/startup.h"
#include "app/forms/tfrm_help_keys.h"
#include "app/forms/tfrm_main.h"
#include "app/forms/tid_of_soft_form.h"
#include "app/forms/tloginform.h"
#include "app/forms/tsplashform.h"
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/forms/tfrm_process.h"
#include "common/forms/tfrm_quick_search_help.h"
#include "common/globals.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Runs the real start-up and login to reach a main window, docks demo forms in it and changes its
// style, then opens the smaller windows on their own. At each stage the window goes through
// save(), which grabs it, fails on a null picture and writes a PNG only when an output folder is
// set. The start-up's lock file goes in a temporary folder that the test object removes when it
// ends. Besides the pictures, the tests check tab counts and, by counting blank pixel columns,
// which edge the about window's labels stand at.
class TstScreens : public QObject
{
    Q_OBJECT

    QString m_out = qEnvironmentVariable("AGENCY_SCREENSHOT_DIR");
    QTemporaryDir m_locks;

    void save(QWidget *w, const QString &name)
    {
        // Pending layout and paint events are delivered first, so the grab shows the window as it
        // has settled.
        QApplication::processEvents();
        const QPixmap pm = w->grab();
        QVERIFY(!pm.isNull());
        if (!m_out.isEmpty())
            pm.save(QDir(m_out).filePath(name + QStringLiteral(".png")));
    }

    // The blank columns left and right of a label's drawn text.
    static QPair<int, int> blankSides(QLabel *l)
    {
        const QImage img = l->grab().toImage();
        // The top left pixel is taken as the background, so no text may cover it.
        const QRgb bg = img.pixel(0, 0);
        int first = img.width(), last = -1;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (img.pixel(x, y) != bg) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                    // One differing pixel settles a column; this leaves only the inner loop, and
                    // the scan goes on to the next column.
                    break;
                }
        // In a 100 pixel wide image with text in columns 60 to 95, this gives {60, 4}. With
        // nothing drawn, first stays 100 and last stays -1, giving {100, 100}, which fails both
        // strict comparisons in smallWindows().
        return {first, img.width() - 1 - last};
    }

private slots:
    void initTestCase()
    {
        const QString dist = qEnvironmentVariable("AGENCY_DIST_DIR");
        const QString family = dist.isEmpty() ? QString() : ProgramStart::registerFonts(dist + QLatin1Char('/'));
        if (!family.isEmpty())
            qApp->setFont(QFont(family, 9));
    }

    void mainWindow()
    {
        TestDb db;
        QVERIFY(execSql(QStringLiteral("UPDATE tbl_Setting SET Office_Title = ?, Office_Code = ?"),
                        {QStringLiteral("نمایندگی بیمه آسیا - کد ۱۲۳۴"), QStringLiteral("1234")}));
        MessageLog log;
        // Set up before start(), because the login is answered while start() is still running.
        whenShown<TLoginForm>([this](TLoginForm *f) {
            f->Edit1->setText(QStringLiteral("master"));
            f->Edit2->setText(QStringLiteral("master123"));
            // Grabbed before the click, while the window is still open with both boxes filled.
            save(f, QStringLiteral("login"));
            f->cmd_Enter->click();
        });
        StartupOptions o;
        QVERIFY(db.settleProgramIn(db.dir()));
        o.appPath = db.dir() + QLatin1Char('/');
        o.lockPath = m_locks.filePath(QStringLiteral("l.lock"));
        // The fonts of the program folder, when the build laid it out.
        const QString dist = qEnvironmentVariable("AGENCY_DIST_DIR");
        QString family;
        if (!dist.isEmpty())
            family = ProgramStart::registerFonts(dist + QLatin1Char('/'));
        ProgramStart start(o);
        QCOMPARE(start.start(), ProgramStart::Outcome::Running);
        // Set again after start(), so this is the last font chosen before the main window is
        // grabbed.
        if (!family.isEmpty())
            qApp->setFont(QFont(family, 9));
        Tfrm_main *m = start.mainWindow();
        m->resize(1600, 1000);
        save(m, QStringLiteral("main"));

        // A docked form, as the reminder lists and settings open.
        FormRegistry::add(QStringLiteral("Tfrm_Demo"), [] {
            auto *w = new QWidget;
            w->setObjectName(QStringLiteral("Tfrm_Demo"));
            auto *v = new QVBoxLayout(w);
            auto *t = new QTableWidget(8, 4, w);
            t->setHorizontalHeaderLabels({QStringLiteral("▲ نام خانوادگی"), QStringLiteral("نام"),
                                          QStringLiteral("تاریخ سررسید"), QStringLiteral("مبلغ")});
            v->addWidget(new QLineEdit(w));
            v->addWidget(t);
            return w;
        });
        m->openTab(FormRegistry::create(QStringLiteral("Tfrm_Demo")), QStringLiteral("هشدار پرداختی ها جهت پیگیری"), 32);
        m->openTab(FormRegistry::create(QStringLiteral("Tfrm_Demo")), QStringLiteral("تمدیدی ها از :(1403/01/01) تا:(1403/02/01)"), 37);
        save(m, QStringLiteral("main-tabs"));
        // Both calls passed the same form name, so two tabs show that the second did not reuse the
        // first.
        QCOMPARE(m->pgc_Main->count(), 2);

        m->chooseStyle(3);
        m->dxRibbon1->setCurrentTab(3);
        save(m, QStringLiteral("main-dark"));
        m->chooseStyle(10);
        m->closeTab(0);
        // Closing the first tab moved the other to index 0, so the same index closes both.
        m->closeTab(0);
        save(m, QStringLiteral("main-tablet"));
        m->chooseStyle(0);
        // The registry is static and outlives this test, so the demo's factory is replaced with
        // null.
        FormRegistry::add(QStringLiteral("Tfrm_Demo"), nullptr);
    }

    void smallWindows()
    {
        TSplashForm splash;
        splash.show();
        save(&splash, QStringLiteral("splash"));
        TID_OF_Soft_Form about;
        about.show();
        save(&about, QStringLiteral("about"));
        // The Persian lines stand at the right edge of their place, the English ones at the left.
        for (const char *name : {"lbl_Name_Fa", "lbl_Desc_Fa_1", "lbl_Desc_Fa_2", "lbl_Ver_Fa", "lbl_Thanks"}) {
            // Each name must be the object name of a label in the about window, since blankSides()
            // dereferences what is found.
            const auto sides = blankSides(about.findChild<QLabel *>(QString::fromLatin1(name)));
            // Sides of {60, 4} pass here, as 4 is less than 60, and would fail the English check
            // below.
            QVERIFY2(sides.second < sides.first, name);
        }
        for (const char *name : {"lbl_Name_En", "lbl_Desc_En_1", "lbl_Ver_En"}) {
            const auto sides = blankSides(about.findChild<QLabel *>(QString::fromLatin1(name)));
            QVERIFY2(sides.first < sides.second, name);
        }
        Tfrm_help_keys keys;
        keys.show();
        save(&keys, QStringLiteral("help-keys"));
        // A help page added or removed changes this number.
        QCOMPARE(keys.pgc_Help->count(), 4);
        Tfrm_Quick_Search_Help quick;
        quick.show();
        save(&quick, QStringLiteral("quick-search-help"));
        WaitBox wait;
        wait.setProgress(40);
        save(wait.box(), QStringLiteral("wait-box"));
    }
};

// Creates the QApplication that widgets need, then runs the slots in declared order, mainWindow()
// before smallWindows().
QTEST_MAIN(TstScreens)
#include "tst_screens.moc"
