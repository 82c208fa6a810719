// Life policy rows, their saves and their termination, each in one transaction.
#include "policies/lifestore.h"

#include "common/database.h"
#include "common/insertedkey.h"
#include "common/textutil.h"
#include "policies/lifetexts.h"
#include "policies/policylist.h"
#include "policies/policysavesteps.h"
#include "policies/policytexts.h"

namespace {

const QString NoDate = QStringLiteral("0000/00/00");

// Takes the result by value, so each step can return its failure in one statement together with
// what has been filled in so far.
LifeSaveResult failed(LifeSaveResult r, const QSqlError &e)
{
    return SaveFailed(std::move(r), e);
}

// For a failed write of the policy row only; it names the policy number box as the one to get the
// focus.
LifeSaveResult refusedPolicyRow(LifeSaveResult r, const QSqlError &e)
{
    return RefusedPolicyRow(std::move(r), e, LifeField::InsNo);
}

// The revision's columns that every save writes: its filing code and dates, the capital and the
// first due date of both sides.
QVariantList commonColumns(const LifeCheck &c)
{
    // Reads the normalised entries, not the ones typed. The seven values follow the column order
    // of both the INSERT in saveNew and the UPDATE in saveEdit, with the first due date given
    // twice, for the payable and the receivable side. A change of order here must be made in both
    // statements.
    const LifeEntry &e = c.shown;
    return {NormalizeTyped(e.archiveNo).trimmed(), e.issueDate, e.startDate, e.endDate, c.capital,
            c.values.firstDueDate, c.values.firstDueDate};
}

// The financial columns, pay_ terms and their rec_ twins.
QVariantList financialColumns(const LifeStoredTerms &v)
{
    // Fifteen values in the order of the placeholders in FinancialSet and in saveNew's INSERT:
    // nine for the duration and the payable side, then six repeated for the receivable side.
    // Penalties and the first-year premium have no receivable twin.
    return {v.years,     v.premium,    v.firstYear,  v.penalties, v.count,   v.kind,  v.rate,
            v.instalment, v.prepayment, v.premium,   v.count,     v.kind,    v.rate,  v.instalment,
            v.prepayment};
}

// rec_Ins_Discount is a literal 0 without a placeholder, so financialColumns has no value for it.
// An edit that changes the terms therefore also clears the discount.
const QString FinancialSet = QStringLiteral(
    "Duration = ?, pay_Ins_Cost = ?, Ins_Cost_FirstYear = ?, pay_Ins_Surcharge = ?, pay_Ghest_Count = ?, "
    "pay_Ghest_Type = ?, pay_Ghest_Rate = ?, pay_Ghest_Cost = ?, pay_Prepayment = ?, rec_Ins_Cost = ?, "
    "rec_Ins_Discount = 0, rec_Ghest_Count = ?, rec_Ghest_Type = ?, rec_Ghest_Rate = ?, rec_Ghest_Cost = ?, "
    "rec_Prepayment = ?");

// Writes from parent to child, because each step needs the key of the one before: the policy row,
// its revision, then the schedule rows. The rows arrive ready made, so a schedule that cannot be
// computed never opens a transaction.
LifeSaveResult saveNew(const LifeSaveRequest &req, LifeSaveResult res, const QList<LifeRow> &rows)
{
    const LifeCheck &c = res.check;
    Transaction tx;
    if (!tx.ok())
        return failed(res, tx.lastError());

    QSqlError err;
    // The -1 asks for a new row; saveEdit passes the existing key instead.
    const std::optional<int> written = WritePolicyRow(-1, PolicyRowColumns(req.entry), std::nullopt, &err);
    if (!written)
        return refusedPolicyRow(res, err);
    const int idIns = *written;

    SqlQuery rev(QStringLiteral(
        "INSERT INTO tbl_Rev (idIns, ArchiveNo, Issue_Date, Start_Date, End_Date, Ins_Asset_FirtsYear, "
        "pay_Due_Date, rec_Due_Date, End_Date_Old, Duration, pay_Ins_Cost, Ins_Cost_FirstYear, "
        "pay_Ins_Surcharge, "
        "pay_Ghest_Count, pay_Ghest_Type, pay_Ghest_Rate, pay_Ghest_Cost, pay_Prepayment, rec_Ins_Cost, "
        "rec_Ghest_Count, rec_Ghest_Type, rec_Ghest_Rate, rec_Ghest_Cost, rec_Prepayment, rec_Ins_Discount) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '0000/00/00', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0) "
        "RETURNING idRev"));
    rev.bind(idIns);
    // Binding goes by position: idIns, the seven common values, then the fifteen financial ones.
    // The literal End_Date_Old between the two groups takes no value.
    rev.bindAll(commonColumns(c));
    rev.bindAll(financialColumns(c.values));
    if (!rev.exec())
        return failed(res, rev.lastError());
    const int idRev = insertedKey(rev).toInt();

    if (!AppendLifeScheduleRows(idRev, rows, &err))
        return failed(res, err);
    if (!tx.commit())
        return failed(res, tx.lastError());
    // The status and keys are set only after the commit, so a failed save of a new policy does not
    // report keys of rows that were not kept.
    res.status = PolicySaveStatus::Saved;
    res.idIns = idIns;
    res.idRev = idRev;
    res.schedulesWritten = true;
    return res;
}

// Updates the policy row and its base revision, then treats the schedules in one of three ways:
// rebuilt when the terms changed, moved when only the first due date did, otherwise left alone.
LifeSaveResult saveEdit(const LifeSaveRequest &req, LifeSaveResult res, const QList<LifeRow> &rows)
{
    const LifeCheck &c = res.check;
    res.idIns = req.idIns;
    res.idRev = req.idRev;
    Transaction tx;
    if (!tx.ok())
        return failed(res, tx.lastError());

    // Asked inside the transaction and before the first write, so a refusal leaves nothing
    // changed. The result goes back as this call filled it.
    if (RefuseBaseRevisionEdit(res, req.idIns, req.idRev, c.financialChange, LifeField::InsNo))
        return res;

    QSqlError err;
    if (!WritePolicyRow(req.idIns, PolicyRowColumns(req.entry), std::nullopt, &err))
        return refusedPolicyRow(res, err);

    QVariantList values = commonColumns(c);
    // The statement and its values grow together: the common columns, the financial ones only on a
    // change, and the revision key last for the WHERE. Inserting a column in one without the other
    // would shift each later value.
    QString sql = QStringLiteral("UPDATE tbl_Rev SET ArchiveNo = ?, Issue_Date = ?, Start_Date = ?, End_Date = ?, "
                                 "Ins_Asset_FirtsYear = ?, pay_Due_Date = ?, rec_Due_Date = ?, "
                                 "End_Date_Old = '0000/00/00'");
    if (c.financialChange) {
        sql += QStringLiteral(", ") + FinancialSet;
        values << financialColumns(c.values);
    }
    values << req.idRev;
    if (!execSql(sql + QStringLiteral(" WHERE idRev = ?"), values, &err))
        return failed(res, err);

    // Rebuilding deletes the old rows, so hand-edited amounts and settlement states are lost with
    // them. This is why a mere change of date takes the other branch, which keeps the rows and
    // updates them in place.
    if (c.financialChange) {
        if (!ReplaceLifeScheduleRows(req.idRev, rows, &err))
            return failed(res, err);
        res.schedulesWritten = true;
    } else if (c.dueDateMoved) {
        if (!RewriteLifeDueDates(req.idRev, c.values.count, c.values.kind, c.values.firstDueDate, &err))
            return failed(res, err);
        res.datesMoved = true;
    }
    if (!tx.commit())
        return failed(res, tx.lastError());
    res.status = PolicySaveStatus::Saved;
    return res;
}

} // namespace

QString LifeListSql()
{
    // The outer SELECT makes the added life columns ordinary columns of `life`, so a condition put
    // after this text can name them without the inner aliases. The inner join drops a policy whose
    // idRev matches no revision.
    return QStringLiteral("SELECT * FROM (SELECT l.*, lr.Duration, lr.Ins_Cost_FirstYear, lr.Ins_Asset_FirtsYear, "
                          "lr.pay_Ghest_Rate, lr.rec_Ghest_Rate FROM (") +
           PolicyGroupListSql() + QStringLiteral(") AS l INNER JOIN tbl_Rev lr ON lr.idRev = l.idRev) AS life");
}

std::optional<LifeRevision> LoadLifeRevision(int idRev)
{
    // The columns are read by position below, so the two orders must change together. A failed
    // query and an unknown revision both give nullopt.
    SqlQuery q(QStringLiteral("SELECT Duration, pay_Ghest_Type, pay_Ghest_Count, pay_Ghest_Cost, pay_Ghest_Rate, "
                              "pay_Ins_Surcharge, pay_Ins_Cost, Ins_Cost_FirstYear, pay_Prepayment, pay_Due_Date, "
                              "Ins_Asset_FirtsYear FROM tbl_Rev WHERE idRev = ?"));
    q.bind(idRev);
    if (!q.exec() || !q.next())
        return std::nullopt;
    LifeRevision r;
    LifeStoredTerms &t = r.terms;
    t.years = q.value(0).toInt();
    t.kind = q.value(1).toInt();
    t.count = q.value(2).toInt();
    t.instalment = q.value(3).toLongLong();
    t.rate = q.value(4).toDouble();
    t.penalties = q.value(5).toLongLong();
    t.premium = q.value(6).toLongLong();
    t.firstYear = q.value(7).toLongLong();
    t.prepayment = q.value(8).toLongLong();
    t.firstDueDate = q.value(9).toString();
    r.capital = q.value(10).toLongLong();
    return r;
}

LifeSaveResult SaveLifePolicy(const LifeSaveRequest &request)
{
    LifeSaveResult res;
    // A copy, so that the stored terms can be dropped for a new policy even if the caller left
    // them set; with them the entry could be compared as an edit.
    LifeCheckContext ctx = request.checks;
    if (!request.edit)
        ctx.stored = nullptr;
    else if (!request.checks.stored || request.idIns < 0 || request.idRev < 0)
        return failed(res, PolicyNotFoundError());
    res.check = CheckLifeEntry(request.entry, ctx);
    if (!res.check.ok) {
        res.status = PolicySaveStatus::CheckFailed;
        res.message = res.check.message;
        res.focus = res.check.focus;
        return res;
    }
    QList<LifeRow> rows;
    // Without a financial change the rows stay empty, and saveEdit does not read them in that
    // case.
    if (res.check.financialChange) {
        const auto generated = GenerateLifeSchedule(res.check.terms);
        // Terms that passed the checks can still yield no schedule. That is reported like a failed
        // check, with the focus on the first instalment, and not as a database error.
        if (!generated) {
            res.status = PolicySaveStatus::CheckFailed;
            res.message = LifeTooLargeMessage();
            res.focus = LifeField::Instalment;
            return res;
        }
        rows = *generated;
    }
    return request.edit ? saveEdit(request, res, rows) : saveNew(request, res, rows);
}

std::optional<PolicyVoidState> LoadVoidState(int idIns)
{
    SqlQuery q(QStringLiteral("SELECT Void, Void_Date, Return_Value, Void_Reasone FROM tbl_Ins WHERE idIns = ?"));
    q.bind(idIns);
    if (!q.exec() || !q.next())
        return std::nullopt;
    PolicyVoidState s;
    s.type = q.value(0).toInt();
    s.date = q.value(1).toString();
    s.returnValue = q.value(2).toLongLong();
    s.reason = q.value(3).toString();
    return s;
}

QStringList VoidReasonChoices()
{
    // COALESCE folds NULL and the empty text into one group, so the list holds at most one empty
    // entry. A failed query gives an empty list, with no error reported.
    SqlQuery q(QStringLiteral("SELECT COALESCE(Void_Reasone, '') AS reason FROM tbl_Ins "
                              "GROUP BY COALESCE(Void_Reasone, '') ORDER BY COALESCE(Void_Reasone, '') COLLATE PERSIAN"));
    QStringList out;
    if (q.exec())
        while (q.next())
            out << q.value(0).toString();
    return out;
}

bool TerminatePolicy(int idIns, int type, const QString &date, const QString &reason, qint64 returnValue,
                     QSqlError *error)
{
    // Type 0 must be refused here: passed on to WritePolicyVoidState it would put the policy back
    // in force, as UndoTermination does.
    if (type < 1 || type > 3) {
        if (error)
            *error = QSqlError(QString(), QStringLiteral("unknown kind of termination"), QSqlError::StatementError);
        return false;
    }
    return WritePolicyVoidState(idIns, type, date, VoidDetails{reason, returnValue}, error);
}

// Uses the same write as a termination, with type 0. QString("") is empty but not null, a
// difference that matters in Qt, where a null string is bound as SQL NULL.
bool UndoTermination(int idIns, QSqlError *error)
{
    // "No date" as the program writes it everywhere, so a restored policy reads like one never ended.
    return WritePolicyVoidState(idIns, 0, NoDate, VoidDetails{QString(""), 0}, error);
}
