// Building and confirming the welcome text.
#include "sms/welcometext.h"

#include "common/database.h"
#include "common/textutil.h"
#include "sms/smsmessage.h"
#include "sms/smstexts.h"

namespace WelcomeText {

namespace {
const QString CrCr = QStringLiteral("\r\r");
}

std::optional<QString> storedTemplate(QSqlDatabase db, QSqlError *error)
{
    // Row 8 is KindWellcome in SmsMessage::Kind.
    const std::optional<QVariant> v = scalar(QStringLiteral("SELECT SmsTemp_Temp FROM tbl_sms_Temp WHERE idSmsTemp = 8"),
                                             {}, QString(), error, db.isValid() ? db : Db::connection());
    if (!v)
        return std::nullopt;
    return v->toString();
}

QString build(const QString &tmpl, const QString &sex, const QString &name, const QString &family)
{
    // The order must match the values passed below, sex, name, family: Builder finds each value by
    // its field's position.
    static const QStringList fields{QStringLiteral("Cust_Sex"), QStringLiteral("Cust_Name"),
                                    QStringLiteral("Cust_Family")};
    // Builder trims the template before filling; the second trim removes blanks left at the ends
    // when a placeholder there gets an empty value.
    return SmsMessage::Builder(SmsMessage::FillSet::Welcome, fields).build(tmpl, {sex, name, family}).trimmed();
}

bool isUsableMobile(const QString &mobile)
{
    // Length and digits are checked on the mapped form. The international form, "+98" and ten
    // digits, has 13 characters and fails; the leading digits are not checked.
    const QString m = NormalizeTyped(mobile).trimmed();
    if (m.size() != 11)
        return false;
    for (QChar c : m)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString recipient(const QString &mobile1, const QString &mobile2)
{
    // Returns the mapped form that passed the check, not the number as typed. An empty result
    // means neither can be used.
    if (isUsableMobile(mobile1))
        return NormalizeTyped(mobile1).trimmed();
    if (isUsableMobile(mobile2))
        return NormalizeTyped(mobile2).trimmed();
    return QString();
}

QString confirmation(const QString &mobile, const QString &family, const QString &name, const QString &text)
{
    // The length shown is that of the trimmed text, though the text itself appears untrimmed.
    return SmsTexts::Recipient + mobile + CrCr + SmsTexts::RecipientName + family + QStringLiteral(" , ") + name +
           CrCr + SmsTexts::TextHead + CrCr + text + CrCr + QString(54, u'-') + CrCr + SmsTexts::LblLength +
           QString::number(text.trimmed().size());
}

QString statusLine(int status, const QString &statusMessage)
{
    return SmsTexts::StatusLineLead + QString::number(status) + u' ' + statusMessage;
}

} // namespace WelcomeText
