// The eight stored templates (tbl_sms_Temp): read one, keep an edited text. The rows ship with the
// data file; the program never adds or removes one.
#pragma once

#include "common/database.h"

#include <QString>
#include <optional>

namespace SmsTemplates {

struct Template
{
    int kind = 0;
    QString text;
    QString kindTitle;
};

// The template of a kind; none when the row is missing or cannot be read.
std::optional<Template> load(int kind, QSqlDatabase db = Db::connection());
// The first row (the editor shows it before a kind is chosen).
std::optional<Template> first(QSqlDatabase db = Db::connection());
// Keeps `text` as it stands (not trimmed). False, with the Persian message, when it was not kept.
bool save(int kind, const QString &text, QString *error = nullptr, QSqlDatabase db = Db::connection());

} // namespace SmsTemplates
