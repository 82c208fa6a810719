// Pictures of a form for looking at it: with AGENCY_SHOT_DIR set, the form is shown in the
// program's font and grabbed to <dir>/<name>.png; without it nothing happens.
#pragma once

#include <QApplication>
#include <QFontDatabase>
#include <QTest>
#include <QWidget>

inline void shot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("AGENCY_SHOT_DIR");
    if (dir.isEmpty())
        return;
    static const bool fontSet = [] {
        const int id = QFontDatabase::addApplicationFont(qEnvironmentVariable("AGENCY_DIST_DIR") +
                                                         QStringLiteral("/Fonts/Vazir-Regular.ttf"));
        if (id >= 0) {
            QFont f(QFontDatabase::applicationFontFamilies(id).value(0));
            f.setPointSizeF(9);
            qApp->setFont(f);
        }
        return true;
    }();
    Q_UNUSED(fontSet);
    w->show();
    QTest::qWait(400);
    w->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}
