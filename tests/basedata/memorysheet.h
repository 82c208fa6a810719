// A worksheet held in memory for the import tests, and a generator of realistic rows.
#pragma once

#include "basedata/basedatatexts.h"
#include "basedata/customerimport.h"

#include <QList>
#include <QStringList>

class MemorySheet : public ImportRowSource
{
public:
    QList<QStringList> rows;

    int rowCount() const override { return int(rows.size()); }
    bool forEachRow(const std::function<bool(int, const QStringList &)> &fn) const override
    {
        for (int i = 0; i < rows.size(); ++i)
            if (!fn(i, rows.at(i)))
                break;
        return true;
    }

    // The header row of the office's sheets (not read by the import).
    static QStringList header()
    {
        QStringList h{QStringLiteral("#")};
        for (int i = 1; i <= 23; ++i)
            h << QStringLiteral("col%1").arg(i);
        return h;
    }

    // A full row: number, family, name, national code, customer code, birth date, two mobiles, ...
    static QStringList row(int n, const QString &family, const QString &meli = QString(),
                           const QString &comp = QString(), const QString &birth = QStringLiteral("1365/04/12"),
                           const QString &archive = QString())
    {
        return {QString::number(n),
                family,
                QStringLiteral("Name%1").arg(n),
                meli,
                comp,
                birth,
                QStringLiteral("0912%1").arg(n, 7, 10, QLatin1Char('0')),
                QString(),
                QStringLiteral("Work address %1").arg(n),
                QStringLiteral("021%1").arg(n, 8, 10, QLatin1Char('0')),
                QString(),
                QStringLiteral("Home %1").arg(n),
                QString(),
                QStringLiteral("Job"),
                n % 3 == 0 ? BdTexts::TypeBad : BdTexts::TypeGood,
                n % 10 == 0 ? BdTexts::LegalEntity : QString(),
                n % 2 == 0 ? BdTexts::SexFemale : BdTexts::SexMale,
                QStringLiteral("Father"),
                QString::number(1000 + n),
                QStringLiteral("Tehran"),
                n % 4 == 0 ? BdTexts::MarriedYes : BdTexts::MarriedSingle,
                QStringLiteral("c%1@example.com").arg(n),
                archive,
                QStringLiteral("note")};
    }
};
