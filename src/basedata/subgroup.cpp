// The line register and the commission rates of lines.
#include "basedata/subgroup.h"

#include "basedata/instxt.h"
#include "basedata/liferate.h"
#include "basedata/ratecheck.h"
#include "basedata/visrate.h"
#include "common/database.h"
#include "common/insertedkey.h"
#include "common/textutil.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Checks and saves insurance lines in tbl_Ins_SubGroup, and keeps their commission rates.
// Inserting and updating follow one path: check the title, open a transaction, write the row, look
// for another line with that title, add the dependent share rows, commit. A step that fails
// returns before the commit. The rate functions check all four typed texts before one UPDATE,
// while DescribeRates only builds display sentences and never touches the database.
const QString TitleField = QStringLiteral("txt_Ins_SubGroup");
const QString NotFound = QStringLiteral("not find");

// Takes both the error of the write itself and the one titleTaken returns, so a double title is
// classified in one place whichever of the two finds it.
EntryOutcome lineWriteFailure(const QSqlError &e)
{
    if (classifyError(e) == DbErrorKind::Duplicate)
        return EntryOutcome::fail(EntryOutcome::Status::Duplicate, InsTexts::LineDuplicate, TitleField);
    return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(e), TitleField);
}

EntryOutcome failed(const QSqlError &e, const QString &field = TitleField)
{
    return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(e), field);
}

// The refusal of a title another line of the same insurer and group has, compared as names are:
// either kaf, any yeh, Latin letters without regard to case. No error when the title is free. Asked
// after the row is written, inside its transaction, as the insurer's name is.
QSqlError titleTaken(const LineInput &typed, int idInSbGr)
{
    // Only lines of the same insurer and group compete for a title; the same title under another
    // insurer or group is free.
    const SqlFilter sameLine{QStringLiteral("idCom = ? AND idInsgr = ?"), {typed.idCom, typed.idInsgr}};
    return Db::takenRefusal(
        QStringLiteral("tbl_Ins_SubGroup"), QStringLiteral("idInSbGr"), idInSbGr,
        sameLine && Db::sameText(QStringLiteral("Ins_SubGroup"), NormalizedLineTitle(typed.Ins_SubGroup)),
        QStringLiteral("tbl_Ins_SubGroup.Ins_SubGroup"));
}

} // namespace

QString NormalizedLineTitle(const QString &typed) { return CleanName(typed); }

EntryOutcome CheckLine(const LineInput &typed)
{
    // The test runs on the normalized title, the form that is stored, so a title typed as blanks
    // only is refused too.
    if (NormalizedLineTitle(typed.Ins_SubGroup).isEmpty())
        return EntryOutcome::fail(EntryOutcome::Status::Invalid, InsTexts::LineTitleEmpty, TitleField);
    return EntryOutcome::done();
}

EntryOutcome InsertLine(const LineInput &typed)
{
    if (EntryOutcome o = CheckLine(typed); !o.ok())
        return o;
    // The transaction covers the line, the title test and the share rows together. Without it, a
    // failure in a later step would leave a line in the register that lacks its shares.
    Transaction tx;
    if (!tx.ok())
        return failed(tx.lastError());
    // RETURNING hands back the new key with the insert itself; the title test and both kinds of
    // share rows need it before the commit.
    SqlQuery ins(QStringLiteral("INSERT INTO tbl_Ins_SubGroup (idCom, idInsgr, Ins_SubGroup, isLifeIns) "
                                "VALUES (?, ?, ?, ?) RETURNING idInSbGr"));
    ins.bind(typed.idCom).bind(typed.idInsgr).bind(NormalizedLineTitle(typed.Ins_SubGroup))
        .bind(typed.isLifeIns ? 1 : 0);
    if (!ins.exec())
        return lineWriteFailure(ins.lastError());
    const int id = insertedKey(ins).toInt();
    if (const QSqlError taken = titleTaken(typed, id); taken.isValid())
        return lineWriteFailure(taken);
    QSqlError err;
    if (!AddShareRowsForLine(id, &err))
        return failed(err);
    // The yearly shares hang on the line's key, so they come after the insert. An unsuccessful
    // outcome is passed on unchanged and ends the save before the commit.
    if (typed.isLifeIns) {
        if (EntryOutcome o = EnsureLifeShareRows(id); !o.ok())
            return o;
    }
    if (!tx.commit())
        return failed(tx.lastError());
    return EntryOutcome::done(id);
}

EntryOutcome UpdateLine(int idInSbGr, const LineInput &typed)
{
    if (EntryOutcome o = CheckLine(typed); !o.ok())
        return o;
    Transaction tx;
    if (!tx.ok())
        return failed(tx.lastError());
    SqlQuery q(QStringLiteral("UPDATE tbl_Ins_SubGroup SET idCom = ?, idInsgr = ?, Ins_SubGroup = ?, isLifeIns = ? "
                              "WHERE idInSbGr = ?"));
    q.bind(typed.idCom).bind(typed.idInsgr).bind(NormalizedLineTitle(typed.Ins_SubGroup))
        .bind(typed.isLifeIns ? 1 : 0).bind(idInSbGr);
    if (!q.exec())
        return lineWriteFailure(q.lastError());
    // An UPDATE that matches no row still succeeds as a statement, so only the affected count
    // shows that the line has gone. The test stands before the share rows, which would otherwise
    // be added for a missing line.
    if (q.numRowsAffected() == 0)
        return EntryOutcome::fail(EntryOutcome::Status::Vanished, NotFound, TitleField);
    if (const QSqlError taken = titleTaken(typed, idInSbGr); taken.isValid())
        return lineWriteFailure(taken);
    // Only switching the flag on has an effect here: clearing it changes isLifeIns and leaves the
    // yearly shares to themselves.
    if (typed.isLifeIns) {
        if (EntryOutcome o = EnsureLifeShareRows(idInSbGr); !o.ok())
            return o;
    }
    if (!tx.commit())
        return failed(tx.lastError());
    return EntryOutcome::done(idInSbGr);
}

EntryOutcome DeleteLine(int idInSbGr)
{
    QSqlError err;
    if (!execSql(QStringLiteral("DELETE FROM tbl_Ins_SubGroup WHERE idInSbGr = ?"), {idInSbGr}, &err)) {
        // A line still in use gets its own status and message; other errors carry the database's
        // text. No field is named, as a delete does not start from a typed box.
        if (classifyError(err) == DbErrorKind::InUse)
            return EntryOutcome::fail(EntryOutcome::Status::InUse, InsTexts::LineInUse);
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(err));
    }
    return EntryOutcome::done(idInSbGr);
}

QString LineListSql()
{
    // The outer SELECT around q lets filters and sorting use bare column names. Both s and c have
    // an idCom, so the condition "idCom = ?" of LinesOfCompany would be ambiguous on the inner
    // joins.
    return QStringLiteral(
        "SELECT * FROM (SELECT s.idInSbGr, c.idCom, c.Company_Name, g.idInsgr, g.Ins_Group, s.Ins_SubGroup, "
        "s.isLifeIns, s.Issuance_Rate, s.Visit_Rate, s.Method, s.Cost_FirstYear_Rate, s.Asset_FirstYear_Rate "
        // The insurers lead (CROSS JOIN keeps them the outer loop): the list is read in their
        // Persian name order, each insurer's lines through its index, without sorting every line.
        "FROM tbl_Company c "
        "CROSS JOIN tbl_Ins_SubGroup s ON s.idCom = c.idCom "
        "CROSS JOIN tbl_Ins_Group g ON g.idInsgr = s.idInsgr) AS q");
}

SqlFilter LinesOfCompany(int idCom)
{
    return SqlFilter{QStringLiteral("idCom = ?"), {idCom}};
}

RateTexts RateTextsOf(double issuance, double visit, double costFirstYear, double assetFirstYear)
{
    return {RateText(issuance), RateText(visit), RateText(costFirstYear), RateText(assetFirstYear)};
}

EntryOutcome UpdateLineRates(int idInSbGr, const RateTexts &typed, std::optional<int> method)
{
    // The fields, texts and values are parallel arrays: index i must mean the same rate in all
    // three, and in the order of the bound values below. The first field's name also marks a
    // failure of the write as a whole.
    const RateField fields[4] = {
        {QStringLiteral("txt_Issuance_Rate"), InsTexts::IssuanceNotNumber, InsTexts::IssuanceAbove, InsTexts::IssuanceBelow},
        {QStringLiteral("txt_Visit_Rate"), InsTexts::VisitNotNumber, InsTexts::VisitAbove, InsTexts::VisitBelow},
        {QStringLiteral("txt_Cost_FirstYear_Rate"), InsTexts::CostNotNumber, InsTexts::CostAbove, InsTexts::CostBelow},
        {QStringLiteral("txt_Asset_FirstYear_Rate"), InsTexts::AssetNotNumber, InsTexts::AssetAbove, InsTexts::AssetBelow},
    };
    const QString texts[4] = {typed.issuance, typed.visit, typed.costFirstYear, typed.assetFirstYear};
    double values[4] = {0, 0, 0, 0};
    // Checking stops at the first bad box, and the UPDATE is built only after all four have
    // passed, so a wrong last rate never leaves the first three saved.
    for (int i = 0; i < 4; ++i) {
        if (EntryOutcome o = CheckRate(texts[i], fields[i], &values[i]); !o.ok())
            return o;
    }
    // A method outside 1 to 3 counts as no choice. With 0 or 5 the Method column is left out of
    // the statement, so the stored value stays.
    const bool writeMethod = method && ShownMethod(*method).has_value();
    SqlQuery q(QStringLiteral("UPDATE tbl_Ins_SubGroup SET Issuance_Rate = ?, Visit_Rate = ?, "
                              "Cost_FirstYear_Rate = ?, Asset_FirstYear_Rate = ?") +
               (writeMethod ? QStringLiteral(", Method = ?") : QString()) + QStringLiteral(" WHERE idInSbGr = ?"));
    q.bind(values[0]).bind(values[1]).bind(values[2]).bind(values[3]);
    // Placeholders are filled by position: the method, when written, must be bound after the four
    // rates and before the key.
    if (writeMethod)
        q.bind(*method);
    q.bind(idInSbGr);
    if (!q.exec())
        return RateWriteFailure(q.lastError(), fields[0].name);
    if (q.numRowsAffected() == 0)
        return EntryOutcome::fail(EntryOutcome::Status::Vanished, NotFound, fields[0].name);
    return EntryOutcome::done(idInSbGr);
}

std::optional<int> ShownMethod(int stored)
{
    if (stored >= 1 && stored <= 3)
        return stored;
    return std::nullopt;
}

namespace {
// Puts `value` in place of the first `letter` (either case) of the sentence.
QString fill(const QString &sentence, QChar letter, const QString &value)
{
    // A sentence without the letter comes back unchanged, and only the first match is replaced, so
    // later occurrences of the letter in the wording stay.
    const qsizetype at = sentence.indexOf(letter, 0, Qt::CaseInsensitive);
    if (at < 0)
        return sentence;
    QString s = sentence;
    s.replace(at, 1, value);
    return s;
}

std::optional<double> number(const QString &text)
{
    const std::optional<double> v = ParseDecimal(text);
    // Text that parses to an infinite or not-a-number value is refused like unreadable text, so
    // the sentences show "-" for it.
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}
} // namespace

RateSentences DescribeRates(const RateTexts &t)
{
    const QString unknown = QStringLiteral("-");
    RateSentences r;
    const auto issuance = number(t.issuance);
    const auto visit = number(t.visit);
    // The sum needs both rates: 10 and 5 give 15, but if either is unreadable the total and the
    // first method's sentence both show "-".
    const QString sum = issuance && visit ? RateText(*issuance + *visit) : unknown;
    r.total = InsTexts::TotalRatePrefix + sum + QStringLiteral(" %");
    r.method1 = fill(InsTexts::Sentence1, u'n', sum);
    const auto cost = number(t.costFirstYear);
    r.method2 = fill(InsTexts::Sentence2, u'n', cost ? RateText(*cost) : unknown);
    const auto asset = number(t.assetFirstYear);
    // The limit is shown per mille and in percent, hence the factor of ten: an asset rate of 2.5
    // percent is shown as 25 per mille, then as 2.5.
    const QString limit = asset ? QStringLiteral("( ") + RateText(*asset * 10) + InsTexts::PerMille + RateText(*asset)
                                : unknown;
    // The third method's text begins with the whole second one. The letter m is filled in before
    // joining, so an m in the second sentence cannot be taken for the placeholder.
    r.method3 = r.method2 + fill(InsTexts::Sentence3, u'm', limit);
    return r;
}

QString LineDisplayName(const QString &company, const QString &group, const QString &title)
{
    return company + QStringLiteral(" > ") + group + QStringLiteral(" > (") + title + QStringLiteral(")");
}
