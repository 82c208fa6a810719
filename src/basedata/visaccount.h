// The bank accounts of one marketer: a row, its check and its writes.
#pragma once

#include "basedata/party.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

class QSqlRecord;

struct VisAccount
{
    int idVisAcc = -1;
    int idVs = -1;
    QString bankName, accountNo, cardNo, shaba;
};

namespace VisAccounts {

VisAccount fromRecord(const QSqlRecord &r);
std::optional<VisAccount> load(int idVisAcc, QSqlDatabase db = QSqlDatabase());

// A card number box without any digit counts as empty (the mask leaves its dashes).
bool cardNumberEmpty(const QString &cardNo);
// Bank name collapsed, codes trimmed with ASCII digits, an empty card mask stored as empty.
void normalize(VisAccount &a);
// At least one of the four values must be given.
FieldCheck check(const VisAccount &a);
FieldCheck checkForSave(VisAccount &a, EntryMode mode);

// Writes a new account of the marketer `a.idVs`; refused when the marketer no longer exists.
EntryOutcome insert(VisAccount &a, QSqlDatabase db = QSqlDatabase());
EntryOutcome update(const VisAccount &a, QSqlDatabase db = QSqlDatabase());
EntryOutcome remove(int idVisAcc, QSqlDatabase db = QSqlDatabase());

// The list of one marketer's accounts (condition with its bound value).
QString listSql();
QString listCondition();
QString defaultOrder();

} // namespace VisAccounts
