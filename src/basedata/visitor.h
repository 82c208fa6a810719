// The marketer register's rules: a marketer row, its checks, and saving it together with its share
// row for every insurance line and its account row, in one transaction.
#pragma once

#include "basedata/party.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class QSqlRecord;

struct Visitor
{
    int idVs = -1;
    QString code; // VisitorCode as typed; a whole number once checked
    QString sex, name, family, meliCode, birthDate, mobile1, mobile2;
    QString workAddress, workTel, workFax, homeAddress, homeTel, fatherName, cardNo, cardSodoor;
    QString married, email, note;
    int visitorType = 0; // 0 sales agent, 1 sales manager, 2 senior manager
    bool shortage = false;

    int codeValue() const { return code.trimmed().toInt(); }
};

struct VisitorTextColumn
{
    const char *column;
    const char *box;
    QString Visitor::*member;
};

namespace Visitors {

// The text columns of tbl_Visitors that the register writes (the code, kind and shortage apart).
const QList<VisitorTextColumn> &textColumns();

Visitor blank();
Visitor fromRecord(const QSqlRecord &r);
std::optional<Visitor> load(int idVs, QSqlDatabase db = QSqlDatabase());
std::optional<Visitor> loadByCode(int visitorCode, QSqlDatabase db = QSqlDatabase());

void normalize(Visitor &v);
// The checks of a new or edited marketer in their order: code, family, birth date, national code,
// mobiles. The uniqueness of the code is the table's rule (see insert and update).
FieldCheck check(const Visitor &v);
// Normalises and checks for a save; a delete is not checked.
FieldCheck checkForSave(Visitor &v, EntryMode mode);

// A new marketer with one share row per insurance line and its account row; all or nothing.
EntryOutcome insert(Visitor &v, QSqlDatabase db = QSqlDatabase());
// Rewrites the marketer and its account code and title; a vanished marketer is reported.
EntryOutcome update(const Visitor &v, QSqlDatabase db = QSqlDatabase());
// Deletes the marketer with its shares, bank accounts and account row; refused while a policy or a
// cash document hangs on it.
EntryOutcome remove(int idVs, QSqlDatabase db = QSqlDatabase());

QString listSql();
QString defaultOrder();
std::optional<int> count(QSqlDatabase db = QSqlDatabase());

// "family , name" of the hand-over variable SelectedVisitorName.
QString handOverName(const QString &family, const QString &name);

} // namespace Visitors
