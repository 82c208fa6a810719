// Yearly shares of life lines.
#include "basedata/liferate.h"

#include "basedata/instxt.h"
#include "basedata/ratecheck.h"
#include "common/database.h"

// Holds the default yearly shares of a line, inserts the rows still lacking, and lists and changes
// them. EnsureLifeShareRows asks DefaultLifeShare for each year from 1 to LifeShareYears: year 5
// gives portion 15 and vosool 0, year 6 gives 0 and 4. Any year outside 1 to 5 gets the last pair,
// so the range is kept by the caller.
LifeShare DefaultLifeShare(int year)
{
    if (year == 1)
        return {year, 40, 0};
    if (year >= 2 && year <= 5)
        return {year, 15, 0};
    return {year, 0, 4};
}

// Answers with idInSbGr even when no row had to be added, so it can be run again for the same
// line.
EntryOutcome EnsureLifeShareRows(int idInSbGr)
{
    Transaction tx;
    if (!tx.ok())
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(tx.lastError()));
    // Prepared once and run for each year; all four positions are bound anew in every round.
    SqlQuery q(QStringLiteral("INSERT INTO tbl_Life_Rate (idInSbGr, nLifeYear, Life_Portion_Rate, Life_Vosool_Rate) "
                              "VALUES (?, ?, ?, ?) ON CONFLICT DO NOTHING"));
    for (int year = 1; year <= LifeShareYears; ++year) {
        const LifeShare d = DefaultLifeShare(year);
        q.query().bindValue(0, idInSbGr);
        q.query().bindValue(1, year);
        q.query().bindValue(2, d.portion);
        q.query().bindValue(3, d.vosool);
        // A year whose row is there already keeps it: the unique key passes the second one over
        // without failing the statement (a failed statement would end the whole transaction on a
        // server).
        if (!q.exec())
            return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(q.lastError()));
    }
    if (!tx.commit())
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(tx.lastError()));
    return EntryOutcome::done(idInSbGr);
}

// Has no condition of its own; LifeShareFilter narrows it to one line.
QString LifeShareListSql()
{
    return QStringLiteral("SELECT idLifeRate, idInSbGr, nLifeYear, Life_Portion_Rate, Life_Vosool_Rate "
                          "FROM tbl_Life_Rate");
}

SqlFilter LifeShareFilter(int idInSbGr)
{
    return SqlFilter{QStringLiteral("idInSbGr = ?"), {idInSbGr}};
}

// Both texts are checked before anything is written, so a wrong vosool leaves the stored portion
// unchanged too.
EntryOutcome UpdateLifeShare(int idLifeRate, const QString &portionText, const QString &vosoolText)
{
    const RateField portionField{QStringLiteral("txt_Life_Portion_Rate"), InsTexts::PortionNotNumber,
                                 InsTexts::PortionAbove, InsTexts::PortionBelow};
    const RateField vosoolField{QStringLiteral("txt_Life_Vosool_Rate"), InsTexts::VosoolNotNumber,
                                InsTexts::VosoolAbove, InsTexts::VosoolBelow};
    double portion = 0, vosool = 0;
    if (EntryOutcome o = CheckRate(portionText, portionField, &portion); !o.ok())
        return o;
    if (EntryOutcome o = CheckRate(vosoolText, vosoolField, &vosool); !o.ok())
        return o;
    SqlQuery q(QStringLiteral("UPDATE tbl_Life_Rate SET Life_Portion_Rate = ?, Life_Vosool_Rate = ? "
                              "WHERE idLifeRate = ?"));
    q.bind(portion).bind(vosool).bind(idLifeRate);
    if (!q.exec())
        return RateWriteFailure(q.lastError(), portionField.name);
    // No row has this id any more. Saving unchanged values does not end here, since PostgreSQL and
    // SQLite count matched rows.
    if (q.numRowsAffected() == 0)
        return EntryOutcome::fail(EntryOutcome::Status::Vanished, InsTexts::RowVanished, portionField.name);
    return EntryOutcome::done(idLifeRate);
}
