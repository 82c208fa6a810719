// The start-up sequence.
#include "app/forms/startup.h"

#include "admin/backupservice.h"
#include "admin/datafileupgrade.h"
#include "app/apptexts.h"
#include "app/forms/dashboard.h"
#include "app/forms/formregistration.h"
#include "app/forms/tfrm_main.h"
#include "app/forms/tloginform.h"
#include "app/forms/tsplashform.h"
#include "app/singleinstance.h"
#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/officelocation.h"
#include "schema/schemabuilder.h"
#include "schema/serverschema.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QThreadPool>

ProgramStart::ProgramStart(StartupOptions options) : m_options(std::move(options)) {}

ProgramStart::~ProgramStart()
{
    m_main.reset();
    Db::closeAll();
}

void ProgramStart::closeSplash()
{
    if (m_splash) {
        m_splash->hide();
        m_splash.reset();
    }
}

QString ProgramStart::registerFonts(const QString &appPath)
{
    const QDir fonts(appPath + QStringLiteral("Fonts"));
    QString uiFamily;
    for (const QString &file : Startup::fontFiles()) {
        const QString path = fonts.filePath(file);
        if (!QFile::exists(path))
            continue; // a missing file is skipped
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0)
            continue;
        // The full face (with Latin letters and ASCII digits) is the face of the screens.
        if (file == QLatin1String("Vazir-Regular.ttf")) {
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                uiFamily = families.first();
        }
    }
    return uiFamily;
}

ProgramStart::Outcome ProgramStart::start()
{
    QString appPath = m_options.appPath;
    if (appPath.isEmpty())
        appPath = QDir(QCoreApplication::applicationDirPath()).absolutePath();
    if (!appPath.endsWith(QLatin1Char('/')))
        appPath += QLatin1Char('/');
    const QString dataFile = appPath + QStringLiteral("mData");

    m_lock = std::make_unique<SingleInstance>(m_options.lockPath, dataFile);
    if (!m_lock->acquire())
        return Outcome::SecondCopy;

    // Qt's painter splits every fill more than about a hundred lines tall into pieces for the
    // threads of the global pool and waits for them. On an office computer busy with other work,
    // waiting for those threads to get a processor costs more than the fill itself: a scroll bar
    // took 1.1 to 3.0 ms to paint at a load of 17 on 8 cores, against 0.3 to 0.8 ms with one
    // thread. The program puts nothing of its own on the global pool.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    qApp->setApplicationDisplayName(AppTexts::AppTitle());
    qApp->setApplicationName(QStringLiteral("agency"));
    qApp->setLayoutDirection(Qt::RightToLeft);
    Msg::installQtTranslations(); // Qt's own dialogs and menus in Persian
    installInputConventions();
    registerAllForms();
    Dashboard::install();

    if (m_options.splash) {
        m_splash = std::make_unique<TSplashForm>();
        m_splash->show();
        m_splash->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    Vars().AppPath = appPath;
    InitGlobals();

    const QString family = registerFonts(appPath);
    if (!family.isEmpty()) {
        QFont f(family);
        f.setPointSizeF(9);
        f.setStyleHint(QFont::SansSerif);
        qApp->setFont(f);
    }

    m_main = std::make_unique<Tfrm_main>();
    // The dashboard's charts are built with the window, while the clerk logs in, so that nothing
    // but the counts and the charts' data is left for after the window is on the screen.
    Dashboard::of(*m_main);

    // Where the office lives: the data file beside the program, or a server the settings name.
    QString whereError;
    const std::optional<OfficeLocation> where = OfficeLocation::of(appPath, &whereError);
    if (!where) {
        closeSplash();
        Msg::show(nullptr, QMessageBox::Warning, AppTexts::ErrorCaption(),
                  AppTexts::DbUnopenableHead() + QStringLiteral("\r\r") + whereError);
        Msg::info(nullptr, AppTexts::LoginCancelled());
        return Outcome::NotConnected;
    }
    if (where->onServer() ? !openOnServer(*where->server) : !openDataFile(dataFile))
        return Outcome::NotConnected;
    // Temporary copies of a backup or restore that was killed midway.
    BackupService::removeLeftovers(appPath);
    m_main->applySavedStyle();

    Vars().LifeInsOnly = false;
    Vars().RenewalMode = false;

    {
        TLoginForm login;
        closeSplash();
        if (!login.ready()) {
            Vars().LoggedIn = false;
            Msg::show(nullptr, QMessageBox::Warning, AppTexts::ErrorCaption(),
                      AppTexts::LoginFailHead() + QStringLiteral("\r\r") + AppTexts::LoginFailTail());
        } else {
            login.exec();
        }
    }
    m_main->LoadDashboardSettings();

    if (!Vars().LoggedIn) {
        Msg::info(nullptr, AppTexts::LoginCancelled());
        m_main->close();
        return Outcome::LoginCancelled;
    }
    m_main->firstShow();
    return Outcome::Running;
}

bool ProgramStart::openDataFile(const QString &dataFile)
{
    // A file the program must not open (empty, damaged, of a newer release, read-only) is refused
    // from what the file system and its header say, before SQLite opens it: opening it would switch
    // its journal and make journal files beside it.
    const DataFileUpgrade::Result looked = DataFileUpgrade::inspect(dataFile);
    if (!looked.ok()) {
        closeSplash();
        if (looked.outcome == DataFileUpgrade::Outcome::Newer)
            Msg::show(nullptr, QMessageBox::Critical, AppTexts::ErrorCaption(), looked.message);
        else
            Msg::show(nullptr, QMessageBox::Warning, AppTexts::ErrorCaption(),
                      AppTexts::DbUnopenableHead() + QStringLiteral("\r\r") + looked.message);
        Msg::info(nullptr, AppTexts::LoginCancelled());
        return false;
    }

    QString error;
    switch (Db::openDatabase(dataFile, &error)) {
    case Db::OpenResult::Ok:
        break;
    case Db::OpenResult::Missing:
        closeSplash();
        Msg::show(nullptr, QMessageBox::Critical, AppTexts::ErrorCaption(), AppTexts::DbMissing());
        Msg::info(nullptr, AppTexts::LoginCancelled());
        return false;
    case Db::OpenResult::Unopenable:
        closeSplash();
        Msg::show(nullptr, QMessageBox::Warning, AppTexts::ErrorCaption(),
                  AppTexts::DbUnopenableHead() + QStringLiteral("\r\r") +
                      QStringLiteral("فایل بانک اطلاعاتی باز نشد؛ ممکن است آسیب دیده باشد.") +
                      (error.isEmpty() ? QString() : QStringLiteral("\r\r") + dbConditionText(error)));
        Msg::info(nullptr, AppTexts::LoginCancelled());
        return false;
    }
    // A file of an older release is upgraded before anything reads it; a newer one is refused. The
    // upgrade of a large file takes a while: the splash says what the program is doing meanwhile.
    const int version = SchemaBuilder::fileVersion(Db::connection());
    const bool older = version >= 0 && version < SchemaBuilder::currentVersion();
    if (older) {
        if (m_splash)
            m_splash->showBusy(AppTexts::UpgradingDataFile());
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    const DataFileUpgrade::Result upgrade = DataFileUpgrade::run(Vars().TodayJalali);
    if (older)
        QApplication::restoreOverrideCursor();
    if (!upgrade.ok()) {
        closeSplash();
        Msg::show(nullptr, QMessageBox::Critical, AppTexts::ErrorCaption(), upgrade.message);
        Msg::info(nullptr, AppTexts::LoginCancelled());
        return false;
    }
    UpgradeSettingsTable(Db::connection()); // silent: the column is there or could not be added
    return true;
}

bool ProgramStart::openOnServer(const ServerAddress &address)
{
    // Refused as a data file is: what is wrong, then the end of the start-up. Nothing on the server
    // is created here; an office of an older release is upgraded as a data file is, behind a backup
    // in the program's folder.
    QString error;
    Db::ServerRefusal why = Db::ServerRefusal::None;
    bool ok = Db::openServer(address, &error, &why) == Db::OpenResult::Ok;
    if (ok && !ServerSchema::checkVersion(Db::connection(), &error, &why) && why != Db::ServerRefusal::Older) {
        Db::closeAll();
        ok = false;
    }
    // An office of this release whose list indexes an earlier build made gets the current ones.
    if (ok && (why == Db::ServerRefusal::Older || !ServerSchema::outdatedIndexes(Db::connection()).value_or(QStringList()).isEmpty())) {
        if (m_splash)
            m_splash->showBusy(AppTexts::UpgradingDataFile());
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const DataFileUpgrade::Result upgrade = DataFileUpgrade::runOnServer(Vars().AppPath, Vars().TodayJalali);
        QApplication::restoreOverrideCursor();
        if (!upgrade.ok()) {
            Db::closeAll();
            closeSplash();
            Msg::show(nullptr, QMessageBox::Critical, AppTexts::ErrorCaption(), upgrade.message);
            Msg::info(nullptr, AppTexts::LoginCancelled());
            return false;
        }
    }
    if (ok)
        return true;
    closeSplash();
    if (why == Db::ServerRefusal::Newer)
        Msg::show(nullptr, QMessageBox::Critical, AppTexts::ErrorCaption(), error);
    else
        Msg::show(nullptr, QMessageBox::Warning, AppTexts::ErrorCaption(),
                  AppTexts::DbUnopenableHead() + QStringLiteral("\r\r") + error);
    Msg::info(nullptr, AppTexts::LoginCancelled());
    return false;
}

int ProgramStart::run()
{
    if (start() != Outcome::Running)
        return 0; // the loop never ran: ending means returning from here
    qApp->setQuitOnLastWindowClosed(true);
    return QApplication::exec();
}
