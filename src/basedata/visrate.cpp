// Share rows of marketers per line and the change of one share.
#include "basedata/visrate.h"

#include "basedata/instxt.h"
#include "basedata/ratecheck.h"
#include "common/database.h"
#include "common/textutil.h"

#include <QRegularExpression>

// One INSERT ... SELECT pairs marketers with lines and adds the pairs that are missing. With
// neither key given it covers the whole cross product; with both it comes down to a single pair.
// Running it again adds nothing, so it can be repeated.
bool AddShareRows(std::optional<int> idVs, std::optional<int> idInSbGr, QSqlError *error, QSqlDatabase db)
{
    if (!db.isValid())
        db = Db::connection();
    // NOT EXISTS leaves the rows that are there; the unique key on (idVs, idInSbGr) stays the
    // guard, and a refusal by it only means another writer was first.
    QString sql = QStringLiteral(
        "INSERT INTO tbl_VisRate (idVs, idInSbGr) "
        "SELECT v.idVs, s.idInSbGr FROM tbl_Visitors v CROSS JOIN tbl_Ins_SubGroup s "
        "WHERE NOT EXISTS (SELECT 1 FROM tbl_VisRate r WHERE r.idVs = v.idVs AND r.idInSbGr = s.idInSbGr)");
    // The bound values must follow the order of the question marks: the marketer's condition
    // first, then the line's, each appended together with its value.
    QVariantList values;
    if (idVs) {
        sql += QStringLiteral(" AND v.idVs = ?");
        values << *idVs;
    }
    if (idInSbGr) {
        sql += QStringLiteral(" AND s.idInSbGr = ?");
        values << *idInSbGr;
    }
    // Comes last because the optional conditions above still extend the WHERE clause.
    sql += QStringLiteral(" ORDER BY v.idVs, s.idInSbGr");
    Transaction tx(db);
    if (!tx.ok()) {
        if (error)
            *error = tx.lastError();
        return false;
    }
    QSqlError err;
    // A duplicate is the one error that does not end the run here; it goes on to the commit and
    // counts as success.
    if (!execSql(sql, values, &err, db) && classifyError(err) != DbErrorKind::Duplicate) {
        if (error)
            *error = err;
        return false;
    }
    if (!tx.commit()) {
        if (error)
            *error = tx.lastError();
        return false;
    }
    return true;
}

// Only cuts the text down, without checking that it is a number: "12 abc" becomes "12", but "abc"
// stays "abc" and is left for ParseVisitorCode to refuse.
QString VisitorCodeBoxText(const QString &typed)
{
    const QString word = FirstWord(NormalizeDigits(typed));
    return word.isEmpty() ? QStringLiteral("0") : word;
}

// An empty box is a valid 0, so callers must keep it apart from nullopt, which means unreadable
// text.
std::optional<int> ParseVisitorCode(const QString &boxText)
{
    const QString word = FirstWord(NormalizeDigits(boxText));
    if (word.isEmpty())
        return 0;
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]{1,10}$"));
    if (!whole.match(word).hasMatch())
        return std::nullopt;
    // Ten digits can still exceed an int: 3000000000 passes the pattern, but toInt clears ok and
    // the code is refused.
    bool ok = false;
    const int code = word.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return code;
}

QString VisitorRef::caption() const
{
    return family.trimmed() + QStringLiteral(" , ") + name.trimmed();
}

// A failed query and an unknown code both give nullopt.
std::optional<VisitorRef> FindVisitorByCode(int code)
{
    SqlQuery q(QStringLiteral("SELECT idVs, VisitorCode, Visitor_Family, Visitor_Name FROM tbl_Visitors "
                              "WHERE VisitorCode = ?"));
    q.bind(code);
    if (!q.exec() || !q.next())
        return std::nullopt;
    VisitorRef v;
    v.idVs = q.value(0).toInt();
    v.code = q.value(1).toInt();
    v.family = q.value(2).toString();
    v.name = q.value(3).toString();
    return v;
}

// The joins are wrapped as q so that a condition can name a column without its table; inside,
// idCom exists in both the line and the company table. The inner joins drop a share row whose
// marketer, line, company or group is missing.
QString VisitorRateListSql()
{
    return QStringLiteral(
        "SELECT * FROM (SELECT r.idVisRate, v.idVs, v.VisitorCode, v.Visitor_Name, v.Visitor_Family, "
        "r.Visitor_Rate, c.idCom, c.Company_Name, g.idInsgr, g.Ins_Group, s.idInSbGr, s.Ins_SubGroup, "
        "s.isLifeIns, s.Issuance_Rate, s.Visit_Rate "
        "FROM tbl_VisRate r "
        "INNER JOIN tbl_Visitors v ON v.idVs = r.idVs "
        "INNER JOIN tbl_Ins_SubGroup s ON s.idInSbGr = r.idInSbGr "
        "INNER JOIN tbl_Company c ON c.idCom = s.idCom "
        "INNER JOIN tbl_Ins_Group g ON g.idInsgr = s.idInsgr) AS q");
}

SqlFilter VisitorRateFilter(int visitorCode, int idCom)
{
    return SqlFilter{QStringLiteral("VisitorCode = ? AND idCom = ?"), {visitorCode, idCom}};
}

// The text is checked before anything is written, so a refused share leaves the row as it was.
// Failed writes carry the box's name as well.
EntryOutcome UpdateVisitorRate(int idVisRate, const QString &rateText)
{
    const RateField field{QStringLiteral("txt_Visitor_Rate"), InsTexts::VisitNotNumber, InsTexts::VisitAbove,
                          InsTexts::VisitBelow};
    double rate = 0;
    if (EntryOutcome o = CheckRate(rateText, field, &rate); !o.ok())
        return o;
    SqlQuery q(QStringLiteral("UPDATE tbl_VisRate SET Visitor_Rate = ? WHERE idVisRate = ?"));
    q.bind(rate).bind(idVisRate);
    if (!q.exec())
        return RateWriteFailure(q.lastError(), field.name);
    // An UPDATE that matches no row is no SQL error, so the count is what reveals a row deleted in
    // the meantime.
    if (q.numRowsAffected() == 0)
        return EntryOutcome::fail(EntryOutcome::Status::Vanished, InsTexts::RowVanished, field.name);
    return EntryOutcome::done(idVisRate);
}
