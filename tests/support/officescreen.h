// The run's offscreen screen made an office screen, 1366 x 768 at 96 dots per inch, for the tests
// that measure what a clerk sees at that size. Call before the application object is made; the
// folder holds the screen's description for the run's life.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

inline void UseOfficeScreen(const QTemporaryDir &folder)
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen"))
        return;
    const QString path = folder.filePath(QStringLiteral("screen.json"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(QByteArrayLiteral("{\"screens\": [{\"name\": \"office\", \"x\": 0, \"y\": 0, \"width\": 1366, "
                                  "\"height\": 768, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}"));
    f.close();
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen:configfile=") + path.toUtf8());
}
