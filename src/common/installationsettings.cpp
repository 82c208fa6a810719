// Reading, checking and writing the installation settings.
#include "common/installationsettings.h"

#include "common/database.h"
#include "common/globals.h"
#include "common/textutil.h"

#include <QUrl>

// Moves four settings between the rows of tbl_Config and an InstallationSettings object, and
// passes the SMS key and sender line on to the program-wide values. Loading takes the stored texts
// as they are; saving works on a normalized copy, refuses it when validate() finds a problem, and
// writes all the rows in one transaction. Saving does not touch the running program's values:
// applyToProgramValues() is the separate step for that, and LoadInstallationSettings() does
// loading and applying together.
const QString InstallationSettings::KeyUpdateServerUrl = QStringLiteral("UpdateServerUrl");
const QString InstallationSettings::KeySmsServiceUrl = QStringLiteral("SmsServiceUrl");
const QString InstallationSettings::KeySmsApiKey = QStringLiteral("SmsApiKey");
const QString InstallationSettings::KeySmsSenderLine = QStringLiteral("SmsSenderLine");

namespace {

// Limits in UTF-16 units, compared with the normalized text.
constexpr int kMaxAddress = 500;
constexpr int kMaxKey = 200;
constexpr int kMaxLine = 20;

const QString kAddressHint =
    QStringLiteral("نشانی باید با http:// یا https:// آغاز شود و نام سرور را داشته باشد.");

QString normalizedAddress(const QString &s)
{
    QString t = NormalizeDigits(s).trimmed();
    while (t.endsWith(u'/'))
        t.chop(1);
    return t;
}

bool isWebAddress(const QString &s)
{
    if (s.size() > kMaxAddress)
        return false;
    for (QChar c : s)
        if (c.isSpace())
            return false;
    const QUrl u(s, QUrl::StrictMode);
    // The host test is needed besides isValid(), because QUrl accepts a bare word as a valid
    // relative address.
    if (!u.isValid() || u.host().isEmpty())
        return false;
    const QString scheme = u.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

// Returns nullopt only when the query cannot be run. A key without a row leaves its field at the
// default, and unknown keys are skipped. Key names match in any letter case; if two rows match the
// same setting, the one read last wins.
std::optional<InstallationSettings> InstallationSettings::load(QSqlDatabase db, QString *error)
{
    SqlQuery q(QStringLiteral("SELECT ConfigKey, ConfigValue FROM tbl_Config"), db);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return std::nullopt;
    }
    InstallationSettings s;
    while (q.next()) {
        const QString key = q.value(0).toString();
        const QString value = q.value(1).toString();
        if (key.compare(KeyUpdateServerUrl, Qt::CaseInsensitive) == 0)
            s.updateServerUrl = value;
        else if (key.compare(KeySmsServiceUrl, Qt::CaseInsensitive) == 0)
            s.smsServiceUrl = value;
        else if (key.compare(KeySmsApiKey, Qt::CaseInsensitive) == 0)
            s.smsApiKey = value;
        else if (key.compare(KeySmsSenderLine, Qt::CaseInsensitive) == 0)
            s.smsSenderLine = value;
    }
    return s;
}

QString InstallationSettings::notReadMessage(const QString &error)
{
    return QStringLiteral("تنظیمات نصب خوانده نشد.\r\r") + dbConditionText(error);
}

// Takes only scheme, host and port from the address; its own path and query are dropped. The path
// must begin with a slash, since QUrl treats a host followed by a relative path as invalid and
// gives an empty text. An address without a host also gives an empty text.
QString InstallationSettings::pageOnSite(const QString &address, const QString &path)
{
    const QUrl base(address.trimmed());
    if (!base.isValid() || base.host().isEmpty())
        return QString();
    QUrl url;
    url.setScheme(base.scheme());
    url.setHost(base.host());
    // port() is -1 when the address names none, and setting -1 leaves the port out again.
    url.setPort(base.port());
    url.setPath(path);
    return url.toString();
}

InstallationSettings InstallationSettings::normalized() const
{
    InstallationSettings s;
    s.updateServerUrl = normalizedAddress(updateServerUrl);
    s.smsServiceUrl = normalizedAddress(smsServiceUrl);
    // The key is only trimmed, not passed through NormalizeDigits(), so a non-Latin digit in it is
    // refused by validate() rather than changed.
    s.smsApiKey = smsApiKey.trimmed();
    s.smsSenderLine = NormalizeDigits(smsSenderLine).trimmed();
    return s;
}

// Returns the message of the first problem found, or an empty text when there is none; field is
// written only when there is a problem. Each setting may be empty, which is how one is cleared.
// The checks run on the normalized copy, so spaces around an entry do no harm.
QString InstallationSettings::validate(Field *field) const
{
    const InstallationSettings s = normalized();
    auto fail = [field](Field f, const QString &message) {
        if (field)
            *field = f;
        return message;
    };
    if (!s.updateServerUrl.isEmpty() && !isWebAddress(s.updateServerUrl))
        return fail(UpdateServerUrl, QStringLiteral("نشانی سرور بروزرسانی درست نیست.\r\r") + kAddressHint);
    if (!s.smsServiceUrl.isEmpty() && !isWebAddress(s.smsServiceUrl))
        return fail(SmsServiceUrl, QStringLiteral("نشانی سرویس پیامک درست نیست.\r\r") + kAddressHint);
    if (s.smsApiKey.size() > kMaxKey)
        return fail(SmsApiKey, QStringLiteral("کلید حساب پیامک بیش از %1 نویسه است.").arg(kMaxKey));
    for (QChar c : s.smsApiKey)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F)
            return fail(SmsApiKey, QStringLiteral("کلید حساب پیامک فقط از حروف و رقمهای لاتین و نشانه ها"
                                                  " ساخته می شود و فاصله ندارد."));
    if (s.smsSenderLine.size() > kMaxLine)
        return fail(SmsSenderLine, QStringLiteral("شماره خط ارسال پیامک بیش از %1 رقم است.").arg(kMaxLine));
    for (QChar c : s.smsSenderLine)
        if (c < u'0' || c > u'9')
            return fail(SmsSenderLine, QStringLiteral("شماره خط ارسال پیامک باید فقط رقم باشد."));
    return {};
}

// Stores the normalized texts but leaves this object as it was, so a caller that goes on showing
// it still has the typed forms.
bool InstallationSettings::save(QSqlDatabase db, QString *error) const
{
    const QString problem = validate();
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    const InstallationSettings s = normalized();
    // The commit comes only after the last row, so a failure on the third key returns before the
    // first two are committed.
    Transaction t(db);
    if (!t.ok()) {
        if (error)
            *error = dbErrorMessage(t.lastError());
        return false;
    }
    const QList<QPair<QString, QString>> rows = {{KeyUpdateServerUrl, s.updateServerUrl},
                                                 {KeySmsServiceUrl, s.smsServiceUrl},
                                                 {KeySmsApiKey, s.smsApiKey},
                                                 {KeySmsSenderLine, s.smsSenderLine}};
    for (const auto &[key, value] : rows) {
        // An older file may lack a key: then it is added.
        SqlQuery update(QStringLiteral("UPDATE tbl_Config SET ConfigValue = ? WHERE ConfigKey = ?"), db);
        update.bind(value).bind(key);
        QSqlError e;
        bool ok = update.exec();
        // The failure is tested before the row count, so that a failed UPDATE is not taken for a
        // missing key and followed by an INSERT. Whichever statement failed leaves its error in e.
        if (!ok)
            e = update.lastError();
        else if (update.numRowsAffected() == 0)
            ok = execSql(QStringLiteral("INSERT INTO tbl_Config (ConfigKey, ConfigValue) VALUES (?, ?)"),
                         {key, value}, &e, db);
        if (!ok) {
            if (error)
                *error = dbErrorMessage(e);
            return false;
        }
    }
    if (!t.commit()) {
        if (error)
            *error = dbErrorMessage(t.lastError());
        return false;
    }
    return true;
}

// Trims again because load() does not. A blank sender line falls back to the first shared line, at
// index 1 since index 0 is empty; a blank key stays blank. The two addresses are not copied.
void InstallationSettings::applyToProgramValues() const
{
    ProgramVars &v = Vars();
    v.SmsApiKey = smsApiKey.trimmed();
    v.SmsSenderLine = smsSenderLine.trimmed().isEmpty() ? v.SharedSenderLines[1]
                                                        : smsSenderLine.trimmed();
}

bool LoadInstallationSettings(QString *error)
{
    const auto s = InstallationSettings::load(Db::connection(), error);
    // On failure the program-wide values keep what they had, and the reason is in error when the
    // caller passed one.
    if (!s)
        return false;
    s->applyToProgramValues();
    return true;
}
