// The installation's own settings, kept in the key-value table tbl_Config of the data file: the
// update server's address, the SMS service's address, the SMS account key and the sender line.
// Every reader of these values goes through load(): no other code reads tbl_Config.
#pragma once

#include "common/database.h"

#include <QString>
#include <optional>

struct InstallationSettings
{
    QString updateServerUrl;
    QString smsServiceUrl; // empty: the provider's default address
    QString smsApiKey;
    QString smsSenderLine;

    static const QString KeyUpdateServerUrl;
    static const QString KeySmsServiceUrl;
    static const QString KeySmsApiKey;
    static const QString KeySmsSenderLine;

    // Reads the four values; a key that is missing reads as empty. Nothing, with the database's
    // reason in `error`, when the table cannot be read: a caller never takes that for "not set".
    static std::optional<InstallationSettings> load(QSqlDatabase db = Db::connection(),
                                                    QString *error = nullptr);
    // The message a form shows when load() failed, with its reason.
    static QString notReadMessage(const QString &error);

    // A page on the site of a server whose address is `address` (scheme, host and port of it,
    // then `path`); empty when `address` is not a web address.
    static QString pageOnSite(const QString &address, const QString &path);

    // The values as they are kept: trimmed, digits mapped, a trailing "/" of an address dropped.
    InstallationSettings normalized() const;
    enum Field { UpdateServerUrl, SmsServiceUrl, SmsApiKey, SmsSenderLine };
    // Empty when every value can be kept; otherwise the Persian message for the first wrong one,
    // whose field is put in `field`.
    QString validate(Field *field = nullptr) const;
    // Writes the four values together (all or none); refuses what validate() refuses.
    bool save(QSqlDatabase db = Db::connection(), QString *error = nullptr) const;

    // The SMS account as the program-wide values hold it: the sender line falls back to the first
    // shared line when none is set.
    void applyToProgramValues() const;
};

// Reads the settings and fills the program-wide SMS values (start-up); false when they cannot be read.
bool LoadInstallationSettings(QString *error = nullptr);
