// Helpers of the form tests: a widget found by its object name (the test stops when it is missing),
// the program's fonts loaded from the built program folder, and a picture of a form saved into the
// folder named by AGENCY_SHOT_DIR (or AGENCY_SCREENSHOTS; nothing when neither is set), so that a
// run under a virtual display shows each form as a user sees it.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

template <class T> T *child(QWidget *form, const char *name)
{
    T *w = form->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no widget %s in %s", name, qPrintable(form->objectName()));
    return w;
}

template <class T> T *child(QWidget &form, const char *name)
{
    return child<T>(&form, name);
}

inline void loadProgramFonts(int pointSize = 10)
{
    const QString folder = qEnvironmentVariable("AGENCY_DIST_DIR") + QStringLiteral("/Fonts");
    for (const QString &f : QDir(folder).entryList(QDir::Files))
        QFontDatabase::addApplicationFont(QDir(folder).filePath(f));
    if (QFontDatabase::families().contains(QStringLiteral("Vazir")))
        qApp->setFont(QFont(QStringLiteral("Vazir"), pointSize));
}

// A form test's application as the office sees it: right to left, in the program's font.
inline void startFormTests(int pointSize = 10)
{
    qApp->setLayoutDirection(Qt::RightToLeft);
    loadProgramFonts(pointSize);
}

inline void snapshot(QWidget *form, const QString &name = QString())
{
    QString dir = qEnvironmentVariable("AGENCY_SHOT_DIR");
    if (dir.isEmpty())
        dir = qEnvironmentVariable("AGENCY_SCREENSHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    // In the program's face, as the office sees it.
    static const bool fontsLoaded = [] {
        if (!QFontDatabase::families().contains(QStringLiteral("Vazir")))
            loadProgramFonts(9);
        return true;
    }();
    Q_UNUSED(fontsLoaded);
    QApplication::processEvents(); // the layout follows the last change
    QPixmap shot;
    // On a real display the window's pixels show exactly what a user sees.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && QTest::qWaitForWindowExposed(form)) {
        QTest::qWait(100);
        shot = form->screen()->grabWindow(form->winId());
    } else {
        shot = form->grab();
    }
    shot.save(QDir(dir).filePath((name.isEmpty() ? form->objectName() : name) + QStringLiteral(".png")));
}
