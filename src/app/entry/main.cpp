// Program entry: opens the data file beside the program and shows the main window.
#include "common/database.h"
#include "common/globals.h"
#include "schema/schemabuilder.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setLayoutDirection(Qt::RightToLeft);
    app.setApplicationName(QStringLiteral("کرول"));
    Vars().AppPath = QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
    InitGlobals();

    const QString dataFile = Vars().AppPath + QStringLiteral("mData");
    QString error;
    switch (Db::openDatabase(dataFile, &error)) {
    case Db::OpenResult::Ok:
        break;
    case Db::OpenResult::Missing:
        QMessageBox::critical(nullptr, QStringLiteral("خطا "),
                              QStringLiteral("   بانک اطلاعاتی برنامه کرول پیدا نشد   "));
        return 1;
    case Db::OpenResult::Unopenable:
        QMessageBox::warning(nullptr, QStringLiteral("خطا "),
                             QStringLiteral("خطای تنظیمات سیستم - نوع دوم\n\nفایل بانک اطلاعاتی باز نشد؛ ممکن است آسیب دیده باشد."));
        return 1;
    }
    UpgradeSettingsTable(Db::connection());

    QMainWindow w;
    w.setObjectName(QStringLiteral("Tfrm_main"));
    w.setWindowTitle(QStringLiteral("کرول"));
    auto *label = new QLabel(Vars().TodayJalali, &w);
    label->setAlignment(Qt::AlignCenter);
    w.setCentralWidget(label);
    w.showMaximized();
    return app.exec();
}
