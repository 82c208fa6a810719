// The calculator action.
#include "common/forms/calculator.h"

#include "common/forms/messages.h"

#include <QProcess>
#include <QStandardPaths>

namespace {
// Starts the first calculator of a list that can be found and run; the list is one static object
// handed out by reference, so setCalculatorPrograms() changes what later calls of RunCalculator()
// try.
QStringList &programs()
{
    static QStringList list = {
        QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),        QStringLiteral("qalculate-qt"),
        QStringLiteral("qalculate-gtk"),    QStringLiteral("mate-calc"),    QStringLiteral("galculator"),
        QStringLiteral("speedcrunch"),      QStringLiteral("xfce4-calculator"), QStringLiteral("xcalc"),
    };
    return list;
}
} // namespace

void setCalculatorPrograms(const QStringList &list) { programs() = list; }

bool RunCalculator(QWidget *parent)
{
    for (const QString &name : programs()) {
        const QString path = QStandardPaths::findExecutable(name);
        if (path.isEmpty())
            continue;
        // A program that is found but does not start does not end the search; the next name gets
        // its turn.
        if (QProcess::startDetached(path, {}))
            return true;
    }
    Msg::info(parent, QStringLiteral("ماشین حسابی روی این رایانه نصب نشده است."));
    return false;
}
