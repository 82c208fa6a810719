// The steps the saves of a policy, a life policy and an endorsement share: a failed statement or a
// refused row turned into the save's result, the refusal of an edit of a settled or vanished base
// revision, the policy row's columns, the delete that a payment or receipt refuses, and the
// termination state written on a policy and all its revisions.
#pragma once

#include "common/database.h"
#include "common/textutil.h"
#include "policies/policyentry.h"
#include "policies/policystore.h"
#include "policies/policytexts.h"

#include <optional>

// A statement of the save failed: the result says Failed, with the message that nothing was stored.
template <typename Result>
Result SaveFailed(Result r, const QSqlError &e)
{
    r.status = decltype(r.status)::Failed;
    r.error = e;
    r.message = PolicyDbFailureMessage(e);
    return r;
}

// The database refused a row: a duplicate key is the save's `duplicate` refusal with its message and
// the box to correct; any other refusal is a failure.
template <typename Result, typename Status, typename Field>
Result RefusedRow(Result r, const QSqlError &e, Status duplicate, const QString &message, Field focus)
{
    if (classifyError(e) != DbErrorKind::Duplicate)
        return SaveFailed(std::move(r), e);
    r.status = duplicate;
    r.error = e;
    r.message = message;
    r.focus = focus;
    return r;
}

// The policy row refused: its number is used by another policy.
template <typename Result, typename Field>
Result RefusedPolicyRow(Result r, const QSqlError &e, Field insNoField)
{
    return RefusedRow(std::move(r), e, PolicySaveStatus::DuplicateInsNo, PolicyTexts::DuplicateInsNo, insNoField);
}

// Whether the base revision of a policy may be written: a financial change of a policy with payments
// or receipts is refused, and so is a revision deleted meanwhile. Unreadable, with the failure in
// `error`, when the checks cannot be read: the save does not go on.
enum class BaseRevisionEdit { Allowed, Settled, Vanished, Unreadable };
BaseRevisionEdit CheckBaseRevisionEdit(int idIns, int idRev, bool financialChange, QSqlError *error = nullptr);

// Fills the save's result with the refusal of CheckBaseRevisionEdit; false when the edit may go on.
template <typename Result, typename Field>
bool RefuseBaseRevisionEdit(Result &res, int idIns, int idRev, bool financialChange, Field insNoField)
{
    QSqlError e;
    switch (CheckBaseRevisionEdit(idIns, idRev, financialChange, &e)) {
    case BaseRevisionEdit::Allowed:
        return false;
    case BaseRevisionEdit::Unreadable:
        res = SaveFailed(std::move(res), e);
        return true;
    case BaseRevisionEdit::Settled:
        res.status = PolicySaveStatus::Settled;
        res.message = PolicyFinancialEditRefusedMessage();
        return true;
    case BaseRevisionEdit::Vanished:
        res.status = PolicySaveStatus::Vanished;
        res.message = PolicyTexts::PolicyVanished;
        res.focus = insNoField;
        return true;
    }
    return true;
}

// The error of a write whose policy is no longer in the database.
QSqlError PolicyNotFoundError();

// The tbl_Ins columns every policy form writes, normalised as typed text is stored: idInSbGr, InsNo,
// idVs, idCust, Subject_Name, Subject_Address, Subject_No.
template <typename Entry>
QVariantList PolicyRowColumns(const Entry &e)
{
    return {e.lineId,
            NormalizeTyped(e.insNo).trimmed(),
            e.visitorId,
            e.customerId,
            NormalizePersianText(e.subjectName).trimmed(),
            NormalizePersianText(e.subjectAddress).trimmed(),
            NormalizePersianText(e.subjectNo).trimmed()};
}

// Writes the policy row with PolicyRowColumns and, for a non-life policy, its coupon flag: a new row
// when `idIns` is -1, else the row `idIns`. Answers the row's idIns, or nullopt with the database's
// refusal in `error`; a number another policy has, with either yeh, is refused as the unique index
// refuses the same number.
std::optional<int> WritePolicyRow(int idIns, const QVariantList &columns, std::optional<bool> couponLack,
                                  QSqlError *error);

// Deletes in one transaction: a row that a payment or receipt still references is refused with
// `refusedMessage` (status Settled), any other failure reported with its database message.
template <typename Result>
Result DeleteUnlessSettled(const QString &sql, int id, const QString &refusedMessage)
{
    Result r;
    Transaction tx;
    if (!tx.ok()) {
        r.error = tx.lastError();
        r.message = PolicyDbFailureMessage(r.error);
        return r;
    }
    SqlQuery del(sql);
    del.bind(id);
    if (!del.exec()) {
        r.error = del.lastError();
        if (classifyError(r.error) == DbErrorKind::InUse) {
            r.status = decltype(r.status)::Settled;
            r.message = refusedMessage;
        } else {
            r.message = PolicyDbFailureMessage(r.error);
        }
        return r;
    }
    if (!tx.commit()) {
        r.error = tx.lastError();
        r.message = PolicyDbFailureMessage(r.error);
        return r;
    }
    r.status = decltype(r.status)::Deleted;
    return r;
}

// What a termination records on the policy row beyond its state and date.
struct VoidDetails
{
    QString reason;
    qint64 returnValue = 0;
};
// Writes the termination state (0 in force) and date on the policy and every revision of it in one
// transaction; with `details` also the reason and the amount paid back.
bool WritePolicyVoidState(int idIns, int state, const QString &date, const std::optional<VoidDetails> &details,
                          QSqlError *error);
