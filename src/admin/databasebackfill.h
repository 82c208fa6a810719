// Brings the contents of a data file made by an older release up to date: an account for every
// marketer and customer that lacks one, a share row for every marketer and line that lacks one,
// and the contents version raised to the current one.
#pragma once

#include "common/database.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

class DatabaseBackfill
{
public:
    // The contents version this program's data has once the back-fill ran (four decimals).
    static constexpr qint64 CurrentVersion4 = 163000; // 16.3
    static QString currentVersionText() { return QStringLiteral("16.3"); }

    // The stored version in ten-thousandths; nullopt when it cannot be read.
    static std::optional<qint64> storedVersion4(QSqlDatabase db = Db::connection());
    // True when the stored version is the current one or newer.
    static bool isUpToDate(QSqlDatabase db = Db::connection());

    enum class Outcome { Done, UpToDate, Failed };
    struct Result
    {
        Outcome outcome = Outcome::Done;
        QString message;
        int accountsAdded = 0;
        int sharesAdded = 0;
        bool ok() const { return outcome != Outcome::Failed; }
    };

    // Adds the missing rows and raises the version, all in one transaction: on any failure nothing
    // is kept. `progress` receives 0 to 100 as the marketers are done.
    static Result run(const std::function<void(int)> &progress = {}, QSqlDatabase db = Db::connection());

    // The address of the text that names the newest contents version on the update server, or an
    // empty text when no server is configured; nothing, with the message in `error`, when the
    // installation settings cannot be read.
    static std::optional<QString> versionTextUrl(QSqlDatabase db = Db::connection(), QString *error = nullptr);
};
