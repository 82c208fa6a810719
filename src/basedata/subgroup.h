// Insurance lines: the line register's checks and writes (with the share rows of every marketer and,
// for a life line, its yearly shares), the delete rule, and the agency's commission rates of a line
// with the sentences that show how the commission statements apply them.
#pragma once

#include "common/entrytypes.h"
#include "common/sqlfilter.h"

#include <QString>
#include <optional>

struct LineInput
{
    int idCom = 0;
    int idInsgr = 0;
    QString Ins_SubGroup;
    bool isLifeIns = false;
};

// How a line is named in the titles of the line and rate forms: "insurer > group > (title)".
QString LineDisplayName(const QString &company, const QString &group, const QString &title);

// The title as it is stored: mapped, trimmed, single inner blanks.
QString NormalizedLineTitle(const QString &typed);
// The title must not be empty.
EntryOutcome CheckLine(const LineInput &typed);

// Saves a new line with a share row for every marketer and, for a life line, the default yearly
// shares; one transaction. A line of the same title in the same insurer and group is refused.
EntryOutcome InsertLine(const LineInput &typed);
// Rewrites insurer, group, title and life flag; a line made a life line gets its missing yearly
// shares. A vanished line is reported, not written.
EntryOutcome UpdateLine(int idInSbGr, const LineInput &typed);
// Deletes the line with its share rows and yearly shares; refused while a policy uses it.
EntryOutcome DeleteLine(int idInSbGr);

// Lines with insurer and group names. Columns: idInSbGr, idCom, Company_Name, idInsgr, Ins_Group,
// Ins_SubGroup, isLifeIns, Issuance_Rate, Visit_Rate, Method, Cost_FirstYear_Rate,
// Asset_FirstYear_Rate.
QString LineListSql();
SqlFilter LinesOfCompany(int idCom);

// ---- commission rates of a line

struct RateTexts
{
    QString issuance, visit, costFirstYear, assetFirstYear;
};

// The rates as the four boxes show them.
RateTexts RateTextsOf(double issuance, double visit, double costFirstYear, double assetFirstYear);

// Checks the four boxes in order (each a number from 0 to 100) and writes them. `method` is the
// commission method the user chose (1, 2 or 3): without a choice the stored method is kept.
EntryOutcome UpdateLineRates(int idInSbGr, const RateTexts &typed, std::optional<int> method);

// The method a line shows: 1, 2 or 3; none for any other stored value.
std::optional<int> ShownMethod(int stored);

// What the rate panel reads for the typed or stored rates.
struct RateSentences
{
    QString total;   // "نرخ کارمزد کل : " + the sum + " %", "-" when either rate is not a number
    QString method1; // the sentence of each method with its numbers put in
    QString method2;
    QString method3;
};
RateSentences DescribeRates(const RateTexts &texts);
