// Reading and writing life policies: the list of a group's life policies, the save of a new policy
// or of an edit with its two schedules, and the termination of a policy (cancellation, surrender,
// withdrawal) with its undo. Every write runs in one transaction: it happens entirely or not at all.
// Deleting a life policy is the same as deleting any policy (DeletePolicy).
#pragma once

#include "common/sqlfilter.h"
#include "policies/lifeentry.h"
#include "policies/policystore.h"

#include <QSqlError>
#include <QString>
#include <QStringList>
#include <optional>

// The life form's list: the columns of the policy list (PolicyGroupListSql) and the life terms of
// the base revision: Duration, Ins_Cost_FirstYear, Ins_Asset_FirtsYear, pay_Ghest_Rate,
// rec_Ghest_Rate. Filtered by PolicyGroupFilter().
QString LifeListSql();

// The financial terms of a revision and its first-year capital.
struct LifeRevision
{
    LifeStoredTerms terms;
    qint64 capital = 0;
};
std::optional<LifeRevision> LoadLifeRevision(int idRev);

struct LifeSaveRequest
{
    bool edit = false;
    LifeEntry entry;
    LifeCheckContext checks; // `stored` must be set for an edit
    int idIns = -1;          // edit: the policy being edited
    int idRev = -1;          // edit: its base revision
};

struct LifeSaveResult
{
    PolicySaveStatus status = PolicySaveStatus::Failed;
    QString message;
    LifeField focus = LifeField::None;
    LifeCheck check;
    int idIns = -1;
    int idRev = -1;
    bool schedulesWritten = false; // both schedules were (re)generated
    bool datesMoved = false;       // only the due dates (and policy years) of the rows were moved
    QSqlError error;

    bool saved() const { return status == PolicySaveStatus::Saved; }
};

LifeSaveResult SaveLifePolicy(const LifeSaveRequest &request);

// ---- termination ----

struct PolicyVoidState
{
    int type = 0; // 0 in force, 1 cancelled, 2 surrendered, 3 withdrawn
    QString date;
    qint64 returnValue = 0;
    QString reason;
};
std::optional<PolicyVoidState> LoadVoidState(int idIns);
// The reasons given so far, each once (an empty reason as an empty entry).
QStringList VoidReasonChoices();

// Marks the policy and every revision of it terminated with the type (1 to 3), date, reason (stored
// as given) and the amount paid back; a second termination overwrites the first.
bool TerminatePolicy(int idIns, int type, const QString &date, const QString &reason, qint64 returnValue,
                     QSqlError *error = nullptr);
// Puts the policy and its revisions back in force: no date, no reason, nothing paid back.
bool UndoTermination(int idIns, QSqlError *error = nullptr);
