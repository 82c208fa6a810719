// Reading and keeping the templates.
#include "sms/smstemplates.h"

namespace SmsTemplates {

namespace {
// `where` is joined to the SQL as it stands, so it must be fixed text; values go through its
// question marks, one for each. A failed query and a missing row both give nothing.
std::optional<Template> readOne(const QString &where, const QVariantList &values, QSqlDatabase db)
{
    SqlQuery q(QStringLiteral("SELECT idSmsTemp, SmsTemp_Temp, SmsTemp_Kind_Title FROM tbl_sms_Temp ") + where, db);
    q.bindAll(values);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return Template{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
}
} // namespace

std::optional<Template> load(int kind, QSqlDatabase db)
{
    return readOne(QStringLiteral("WHERE idSmsTemp = ?"), {kind}, db);
}

std::optional<Template> first(QSqlDatabase db)
{
    // The sort makes "first" the lowest idSmsTemp rather than whichever row the database returns
    // first.
    return readOne(QStringLiteral("ORDER BY idSmsTemp LIMIT 1"), {}, db);
}

bool save(int kind, const QString &text, QString *error, QSqlDatabase db)
{
    SqlQuery q(QStringLiteral("UPDATE tbl_sms_Temp SET SmsTemp_Temp = ? WHERE idSmsTemp = ?"), db);
    q.bind(text).bind(kind);
    if (!q.exec()) {
        if (error)
            *error = dbErrorMessage(q.lastError());
        return false;
    }
    // An UPDATE that matches no row still succeeds, so only the row count shows that the kind has
    // no template and the text was not kept.
    if (q.numRowsAffected() != 1) {
        if (error)
            *error = QStringLiteral("الگوی این نوع پیام در بانک اطلاعات پیدا نشد.");
        return false;
    }
    return true;
}

} // namespace SmsTemplates
