// The schedule editor's operations, each in one transaction.
#include "policies/scheduleeditor.h"

#include "common/database.h"
#include "common/insertedkey.h"
#include "common/insurancegroups.h"
#include "common/jalali.h"
#include "common/textutil.h"
#include "policies/instalmentschedule.h"
#include "policies/policyentry.h"
#include "policies/policystore.h"
#include "policies/scheduletexts.h"

namespace {

// Changes the payable or the receivable schedule of one revision; SideNames supplies table and
// column names, so one statement text can serve both sides. Typed values go through
// CheckInstalmentInput first, and edit and add refuse a result that is not ok. Inside a
// transaction an operation writes its rows, edit and add hand each written row to m_flagWriter,
// and finish then renumbers the side by date, copies the payable figures back to tbl_Rev and
// counts the rows. The commit comes last. Renumbering has to precede the copying, which finds the
// prepayment by its row number.
const QChar CR(13);
const QString NoDate = QStringLiteral("0000/00/00");

// Texts for entries that cannot be read at all.
const QString BadAmount = QStringLiteral("مبلغ قسط اشتباه است؛ آن را به صورت یک عدد مثبت و بدون اعشار وارد نمایید.");
const QString BadSurcharge = QStringLiteral("مبلغ جریمه اشتباه است؛ آن را به صورت یک عدد مثبت و بدون اعشار وارد نمایید.");
const QString BadDiscount = QStringLiteral("مبلغ تخفیف اشتباه است؛ آن را به صورت یک عدد مثبت و بدون اعشار وارد نمایید.");
// The upper limit is written out in this text, while the check compares with MaxRunCount, so the
// two have to be changed together.
const QString BadRunCount = QStringLiteral("تعداد اقساط اشتباه است؛ آن را به صورت عددی از 0 تا 480 وارد نمایید.");

QString withSuffix(const QString &text, const QString &please)
{
    return text + CR + CR + please;
}

InstalmentCheck fail(InstalmentCheck c, const QString &message, InstalmentField focus)
{
    c.ok = false;
    c.message = message;
    c.focus = focus;
    return c;
}

QSqlError unchecked()
{
    // An SQL error made by hand, so that values which did not pass the check are reported the same
    // way as a database failure.
    return QSqlError(QString(), QStringLiteral("مقادیر قسط بررسی نشده اند."), QSqlError::StatementError);
}

ScheduleOpResult failed(const QSqlError &e)
{
    ScheduleOpResult r;
    r.error = e;
    r.message = PolicyDbFailureMessage(e);
    return r;
}

// The policy year a due date falls in on a life base revision: 1 from its start date on, at most
// its duration. 0 on every other revision, whose rows carry no policy year.
int lifeYearOf(int idRev, const QString &date)
{
    SqlQuery q(QStringLiteral("SELECT r.Start_Date, r.Duration FROM tbl_Rev r JOIN tbl_Ins i ON i.idIns = r.idIns "
                              "JOIN tbl_Ins_SubGroup sg ON sg.idInSbGr = i.idInSbGr "
                              "WHERE r.idRev = ? AND r.idElType = 0 AND sg.idInsgr = ?"));
    q.bindAll({idRev, LifeGroup});
    // A failed query gives 0 as well. With 0, edit keeps the row's stored year and add stores 0.
    if (!q.exec() || !q.next())
        return 0;
    const QString start = q.value(0).toString();
    if (start.size() != 10 || date.size() != 10)
        return 1;
    // For a start of 1400/05/10 and a due date of 1402/03/01 the difference is 2; "03/01" sorts
    // before "05/10", so only 1 full year has passed and the row falls in year 2. A duration of 1
    // would cap that at 1, and a date before the start is raised to 1. The inner qMax keeps the
    // upper bound from dropping below the lower one when the duration is 0 or NULL.
    int years = date.left(4).toInt() - start.left(4).toInt();
    if (date.mid(5) < start.mid(5)) // "mm/dd" compared as text
        --years;
    return qBound(1, years + 1, qMax(1, q.value(1).toInt()));
}

} // namespace

QSqlError InstalmentGoneError()
{
    // Serves statements that ran without an error but matched no row: lastError() is not valid
    // then, and the operation still needs an error to report.
    return QSqlError(QString(), QStringLiteral("این قسط در این فاصله توسط کاربر دیگری حذف شده است."),
                     QSqlError::StatementError);
}

InstalmentCheck CheckInstalmentInput(ScheduleSide side, const InstalmentInput &input, const QString &issueDate,
                                     bool adding, const QString &please)
{
    using namespace ScheduleTexts;
    InstalmentCheck c;
    c.shown = input;
    if (adding) {
        const QString count = FirstWordNoZeros(NormalizeDigits(input.count.trimmed()));
        c.shown.count = count;
        bool ok = false;
        c.count = count.toInt(&ok);
        // toInt accepts a sign, so "+5" would pass as 5 without the two contains tests. A count of
        // 0 is allowed; a run of 0 adds no row.
        if (!ok || c.count < 0 || c.count > MaxRunCount || count.contains(u'+') || count.contains(u'-'))
            return fail(c, withSuffix(BadRunCount, please), InstalmentField::Count);
    }
    c.shown.date = DateBoxText(input.date);
    // Validity comes first because the next test compares the dates as text, which gives their
    // order only in the fixed yyyy/mm/dd form. A due date equal to the issue date is accepted.
    if (!IsValidJalaliDate(c.shown.date))
        return fail(c, withSuffix(adding ? BadNewDueDate : BadDueDate, please), InstalmentField::Date);
    if (c.shown.date < issueDate)
        return fail(c, DueBeforeIssue + CR + CR + IssueDateIs + issueDate + CR + CR + please, InstalmentField::Date);
    c.date = c.shown.date;

    if (!input.amount || *input.amount < 0)
        return fail(c, withSuffix(BadAmount, please), InstalmentField::Amount);
    if (!input.adjustment || *input.adjustment < 0)
        return fail(c, withSuffix(side == ScheduleSide::Pay ? BadSurcharge : BadDiscount, please),
                    InstalmentField::Adjustment);
    c.amount = *input.amount;
    c.adjustment = *input.adjustment;
    // The adjustment is a surcharge on the payable side and a discount on the receivable one. It
    // may equal the amount but not exceed it: 600,000 on an amount of 500,000 is refused.
    if (c.amount < c.adjustment)
        return fail(c, withSuffix(side == ScheduleSide::Pay ? PayAmountBelowSurcharge : RecAmountBelowDiscount, please),
                    InstalmentField::Amount);
    c.ok = true;
    return c;
}

ScheduleRemainder RemainderOf(const ScheduleTotals &t)
{
    // The smaller figure is taken from the larger, so the amount is never negative: a total of
    // 1,000,000 with 1,200,000 done gives Over and 200,000.
    if (t.total < t.done)
        return {ScheduleRemainder::Kind::Over, t.done - t.total};
    if (t.total > t.done)
        return {ScheduleRemainder::Kind::Remaining, t.total - t.done};
    return {ScheduleRemainder::Kind::Even, 0};
}

std::optional<ScheduleHeader> LoadScheduleHeader(int idRev)
{
    SqlQuery q(QStringLiteral(
        "SELECT i.idIns, r.idRev, r.idElType, r.Rev, i.InsNo, r.Issue_Date, r.Start_Date, r.End_Date, "
        "c.idCust, c.Cust_Name, c.Cust_Family, v.idVs, v.VisitorCode, v.Visitor_Name, v.Visitor_Family "
        "FROM tbl_Rev r JOIN tbl_Ins i ON i.idIns = r.idIns "
        "JOIN tbl_Customer c ON c.idCust = i.idCust JOIN tbl_Visitors v ON v.idVs = i.idVs "
        "WHERE r.idRev = ?"));
    q.bind(idRev);
    // Nothing comes back on a failed query, an unknown key, or a missing customer or visitor,
    // since the joins are inner. idElType is not filtered, so base revisions load too.
    if (!q.exec() || !q.next())
        return std::nullopt;
    ScheduleHeader h;
    h.idIns = q.value(0).toInt();
    h.idRev = q.value(1).toInt();
    h.kind = q.value(2).toInt();
    h.rev = q.value(3).toString();
    h.insNo = q.value(4).toString();
    h.issueDate = q.value(5).toString();
    h.startDate = q.value(6).toString();
    h.endDate = q.value(7).toString();
    h.customerId = q.value(8).toInt();
    h.custName = q.value(9).toString();
    h.custFamily = q.value(10).toString();
    h.visitorId = q.value(11).toInt();
    h.visitorCode = q.value(12).toInt();
    h.visitorName = q.value(13).toString();
    h.visitorFamily = q.value(14).toString();
    return h;
}

ScheduleEditor::ScheduleEditor(int idRev, SettledFlagWriter flagWriter)
    : m_idRev(idRev), m_flagWriter(std::move(flagWriter))
{
}

std::optional<QList<InstalmentRow>> ScheduleEditor::rows(ScheduleSide side, QSqlError *error) const
{
    const ScheduleSideNames &s = SideNames(side);
    // The key breaks ties between equal numbers, which keeps the order of the rows stable.
    SqlQuery q(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8 WHERE idRev = ? ORDER BY %2, %1")
                   .arg(s.id, s.number, s.date, s.amount, s.adjustment, s.condition, s.lifeYear, s.table));
    q.bind(m_idRev);
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return std::nullopt;
    }
    QList<InstalmentRow> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toLongLong(),
                    q.value(4).toLongLong(), q.value(5).toInt() == 1, q.value(6).toInt()});
    return out;
}

std::optional<ScheduleTotals> ScheduleEditor::totals(ScheduleSide side, QSqlError *error) const
{
    return LoadScheduleTotals(m_idRev, side, error);
}

std::optional<ScheduleTotals> LoadScheduleTotals(int idRev, ScheduleSide side, QSqlError *error)
{
    const ScheduleSideNames &s = SideNames(side);
    const QString done = s.settledValue(QStringLiteral("st"));
    // Both sums multiply by the WF of the revision's kind; the second one runs over the
    // settlements joined to the instalments. COALESCE turns the NULL sum of an empty schedule into
    // 0. The two counts go by the condition column and not by the settlements, so they are only as
    // current as the flags that m_flagWriter leaves behind.
    SqlQuery q(
        QStringLiteral("SELECT "
                       "(SELECT COALESCE(CAST(SUM(a.%2 * e.WF) AS BIGINT), 0) FROM tbl_Rev r JOIN "
                       "tbl_Elhaghi_Type e ON e.idElType = r.idElType "
                       "  JOIN %1 a ON a.idRev = r.idRev WHERE r.idRev = ?), "
                       "(SELECT COALESCE(CAST(SUM(%3 * e.WF) AS BIGINT), 0) FROM tbl_Rev r JOIN "
                       "tbl_Elhaghi_Type e ON e.idElType = r.idElType "
                       "  JOIN %1 a ON a.idRev = r.idRev JOIN %4 st ON st.%5 = a.%6 WHERE r.idRev = ?), "
                       "(SELECT count(*) FROM %1 WHERE idRev = ? AND %7 = 1), "
                       "(SELECT count(*) FROM %1 WHERE idRev = ? AND %7 = 0)")
            .arg(s.table, s.amount, done, s.settlements, s.settlementKey, s.id, s.condition));
    q.bindAll({idRev, idRev, idRev, idRev});
    if (!q.exec() || !q.next()) {
        if (error)
            *error = q.lastError();
        return std::nullopt;
    }
    ScheduleTotals t;
    t.total = q.value(0).toLongLong();
    t.done = q.value(1).toLongLong();
    t.settledCount = q.value(2).toInt();
    t.openCount = q.value(3).toInt();
    return t;
}

bool ScheduleEditor::renumber(ScheduleSide side, QSqlError *error) const
{
    const ScheduleSideNames &s = SideNames(side);
    // The date decides the number, and on equal dates the lower key goes first. The earliest row
    // thus becomes row 0, which writeBack reads as the prepayment on the payable side.
    SqlQuery sel(QStringLiteral("SELECT %1 FROM %2 WHERE idRev = ? ORDER BY %3, %1").arg(s.id, s.table, s.date));
    sel.bind(m_idRev);
    if (!sel.exec()) {
        if (error)
            *error = sel.lastError();
        return false;
    }
    QList<int> ids;
    while (sel.next())
        ids.append(sel.value(0).toInt());
    // Through negative numbers first, so that no two rows share a number at any moment.
    SqlQuery upd(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(s.table, s.number, s.id));
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < ids.size(); ++k) {
            // With the keys 7, 9 and 4 in date order, the first pass writes -1, -2 and -3, the
            // second 0, 1 and 2. The + 1 is needed because -0 is 0, a number another row may still
            // hold.
            upd.bindAll({pass == 0 ? -(k + 1) : k, ids.at(k)});
            if (!upd.exec()) {
                if (error)
                    *error = upd.lastError();
                return false;
            }
        }
    }
    return true;
}

bool ScheduleEditor::writeBack(ScheduleSide side, QSqlError *error) const
{
    // The receivable terms in tbl_Rev are not derived from the edited schedule, so that side has
    // nothing to copy.
    if (side != ScheduleSide::Pay)
        return true;
    SqlQuery q(QStringLiteral(
        "SELECT count(*), COALESCE(CAST(SUM(pay_Ghest_Cost) AS BIGINT), 0), "
        "COALESCE(CAST(SUM(pay_Ghest_Surcharge) AS BIGINT), 0), "
        "(SELECT pay_Ghest_Cost FROM tbl_pay_Aghsat WHERE idRev = ? AND pay_Ghest_No = 0), "
        "(SELECT pay_Ghest_Date FROM tbl_pay_Aghsat WHERE idRev = ? AND pay_Ghest_No = 1), "
        "(SELECT pay_Ghest_Cost FROM tbl_pay_Aghsat WHERE idRev = ? AND pay_Ghest_No = 1), "
        "(SELECT r.idElType = 0 AND sg.idInsgr = ? FROM tbl_Rev r JOIN tbl_Ins i ON i.idIns = r.idIns "
        "  JOIN tbl_Ins_SubGroup sg ON sg.idInSbGr = i.idInSbGr WHERE r.idRev = ?), "
        "(SELECT pay_Ghest_Date FROM tbl_pay_Aghsat WHERE idRev = ? AND pay_Ghest_No = 0) "
        "FROM tbl_pay_Aghsat WHERE idRev = ?"));
    q.bindAll({m_idRev, m_idRev, m_idRev, LifeGroup, m_idRev, m_idRev, m_idRev});
    // An aggregate without GROUP BY returns a row even for an empty schedule, with count and sums
    // at 0. Subqueries for absent rows give NULL, which reads as 0.
    if (!q.exec() || !q.next()) {
        if (error)
            *error = q.lastError();
        return false;
    }
    const int rows = q.value(0).toInt();
    // A life base revision counts every instalment: its first one is held as the prepayment and is
    // also its first-year instalment and first due date. Its period stays as it was, since on a
    // life policy period 0 means monthly, not "by hand". Every other revision counts the
    // instalments after the prepayment row, takes its first instalment from row 1 and is marked
    // as scheduled by hand.
    const bool lifeBase = q.value(6).toInt() == 1;
    // Three rows of 400, 300 and 300 give a life base revision a count of 3 and other revisions a
    // count of 2, with 400 as the prepayment in both cases. qMax keeps an empty schedule from
    // giving -1.
    const int count = lifeBase ? rows : qMax(0, rows - 1);
    QVariantList values = {q.value(1).toLongLong(), count, q.value(3).toLongLong(), q.value(2).toLongLong()};
    QString sql = QStringLiteral("UPDATE tbl_Rev SET pay_Ins_Cost = ?, pay_Ghest_Count = ?, "
                                 "pay_Prepayment = ?, pay_Ins_Surcharge = ?");
    if (!lifeBase)
        sql += QStringLiteral(", pay_Ghest_Type = 0");
    // When the row that supplies the first due date and instalment does not exist, both columns
    // are left out of the statement and keep their values. Each column added to sql needs its
    // value appended in the same order.
    if (lifeBase && rows > 0) {
        sql += QStringLiteral(", pay_Due_Date = ?, pay_Ghest_Cost = ?");
        values << q.value(7).toString() << q.value(3).toLongLong();
    } else if (!lifeBase && rows > 1) {
        sql += QStringLiteral(", pay_Due_Date = ?, pay_Ghest_Cost = ?");
        values << q.value(4).toString() << q.value(5).toLongLong();
    }
    sql += QStringLiteral(" WHERE idRev = ?");
    values << m_idRev;
    SqlQuery upd(sql);
    upd.bindAll(values);
    if (!upd.exec() || upd.numRowsAffected() != 1) {
        if (error)
            *error = upd.lastError().isValid() ? upd.lastError() : InstalmentGoneError();
        return false;
    }
    return true;
}

ScheduleOpResult ScheduleEditor::finish(ScheduleSide side, ScheduleOpResult r, QSqlError *error) const
{
    // error is dereferenced on failure, so callers must pass a real object. A failure returns a
    // fresh result, without the added keys or the deleted count gathered in r.
    if (!renumber(side, error) || !writeBack(side, error))
        return failed(*error);
    const std::optional<QVariant> rows =
        scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE idRev = ?").arg(SideNames(side).table), {m_idRev}, 0, error);
    if (!rows)
        return failed(*error);
    r.rows = rows->toInt();
    // Set only here and in the branch of removeAll that deleted nothing; the callers commit only
    // when it is true.
    r.ok = true;
    return r;
}

ScheduleOpResult ScheduleEditor::edit(ScheduleSide side, int idGhest, const InstalmentCheck &v)
{
    if (!v.ok)
        return failed(unchecked());
    const ScheduleSideNames &s = SideNames(side);
    Transaction tx;
    if (!tx.ok())
        return failed(tx.lastError());
    // A life row moved to another date moves to that date's policy year.
    const int year = lifeYearOf(m_idRev, v.date);
    // The year is bound twice, for the test and as the new value. The condition on idRev makes the
    // key of another revision's instalment match no row, which is then reported as gone.
    SqlQuery upd(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ?, %5 = CASE WHEN ? > 0 THEN ? ELSE %5 END "
                                "WHERE %6 = ? AND idRev = ?")
                     .arg(s.table, s.date, s.amount, s.adjustment, s.lifeYear, s.id));
    upd.bindAll({v.date, v.amount, v.adjustment, year, year, idGhest, m_idRev});
    if (!upd.exec() || upd.numRowsAffected() != 1)
        return failed(upd.lastError().isValid() ? upd.lastError() : InstalmentGoneError());
    QSqlError err;
    // Runs after the update, so that the writer finds the new amount, and before the commit, so
    // that its failure keeps the edit from being committed.
    if (!m_flagWriter(side, idGhest, &err))
        return failed(err);
    ScheduleOpResult r = finish(side, ScheduleOpResult(), &err);
    if (r.ok && !tx.commit())
        return failed(tx.lastError());
    return r;
}

ScheduleOpResult ScheduleEditor::add(ScheduleSide side, const InstalmentCheck &v, bool run, int period)
{
    if (!v.ok)
        return failed(unchecked());
    const ScheduleSideNames &s = SideNames(side);
    Transaction tx;
    if (!tx.ok())
        return failed(tx.lastError());
    // Temporary numbers above every number in use; the renumbering replaces them.
    QSqlError readError;
    // With numbers 0 to 4 in use the first new row gets 5; an empty schedule starts at 1.
    const std::optional<QVariant> first = scalar(
        QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2 WHERE idRev = ?").arg(s.number, s.table), {m_idRev}, 1,
        &readError);
    if (!first)
        return failed(readError);
    int next = first->toInt();
    const int n = run ? v.count : 1;
    QString date = v.date;
    QString anchor = v.date;
    SqlQuery ins(
        QStringLiteral("INSERT INTO %1 (idRev, %2, %3, %4, %5, %6) VALUES (?, ?, ?, ?, ?, ?) RETURNING %7")
            .arg(s.table, s.number, s.date, s.amount, s.adjustment, s.lifeYear, s.id));
    ScheduleOpResult r;
    QSqlError err;
    for (int i = 0; i < n; ++i) {
        // The policy year is worked out for each row, since the dates of a run can cross from one
        // policy year into the next.
        ins.bindAll({m_idRev, next++, date, v.amount, v.adjustment, lifeYearOf(m_idRev, date)});
        if (!ins.exec())
            return failed(ins.lastError());
        const int id = insertedKey(ins).toInt();
        r.addedIds.append(id);
        if (!m_flagWriter(side, id, &err))
            return failed(err);
        // The date moves on only after the insert, so the first row of a run gets the typed date
        // itself.
        if (run)
            AddJalaliMonths(date, anchor, period);
    }
    r = finish(side, r, &err);
    if (r.ok && !tx.commit())
        return failed(tx.lastError());
    return r;
}

ScheduleOpResult ScheduleEditor::remove(ScheduleSide side, int idGhest)
{
    const ScheduleSideNames &s = SideNames(side);
    Transaction tx;
    if (!tx.ok())
        return failed(tx.lastError());
    SqlQuery del(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND idRev = ?").arg(s.table, s.id));
    del.bindAll({idGhest, m_idRev});
    if (!del.exec()) {
        ScheduleOpResult r = failed(del.lastError());
        // The database refuses to delete a row that others still refer to. That case is marked as
        // refused and gets its own explanation in place of the general failure message.
        if (classifyError(del.lastError()) == DbErrorKind::InUse) {
            r.refused = true;
            r.message = ScheduleTexts::DeleteRefused + CR + CR + ScheduleTexts::DeleteRefusedHelp;
        }
        return r;
    }
    if (del.numRowsAffected() != 1)
        return failed(InstalmentGoneError());
    ScheduleOpResult r;
    r.deleted = 1;
    QSqlError err;
    r = finish(side, r, &err);
    if (r.ok && !tx.commit())
        return failed(tx.lastError());
    return r;
}

ScheduleOpResult ScheduleEditor::removeAll(ScheduleSide side)
{
    const ScheduleSideNames &s = SideNames(side);
    Transaction tx;
    if (!tx.ok())
        return failed(tx.lastError());
    // Settled rows are passed over instead of failing the whole delete: of five rows with two
    // settled, three go, and the result reports 3 deleted and 2 left.
    SqlQuery del(QStringLiteral("DELETE FROM %1 WHERE idRev = ? AND NOT EXISTS "
                                "(SELECT 1 FROM %2 st WHERE st.%3 = %1.%4)")
                     .arg(s.table, s.settlements, s.settlementKey, s.id));
    del.bind(m_idRev);
    if (!del.exec())
        return failed(del.lastError());
    ScheduleOpResult r;
    r.deleted = del.numRowsAffected();
    QSqlError err;
    // If nothing was deleted, finish is skipped, because its writeBack would rewrite the
    // revision's terms and could mark it as scheduled by hand although the schedule is unchanged.
    // Only the row count is read.
    if (r.deleted > 0) {
        r = finish(side, r, &err);
    } else {
        const std::optional<QVariant> rows =
            scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE idRev = ?").arg(s.table), {m_idRev}, 0, &err);
        if (!rows)
            return failed(err);
        r.ok = true;
        r.rows = rows->toInt();
    }
    if (r.ok && !tx.commit())
        return failed(tx.lastError());
    return r;
}
