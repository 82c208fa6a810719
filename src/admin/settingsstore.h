// The single settings row: the reminder day counts, the two tax percentages and the office data,
// read for the settings forms and written from the numbers and texts they parsed.
#pragma once

#include "common/database.h"
#include "common/globals.h"
#include "common/taxrates.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <optional>

class SettingsStore
{
public:
    // The twelve day-count columns in the order the reminder form checks them.
    static const QStringList &dayColumns();
    static int &dayField(ReminderDays &d, int index);
    static int dayField(const ReminderDays &d, int index);

    static constexpr int MaxDayCount = 999;

    // A parse failure names the offending input (its index in the order of the check) and the
    // message to show.
    struct Check
    {
        int index = -1; // -1 when every value passed
        QString message;
        bool ok() const { return index < 0; }
    };

    // Reads the first settings row: nothing when the row is missing, and nothing with the reason in
    // `error` when the read fails.
    static std::optional<ReminderDays> readReminderDays(QSqlDatabase db = Db::connection(), QSqlError *error = nullptr);
    // Parses the twelve box texts (dayColumns() order) into day counts.
    static Check parseReminderDays(const QStringList &texts, ReminderDays *out);
    // Writes the day counts and, once written, recomputes the program's reminder windows for `today`.
    static bool saveReminderDays(const ReminderDays &d, QSqlError *error = nullptr,
                                 QDate today = QDate::currentDate(), QSqlDatabase db = Db::connection());

    using TaxRates = ::TaxRates;
    // Nothing when the table has no row or cannot be read; `failed` tells the two apart (true: the
    // statement failed, so an empty result must not be taken for "no settings").
    static std::optional<TaxRates> readTaxRates(QSqlDatabase db = Db::connection(), bool *failed = nullptr);
    // Index 0 is the value-added box, 1 the withholding box.
    static Check parseTaxRates(const QString &valueAddedText, const QString &withholdingText, TaxRates *out);
    static bool saveTaxRates(const TaxRates &t, QSqlError *error = nullptr, QSqlDatabase db = Db::connection());

    struct OfficeData
    {
        QString title, code, manager, accountant;
    };
    // Each column is read on its own; nothing, with the failure in `error`, when one cannot be read.
    static std::optional<OfficeData> readOfficeData(QSqlDatabase db = Db::connection(), QSqlError *error = nullptr);
    // Writes the texts as typed and sets the program's office values to them.
    static bool saveOfficeData(const OfficeData &o, QSqlError *error = nullptr, QSqlDatabase db = Db::connection());

private:
    static bool updateRow(const QString &assignments, const QVariantList &values, QSqlError *error,
                          QSqlDatabase db);
};
