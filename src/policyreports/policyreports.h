// The policy reports: the renewal lists, the birthday list, the issuance statistics by group and the
// issuance list. Each list is a fixed SELECT with a filter object built from the user's choices;
// nothing here glues a typed value into SQL text.
#pragma once

#include "common/sqlfilter.h"
#include "reportframe/reportframe.h"
#include "platform/listcolumn.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <optional>

namespace PolicyReports {

// The "every insurer" item of an insurer box.
constexpr qint64 AllInsurers = -1;

// ---- Renewal lists -------------------------------------------------------------------------------

// The four renewal lists differ only in their filters; the overall list shows the group alone in
// place of "line / group".
enum class RenewalList { ByGroup, BySubGroup, ByCompany, All };

struct RenewalChoice
{
    qint64 idCom = AllInsurers;       // AllInsurers: no insurer condition
    std::optional<qint64> idInsgr;    // a group (the group lists always choose one)
    std::optional<qint64> idInSbGr;   // a line; -1 (an empty line box) selects nothing
};

// Every revision of the document chain with the fields the lists show (`Cust_FN`, `Vis_FN`,
// `InsName`), ordered by the caller.
QString renewalSelect(RenewalList list);
QList<ListColumn> renewalColumns();
// Revisions not yet renewed whose end date lies in [from, to] (texts, both ends included), of every
// kind and state, with the list's choices. The caller checks the window first.
SqlFilter renewalFilter(const QString &from, const QString &to, const RenewalChoice &choice);
// The lines of a group, of one insurer or of all (idInSbGr, Ins_SubGroup), for the line box.
QString renewalLinesSql(qint64 idCom);

// ---- Birthday list -------------------------------------------------------------------------------

// Every customer with `MahRooz` (the month and day of the birth date).
QString birthdaySelect();
QList<ListColumn> birthdayColumns();
// A month/day window ('mm/dd'); From after To crosses the new year.
SqlFilter birthdayFilter(const QString &fromMd, const QString &toMd);
// 'mm/dd' of a month (1-12) and day (1-31) as picked in the lists.
QString monthDay(int month, int day);
// The years of the window the SMS form shows: this year for both ends, the next for the end of a
// window that crosses the new year.
QPair<QString, QString> birthdayCaptionDates(int currentYear, const QString &fromMd, const QString &toMd);

// ---- Issuance statistics by group ----------------------------------------------------------------

struct GroupIssuance
{
    qint64 idInsgr = 0;
    QString group;
    // Empty (null) when the group issued nothing in the window / has no receipt against its issues.
    std::optional<qint64> count, value, surcharge, discount;
};

struct IssuanceStatistics
{
    bool ok = false;
    QSqlError error;
    QList<GroupIssuance> rows; // the nine groups in group order
    // Over the groups that issued in the window.
    qint64 totalCount = 0, totalValue = 0, totalSurcharge = 0, totalDiscount = 0;
};

// The statement and its values: every group left-joined to its issues (count, premium and
// surcharge, unsigned) and to the discounts of the receipts against them.
QString issuanceStatisticsSql(bool oneInsurer);
QVariantList issuanceStatisticsValues(const QString &from, const QString &to, qint64 idCom);
IssuanceStatistics issuanceStatistics(const QString &from, const QString &to, qint64 idCom,
                                      QSqlDatabase db = QSqlDatabase());
QList<ListColumn> issuanceStatisticsColumns();

// ---- Issuance list -------------------------------------------------------------------------------

// Every revision with its chain; the list is ordered by policy number descending, as text, and
// then by revision, the latest first (`issuanceListOrder`: the list's first order and its
// tie-break `issuanceListTieBreak`).
QString issuanceListSelect();
QString issuanceListOrder();
QString issuanceListTieBreak();
QList<ListColumn> issuanceListColumns();
SqlFilter issuanceListFilter(const QString &from, const QString &to, qint64 idCom);
// The number of revisions listed, then their premium, surcharge and discount, each weighted by its
// kind's sign `WF`.
QList<ReportTotal> issuanceListTotals(const QString &from, const QString &to, qint64 idCom);

} // namespace PolicyReports
