// Marketer shares per line: the share rows every marketer has for every line, the marketer code as
// typed in a code box, and the change of one share.
#pragma once

#include "common/entrytypes.h"
#include "common/sqlfilter.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <optional>

// Gives every marketer a share row for every line, limited to one marketer and/or one line when
// given; rows already there keep their share. Rows carry the keys only (the share starts at 0).
// Runs in one transaction (nested in the caller's when there is one) on `db`, the thread's
// connection when not given. False with `error` on failure.
bool AddShareRows(std::optional<int> idVs, std::optional<int> idInSbGr, QSqlError *error = nullptr,
                  QSqlDatabase db = QSqlDatabase());
inline bool AddShareRowsForLine(int idInSbGr, QSqlError *error = nullptr, QSqlDatabase db = QSqlDatabase())
{
    return AddShareRows(std::nullopt, idInSbGr, error, db);
}
inline bool AddShareRowsForVisitor(int idVs, QSqlError *error = nullptr, QSqlDatabase db = QSqlDatabase())
{
    return AddShareRows(idVs, std::nullopt, error, db);
}

// The code box reduced to its first word, "0" when empty (what the box shows after it is left).
QString VisitorCodeBoxText(const QString &typed);
// The code box's text as a marketer code: its first word, 0 when empty; nullopt when that word is
// not a whole number.
std::optional<int> ParseVisitorCode(const QString &boxText);

struct VisitorRef
{
    int idVs = 0;
    int code = 0;
    QString family, name;
    // "family , name", each trimmed, as the code boxes show a marketer.
    QString caption() const;
};
std::optional<VisitorRef> FindVisitorByCode(int code);

// The share rows of one marketer (by code) for the lines of one insurer, with the line's group,
// rates and life flag. Columns: idVisRate, idVs, VisitorCode, Visitor_Name, Visitor_Family,
// Visitor_Rate, idCom, Company_Name, idInsgr, Ins_Group, idInSbGr, Ins_SubGroup, isLifeIns,
// Issuance_Rate, Visit_Rate.
QString VisitorRateListSql();
SqlFilter VisitorRateFilter(int visitorCode, int idCom);

// Checks the typed share (a number from 0 to 100) and writes it to the row.
EntryOutcome UpdateVisitorRate(int idVisRate, const QString &rateText);
