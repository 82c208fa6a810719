// Reading and writing non-life policies: a policy with its base revision, the save of a new
// policy (also a renewal) or of an edit with its two schedules, the delete, the renewal mark,
// cancellation and its undo, and the policy-level totals over all revisions.
// Every write runs in one transaction: it happens entirely or not at all.
#pragma once

#include "policies/instalmentschedule.h"
#include "policies/policyentry.h"

#include <QList>
#include <QSqlError>
#include <QString>
#include <optional>

// A policy as its form shows it: the policy row, its base revision, line, insurer, group,
// customer and marketer.
struct PolicyRecord
{
    int idIns = -1;
    int idRev = -1;
    int lineId = -1;
    QString lineName;
    int companyId = -1;
    QString companyName;
    int groupId = 0;
    QString groupName;
    int customerId = -1;
    QString custName, custFamily, custWorkTel, custMobile1, custCompCode, custMeliCode, custWorkAddress;
    int visitorId = -1;
    int visitorCode = 0;
    QString visitorName, visitorFamily;
    QString insNo;
    QString subjectName, subjectNo, subjectAddress;
    bool couponLack = false;
    int voidState = 0; // 0 in force, 1 cancelled, 2 surrendered, 3 withdrawn
    QString voidDate;
    QString archiveNo;
    QString startDate, endDate;
    bool dontRepeat = false;
    InstalmentTerms terms; // the payable terms as stored (the issue date among them)
};

// The policy; nothing when it is gone, and nothing with the reason in `error` when the read fails.
std::optional<PolicyRecord> LoadPolicy(int idIns, QSqlError *error = nullptr);
std::optional<PolicyRecord> LoadPolicyByRevision(int idRev, QSqlError *error = nullptr);

// Sums over every revision of the policy, each amount times its revision kind's sign.
struct PolicyBalances
{
    qint64 payTotal = 0; // payable instalments
    qint64 paid = 0;     // payments
    qint64 recTotal = 0; // receivable instalments
    qint64 settled = 0;  // receipts plus their discounts
};
std::optional<PolicyBalances> LoadPolicyBalances(int idIns, QSqlError *error = nullptr);

// True when a payment or a receipt hangs on any instalment of any revision of the policy.
std::optional<bool> PolicyHasSettlement(int idIns, QSqlError *error = nullptr);

enum class PolicySaveStatus {
    Saved,
    CheckFailed,    // a check of the entries failed: `message` and `focus` say which
    DuplicateInsNo, // the number is used by another policy
    Vanished,       // the edited policy was deleted meanwhile
    Settled,        // a financial change of a policy with payments or receipts
    Failed,         // the database refused for another reason
};

struct PolicySaveRequest
{
    bool edit = false;
    PolicyEntry entry;
    PolicyCheckContext checks; // `stored` must be set for an edit
    int idIns = -1;            // edit: the policy being edited
    int idRev = -1;            // edit: its base revision
    int renewedRevId = -1;     // renewal: the old policy's base revision, marked not to renew again
};

struct PolicySaveResult
{
    PolicySaveStatus status = PolicySaveStatus::Failed;
    QString message;
    PolicyField focus = PolicyField::None;
    PolicyCheck check;     // the entries as the checks normalised them
    int idIns = -1;
    int idRev = -1;
    bool schedulesWritten = false; // both schedules were (re)generated
    QSqlError error;

    bool saved() const { return status == PolicySaveStatus::Saved; }
};

PolicySaveResult SavePolicy(const PolicySaveRequest &request);

enum class PolicyDeleteStatus { Deleted, Settled, Failed };
struct PolicyDeleteResult
{
    PolicyDeleteStatus status = PolicyDeleteStatus::Failed;
    QString message;
    QSqlError error;
};
// Deletes the policy with its revisions and schedules, unless a payment or receipt hangs on them.
PolicyDeleteResult DeletePolicy(int idIns);

// Cancellation on the policy and every revision of it; the undo puts both back in force.
bool CancelPolicy(int idIns, const QString &voidDate, QSqlError *error = nullptr);
bool RestorePolicy(int idIns, QSqlError *error = nullptr);

// The renewal flag of a base revision (the list's popup toggle).
bool SetDontRepeat(int idRev, bool dontRepeat, QSqlError *error = nullptr);

// The start date a renewal proposes: the date handed over by a renewal list, else the old
// policy's end date.
QString RenewalStartDate(bool fromRenewalList, const QString &handedStartDate, const QString &oldEndDate);

// The message shown for a database failure that is not one of the expected refusals.
QString PolicyDbFailureMessage(const QSqlError &error);
