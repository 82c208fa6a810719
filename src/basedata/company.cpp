// The insurer register and the copy of lines.
#include "basedata/company.h"

#include "basedata/instxt.h"
#include "basedata/liferate.h"
#include "basedata/visrate.h"
#include "common/database.h"
#include "common/insertedkey.h"
#include "common/textutil.h"

namespace {

// The name box is the field handed to every failure that writeFailure and copyFailure build,
// whichever of the nine texts caused it.
const QString NameField = QStringLiteral("txt_Company_Name");

QString typedText(const QString &s) { return NormalizeTyped(s).trimmed(); }

// The order here is the contract: it must match the column lists of the INSERT in InsertCompany
// and the UPDATE in UpdateCompany, since values are bound to the question marks by position. A
// text swapped here lands in the wrong column without any error.
QVariantList columnValues(const CompanyInput &c)
{
    return {c.Company_Name, c.Branch_Code, c.Adress, c.Tel1, c.Tel2,
            c.Ceo_Name,     c.Ceo_Tel,     c.Agent_Name, c.Agent_Tel};
}

// Turns a database error into the outcome shown to the user. Errors classified as duplicates get
// the fixed text about the name, so the refusal of nameTaken and a duplicate error raised by the
// write itself read alike. Anything else keeps the database's own message.
EntryOutcome writeFailure(const QSqlError &e)
{
    if (classifyError(e) == DbErrorKind::Duplicate)
        return EntryOutcome::fail(EntryOutcome::Status::Duplicate, InsTexts::CompanyNameDuplicate, NameField);
    return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(e), NameField);
}

// The refusal of a name another insurer has, compared as names are: either kaf, any yeh, Latin
// letters without regard to case. No error when the name is free. Asked after the row is written,
// inside its transaction, so that a row gone meanwhile is told as such and a refusal undoes the write.
QSqlError nameTaken(const CompanyInput &c, int idCom)
{
    // The key of the row just written is passed along because that row already carries the name
    // inside the open transaction and must not count as its own rival.
    return Db::takenRefusal(QStringLiteral("tbl_Company"), QStringLiteral("idCom"), idCom,
                            Db::sameText(QStringLiteral("Company_Name"), c.Company_Name),
                            QStringLiteral("tbl_Company.Company_Name"));
}

// Used instead of writeFailure once a copy is involved, because the user must learn that the new
// insurer was not kept either, not only that its lines are missing.
EntryOutcome copyFailure(const QSqlError &e)
{
    return EntryOutcome::fail(EntryOutcome::Status::Failed,
                              QStringLiteral("کپی رشته های بیمه ای از شرکت انتخاب شده انجام نشد و شرکت جدید "
                                             "ثبت نشد.\r") + dbConditionText(e),
                              NameField);
}

// Copies every line of `from` to `to` with its rates and method, the yearly shares of life lines,
// and a share row per marketer for each new line. Runs inside the caller's transaction.
bool copyLines(int from, int to, QSqlError *error)
{
    // The ninth column is Method, at index 8; the reads below go by position, so a column added in
    // the middle shifts all of them.
    SqlQuery src(QStringLiteral("SELECT idInSbGr, idInsgr, Ins_SubGroup, isLifeIns, Issuance_Rate, Visit_Rate, "
                                "Cost_FirstYear_Rate, Asset_FirstYear_Rate, Method "
                                "FROM tbl_Ins_SubGroup WHERE idCom = ? ORDER BY idInsgr, idInSbGr"));
    src.bind(from);
    if (!src.exec()) {
        *error = src.lastError();
        return false;
    }
    // Holds one source line between reading and writing: the old key, still needed to find its
    // yearly shares, and the nine values ready to bind for the new line.
    struct Line
    {
        int id;
        QVariantList values;
        bool life;
    };
    // The source is read to its end before the first insert. The inserts go into the same table
    // the query reads, so writing inside the read loop would mix new rows with an open result.
    QList<Line> lines;
    while (src.next()) {
        Line l;
        l.id = src.value(0).toInt();
        l.life = src.value(3).toInt() != 0;
        // The first value is the new insurer's key in place of the old one; the other eight are
        // copied unchanged. The source line's own key is left out, so the database gives the copy
        // a new one.
        l.values = {to, src.value(1), src.value(2), src.value(3), src.value(4),
                    src.value(5), src.value(6), src.value(7), src.value(8)};
        lines << l;
    }
    for (const Line &l : lines) {
        SqlQuery ins(
            QStringLiteral("INSERT INTO tbl_Ins_SubGroup (idCom, idInsgr, Ins_SubGroup, isLifeIns, "
                           "Issuance_Rate, Visit_Rate, Cost_FirstYear_Rate, Asset_FirstYear_Rate, Method) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING idInSbGr"));
        ins.bindAll(l.values);
        if (!ins.exec()) {
            *error = ins.lastError();
            return false;
        }
        const int newLine = insertedKey(ins).toInt();
        if (l.life) {
            if (!execSql(QStringLiteral("INSERT INTO tbl_Life_Rate (idInSbGr, nLifeYear, Life_Portion_Rate, "
                                        "Life_Vosool_Rate) SELECT ?, nLifeYear, Life_Portion_Rate, Life_Vosool_Rate "
                                        "FROM tbl_Life_Rate WHERE idInSbGr = ? ORDER BY nLifeYear"),
                         {newLine, l.id}, error))
                return false;
            // Years the source never had get their defaults, as on the source's next opening.
            const EntryOutcome filled = EnsureLifeShareRows(newLine);
            // EnsureLifeShareRows answers with an outcome, while this function reports through a
            // QSqlError, so the message is wrapped in one. It has to run after the copy above: run
            // first, it would put default years where the source's own rates belong.
            if (!filled.ok()) {
                *error = QSqlError(filled.message, QString(), QSqlError::TransactionError);
                return false;
            }
        }
        // Runs for life and other lines alike, and needs the line's row to exist already because
        // it works from the new key.
        if (!AddShareRowsForLine(newLine, error))
            return false;
    }
    return true;
}

} // namespace

CompanyInput NormalizedCompany(const CompanyInput &t)
{
    CompanyInput c;
    c.Company_Name = CleanName(t.Company_Name);
    // The digits are mapped before the blanks are cleaned, so a branch code typed with Persian
    // digits is stored in the same form as one typed with Latin digits.
    c.Branch_Code = CleanName(NormalizeDigits(t.Branch_Code));
    c.Adress = typedText(t.Adress);
    c.Tel1 = typedText(t.Tel1);
    c.Tel2 = typedText(t.Tel2);
    c.Ceo_Name = typedText(t.Ceo_Name);
    c.Ceo_Tel = typedText(t.Ceo_Tel);
    c.Agent_Name = typedText(t.Agent_Name);
    c.Agent_Tel = typedText(t.Agent_Tel);
    return c;
}

// The test runs on the cleaned name, so a name made only of blanks is refused too. Since
// NormalizedCompany cleans the name the same way, a text that passes here cannot become empty when
// it is stored.
EntryOutcome CheckCompany(const CompanyInput &typed)
{
    if (CleanName(typed.Company_Name).isEmpty())
        return EntryOutcome::fail(EntryOutcome::Status::Invalid, InsTexts::CompanyNameEmpty, NameField);
    return EntryOutcome::done();
}

// Checks the name, writes the insurer, tests the name against the others, copies the lines if
// asked, then commits. The insurer's row comes first because the copied lines need its key. Every
// return before the commit leaves the transaction uncommitted, which is what undoes the rows
// written so far.
EntryOutcome InsertCompany(const CompanyInput &typed, std::optional<int> copyFrom)
{
    if (EntryOutcome o = CheckCompany(typed); !o.ok())
        return o;
    const CompanyInput c = NormalizedCompany(typed);
    Transaction tx;
    if (!tx.ok())
        return writeFailure(tx.lastError());
    SqlQuery ins(
        QStringLiteral("INSERT INTO tbl_Company (Company_Name, Branch_Code, Adress, Tel1, Tel2, Ceo_Name, "
                       "Ceo_Tel, Agent_Name, Agent_Tel) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING idCom"));
    ins.bindAll(columnValues(c));
    if (!ins.exec())
        return writeFailure(ins.lastError());
    const int id = insertedKey(ins).toInt();
    if (const QSqlError taken = nameTaken(c, id); taken.isValid())
        return writeFailure(taken);
    // A source of zero or below counts as no source and the insurer is saved without lines. The
    // comparison with the new key keeps an insurer from being copied onto itself.
    if (copyFrom && *copyFrom > 0 && *copyFrom != id) {
        QSqlError err;
        if (!copyLines(*copyFrom, id, &err))
            return copyFailure(err);
    }
    // Insurer and lines stand or fall with this commit, so when a copy was asked for its failure
    // is told in the copy's words.
    if (!tx.commit())
        return copyFrom ? copyFailure(tx.lastError()) : writeFailure(tx.lastError());
    return EntryOutcome::done(id);
}

EntryOutcome UpdateCompany(int idCom, const CompanyInput &typed)
{
    if (EntryOutcome o = CheckCompany(typed); !o.ok())
        return o;
    const CompanyInput c = NormalizedCompany(typed);
    Transaction tx;
    if (!tx.ok())
        return writeFailure(tx.lastError());
    SqlQuery q(QStringLiteral("UPDATE tbl_Company SET Company_Name = ?, Branch_Code = ?, Adress = ?, Tel1 = ?, "
                              "Tel2 = ?, Ceo_Name = ?, Ceo_Tel = ?, Agent_Name = ?, Agent_Tel = ? WHERE idCom = ?"));
    // The nine texts fill the nine SET marks and the key fills the tenth, in the WHERE clause, so
    // the key must be bound last.
    q.bindAll(columnValues(c)).bind(idCom);
    if (!q.exec())
        return writeFailure(q.lastError());
    if (q.numRowsAffected() == 0)
        return EntryOutcome::fail(EntryOutcome::Status::Vanished, InsTexts::RowVanished, NameField);
    if (const QSqlError taken = nameTaken(c, idCom); taken.isValid())
        return writeFailure(taken);
    if (!tx.commit())
        return writeFailure(tx.lastError());
    return EntryOutcome::done(idCom);
}

EntryOutcome CheckCompanyDeletable(int idCom)
{
    QSqlError e;
    // An empty result means that the read itself failed, which is kept apart from a refusal. The
    // flag is judged as a number, so a NULL in isMain counts as zero and does not block the
    // delete.
    const std::optional<QVariant> isMain =
        scalar(QStringLiteral("SELECT isMain FROM tbl_Company WHERE idCom = ?"), {idCom}, 0, &e);
    if (!isMain)
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbReadErrorMessage(e));
    if (isMain->toInt() != 0)
        return EntryOutcome::fail(EntryOutcome::Status::Refused, InsTexts::CompanyIsMain);
    return EntryOutcome::done(idCom);
}

EntryOutcome DeleteCompany(int idCom)
{
    // The rule is asked again at the moment of deleting, so a caller that skipped the earlier
    // check still cannot remove a main insurer.
    if (EntryOutcome o = CheckCompanyDeletable(idCom); !o.ok())
        return o;
    QSqlError err;
    if (!execSql(QStringLiteral("DELETE FROM tbl_Company WHERE idCom = ?"), {idCom}, &err)) {
        // Lines are not counted beforehand. The delete is tried, and the database's refusal
        // because of dependent rows is translated into the hint about where to remove the lines.
        if (classifyError(err) == DbErrorKind::InUse)
            return EntryOutcome::fail(EntryOutcome::Status::InUse,
                                      InsTexts::CompanyHasLines + QLatin1Char('\r') + InsTexts::CompanyHasLinesHint +
                                          QLatin1Char('"') + InsTexts::CompanyHasLinesMenu + QLatin1Char('"') +
                                          InsTexts::CompanyHasLinesEnd);
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(err));
    }
    return EntryOutcome::done(idCom);
}

// A failed read and a missing insurer both give nothing; a caller cannot tell them apart from the
// result.
std::optional<CompanyRow> LoadCompany(int idCom)
{
    SqlQuery q(QStringLiteral("SELECT idCom, Company_Name, Branch_Code, Adress, Tel1, Tel2, Ceo_Name, Ceo_Tel, "
                              "Agent_Name, Agent_Tel, isMain FROM tbl_Company WHERE idCom = ?"));
    q.bind(idCom);
    if (!q.exec() || !q.next())
        return std::nullopt;
    CompanyRow r;
    r.idCom = q.value(0).toInt();
    // Filled by position: result columns 1 to 9 must follow the order in which CompanyInput
    // declares its members. Reordering either the SELECT or the struct alone mixes up the texts.
    r.data = {q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
              q.value(4).toString(), q.value(5).toString(), q.value(6).toString(),
              q.value(7).toString(), q.value(8).toString(), q.value(9).toString()};
    r.isMain = q.value(10).toInt() != 0;
    return r;
}

// The statement has no WHERE and no ORDER BY, so selection and order are left to whoever runs it.
QString CompanyListSql()
{
    return QStringLiteral("SELECT idCom, Company_Name, Branch_Code, Adress, Tel1, Tel2, Ceo_Name, Ceo_Tel, "
                          "Agent_Name, Agent_Tel, isMain FROM tbl_Company");
}

namespace {
// Shared by both lookups: the first column must be the key and the second the text to show. An
// empty table gives an empty list, while a failed query gives nullopt, so callers can tell the two
// apart. The error is written only on failure and only if a place for it was passed.
std::optional<QList<Choice>> choices(const QString &sql, QSqlError *error)
{
    SqlQuery q(sql);
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return std::nullopt;
    }
    QList<Choice> out;
    while (q.next())
        out << Choice{q.value(0).toInt(), q.value(1).toString()};
    return out;
}
} // namespace

std::optional<QList<Choice>> CompanyChoices(QSqlError *error)
{
    return choices(QStringLiteral("SELECT idCom, Company_Name FROM tbl_Company ORDER BY idCom"), error);
}

std::optional<QList<Choice>> GroupChoices(QSqlError *error)
{
    return choices(QStringLiteral("SELECT idInsgr, Ins_Group FROM tbl_Ins_Group ORDER BY idInsgr"), error);
}
