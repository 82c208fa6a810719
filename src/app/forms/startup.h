// The program's start: single instance, splash, program-wide values, fonts, the database, the
// saved style, the login, the office data and the first showing of the main window. Tests drive
// the same sequence with their own program folder and lock file.
#pragma once

#include <QString>
#include <memory>

class SingleInstance;
struct ServerAddress;
class Tfrm_main;
class TSplashForm;

struct StartupOptions
{
    QString appPath;  // the program folder (with a trailing "/"); empty: the executable's folder
    QString lockPath; // empty: the program's own lock file
    bool splash = true;
};

class ProgramStart
{
public:
    explicit ProgramStart(StartupOptions options = {});
    ~ProgramStart();

    enum class Outcome {
        Running,        // logged in: the main window is shown
        SecondCopy,     // another copy runs: ended silently
        NotConnected,   // the database could not be opened: ended
        LoginCancelled  // the login was left without success: ended
    };
    // Runs the start-up up to the shown main window.
    Outcome start();
    // start(), then the event loop while the program runs.
    int run();

    Tfrm_main *mainWindow() const { return m_main.get(); }

    // Registers the font files of the program folder; returns the UI font family chosen (empty when
    // none could be registered).
    static QString registerFonts(const QString &appPath);

private:
    void closeSplash();
    // Opens the office (with its messages when it cannot be opened); false ends the start-up.
    bool openDataFile(const QString &dataFile);
    bool openOnServer(const ServerAddress &address);

    StartupOptions m_options;
    std::unique_ptr<SingleInstance> m_lock;
    std::unique_ptr<TSplashForm> m_splash;
    std::unique_ptr<Tfrm_main> m_main;
};
