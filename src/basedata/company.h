// Insurers: the register's checks and writes, the copy of another insurer's lines into a new one,
// the delete rules, and the insurer and group lookups every form with such a box fills.
#pragma once

#include "common/entrytypes.h"

#include <QList>
#include <QString>
#include <optional>

class QSqlError;

struct CompanyInput
{
    QString Company_Name, Branch_Code, Adress, Tel1, Tel2, Ceo_Name, Ceo_Tel, Agent_Name, Agent_Tel;
    friend bool operator==(const CompanyInput &, const CompanyInput &) = default;
};

struct CompanyRow
{
    int idCom = 0;
    CompanyInput data;
    bool isMain = false;
};

// The typed texts as they are stored: the name and the branch code with single inner blanks,
// every text trimmed and mapped (kaf, yeh, digits).
CompanyInput NormalizedCompany(const CompanyInput &typed);
// The name must not be empty.
EntryOutcome CheckCompany(const CompanyInput &typed);

// Saves a new insurer (normalised and checked first). With `copyFrom`, the lines of that insurer
// come along with their rates and methods, the yearly shares of its life lines, and a share row
// per marketer for every new line (holding no share yet). All of it is written in one transaction:
// when any part fails nothing is saved.
EntryOutcome InsertCompany(const CompanyInput &typed, std::optional<int> copyFrom = std::nullopt);
// Rewrites the insurer's nine texts; a vanished insurer is reported, not written.
EntryOutcome UpdateCompany(int idCom, const CompanyInput &typed);

// Whether the insurer may be put into delete mode: the insurers the program needs are refused.
EntryOutcome CheckCompanyDeletable(int idCom);
// Deletes the insurer; refused while it has lines.
EntryOutcome DeleteCompany(int idCom);

std::optional<CompanyRow> LoadCompany(int idCom);

// Columns: every column of tbl_Company.
QString CompanyListSql();

// Every insurer in table order, and every insurance group by its number; nothing, with the reason
// in `error`, when the read fails.
std::optional<QList<Choice>> CompanyChoices(QSqlError *error = nullptr);
std::optional<QList<Choice>> GroupChoices(QSqlError *error = nullptr);
