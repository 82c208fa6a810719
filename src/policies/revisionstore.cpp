// Endorsement checks, saves and deletes.
#include "policies/revisionstore.h"

#include "common/database.h"
#include "common/insertedkey.h"
#include "common/jalali.h"
#include "common/textutil.h"
#include "policies/policyentry.h"
#include "policies/policysavesteps.h"
#include "policies/policystore.h"
#include "policies/policytexts.h"
#include "policies/scheduletexts.h"

namespace {

// Takes an endorsement from its typed boxes to its row in tbl_Rev and back. A save first runs
// CheckRevisionEntry, which normalises the boxes, stops at the first failed check and yields the
// terms to store; then, inside one transaction, it inserts or updates the row and writes the
// schedules that follow from those terms. On an edit, only a change in the financial boxes leads
// to the settlement lookup, the rewriting of the terms and the replacement of the schedules. Loads
// and deletes exclude idElType 0, the base revision.
const QChar CR(13);

// Texts for entries that cannot be read at all.
const QString BadPremium = QStringLiteral("مبلغ حق بیمه الحاقیه اشتباه است؛ آن را به صورت یک عدد مثبت و بدون اعشار وارد نمایید.");
const QString BadPenalties = QStringLiteral("مبلغ جرایم الحاقیه اشتباه است؛ آن را به صورت یک عدد مثبت و بدون اعشار وارد نمایید.");

// The financial boxes of an endorsement are those of a policy: one comparison serves both.
PolicyEntry financialPart(const RevisionEntry &e)
{
    // The number, kind, archive number and the start and end dates are left out, so an edit of
    // those alone is no financial change. The issue date is in, so moving it is one.
    PolicyEntry p;
    p.premium = e.premium;
    p.penalties = e.penalties;
    p.issueDate = e.issueDate;
    p.count = e.count;
    p.period = e.period;
    p.firstDueDate = e.firstDueDate;
    p.instalment = e.instalment;
    return p;
}

// readRecord reads these columns by position, so both have to change together. The text ends in a
// space because the loaders append their WHERE clause directly.
const QString RecordSelect = QStringLiteral(
    "SELECT r.idRev, r.idIns, i.InsNo, r.Rev, r.idElType, r.ArchiveNo, r.Issue_Date, r.Start_Date, r.End_Date, "
    "r.pay_Ins_Cost, r.pay_Ins_Surcharge, r.pay_Ghest_Count, r.pay_Ghest_Type, r.pay_Ghest_Cost, r.pay_Due_Date, "
    "r.pay_Prepayment, c.Company_Name, sg.Ins_SubGroup "
    "FROM tbl_Rev r JOIN tbl_Ins i ON i.idIns = r.idIns "
    "JOIN tbl_Ins_SubGroup sg ON sg.idInSbGr = i.idInSbGr JOIN tbl_Company c ON c.idCom = sg.idCom ");

RevisionRecord readRecord(SqlQuery &q)
{
    RevisionRecord r;
    int k = 0;
    auto next = [&]() { return q.value(k++); };
    r.idRev = next().toInt();
    r.idIns = next().toInt();
    r.insNo = next().toString();
    r.rev = next().toString();
    // Any value other than 2 reads as Increase, even the 0 of a base revision, so the loaders'
    // filter on idElType has to stay.
    r.kind = next().toInt() == 2 ? RevisionKind::Decrease : RevisionKind::Increase;
    r.archiveNo = next().toString();
    r.terms.issueDate = next().toString();
    r.startDate = next().toString();
    r.endDate = next().toString();
    r.terms.premium = next().toLongLong();
    r.terms.penalties = next().toLongLong();
    r.terms.count = next().toInt();
    r.terms.period = next().toInt();
    r.terms.instalment = next().toLongLong();
    r.terms.firstDueDate = next().toString();
    r.terms.prepayment = next().toLongLong();
    r.companyName = next().toString();
    r.subGroupName = next().toString();
    return r;
}

RevisionSaveResult failed(RevisionSaveResult r, const QSqlError &e)
{
    return SaveFailed(std::move(r), e);
}

// The endorsement's number is used by another endorsement of the policy.
RevisionSaveResult refusedRow(RevisionSaveResult r, const QSqlError &e)
{
    // The number is not looked up before the write; a duplicate shows only when the database
    // refuses the inserted or updated row.
    return RefusedRow(std::move(r), e, RevisionSaveStatus::Duplicate, ScheduleTexts::DuplicateRevNo,
                      RevisionField::RevNo);
}

// The columns a save writes, in the order of the statements below.
QVariantList rowColumns(const RevisionCheck &c)
{
    const RevisionEntry &e = c.shown;
    const InstalmentTerms &t = c.terms;
    // Positions 6 to 12 are the payable terms and 13 to 18 the receivable ones. Both sides get the
    // same figures, except that penalties go to the payable side alone. An edit without a
    // financial change picks positions 0, 1, 2, 4 and 5, skipping the issue date at 3, so a value
    // inserted here shifts that choice too.
    return {e.rev,        static_cast<int>(e.kind), NormalizeTyped(e.archiveNo).trimmed(),
            t.issueDate,  e.startDate,              e.endDate,
            t.premium,    t.penalties,              t.firstDueDate,
            t.period,     t.count,                  t.instalment,
            t.prepayment, t.premium,                t.firstDueDate,
            t.period,     t.count,                  t.instalment,
            t.prepayment};
}

} // namespace

RevisionCheck CheckRevisionEntry(const RevisionEntry &entry, const QString &please, const InstalmentTerms *stored)
{
    using namespace ScheduleTexts;
    RevisionCheck c;
    c.shown = entry;
    // Without stored terms this is true before any comparison, so stored is known to be non-null
    // wherever financialChange is false.
    c.financialChange = stored == nullptr || FinancialTermsChanged(financialPart(entry), *stored);
    const bool increase = entry.kind == RevisionKind::Increase;

    const QString number = NormalizeDigits(entry.rev).trimmed();
    c.shown.rev = number;
    if (number.isEmpty())
        return FailedCheck(c, NoRevNo, RevisionField::RevNo);
    bool isNumber = false;
    // The value of n serves only the tests, such as refusing "00" as zero; what gets stored is the
    // normalised text.
    const qint64 n = number.toLongLong(&isNumber);
    if (!isNumber)
        return FailedCheck(c, RevNoNotNumber, RevisionField::RevNo);
    if (n == 0)
        return FailedCheck(c, RevNoZero, RevisionField::RevNo);

    InstalmentTerms t;
    // When nothing financial changed, the stored terms are taken over without these tests, so an
    // endorsement whose terms would fail them can still get another number, archive number or end
    // date.
    if (c.financialChange) {
        const std::optional<qint64> premium = entry.premium, penalties = entry.penalties;
        if (!premium || *premium < 0)
            return FailedCheck(c, WithPleaseCheck(BadPremium, please), RevisionField::Premium);
        if (!penalties || *penalties < 0)
            return FailedCheck(c, WithPleaseCheck(BadPenalties, please), RevisionField::Penalties);
        // An increase needs a premium above zero that also covers its penalties: 1,000,000 with
        // penalties of 1,200,000 is refused by the next test, while equal amounts pass. A decrease
        // skips both tests, so a premium of 0 gets past this point.
        if (increase && *premium == 0)
            return FailedCheck(c, NoRevPremium, RevisionField::Premium);
        if (increase && *premium < *penalties)
            return FailedCheck(c, WithPleaseCheck(RevPremiumBelowPenalties, please), RevisionField::Premium);
        t.premium = *premium;
        t.penalties = *penalties;
    } else {
        t = *stored;
    }

    // All four dates are normalised before the first date check, so a refusal by it shows each of
    // them in its normalised form.
    const QString issue = DateBoxText(entry.issueDate);
    const QString start = DateBoxText(entry.startDate);
    const QString end = DateBoxText(entry.endDate);
    c.shown.issueDate = issue;
    c.shown.startDate = start;
    c.shown.endDate = end;
    c.shown.firstDueDate = DateBoxText(entry.firstDueDate);
    c.duration = PolicyDurationText(start, end);
    static const DateOrderTexts dateTexts{BadRevIssueDate, BadRevStartDate, RevIssueAfterStart, BadRevEndDate,
                                          RevEndBeforeStart};
    if (const auto f = CheckDateOrder(issue, start, end, dateTexts, please))
        return FailedCheck(c, f->message,
                    DateField(f->box, RevisionField::IssueDate, RevisionField::StartDate, RevisionField::EndDate));

    if (c.financialChange) {
        t.issueDate = issue;
        static const InstalmentTexts texts{RevInstalmentsExceedPremium, BadRevFirstDue, RevFirstDueBeforeIssue};
        // Premium, penalties and issue date are put into t before this call; the prepayment tested
        // below comes out of it.
        const auto f = ReadInstalmentBoxes(entry, c.shown, c.prepayment, t, texts, please);
        // Set before the failure is handled, so that a refused entry also tells the form whether
        // instalments apply.
        c.instalmentsEnabled = t.hasInstalments();
        if (f)
            return FailedCheck(c, f->message,
                               InstalmentBoxField(f->box, RevisionField::Count, RevisionField::Instalment,
                                               RevisionField::Premium, RevisionField::FirstDueDate));
        // The prepayment has to cover the penalties by itself, for a decrease too: 200,000 against
        // penalties of 300,000 is refused, however high the premium is.
        if (t.prepayment < t.penalties)
            return FailedCheck(c, WithPleaseCheck(RevPrepaymentBelowPenalties, please), RevisionField::Penalties);
    } else {
        c.instalmentsEnabled = t.hasInstalments();
        c.prepayment = t.prepayment;
    }
    c.terms = t;
    c.ok = true;
    return c;
}

InstalmentBoxes RefreshRevisionInstalmentBoxes(const RevisionEntry &entry, bool afterAmountBox)
{
    return RefreshInstalmentBoxes(financialPart(entry), afterAmountBox);
}

std::optional<RevisionRecord> LoadRevision(int idRev)
{
    SqlQuery q(RecordSelect + QStringLiteral("WHERE r.idRev = ? AND r.idElType <> 0"));
    q.bind(idRev);
    // A failed query and a key without an endorsement both give nothing; the caller cannot tell
    // them apart.
    if (!q.exec() || !q.next())
        return std::nullopt;
    return readRecord(q);
}

std::optional<QList<RevisionRecord>> LoadRevisions(int idIns, QSqlError *error)
{
    SqlQuery q(RecordSelect + QStringLiteral("WHERE r.idIns = ? AND r.idElType <> 0 ORDER BY r.Rev, r.idRev"));
    q.bind(idIns);
    // Nothing means that the read failed; a policy without endorsements gives an empty list.
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return std::nullopt;
    }
    QList<RevisionRecord> out;
    while (q.next())
        out.append(readRecord(q));
    return out;
}

std::optional<bool> RevisionHasSettlement(int idRev, QSqlError *error)
{
    // One settled instalment on either side is enough, hence the key bound twice. A failed read
    // gives nothing instead of false, so that SaveRevision stops rather than taking the
    // endorsement for unsettled.
    const std::optional<QVariant> v = scalar(QStringLiteral(
                      "SELECT EXISTS (SELECT 1 FROM tbl_pay_Aghsat p "
                      "  JOIN tbl_Payments pm ON pm.idPayGhest = p.idPayGhest WHERE p.idRev = ?) "
                      "OR EXISTS (SELECT 1 FROM tbl_rec_Aghsat a "
                      "  JOIN tbl_Receives rc ON rc.idRecGhest = a.idRecGhest WHERE a.idRev = ?)"),
                  {idRev, idRev}, 1, error);
    if (!v)
        return std::nullopt;
    return v->toInt() != 0;
}

RevisionSaveResult SaveRevision(const RevisionSaveRequest &req)
{
    RevisionSaveResult res;
    // An edit that arrives without stored terms is checked like a new endorsement: everything
    // counts as changed, and its schedules are replaced.
    res.check = CheckRevisionEntry(req.entry, req.msgPleaseCheck, req.edit && req.stored ? &*req.stored : nullptr);
    if (!res.check.ok) {
        res.status = RevisionSaveStatus::CheckFailed;
        res.message = res.check.message;
        res.focus = res.check.focus;
        return res;
    }
    const RevisionCheck &c = res.check;
    Transaction tx;
    if (!tx.ok())
        return failed(res, tx.lastError());

    if (!req.edit) {
        SqlQuery ins(QStringLiteral(
            "INSERT INTO tbl_Rev (idIns, Rev, idElType, ArchiveNo, Issue_Date, Start_Date, End_Date, "
            "End_Date_Old, "
            "pay_Ins_Cost, pay_Ins_Surcharge, pay_Due_Date, pay_Ghest_Type, pay_Ghest_Count, pay_Ghest_Cost, "
            "pay_Prepayment, rec_Ins_Cost, rec_Due_Date, rec_Ghest_Type, rec_Ghest_Count, rec_Ghest_Cost, "
            "rec_Prepayment, rec_Ins_Discount) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, '0000/00/00', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0) RETURNING "
            "idRev"));
        // The policy's key fills the first placeholder and rowColumns the nineteen after it.
        // End_Date_Old and rec_Ins_Discount are literals in the statement and take no value.
        ins.bind(req.idIns);
        ins.bindAll(rowColumns(c));
        if (!ins.exec())
            return refusedRow(res, ins.lastError());
        res.idRev = insertedKey(ins).toInt();
        QSqlError err;
        if (!AppendScheduleRows(res.idRev, GenerateSchedules(c.terms), &err))
            return failed(res, err);
        res.schedulesWritten = true;
    } else {
        res.idRev = req.idRev;
        QSqlError readError;
        // An UPDATE that matches no row is not an SQL error, so an endorsement deleted in the
        // meantime has to be noticed here. The key of a base revision also counts 0 and is
        // reported as vanished.
        const std::optional<QVariant> rows = scalar(
            QStringLiteral("SELECT count(*) FROM tbl_Rev WHERE idRev = ? AND idElType <> 0"), {req.idRev}, 0, &readError);
        if (!rows)
            return failed(res, readError);
        if (rows->toInt() != 1) {
            res.status = RevisionSaveStatus::Vanished;
            res.message = ScheduleTexts::RevVanished;
            res.focus = RevisionField::RevNo;
            return res;
        }
        // Only a financial change replaces the instalments, so only then can a payment or receipt
        // stand in the way; otherwise the lookup is skipped.
        const std::optional<bool> settled =
            c.financialChange ? RevisionHasSettlement(req.idRev, &readError) : std::optional<bool>(false);
        if (!settled)
            return failed(res, readError);
        if (*settled) {
            res.status = RevisionSaveStatus::Settled;
            res.message = ScheduleTexts::RevFinancialEditRefused + CR + CR + ScheduleTexts::RevFinancialEditRefusedHelp;
            return res;
        }
        // Without a financial change the stored terms of both sides stay exactly as they are (the
        // schedule editor may have rewritten the payable ones from a hand-edited schedule).
        SqlQuery upd(c.financialChange
                         ? QStringLiteral(
                               "UPDATE tbl_Rev SET Rev = ?, idElType = ?, ArchiveNo = ?, Issue_Date = ?, Start_Date = ?, "
                               "End_Date = ?, End_Date_Old = '0000/00/00', pay_Ins_Cost = ?, pay_Ins_Surcharge = ?, "
                               "pay_Due_Date = ?, pay_Ghest_Type = ?, pay_Ghest_Count = ?, pay_Ghest_Cost = ?, "
                               "pay_Prepayment = ?, rec_Ins_Cost = ?, rec_Due_Date = ?, rec_Ghest_Type = ?, "
                               "rec_Ghest_Count = ?, rec_Ghest_Cost = ?, rec_Prepayment = ? WHERE idRev = ?")
                         : QStringLiteral("UPDATE tbl_Rev SET Rev = ?, idElType = ?, ArchiveNo = ?, Start_Date = ?, "
                                          "End_Date = ?, End_Date_Old = '0000/00/00' WHERE idRev = ?"));
        if (c.financialChange) {
            upd.bindAll(rowColumns(c));
        } else {
            const QVariantList all = rowColumns(c);
            upd.bindAll({all.at(0), all.at(1), all.at(2), all.at(4), all.at(5)});
        }
        upd.bind(req.idRev);
        if (!upd.exec())
            return refusedRow(res, upd.lastError());
        if (c.financialChange) {
            QSqlError err;
            // Comes after the row itself was accepted, so a duplicate number returns before the
            // existing schedules are touched.
            if (!ReplaceScheduleRows(req.idRev, c.terms, &err))
                return failed(res, err);
            res.schedulesWritten = true;
        }
    }
    // The status keeps its default, Failed, until the commit has succeeded; only then does it
    // become Saved.
    if (!tx.commit())
        return failed(res, tx.lastError());
    res.status = RevisionSaveStatus::Saved;
    return res;
}

RevisionDeleteResult DeleteRevision(int idRev)
{
    // The condition on idElType is part of the statement, so the key of a base revision deletes
    // nothing here.
    return DeleteUnlessSettled<RevisionDeleteResult>(
        QStringLiteral("DELETE FROM tbl_Rev WHERE idRev = ? AND idElType <> 0"), idRev,
        ScheduleTexts::RevDeleteRefused + CR + CR + ScheduleTexts::RevDeleteRefusedHelp);
}
