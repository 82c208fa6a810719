// Building and confirming the welcome text.
#include "basedata/welcometext.h"

#include "basedata/basedatatexts.h"
#include "basedata/customer.h"
#include "common/database.h"

namespace WelcomeText {

// Reads through the given connection, or through Db::connection() when the handle is not valid, as
// with the default argument style used elsewhere.
QString storedTemplate(QSqlDatabase db)
{
    return scalar(QStringLiteral("SELECT SmsTemp_Temp FROM tbl_sms_Temp WHERE idSmsTemp = 8"), {}, QString(),
                  db.isValid() ? db : Db::connection())
        .toString();
}

// The placeholders are filled one after another, whatever their letter case, each pass working on
// the result of the one before. Blanks at both ends go last, including those left by an empty
// name.
QString build(const QString &tmpl, const QString &sex, const QString &name, const QString &family)
{
    QString text = tmpl;
    // Any value other than SexFemale, an empty one included, gives the male word.
    text.replace(BdText::PhSex, sex == BdText::SexFemale ? BdText::SexFemale : BdText::SexMale, Qt::CaseInsensitive);
    text.replace(BdText::PhCustName, name, Qt::CaseInsensitive);
    text.replace(BdText::PhCustFamily, family, Qt::CaseInsensitive);
    return text.trimmed();
}

// The second mobile counts only when the first is unusable; an empty result means there is no
// number to send to.
QString recipient(const Customer &c)
{
    if (Party::isUsableMobile(c.mobile1))
        return Party::cleanCode(c.mobile1);
    if (Party::isUsableMobile(c.mobile2))
        return Party::cleanCode(c.mobile2);
    return QString();
}

QString confirmation(const QString &mobile, const QString &family, const QString &name, const QString &text)
{
    // The text is shown as passed in, but its length is counted after trimming, in UTF-16 units.
    return BdText::WelcomeRecipient + mobile + Party::CrCr + BdText::WelcomeRecipientName + family +
           BdText::WelcomeNameSeparator + name + Party::CrCr + BdText::WelcomeTextHead + Party::CrCr + text +
           Party::CrCr + BdText::WelcomeTextFoot + Party::CrCr + BdText::WelcomeLength +
           QString::number(text.trimmed().size());
}

QString statusLine(int status, const QString &statusMessage)
{
    return BdText::SmsStatusLine + QString::number(status) + u' ' + statusMessage;
}

} // namespace WelcomeText
