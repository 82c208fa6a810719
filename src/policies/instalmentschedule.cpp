// Generation and writing of the two instalment schedules of a revision.
#include "policies/instalmentschedule.h"

#include "common/database.h"
#include "common/jalali.h"
#include "policies/intransaction.h"
#include "policies/policytexts.h"
#include "policies/scheduleside.h"

namespace {

// Turns the financial terms of a revision into payable and receivable rows and writes them to the
// two instalment tables. NormalizeInstalmentTerms has to run first, because GenerateSchedules
// takes the prepayment as it finds it; the inserts come last, after the deletes when rows are
// replaced. A failed database step stops the chain and returns false with its SQL error, and only
// RegenerateSchedules opens a transaction of its own.
const QString NoDate = QStringLiteral("0000/00/00");

// Both INSERT statements must list their six columns in the bind order used here. A failure leaves
// the rows already inserted in place, so the caller's transaction has to undo them.
bool insertRows(const QString &sql, int idRev, const QList<ScheduleRow> &rows, QSqlError *error)
{
    QSqlQuery q(Db::connection());
    if (!q.prepare(sql)) {
        if (error)
            *error = q.lastError();
        return false;
    }
    for (const ScheduleRow &r : rows) {
        q.bindValue(0, idRev);
        q.bindValue(1, r.number);
        // Qt binds a null QString as SQL NULL, so a missing date is replaced by a non-null string.
        q.bindValue(2, r.date.isNull() ? QStringLiteral("") : r.date);
        q.bindValue(3, r.amount);
        q.bindValue(4, r.adjustment);
        q.bindValue(5, Settlement::NewInstalmentCondition(r.amount));
        if (!q.exec()) {
            if (error)
                *error = q.lastError();
            return false;
        }
    }
    return true;
}

} // namespace

const QStringList &InstalmentPeriodCaptions()
{
    static const QStringList captions = {PolicyTexts::Period0, PolicyTexts::Period1, PolicyTexts::Period2,
                                         PolicyTexts::Period3, PolicyTexts::Period4, PolicyTexts::Period5,
                                         PolicyTexts::Period6, PolicyTexts::Period7};
    return captions;
}

// Index 3 gives 3 months, 7 gives 12 and 8 gives -1; 0 is a valid result, so test for a negative
// value.
int InstalmentPeriodMonths(int period)
{
    if (period < 0 || period >= InstalmentPeriodCount)
        return -1;
    return period == 7 ? 12 : period;
}

bool NormalizeInstalmentTerms(InstalmentTerms &t)
{
    if (t.count <= 0 || t.instalment == 0) {
        t.count = 0;
        t.instalment = 0;
        t.period = DefaultInstalmentPeriod;
        t.firstDueDate = NoDate;
    }
    qint64 total = 0;
    // Premium 1,000,000 with 3 instalments of 200,000 leaves a prepayment of 400,000. Three of
    // 400,000 leave -200,000 and still return true, so the sign is for the caller to check.
    if (__builtin_mul_overflow(static_cast<qint64>(t.count), t.instalment, &total) ||
        __builtin_sub_overflow(t.premium, total, &t.prepayment)) {
        t.prepayment = 0;
        return false;
    }
    return true;
}

RevisionSchedules GenerateSchedules(const InstalmentTerms &t)
{
    RevisionSchedules s;
    const int count = t.count > 0 ? t.count : 0;
    s.pay.reserve(count + 1);
    s.rec.reserve(count + 1);
    // The penalties travel as the adjustment of this row and are not added to its amount, since
    // the premium behind the prepayment already contains them.
    s.pay.append({0, t.issueDate, t.prepayment, t.penalties});
    s.rec.append({0, t.issueDate, t.prepayment, 0});
    QString due = t.firstDueDate;
    QString anchor = t.firstDueDate;
    for (int n = 1; n <= count; ++n) {
        s.pay.append({n, due, t.instalment, 0});
        s.rec.append({n, due, t.instalment, 0});
        AddJalaliMonths(due, anchor, t.period);
    }
    return s;
}

bool AppendScheduleRows(int idRev, const RevisionSchedules &s, QSqlError *error)
{
    return insertRows(QStringLiteral("INSERT INTO tbl_pay_Aghsat (idRev, pay_Ghest_No, pay_Ghest_Date, "
                                     "pay_Ghest_Cost, pay_Ghest_Surcharge, pay_Condition) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      idRev, s.pay, error) &&
           insertRows(QStringLiteral("INSERT INTO tbl_rec_Aghsat (idRev, rec_Ghest_No, rec_Ghest_Date, "
                                     "rec_Ghest_Cost, rec_Ghest_Discount, rec_Condition) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      idRev, s.rec, error);
}

bool ReplaceScheduleRows(int idRev, const InstalmentTerms &t, QSqlError *error)
{
    // Both deletes precede the inserts, and the && chain skips the rest after a failure. Without a
    // surrounding transaction, that would leave the revision with missing rows.
    return execSql(QStringLiteral("DELETE FROM tbl_pay_Aghsat WHERE idRev = ?"), {idRev}, error) &&
           execSql(QStringLiteral("DELETE FROM tbl_rec_Aghsat WHERE idRev = ?"), {idRev}, error) &&
           AppendScheduleRows(idRev, GenerateSchedules(t), error);
}

bool RegenerateSchedules(int idRev, const InstalmentTerms &t, QSqlError *error)
{
    return InTransaction(error, [&] { return ReplaceScheduleRows(idRev, t, error); });
}
