// The payment and receipt entries without their window.
#include "finance/settlemententry.h"

#include "common/commontexts.h"
#include "common/database.h"
#include "common/globals.h"
#include "common/insertedkey.h"
#include "common/jalali.h"
#include "common/textutil.h"
#include "finance/financetexts.h"
#include "finance/settlement.h"
#include "reportframe/reportwindow.h"

namespace SettlementEntry {

namespace {

using namespace FinanceTexts;

const QString CrCr = QStringLiteral("\r\r");

QString exceedsMessage(ScheduleSide side)
{
    return (side == ScheduleSide::Pay ? PayExceeds : RecExceeds) + CrCr + Vars().MsgPleaseCheck;
}

EntryOutcome failed(const QSqlError &e)
{
    return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(e));
}

// Never NULL: an empty box is stored as '' (a NULL would drop the row from the cheque's identity).
QVariant notNull(const QString &s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

// Text typed into a free box, as it is stored.
QVariant storedText(const QString &typed) { return notNull(NormalizePersianText(typed).trimmed()); }

// Builds one SELECT per table and joins them with UNION, which drops a name repeated within a
// table or between tables. A failed query gives an empty list, just as having no names does, so
// only `error` tells the two apart.
QStringList suggestions(const QString &column, const QStringList &tables, QSqlError *error)
{
    QStringList selects;
    for (const QString &t : tables)
        selects << QStringLiteral("SELECT %1 AS name FROM %2 WHERE %1 IS NOT NULL AND %1 <> ''").arg(column, t);
    // The union distinct as stored, then in Persian order (a server orders a union only by its
    // columns as they stand).
    SqlQuery q(QStringLiteral("SELECT name FROM (") + selects.join(QStringLiteral(" UNION ")) +
               QStringLiteral(") AS u ORDER BY name COLLATE PERSIAN"));
    QStringList names;
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return names;
    }
    while (q.next())
        names << q.value(0).toString();
    return names;
}

} // namespace

QString dateBoxName(ScheduleSide side)
{
    return side == ScheduleSide::Pay ? QStringLiteral("txt_Payment_Date") : QStringLiteral("txt_Receive_Date");
}

QString amountBoxName(ScheduleSide side)
{
    return side == ScheduleSide::Pay ? QStringLiteral("txt_Payment") : QStringLiteral("txt_Receive");
}

// The inner joins and the EXISTS make a match depend on more than the number: the policy must also
// have its customer, its visitor and at least one revision. The result has three forms: found, not
// found with no error, and a failed lookup with `error` set.
PolicyMatch FindPolicy(const QString &insNo, int idInSbGr)
{
    PolicyMatch m;
    m.insNo = insNo.trimmed();
    // A number typed with either yeh finds the policy stored with the other.
    const SqlFilter number = Db::sameCode(QStringLiteral("tbl_Ins.InsNo"), m.insNo, Qt::CaseInsensitive);
    SqlQuery q(QStringLiteral("SELECT tbl_Ins.idIns, tbl_Customer.Cust_Family, tbl_Customer.Cust_Name, "
                              "tbl_Visitors.Visitor_Family, tbl_Visitors.Visitor_Name FROM tbl_Ins "
                              "INNER JOIN tbl_Customer ON tbl_Customer.idCust = tbl_Ins.idCust "
                              "INNER JOIN tbl_Visitors ON tbl_Visitors.idVs = tbl_Ins.idVs "
                              "WHERE %1 AND tbl_Ins.idInSbGr = ? "
                              "AND EXISTS (SELECT 1 FROM tbl_Rev WHERE tbl_Rev.idIns = tbl_Ins.idIns)")
                   .arg(number.condition));
    // The values of the number condition are bound first because its placeholders stand before the
    // one of idInSbGr in the WHERE clause.
    q.bindAll(number.values).bind(idInSbGr);
    if (!q.exec()) {
        m.error = q.lastError();
        return m;
    }
    // A blank number is never a match, whatever the query returned. The test comes after exec(),
    // so a database failure is reported for a blank number too.
    if (m.insNo.isEmpty() || !q.next())
        return m;
    m.found = true;
    m.idIns = q.value(0).toInt();
    m.custFamily = q.value(1).toString();
    m.custName = q.value(2).toString();
    m.visitorFamily = q.value(3).toString();
    m.visitorName = q.value(4).toString();
    return m;
}

QString InstalmentCaption(ScheduleSide side, int number, const QString &rev)
{
    // toLongLong() gives 0 for text that is no number, so an empty revision counts as the base
    // policy just like "0", while "3" is named as an endorsement.
    const bool base = rev.trimmed().toLongLong() == 0;
    if (number == 0)
        return (side == ScheduleSide::Pay ? PayPrepayment : RecPrepayment) +
               (base ? PolicyWord : EndorsementNo + rev);
    return Instalment + QString::number(number) + (base ? SpacedPolicyWord : SpacedEndorsementNo + rev);
}

QList<InstalmentItem> PolicyInstalments(ScheduleSide side, int idIns, QSqlError *error)
{
    const SettlementSide &s = SettlementSide::of(side);
    // Revisions that start on the same day have their instalments mixed by number, for example 0,
    // 0, 1, 1; idRev then decides which revision comes first within each pair.
    SqlQuery q(QStringLiteral("SELECT a.%1, a.%2, tbl_Rev.Rev FROM tbl_Rev INNER JOIN %3 a ON a.idRev = tbl_Rev.idRev "
                              "WHERE tbl_Rev.idIns = ? ORDER BY tbl_Rev.Start_Date, a.%2, tbl_Rev.idRev")
                   .arg(s.ghestKey, s.ghestNo, s.ghestTable));
    q.bind(idIns);
    QList<InstalmentItem> items;
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return items;
    }
    while (q.next()) {
        InstalmentItem it;
        it.id = q.value(0).toInt();
        it.number = q.value(1).toInt();
        it.rev = q.value(2).toString();
        it.caption = InstalmentCaption(side, it.number, it.rev);
        items << it;
    }
    return items;
}

// A failed read and a missing instalment both return `found` false with zero sums. Callers must
// therefore look at `error` first and at `found` second, as Save and Remove do.
Balance LoadBalance(ScheduleSide side, int idGhest, QSqlError *error)
{
    const SettlementSide &s = SettlementSide::of(side);
    // A side without discounts has none to add up (a subquery of a constant would give a row per
    // payment, which a server refuses as the value of an expression).
    const QString discounts =
        s.hasDiscount ? QStringLiteral("(SELECT COALESCE(CAST(SUM(st.Rec_Discount) AS BIGINT), 0) FROM %1 st WHERE "
                                       "st.%2 = a.%3)")
                            .arg(s.table, s.ghestRef, s.ghestKey)
                      : QStringLiteral("0");
    // The payments are summed in subqueries instead of a join, so the instalment gives exactly one
    // row however many payments it has. SUM over no payments is NULL, which COALESCE turns into 0.
    SqlQuery q(
        QStringLiteral("SELECT a.%1, a.%2, (SELECT COALESCE(CAST(SUM(st.%3) AS BIGINT), 0) FROM %4 st WHERE "
                       "st.%5 = a.%6), %7 FROM %8 a WHERE a.%6 = ?")
            .arg(s.ghestCost, s.ghestDate, s.amount, s.table, s.ghestRef, s.ghestKey, discounts,
                 s.ghestTable));
    q.bind(idGhest);
    Balance b;
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return b;
    }
    if (!q.next())
        return b;
    b.found = true;
    b.amount = q.value(0).toLongLong();
    b.dueDate = q.value(1).toString();
    b.received = q.value(2).toLongLong();
    b.discounts = q.value(3).toLongLong();
    return b;
}

// Discounts count towards settlement: a receivable instalment of 1000 with receipts of 800 and
// discounts of 200 is refused as received in full.
std::optional<QString> RefuseNew(ScheduleSide side, const Balance &b)
{
    if (side == ScheduleSide::Pay) {
        if (b.settled() >= b.amount && b.amount != 0)
            return PaidInFull;
        return std::nullopt;
    }
    if (b.settled() >= b.amount)
        return ReceivedInFull;
    return std::nullopt;
}

qint64 PresetDiscount(const Balance &b, qint64 receipt, qint64 oldReceipt, qint64 oldDiscount)
{
    // With an amount of 1000 and 600 settled, of which the edited row holds a receipt of 200 and a
    // discount of 50, a new receipt of 300 gives 1000 - 600 - 300 + 200 + 50 = 350. The other rows
    // hold 350, and 350 + 300 + 350 makes 1000. The result is not limited at 0: a receipt larger
    // than the remainder gives a negative discount.
    return b.amount - b.settled() - receipt + oldReceipt + oldDiscount;
}

QList<Choice> KindChoices(ScheduleSide side)
{
    const SettlementSide &s = SettlementSide::of(side);
    SqlQuery q(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(s.kindKey, s.kindCaption, s.kindTable));
    QList<Choice> out;
    if (q.exec())
        while (q.next())
            out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

QStringList BankSuggestions(QSqlError *error)
{
    return suggestions(QStringLiteral("Bank_Name"),
                       {QStringLiteral("tbl_Payments"), QStringLiteral("tbl_Receives"), QStringLiteral("tbl_DeWi")},
                       error);
}

QStringList BranchSuggestions(QSqlError *error)
{
    return suggestions(QStringLiteral("Shobe_Name"),
                       {QStringLiteral("tbl_Receives"), QStringLiteral("tbl_Payments"), QStringLiteral("tbl_DeWi")},
                       error);
}

// Blanks inside the number go too, so "12 34" and "1234" are stored as the same cheque number.
QString ChequeNumberText(const QString &typed)
{
    QString out;
    for (const QChar c : NormalizeTyped(typed))
        if (!c.isSpace())
            out += c;
    return out;
}

// Only the blanks at the ends are cut; those between the words of a name stay. Save uses this for
// the branch as well as for the bank.
QString BankNameText(const QString &typed) { return NormalizeTyped(typed).trimmed(); }

// Returns nothing both when the row is gone and when the read fails; only the second sets `error`,
// so callers check that first.
std::optional<Row> LoadRow(ScheduleSide side, int id, QSqlError *error)
{
    const SettlementSide &s = SettlementSide::of(side);
    // The constant 0 keeps the column positions the same on both sides, so the reads by index
    // below need no case for a side without discounts.
    const QString discount = s.hasDiscount ? QStringLiteral("st.Rec_Discount") : QStringLiteral("0");
    // The LEFT JOIN keeps a row whose kind has no entry in the kind table; its caption is then
    // empty. The first arg() call fills the nine lowest placeholders and the second the two that
    // are left, %10 and %11.
    SqlQuery q(QStringLiteral("SELECT st.%1, st.%2, k.%3, st.%4, st.%5, %6, st.No_Fish, st.No_Govahi, st.Bank_Name, "
                              "st.Shobe_Name, st.Account_No, st.%7, st.CheckPass_Date FROM %8 st "
                              "LEFT JOIN %9 k ON k.%10 = st.%2 WHERE st.%11 = ?")
                   .arg(s.ghestRef, s.kindRef, s.kindCaption, s.date, s.amount, discount, s.note, s.table, s.kindTable)
                   .arg(s.kindKey, s.key));
    q.bind(id);
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    Row r;
    r.id = id;
    r.idGhest = q.value(0).toInt();
    r.kind = q.value(1).toInt();
    r.kindCaption = q.value(2).toString();
    r.date = q.value(3).toString();
    r.amount = q.value(4).toLongLong();
    r.discount = q.value(5).toLongLong();
    r.noFish = q.value(6).toString();
    r.noGovahi = q.value(7).toString();
    r.bank = q.value(8).toString();
    r.branch = q.value(9).toString();
    r.account = q.value(10).toString();
    r.note = q.value(11).toString();
    r.checkPassDate = q.value(12);
    return r;
}

// The typed values are checked before the database is touched. Then one transaction reads the
// balance, tests the new sum against it, writes the row and refreshes the flag. Every return
// before commit() gives up the whole entry, so a new step that must stand or fall with the row
// belongs between the opening of the transaction and the commit.
EntryOutcome Save(ScheduleSide side, int idGhest, int idRow, const Input &in)
{
    const SettlementSide &s = SettlementSide::of(side);
    const bool pay = s.pay();

    // The checks of the typed values, in the order the form shows them.
    const QString date = DateBoxText(in.date);
    if (!IsValidJalaliDate(date))
        return EntryOutcome::fail(EntryOutcome::Status::Invalid, pay ? PayBadDate : RecBadDate, dateBoxName(side));
    const std::optional<qint64> amount = in.amount;
    // On a side without discounts the discount is fixed at 0 and whatever the input carries is
    // ignored, so it can neither fail the checks nor enter the sums.
    const std::optional<qint64> discount = s.hasDiscount ? in.discount : std::optional<qint64>(0);
    // An amount the box could not read is named as such, never taken for none.
    if (!amount)
        return EntryOutcome::fail(EntryOutcome::Status::Invalid, CommonTexts::WrongSignedAmount, amountBoxName(side));
    if (!discount)
        return EntryOutcome::fail(EntryOutcome::Status::Invalid, CommonTexts::WrongSignedAmount,
                                  QStringLiteral("txt_Rec_Discount"));
    // Only the sum is tested: a receipt of 0 with a discount of 200 is accepted, while an amount
    // of 500 with a discount of -500 is refused as empty.
    if (*amount + *discount == 0)
        return EntryOutcome::fail(EntryOutcome::Status::Invalid, pay ? PayNoAmount : RecNoAmount, amountBoxName(side));
    const qint64 share = *amount + *discount;

    Transaction tx;
    if (!tx.ok())
        return failed(tx.lastError());
    QSqlError error;
    // Read again inside the transaction: what another desk saved meanwhile counts.
    const Balance sums = LoadBalance(side, idGhest, &error);
    // The error is tested before `found`, since a failed read also leaves `found` false and would
    // otherwise be reported as a missing instalment.
    if (error.isValid())
        return failed(error);
    if (!sums.found)
        return failed(InstalmentGoneError());

    // Stays 0 for a new row, so the limit check below serves both adding and editing.
    qint64 oldShare = 0;
    if (idRow >= 0) {
        const std::optional<Row> old = LoadRow(side, idRow, &error);
        if (error.isValid())
            return failed(error);
        // The row must still belong to this instalment. Otherwise its old share would be taken off
        // a sum that never contained it, and the limit check would let too much through.
        if (!old || old->idGhest != idGhest)
            return EntryOutcome::fail(EntryOutcome::Status::Vanished, pay ? PaymentVanished : ReceiptVanished);
        oldShare = old->amount + old->discount;
    }
    // The edited row's old share is taken out before the new one is added. With an amount of 1000,
    // 900 settled and an old share of 300, a new share of 400 gives exactly 1000 and passes; 401
    // is refused.
    if (sums.amount < sums.settled() - oldShare + share)
        return EntryOutcome::fail(EntryOutcome::Status::Refused, exceedsMessage(side), amountBoxName(side));

    // The order of this list is bound to both statements below: kind, date, amount, the discount
    // where the side has one, cheque number, No_Govahi, bank, branch, account, note. A column
    // added to one place must be added at the same position in all three.
    QVariantList values{in.kind, date, *amount};
    if (s.hasDiscount)
        values << *discount;
    values << notNull(ChequeNumberText(in.noFish)) << storedText(in.noGovahi) << notNull(BankNameText(in.bank))
           << notNull(BankNameText(in.branch)) << storedText(in.account) << storedText(in.note);
    const QString discountCol = s.hasDiscount ? QStringLiteral("Rec_Discount, ") : QString();
    int id = idRow;
    if (idRow < 0) {
        // %6 and %8 are filled together or left empty together, so the number of columns equals
        // the number of placeholders: 11 with a discount, 10 without.
        SqlQuery q(
            QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6No_Fish, No_Govahi, Bank_Name, Shobe_Name, "
                           "Account_No, %7) VALUES (?, ?, ?, ?, %8?, ?, ?, ?, ?, ?) RETURNING %9")
                .arg(s.table, s.ghestRef, s.kindRef, s.date, s.amount, discountCol, s.note,
                     s.hasDiscount ? QStringLiteral("?, ") : QString(), s.key));
        // The instalment key goes in front because the INSERT names its column first; the UPDATE
        // does not set that column.
        q.bindAll(QVariantList{idGhest} + values);
        if (!q.exec())
            return failed(q.lastError());
        id = insertedKey(q).toInt();
    } else {
        SqlQuery q(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ?, %5No_Fish = ?, No_Govahi = ?, Bank_Name = ?, "
                                  "Shobe_Name = ?, Account_No = ?, %6 = ? WHERE %7 = ?")
                       .arg(s.table, s.kindRef, s.date, s.amount,
                            s.hasDiscount ? QStringLiteral("Rec_Discount = ?, ") : QString(), s.note, s.key));
        // The row key is appended last, for the placeholder of the WHERE clause.
        q.bindAll(values << idRow);
        if (!q.exec())
            return failed(q.lastError());
        // An UPDATE that finds no row is no database error, so the count is what shows that the
        // row is gone.
        if (q.numRowsAffected() != 1)
            return EntryOutcome::fail(EntryOutcome::Status::Vanished, pay ? PaymentVanished : ReceiptVanished);
    }
    // The flag is computed from the stored rows, so this must follow the write; it precedes the
    // commit so that row and flag are stored together.
    if (!Settlement::RefreshCondition(side, idGhest, &error))
        return failed(error);
    if (!tx.commit())
        return failed(tx.lastError());
    return EntryOutcome::done(id);
}

// The row is loaded first because it alone tells which instalment it belongs to; the balance, the
// limit check and the flag all depend on that key.
EntryOutcome Remove(ScheduleSide side, int idRow)
{
    const SettlementSide &s = SettlementSide::of(side);
    const bool pay = s.pay();
    Transaction tx;
    if (!tx.ok())
        return failed(tx.lastError());
    QSqlError error;
    const std::optional<Row> row = LoadRow(side, idRow, &error);
    if (error.isValid())
        return failed(error);
    if (!row)
        return EntryOutcome::fail(EntryOutcome::Status::Vanished, pay ? PaymentVanished : ReceiptVanished);
    const Balance sums = LoadBalance(side, row->idGhest, &error);
    if (error.isValid())
        return failed(error);
    // Deleting a row with a negative share raises the settled sum: with an amount of 1000, 1000
    // settled and a row of -200, 1200 would remain, so the delete is refused. A missing instalment
    // passes this check, but RefreshCondition below then fails and the delete is not committed.
    if (sums.found && sums.settled() - (row->amount + row->discount) > sums.amount)
        return EntryOutcome::fail(EntryOutcome::Status::Refused, exceedsMessage(side));

    SqlQuery q(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(s.table, s.key));
    q.bind(idRow);
    if (!q.exec())
        return failed(q.lastError());
    if (q.numRowsAffected() != 1)
        return EntryOutcome::fail(EntryOutcome::Status::Vanished, pay ? PaymentVanished : ReceiptVanished);
    // The instalment key comes from the copy loaded earlier, as the row itself is already deleted
    // here.
    if (!Settlement::RefreshCondition(side, row->idGhest, &error))
        return failed(error);
    if (!tx.commit())
        return failed(tx.lastError());
    return EntryOutcome::done(idRow);
}

} // namespace SettlementEntry
