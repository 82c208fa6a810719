// Test fixture: a fresh data file built from the schema in a temporary folder, opened as the run's
// database for the lifetime of the object, and the writer of a fixture's rows.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

class TestDb
{
public:
    explicit TestDb(const QString &masterPassword = QStringLiteral("master123"));
    ~TestDb();
    TestDb(const TestDb &) = delete;
    TestDb &operator=(const TestDb &) = delete;

    bool ok() const { return m_ok; }
    QString path() const { return m_path; }
    QString dir() const { return m_dir.path(); }
    QString error() const { return m_error; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_error;
    bool m_ok = false;
};

// Writes one row of a fixture straight into the run's database (the values bound in order) and
// answers its key. A refused row ends the run with its statement and the error: every case after
// it would read another office than the one it was written for.
int insert(const QString &sql, const QVariantList &values);
