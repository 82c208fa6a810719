// The installation's own settings, kept in the key-value table tbl_Config of the data file: the
// update server's address, the SMS service's address, the SMS account key and the sender line.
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

    // Reads the four values; a key that is missing reads as empty.
    static std::optional<InstallationSettings> load(QSqlDatabase db = Db::connection(),
                                                    QString *error = nullptr);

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
