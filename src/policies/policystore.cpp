// Policy rows, their saves and their state changes, each in one transaction.
#include "policies/policystore.h"

#include "common/database.h"
#include "common/insertedkey.h"
#include "common/textutil.h"
#include "policies/intransaction.h"
#include "policies/policysavesteps.h"
#include "policies/policytexts.h"

namespace {

// Turns database rows into policy records and checked entries back into rows. A save first has its
// entries checked; only when they pass does saveNew or saveEdit open a transaction and write the
// policy row, the base revision and the schedules, in that order because each needs the key of the
// one before. The result starts as Failed and becomes Saved only after the commit, so a return on
// the way out leaves nothing stored. The loads answer nullopt both for a missing row and for a
// failed read; only the error argument tells the two apart.
const QChar CR(13);

// loadOne reads these columns by position, so a column added, removed or moved here needs the same
// change there. The condition idElType = 0 picks the base revision. The joins are inner: a policy
// whose line, company, group, customer or marketer row is missing is not found at all. The text
// ends in a blank so that a WHERE clause can be appended.
const QString RecordSelect = QStringLiteral(
    "SELECT i.idIns, r.idRev, i.idInSbGr, sg.Ins_SubGroup, c.idCom, c.Company_Name, g.idInsgr, g.Ins_Group, "
    "cu.idCust, cu.Cust_Name, cu.Cust_Family, cu.Cust_Work_Tel, cu.Cust_Mobile_1, cu.Cust_CompCode, "
    "cu.Cust_MeliCode, cu.Cust_Work_Address, v.idVs, v.VisitorCode, v.Visitor_Name, v.Visitor_Family, "
    "i.InsNo, i.Subject_Name, i.Subject_No, i.Subject_Address, i.copon_lack, i.Void, i.Void_Date, "
    "r.ArchiveNo, r.Issue_Date, r.Start_Date, r.End_Date, r.DontRepeat, r.pay_Ins_Cost, r.pay_Ins_Surcharge, "
    "r.pay_Ghest_Count, r.pay_Ghest_Type, r.pay_Ghest_Cost, r.pay_Due_Date, r.pay_Prepayment "
    "FROM tbl_Ins i "
    "JOIN tbl_Rev r ON r.idIns = i.idIns AND r.idElType = 0 "
    "JOIN tbl_Ins_SubGroup sg ON sg.idInSbGr = i.idInSbGr "
    "JOIN tbl_Company c ON c.idCom = sg.idCom "
    "JOIN tbl_Ins_Group g ON g.idInsgr = sg.idInsgr "
    "JOIN tbl_Customer cu ON cu.idCust = i.idCust "
    "JOIN tbl_Visitors v ON v.idVs = i.idVs ");

// `where` must hold exactly one placeholder, which takes `id`. When no row matches, `error` is
// left untouched, so a caller that must tell "gone" from "unreadable" passes a fresh QSqlError and
// tests whether it became valid.
std::optional<PolicyRecord> loadOne(const QString &where, int id, QSqlError *error)
{
    SqlQuery q(RecordSelect + where);
    q.bind(id);
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    PolicyRecord p;
    int k = 0;
    // Each call moves to the next column, so the order of the assignments below is the column
    // order of RecordSelect. One call per statement keeps that order fixed; two calls in one
    // argument list would not.
    auto next = [&]() { return q.value(k++); };
    p.idIns = next().toInt();
    p.idRev = next().toInt();
    p.lineId = next().toInt();
    p.lineName = next().toString();
    p.companyId = next().toInt();
    p.companyName = next().toString();
    p.groupId = next().toInt();
    p.groupName = next().toString();
    p.customerId = next().toInt();
    p.custName = next().toString();
    p.custFamily = next().toString();
    p.custWorkTel = next().toString();
    p.custMobile1 = next().toString();
    p.custCompCode = next().toString();
    p.custMeliCode = next().toString();
    p.custWorkAddress = next().toString();
    p.visitorId = next().toInt();
    p.visitorCode = next().toInt();
    p.visitorName = next().toString();
    p.visitorFamily = next().toString();
    p.insNo = next().toString();
    p.subjectName = next().toString();
    p.subjectNo = next().toString();
    p.subjectAddress = next().toString();
    // A NULL flag converts to 0 and so reads as false.
    p.couponLack = next().toInt() != 0;
    p.voidState = next().toInt();
    p.voidDate = next().toString();
    p.archiveNo = next().toString();
    p.terms.issueDate = next().toString();
    p.startDate = next().toString();
    p.endDate = next().toString();
    p.dontRepeat = next().toInt() != 0;
    // Only the pay_ columns are read back. The saves write the same values into the rec_ columns,
    // so the payable terms stand for both sides.
    p.terms.premium = next().toLongLong();
    p.terms.penalties = next().toLongLong();
    p.terms.count = next().toInt();
    p.terms.period = next().toInt();
    p.terms.instalment = next().toLongLong();
    p.terms.firstDueDate = next().toString();
    p.terms.prepayment = next().toLongLong();
    return p;
}

// The financial columns of a base revision: the pay_ terms and their rec_ twins.
QVariantList financialColumns(const InstalmentTerms &t)
{
    // Thirteen values: seven for the pay_ columns, then six for the rec_ columns, which have no
    // counterpart of the penalties. The order must match the column lists of both the INSERT in
    // saveNew and the UPDATE in saveEdit, since the values are bound by position.
    return {t.premium,   t.penalties,     t.firstDueDate, t.count,      t.period,
            t.instalment, t.prepayment,   t.premium,      t.firstDueDate, t.count,
            t.period,    t.instalment,    t.prepayment};
}

// Works on a copy of the result, so what was filled in before the failure, such as the check and
// the ids of an edit, still reaches the caller.
PolicySaveResult failed(PolicySaveResult r, const QSqlError &e)
{
    return SaveFailed(std::move(r), e);
}

// Only a duplicate key becomes DuplicateInsNo with the focus on the number box; any other error
// WritePolicyRow reports comes out as Failed.
PolicySaveResult refusedPolicyRow(PolicySaveResult r, const QSqlError &e)
{
    return RefusedPolicyRow(std::move(r), e, PolicyField::InsNo);
}

// Expects `res.check` to have passed already, because the revision and the schedules are built
// from its normalised entries and terms.
PolicySaveResult saveNew(const PolicySaveRequest &req, PolicySaveResult res)
{
    const PolicyCheck &c = res.check;
    const PolicyEntry &e = c.shown;
    Transaction tx;
    if (!tx.ok())
        return failed(res, tx.lastError());

    QSqlError err;
    const std::optional<int> written = WritePolicyRow(-1, PolicyRowColumns(req.entry), req.entry.couponLack, &err);
    if (!written)
        return refusedPolicyRow(res, err);
    const int idIns = *written;

    // A plain new policy carries -1 here and skips the update. For a renewal the old revision is
    // marked within the same transaction, so a renewal that fails later leaves the old policy
    // still open for renewal.
    if (req.renewedRevId > 0 &&
        !execSql(QStringLiteral("UPDATE tbl_Rev SET DontRepeat = 1 WHERE idRev = ?"), {req.renewedRevId}, &err))
        return failed(res, err);

    // idElType is not listed, so the new row takes the column's default; RecordSelect finds the
    // policy only when that is 0. End_Date_Old and rec_Ins_Discount are fixed in the text, which
    // leaves 19 placeholders: six bound first, then the thirteen of financialColumns.
    SqlQuery rev(QStringLiteral(
        "INSERT INTO tbl_Rev (idIns, ArchiveNo, DontRepeat, Issue_Date, Start_Date, End_Date, End_Date_Old, "
        "pay_Ins_Cost, pay_Ins_Surcharge, pay_Due_Date, pay_Ghest_Count, pay_Ghest_Type, pay_Ghest_Cost, "
        "pay_Prepayment, rec_Ins_Cost, rec_Due_Date, rec_Ghest_Count, rec_Ghest_Type, rec_Ghest_Cost, "
        "rec_Prepayment, rec_Ins_Discount) "
        "VALUES (?, ?, ?, ?, ?, ?, '0000/00/00', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0) RETURNING idRev"));
    // The column says "do not repeat" while the entry says "renew", so the flag is inverted: a
    // ticked renewal is stored as 0.
    rev.bindAll({idIns, NormalizeTyped(e.archiveNo).trimmed(), e.renew ? 0 : 1, c.terms.issueDate, e.startDate,
                 e.endDate});
    rev.bindAll(financialColumns(c.terms));
    if (!rev.exec())
        return failed(res, rev.lastError());
    const int idRev = insertedKey(rev).toInt();

    if (!AppendScheduleRows(idRev, GenerateSchedules(c.terms), &err))
        return failed(res, err);
    if (!tx.commit())
        return failed(res, tx.lastError());
    // The new keys are handed out only after the commit, so a failed save never returns the id of
    // a row that was rolled back.
    res.status = PolicySaveStatus::Saved;
    res.idIns = idIns;
    res.idRev = idRev;
    res.schedulesWritten = true;
    return res;
}

// Writes either the whole set of financial columns with new schedules, or just the archive number,
// renewal flag and the start and end dates.
PolicySaveResult saveEdit(const PolicySaveRequest &req, PolicySaveResult res)
{
    const PolicyCheck &c = res.check;
    const PolicyEntry &e = c.shown;
    res.idIns = req.idIns;
    res.idRev = req.idRev;
    Transaction tx;
    if (!tx.ok())
        return failed(res, tx.lastError());

    // Asked inside the transaction and before the first write, so a refusal has nothing to undo.
    if (RefuseBaseRevisionEdit(res, req.idIns, req.idRev, c.financialChange, PolicyField::InsNo))
        return res;

    QSqlError err;
    if (!WritePolicyRow(req.idIns, PolicyRowColumns(req.entry), req.entry.couponLack, &err))
        return refusedPolicyRow(res, err);

    const QVariantList common = {NormalizeTyped(e.archiveNo).trimmed(), e.renew ? 0 : 1, e.startDate, e.endDate};
    // The issue date is written only on this branch: changing it reaches the database only if the
    // check counts it as a financial change. The values run four common ones, the issue date,
    // thirteen terms and the key, 19 in all.
    if (c.financialChange) {
        QVariantList values = common;
        values << c.terms.issueDate << financialColumns(c.terms) << req.idRev;
        if (!execSql(QStringLiteral(
                         "UPDATE tbl_Rev SET ArchiveNo = ?, DontRepeat = ?, Start_Date = ?, End_Date = ?, "
                         "Issue_Date = ?, pay_Ins_Cost = ?, pay_Ins_Surcharge = ?, pay_Due_Date = ?, "
                         "pay_Ghest_Count = ?, pay_Ghest_Type = ?, pay_Ghest_Cost = ?, pay_Prepayment = ?, "
                         "rec_Ins_Cost = ?, rec_Due_Date = ?, rec_Ghest_Count = ?, rec_Ghest_Type = ?, "
                         "rec_Ghest_Cost = ?, rec_Prepayment = ?, rec_Ins_Discount = 0 WHERE idRev = ?"),
                     values, &err))
            return failed(res, err);
        // The old instalments can be replaced here because a policy with any payment or receipt
        // was already refused above for a financial change.
        if (!ReplaceScheduleRows(req.idRev, c.terms, &err))
            return failed(res, err);
        res.schedulesWritten = true;
    } else {
        QVariantList values = common;
        values << req.idRev;
        if (!execSql(QStringLiteral("UPDATE tbl_Rev SET ArchiveNo = ?, DontRepeat = ?, Start_Date = ?, "
                                    "End_Date = ? WHERE idRev = ?"),
                     values, &err))
            return failed(res, err);
    }
    if (!tx.commit())
        return failed(res, tx.lastError());
    res.status = PolicySaveStatus::Saved;
    return res;
}

} // namespace

// The type StatementError makes the error valid, so callers see a failure even where the database
// itself reported none.
QSqlError PolicyNotFoundError()
{
    return QSqlError(QString(), QStringLiteral("the policy is no longer in the database"),
                     QSqlError::StatementError);
}

// The settlement question covers every revision, so a payment on an endorsement also blocks a
// financial change of the base revision. A change that is not financial skips it and needs only
// the revision to exist.
BaseRevisionEdit CheckBaseRevisionEdit(int idIns, int idRev, bool financialChange, QSqlError *error)
{
    if (financialChange) {
        const std::optional<bool> settled = PolicyHasSettlement(idIns, error);
        if (!settled)
            return BaseRevisionEdit::Unreadable;
        if (*settled)
            return BaseRevisionEdit::Settled;
    }
    // The count is 0 when the revision was deleted, belongs to another policy or is not the base
    // one; all three are answered as Vanished.
    const std::optional<QVariant> rows =
        scalar(QStringLiteral("SELECT count(*) FROM tbl_Rev WHERE idRev = ? AND idIns = ? AND idElType = 0"),
               {idRev, idIns}, 0, error);
    if (!rows)
        return BaseRevisionEdit::Unreadable;
    return rows->toInt() == 1 ? BaseRevisionEdit::Allowed : BaseRevisionEdit::Vanished;
}

// `columns` must be the seven values in the order of PolicyRowColumns; the number is read back
// from index 1 further down. Without `couponLack` an update leaves the stored flag alone.
std::optional<int> WritePolicyRow(int idIns, const QVariantList &columns, std::optional<bool> couponLack,
                                  QSqlError *error)
{
    const bool insert = idIns < 0;
    QString sql =
        insert
            ? QStringLiteral("INSERT INTO tbl_Ins (idInSbGr, InsNo, idVs, idCust, Subject_Name, "
                             "Subject_Address, Subject_No%1) VALUES (?, ?, ?, ?, ?, ?, ?%2) RETURNING idIns")
                  .arg(couponLack ? QStringLiteral(", copon_lack") : QString(),
                       couponLack ? QStringLiteral(", ?") : QString())
            : QStringLiteral("UPDATE tbl_Ins SET idInSbGr = ?, InsNo = ?, idVs = ?, idCust = ?, "
                             "Subject_Name = ?, Subject_Address = ?, Subject_No = ?%1 WHERE idIns = ?")
                  .arg(couponLack ? QStringLiteral(", copon_lack = ?") : QString());
    // Binding follows the order of the placeholders: seven columns, then the flag if there is one,
    // then the key for an update. An update with the flag thus binds nine values, an insert
    // without it seven.
    SqlQuery q(sql);
    q.bindAll(columns);
    if (couponLack)
        q.bind(*couponLack ? 1 : 0);
    if (!insert)
        q.bind(idIns);
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return std::nullopt;
    }
    const int written = insert ? insertedKey(q).toInt() : idIns;
    // The unique index compares the stored numbers; a number typed with either yeh is also the number
    // stored with the other. Asked after the write, inside the save's transaction, which a refusal
    // rolls back.
    const QSqlError taken = Db::takenRefusal(
        QStringLiteral("tbl_Ins"), QStringLiteral("idIns"), written,
        Db::sameCode(QStringLiteral("InsNo"), columns.value(1).toString(), Qt::CaseInsensitive),
        QStringLiteral("tbl_Ins.InsNo"));
    // The row is already written at this point, so the caller must leave without committing, as
    // saveNew and saveEdit do.
    if (taken.isValid()) {
        if (error)
            *error = taken;
        return std::nullopt;
    }
    return written;
}

bool WritePolicyVoidState(int idIns, int state, const QString &date, const std::optional<VoidDetails> &details,
                          QSqlError *error)
{
    return InTransaction(error, [&] {
        SqlQuery ins(details ? QStringLiteral("UPDATE tbl_Ins SET Void = ?, Void_Date = ?, Void_Reasone = ?, "
                                              "Return_Value = ? WHERE idIns = ?")
                             : QStringLiteral("UPDATE tbl_Ins SET Void = ?, Void_Date = ? WHERE idIns = ?"));
        ins.bindAll({state, date});
        if (details)
            ins.bindAll({details->reason, details->returnValue});
        ins.bind(idIns);
        // An UPDATE that matches no row succeeds without an error, so the row count is tested too;
        // otherwise terminating a deleted policy would look like success.
        if (!ins.exec() || ins.numRowsAffected() != 1) {
            if (error)
                *error = ins.lastError().isValid() ? ins.lastError() : PolicyNotFoundError();
            return false;
        }
        // Revisions record only whether they are terminated, the policy row records how: a
        // surrender, state 2, is stored as 2 in tbl_Ins and as 1 in tbl_Rev.
        return execSql(QStringLiteral("UPDATE tbl_Rev SET Void = ?, Void_Date = ? WHERE idIns = ?"),
                       {state != 0 ? 1 : 0, date, idIns}, error);
    });
}

std::optional<PolicyRecord> LoadPolicy(int idIns, QSqlError *error)
{
    return loadOne(QStringLiteral("WHERE i.idIns = ?"), idIns, error);
}

// Looks up the policy first, so the id of an endorsement works as well; the record then holds the
// base revision, and its idRev may differ from the argument.
std::optional<PolicyRecord> LoadPolicyByRevision(int idRev, QSqlError *error)
{
    return loadOne(QStringLiteral("WHERE i.idIns = (SELECT idIns FROM tbl_Rev WHERE idRev = ?)"), idRev, error);
}

// Each total has its own subquery, so joining payments cannot multiply instalments: one instalment
// of 100 paid as 40 and 60 counts 100 in payTotal and 100 in paid. Empty sums become 0, so an
// unknown policy yields four zeros, not nullopt.
std::optional<PolicyBalances> LoadPolicyBalances(int idIns, QSqlError *error)
{
    SqlQuery q(QStringLiteral(
        "SELECT "
        "(SELECT COALESCE(CAST(SUM(p.pay_Ghest_Cost * e.WF) AS BIGINT), 0) FROM tbl_Rev r "
        "  JOIN tbl_Elhaghi_Type e ON e.idElType = r.idElType "
        "  JOIN tbl_pay_Aghsat p ON p.idRev = r.idRev WHERE r.idIns = ?), "
        "(SELECT COALESCE(CAST(SUM(pm.Payment * e.WF) AS BIGINT), 0) FROM tbl_Rev r "
        "  JOIN tbl_Elhaghi_Type e ON e.idElType = r.idElType "
        "  JOIN tbl_pay_Aghsat p ON p.idRev = r.idRev "
        "  JOIN tbl_Payments pm ON pm.idPayGhest = p.idPayGhest WHERE r.idIns = ?), "
        "(SELECT COALESCE(CAST(SUM(a.rec_Ghest_Cost * e.WF) AS BIGINT), 0) FROM tbl_Rev r "
        "  JOIN tbl_Elhaghi_Type e ON e.idElType = r.idElType "
        "  JOIN tbl_rec_Aghsat a ON a.idRev = r.idRev WHERE r.idIns = ?), "
        "(SELECT COALESCE(CAST(SUM((rc.Receive + rc.Rec_Discount) * e.WF) AS BIGINT), 0) FROM tbl_Rev r "
        "  JOIN tbl_Elhaghi_Type e ON e.idElType = r.idElType "
        "  JOIN tbl_rec_Aghsat a ON a.idRev = r.idRev "
        "  JOIN tbl_Receives rc ON rc.idRecGhest = a.idRecGhest WHERE r.idIns = ?)"));
    q.bindAll({idIns, idIns, idIns, idIns});
    if (!q.exec() || !q.next()) {
        if (error)
            *error = q.lastError();
        return std::nullopt;
    }
    PolicyBalances t;
    t.payTotal = q.value(0).toLongLong();
    t.paid = q.value(1).toLongLong();
    t.recTotal = q.value(2).toLongLong();
    t.settled = q.value(3).toLongLong();
    return t;
}

// nullopt means the answer is unknown and must not be taken as "no settlement";
// CheckBaseRevisionEdit stops the save on it.
std::optional<bool> PolicyHasSettlement(int idIns, QSqlError *error)
{
    const std::optional<QVariant> v = scalar(QStringLiteral(
                      "SELECT EXISTS (SELECT 1 FROM tbl_Rev r "
                      "  JOIN tbl_pay_Aghsat p ON p.idRev = r.idRev "
                      "  JOIN tbl_Payments pm ON pm.idPayGhest = p.idPayGhest WHERE r.idIns = ?) "
                      "OR EXISTS (SELECT 1 FROM tbl_Rev r "
                      "  JOIN tbl_rec_Aghsat a ON a.idRev = r.idRev "
                      "  JOIN tbl_Receives rc ON rc.idRecGhest = a.idRecGhest WHERE r.idIns = ?)"),
                  {idIns, idIns}, 1, error);
    if (!v)
        return std::nullopt;
    return v->toInt() != 0;
}

PolicySaveResult SavePolicy(const PolicySaveRequest &request)
{
    PolicySaveResult res;
    PolicyCheckContext ctx = request.checks;
    // A new policy has nothing stored to be compared with, so a pointer left in the request is
    // dropped from the local copy.
    if (!request.edit)
        ctx.stored = nullptr;
    res.check = CheckPolicyEntry(request.entry, ctx);
    if (!res.check.ok) {
        res.status = PolicySaveStatus::CheckFailed;
        res.message = res.check.message;
        res.focus = res.check.focus;
        return res;
    }
    // WritePolicyRow takes a negative idIns as an insert, so an edit without its keys or its
    // stored policy is stopped here.
    if (request.edit && (!request.checks.stored || request.idIns < 0 || request.idRev < 0))
        return failed(res, PolicyNotFoundError());
    return request.edit ? saveEdit(request, res) : saveNew(request, res);
}

// Names only tbl_Ins and asks nothing beforehand: the database's own in-use refusal is what
// becomes Settled. A policy that is already gone also answers Deleted, as no row count is tested.
PolicyDeleteResult DeletePolicy(int idIns)
{
    return DeleteUnlessSettled<PolicyDeleteResult>(QStringLiteral("DELETE FROM tbl_Ins WHERE idIns = ?"), idIns,
                                                   PolicyDeleteRefusedMessage());
}

bool CancelPolicy(int idIns, const QString &voidDate, QSqlError *error)
{
    return WritePolicyVoidState(idIns, 1, voidDate, std::nullopt, error);
}

bool RestorePolicy(int idIns, QSqlError *error)
{
    // "No date" is written as the program writes it everywhere, so a restored policy reads exactly
    // like one that was never cancelled.
    return WritePolicyVoidState(idIns, 0, QStringLiteral("0000/00/00"), std::nullopt, error);
}

bool SetDontRepeat(int idRev, bool dontRepeat, QSqlError *error)
{
    return execSql(QStringLiteral("UPDATE tbl_Rev SET DontRepeat = ? WHERE idRev = ?"),
                   {dontRepeat ? 1 : 0, idRev}, error);
}

// From a renewal list the handed date is used as it is, even when empty; the old end date is no
// fallback for it.
QString RenewalStartDate(bool fromRenewalList, const QString &handedStartDate, const QString &oldEndDate)
{
    return fromRenewalList ? handedStartDate : oldEndDate;
}

// Busy and stale errors get their own message alone. Others get the sentence that nothing was
// stored, a blank line made by two CRs, and the condition.
QString PolicyDbFailureMessage(const QSqlError &error)
{
    const DbErrorKind kind = classifyError(error);
    if (kind == DbErrorKind::Busy || kind == DbErrorKind::Stale)
        return dbErrorMessage(error);
    // What went wrong in Persian (disk full, damaged file, ...); SQLite's own text to the log.
    return QStringLiteral("اطلاعات ذخیره نشد و هیچ تغییری در بانک اطلاعاتی داده نشد.") + CR + CR +
           dbConditionText(error);
}
