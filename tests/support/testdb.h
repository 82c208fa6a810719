// Test fixture: a fresh data file built from the schema in a temporary folder, opened as the run's
// database for the lifetime of the object.
#pragma once

#include <QString>
#include <QTemporaryDir>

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
