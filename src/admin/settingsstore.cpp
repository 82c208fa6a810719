// Settings row: every value written is the number parsed from its box, never the box's text.
#include "admin/settingsstore.h"

#include "admin/admintexts.h"
#include "common/raterule.h"
#include "common/textutil.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Reads, parses and writes one row of tbl_Setting, the one with the lowest idSet, so that an
// UPDATE here lands on the row the reads use even if the table holds several. Box texts go through
// a parse method, which reports the first bad input and hands out numbers only when all have
// passed; a save method then passes them to updateRow. The shared values in Vars() are changed
// after a successful write, so a failed save leaves them as they were.
const QString FirstRow = QStringLiteral("(SELECT MIN(idSet) FROM tbl_Setting)");

QString withPleaseCheck(const QString &text)
{
    return text + QStringLiteral("\r\r") + Vars().MsgPleaseCheck;
}

} // namespace

// This order is a contract: it fixes the result positions of the SELECT, the order of the box
// texts, the placeholders of the UPDATE and the meaning of an index in dayField.
const QStringList &SettingsStore::dayColumns()
{
    static const QStringList cols = {
        QStringLiteral("nDayBefor_Check"),   QStringLiteral("nDayAfter_Check"),
        QStringLiteral("nDayBefor_Repeat"),  QStringLiteral("nDayAfter_Repeat"),
        QStringLiteral("nDayBefor_Ghest"),   QStringLiteral("nDayAfter_Ghest"),
        QStringLiteral("nDayBefor_Life"),    QStringLiteral("nDayAfter_Life"),
        QStringLiteral("nDayBefor_Tavalod"), QStringLiteral("nDayAfter_Tavalod"),
        QStringLiteral("nDayBefor_Work"),    QStringLiteral("nDayAfter_Work"),
    };
    return cols;
}

// The index is not checked, so it must lie within dayColumns(). Index 3, for example, is
// nDayAfter_Repeat in both lists.
int &SettingsStore::dayField(ReminderDays &d, int index)
{
    int *fields[] = {&d.nDayBefor_Check,   &d.nDayAfter_Check,   &d.nDayBefor_Repeat, &d.nDayAfter_Repeat,
                     &d.nDayBefor_Ghest,   &d.nDayAfter_Ghest,   &d.nDayBefor_Life,   &d.nDayAfter_Life,
                     &d.nDayBefor_Tavalod, &d.nDayAfter_Tavalod, &d.nDayBefor_Work,   &d.nDayAfter_Work};
    return *fields[index];
}

int SettingsStore::dayField(const ReminderDays &d, int index)
{
    // The cast only reuses the table above; the value is copied out, so nothing is written to the
    // const object.
    return dayField(const_cast<ReminderDays &>(d), index);
}

std::optional<ReminderDays> SettingsStore::readReminderDays(QSqlDatabase db, QSqlError *error)
{
    // On an empty table MIN gives NULL, and a comparison with NULL matches no row, so the
    // statement succeeds without a result.
    SqlQuery q(QStringLiteral("SELECT ") + dayColumns().join(QStringLiteral(", ")) +
                   QStringLiteral(" FROM tbl_Setting WHERE idSet = ") + FirstRow,
               db);
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return std::nullopt;
    }
    // `error` stays untouched here, which is how a caller tells a missing row from a failed read.
    if (!q.next())
        return std::nullopt;
    ReminderDays d;
    for (int i = 0; i < dayColumns().size(); ++i)
        dayField(d, i) = q.value(i).toInt();
    return d;
}

SettingsStore::Check SettingsStore::parseReminderDays(const QStringList &texts, ReminderDays *out)
{
    // The minus sign is let through so that "-5" gets the message for negative counts instead of
    // the general one.
    static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]+$"));
    ReminderDays d;
    for (int i = 0; i < dayColumns().size(); ++i) {
        // A list that is too short counts as having empty boxes at its end, and an empty text
        // fails the pattern.
        const QString t = NormalizeDigits(i < texts.size() ? texts.at(i) : QString()).trimmed();
        Check c;
        c.index = i;
        // The length limit keeps toInt far from overflow. "0005" passes as 5, "9999" is left to
        // the range check below, and "00005" is refused here.
        if (!wholeNumber.match(t).hasMatch() || t.size() > 4) {
            c.message = withPleaseCheck(QStringLiteral("برای هشدارها تعداد روز را با یک عدد صحیح از 0 تا %1 وارد نمایید")
                                            .arg(MaxDayCount));
            return c;
        }
        const int v = t.toInt();
        if (v < 0) {
            c.message = withPleaseCheck(AdminTexts::NegativeDayCount);
            return c;
        }
        if (v > MaxDayCount) {
            c.message = withPleaseCheck(QStringLiteral("برای هشدارها تعداد روز را با یک عدد صحیح از 0 تا %1 وارد نمایید")
                                            .arg(MaxDayCount));
            return c;
        }
        dayField(d, i) = v;
    }
    if (out)
        *out = d;
    return Check();
}

bool SettingsStore::updateRow(const QString &assignments, const QVariantList &values, QSqlError *error,
                              QSqlDatabase db)
{
    SqlQuery q(QStringLiteral("UPDATE tbl_Setting SET ") + assignments + QStringLiteral(" WHERE idSet = ") + FirstRow,
               db);
    q.bindAll(values);
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return false;
    }
    // An UPDATE that matches no row is no SQL error, so without this test an empty table would
    // look like a successful save.
    if (q.numRowsAffected() != 1) {
        if (error)
            *error = QSqlError(QStringLiteral("settings row missing"), QStringLiteral("tbl_Setting has no row"),
                               QSqlError::StatementError);
        return false;
    }
    return true;
}

bool SettingsStore::saveReminderDays(const ReminderDays &d, QSqlError *error, QDate today, QSqlDatabase db)
{
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < dayColumns().size(); ++i) {
        // The range is tested again because a ReminderDays need not come from parseReminderDays;
        // readReminderDays, for one, takes the stored numbers unchecked.
        const int v = dayField(d, i);
        if (v < 0 || v > MaxDayCount) {
            if (error)
                *error = QSqlError(QStringLiteral("day count out of range"), QString(), QSqlError::StatementError);
            return false;
        }
        sets << dayColumns().at(i) + QStringLiteral(" = ?");
        values << v;
    }
    if (!updateRow(sets.join(QStringLiteral(", ")), values, error, db))
        return false;
    Vars().days = d;
    // The windows are derived from the day counts, so both are replaced together.
    Vars().win = ComputeReminderWindows(d, today);
    return true;
}

std::optional<SettingsStore::TaxRates> SettingsStore::readTaxRates(QSqlDatabase db, bool *failed)
{
    return ReadTaxRates(db, failed);
}

SettingsStore::Check SettingsStore::parseTaxRates(const QString &valueAddedText, const QString &withholdingText,
                                                  TaxRates *out)
{
    const QString texts[2] = {valueAddedText, withholdingText};
    const RateField field{QString(), AdminTexts::TaxNotNumber, AdminTexts::TaxAboveMax, AdminTexts::TaxBelowMin};
    double values[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        // The value-added text is checked first, and a failure there returns before the
        // withholding text is looked at.
        if (const EntryOutcome o = CheckRate(texts[i], field, &values[i]); !o.ok()) {
            Check c;
            c.index = i;
            c.message = o.message;
            return c;
        }
    }
    if (out)
        *out = TaxRates{values[0], values[1]};
    return Check();
}

bool SettingsStore::saveTaxRates(const TaxRates &t, QSqlError *error, QSqlDatabase db)
{
    return updateRow(QStringLiteral("Maliat_Afzoode = ?, Maliat_Taklifi = ?"), {t.valueAdded, t.withholding}, error,
                     db);
}

std::optional<SettingsStore::OfficeData> SettingsStore::readOfficeData(QSqlDatabase db, QSqlError *error)
{
    OfficeData o;
    bool ok = true;
    auto column = [&](const char *name) {
        // After one failure the remaining columns are not queried, so `error` keeps the first
        // reason.
        if (!ok)
            return QString();
        const std::optional<QVariant> v = scalar(
            QStringLiteral("SELECT %1 FROM tbl_Setting WHERE idSet = ").arg(QLatin1String(name)) + FirstRow, {},
            QString(), error, db);
        ok = v.has_value();
        return ok ? v->toString() : QString();
    };
    o.title = column("Office_Title");
    o.code = column("Office_Code");
    o.manager = column("Manager_Name");
    o.accountant = column("Accountant_Name");
    if (!ok)
        return std::nullopt;
    return o;
}

bool SettingsStore::saveOfficeData(const OfficeData &o, QSqlError *error, QSqlDatabase db)
{
    // A null QString is bound as NULL; COALESCE stores it as empty text instead.
    if (!updateRow(QStringLiteral("Office_Title = COALESCE(?, ''), Office_Code = COALESCE(?, ''), "
                                  "Manager_Name = COALESCE(?, ''), Accountant_Name = COALESCE(?, '')"),
                   {o.title, o.code, o.manager, o.accountant}, error, db))
        return false;
    Vars().OfficeTitle = o.title;
    Vars().OfficeCode = o.code;
    Vars().ManagerName = o.manager;
    Vars().AccountantName = o.accountant;
    return true;
}
