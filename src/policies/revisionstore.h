// Endorsements of a policy: increasing and decreasing revisions beside its base revision, each with
// its own terms and its own two schedules from the schedule generator. The checks of a save in
// their fixed order with their messages, the save of a new or an edited endorsement, the delete,
// and the endorsement's balances. Every write runs in one transaction.
#pragma once

#include "policies/instalmentschedule.h"
#include "policies/policyentry.h"
#include "policies/scheduleeditor.h"

#include <QList>
#include <QSqlError>
#include <QString>
#include <optional>

// The kinds an endorsement can have (idElType); the sign weight WF of the kind lives in the database.
enum class RevisionKind { Increase = 1, Decrease = 2 };

// The boxes a check can send the focus to.
enum class RevisionField { None, RevNo, Premium, Penalties, IssueDate, StartDate, EndDate, Count, Instalment, FirstDueDate };

// The endorsement as typed in its form.
struct RevisionEntry
{
    QString rev;
    RevisionKind kind = RevisionKind::Increase;
    QString archiveNo = QStringLiteral("0");
    QString issueDate, startDate, endDate; // as the date boxes read them
    // Whole rials as the amount boxes read them; nothing when a box holds no amount it can read.
    std::optional<qint64> premium = 0, penalties = 0;
    QString count = QStringLiteral("0");
    int period = DefaultInstalmentPeriod;
    std::optional<qint64> instalment = 0;
    QString firstDueDate = QStringLiteral("0000/00/00");
};

struct RevisionCheck
{
    bool ok = false;
    QString message;
    RevisionField focus = RevisionField::None;
    RevisionEntry shown;   // the boxes after the normalisations made so far
    std::optional<qint64> prepayment; // the read-only prepayment box (nothing: terms do not fit)
    bool instalmentsEnabled = false;
    QString duration;      // "n  روز" or empty
    bool financialChange = true;
    InstalmentTerms terms; // what to store (the stored terms when nothing financial changed)
};

// The checks of a save. `stored`: the financial terms of the endorsement when Edit was pressed
// (absent for a new one); an edit that changes none of them keeps the stored terms and schedules.
RevisionCheck CheckRevisionEntry(const RevisionEntry &entry, const QString &msgPleaseCheck,
                                 const InstalmentTerms *stored = nullptr);

// The instalment boxes of an endorsement after its count or instalment amount was left: as those
// of a policy (RefreshInstalmentBoxes).
InstalmentBoxes RefreshRevisionInstalmentBoxes(const RevisionEntry &entry, bool afterAmountBox);

// An endorsement as its list shows it.
struct RevisionRecord
{
    int idRev = -1;
    int idIns = -1;
    QString insNo;
    QString rev;
    RevisionKind kind = RevisionKind::Increase;
    QString archiveNo;
    QString startDate, endDate;
    InstalmentTerms terms;
    QString companyName, subGroupName;
};
std::optional<RevisionRecord> LoadRevision(int idRev);
// The endorsements of a policy (never its base revision), by number.
std::optional<QList<RevisionRecord>> LoadRevisions(int idIns, QSqlError *error = nullptr);

enum class RevisionSaveStatus { Saved, CheckFailed, Duplicate, Vanished, Settled, Failed };

struct RevisionSaveRequest
{
    bool edit = false;
    int idIns = -1; // new: the policy
    int idRev = -1; // edit: the endorsement
    RevisionEntry entry;
    std::optional<InstalmentTerms> stored; // edit: the terms when Edit was pressed
    QString msgPleaseCheck;
};

struct RevisionSaveResult
{
    RevisionSaveStatus status = RevisionSaveStatus::Failed;
    QString message;
    RevisionField focus = RevisionField::None;
    RevisionCheck check;
    int idRev = -1;
    bool schedulesWritten = false;
    QSqlError error;
    bool saved() const { return status == RevisionSaveStatus::Saved; }
};
RevisionSaveResult SaveRevision(const RevisionSaveRequest &request);

enum class RevisionDeleteStatus { Deleted, Settled, Failed };
struct RevisionDeleteResult
{
    RevisionDeleteStatus status = RevisionDeleteStatus::Failed;
    QString message;
    QSqlError error;
};
// Deletes the endorsement with its schedules, unless a payment or receipt hangs on them.
RevisionDeleteResult DeleteRevision(int idRev);

// True when a payment or receipt hangs on an instalment of this revision.
std::optional<bool> RevisionHasSettlement(int idRev, QSqlError *error = nullptr);
