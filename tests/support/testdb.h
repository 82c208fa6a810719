// Test fixture: a fresh office built from the schema, opened as the run's database for the lifetime
// of the object, and the writer of a fixture's rows. The office is a data file in a temporary folder,
// or, when AGENCY_DB_BACKEND=postgresql, a database of its own on the tests' server (testserver.h).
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

    // Whether this run's offices live on a server (AGENCY_DB_BACKEND=postgresql).
    static bool onServer();

    // Moves every table's key generator past the largest key its rows hold, after a fixture wrote
    // rows with their keys other than through insert(); nothing to do for a data file.
    static void keysPastRows();

    // Makes `appFolder` the folder of a program of this office: on a server, its settings file
    // (office.conf, its owner's alone) names the office's database, so that a start-up there opens
    // it; a data file is found beside the program as it is. False when the file cannot be written.
    bool settleProgramIn(const QString &appFolder) const;

    bool ok() const { return m_ok; }
    // The data file; empty for an office on a server.
    QString path() const { return m_path; }
    QString dir() const { return m_dir.path(); }
    QString error() const { return m_error; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_database; // the case's database on the server
    QString m_error;
    bool m_ok = false;
};

// Writes one row of a fixture straight into the run's database (the values bound in order) and
// answers its key. A refused row ends the run with its statement and the error: every case after
// it would read another office than the one it was written for.
int insert(const QString &sql, const QVariantList &values);

// Makes or drops a fixture's trigger written as the data file takes it ("CREATE [TEMP] TRIGGER name
// BEFORE|AFTER INSERT|UPDATE [OF ...]|DELETE ON table [WHEN condition] BEGIN SELECT RAISE(ABORT,
// 'text'); END", "DROP TRIGGER name"): on a server, as a function of the trigger's and a trigger
// that raises the same text. False when the statement is refused.
bool testTrigger(const QString &sql);
