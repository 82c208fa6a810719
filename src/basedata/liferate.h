// Yearly shares of a life line: per policy year 1 to 30 the percent of the commission paid in that
// year and the percent collection fee; the default rows and the change of one year.
#pragma once

#include "common/entrytypes.h"
#include "common/sqlfilter.h"

#include <QString>

inline constexpr int LifeShareYears = 30;

struct LifeShare
{
    int year = 0;
    double portion = 0; // Life_Portion_Rate
    double vosool = 0;  // Life_Vosool_Rate
};

// The share a year gets when the office has not set one: 40 in year 1, 15 in years 2 to 5, then a
// collection fee of 4 in years 6 to 30.
LifeShare DefaultLifeShare(int year);

// Inserts the default row of every year 1 to 30 that the line does not have yet; years already
// there keep their values. One transaction (nested in the caller's when there is one).
EntryOutcome EnsureLifeShareRows(int idInSbGr);

// Columns: idLifeRate, idInSbGr, nLifeYear, Life_Portion_Rate, Life_Vosool_Rate.
QString LifeShareListSql();
SqlFilter LifeShareFilter(int idInSbGr);

// Checks both typed percentages (0 to 100) and writes them to the year's row.
EntryOutcome UpdateLifeShare(int idLifeRate, const QString &portionText, const QString &vosoolText);
