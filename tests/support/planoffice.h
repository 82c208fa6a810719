// The plan tests' office: a small generated office, and a plain and an analysed copy of it, so that
// each list's plan is read both before and after ANALYZE has given the planner the office's figures.
// A test that includes this links the office generator.
#pragma once

#include "common/database.h"
#include "gen/officegen.h"

#include <QFile>
#include <QTemporaryDir>

class PlanOffice
{
public:
    // Generates the office; false with `error` when it cannot.
    bool make(QString *error, int customers = 300, int policies = 800)
    {
        m_path = m_dir.filePath(QStringLiteral("mData"));
        OfficeSize size = OfficeSize::tiny();
        size.customers = customers;
        size.marketers = 10;
        size.policies = policies;
        size.today = today();
        return generateOffice(m_path, size, error);
    }
    QString path() const { return m_path; }
    static QString today() { return QStringLiteral("1405/09/21"); }

    // Opens the plain or the analysed copy (made on first use) as the program's connection.
    bool openCopy(bool analyzed)
    {
        const QString file = m_dir.filePath(analyzed ? QStringLiteral("analyzed") : QStringLiteral("plain"));
        if (!QFile::exists(file)) {
            if (!QFile::copy(m_path, file))
                return false;
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        }
        if (Db::openDatabase(file) != Db::OpenResult::Ok)
            return false;
        return !analyzed || execSql(QStringLiteral("ANALYZE"));
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};
