// The welcome text offered after a new customer is saved: built from the stored welcome template,
// sent to the customer's first usable mobile number.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <optional>

namespace WelcomeText {

// The stored welcome template; nothing, with the failure in `error`, when it cannot be read.
std::optional<QString> storedTemplate(QSqlDatabase db = QSqlDatabase(), QSqlError *error = nullptr);
// The template with its customer placeholders filled (every occurrence, matched as every SMS form
// matches them), trimmed.
QString build(const QString &tmpl, const QString &sex, const QString &name, const QString &family);
// Whether a number can receive a text: eleven digits once trimmed and mapped.
bool isUsableMobile(const QString &mobile);
// The number to send to: the first mobile when usable, else the second when usable, else empty.
QString recipient(const QString &mobile1, const QString &mobile2);
// The text of the second question, which shows the recipient and the text before sending.
QString confirmation(const QString &mobile, const QString &family, const QString &name, const QString &text);
// The status line of a reply: the status number, a blank and the status text.
QString statusLine(int status, const QString &statusMessage);

} // namespace WelcomeText
