// Rows of a small office written straight into the tables, for the commission tests: insurers,
// lines with their rates, marketers with their shares, policies, revisions, instalments and
// payments.
#pragma once

#include "commissions/commissionmodel.h"
#include "testdb.h"

#include <QString>
#include <QVariantList>

namespace Office {

using ::insert;

int company(const QString &name);
struct LineRates
{
    double visit = 10, issuance = 2;
    int method = 0;
    double costFirstYear = 0, assetFirstYear = 0;
};
int line(int idCom, int group, const QString &name, const LineRates &r = {});
void lifeRate(int idInSbGr, int year, double portion, double vosool = 0);
int visitor(int code, const QString &family, const QString &name = QString());
void share(int idVs, int idInSbGr, double rate);
int customer(const QString &family, const QString &name);
// A policy with its base revision; returns the revision.
int policy(int idInSbGr, int idCust, int idVs, const QString &insNo, qint64 costFirstYear = 0,
           qint64 assetFirstYear = 0, int voidState = 0, const QString &archiveNo = QString());
int policyOfRevision(int idRev);
// An endorsement of kind 1 (increasing) or 2 (decreasing).
int endorsement(int idIns, int kind, const QString &rev, qint64 costFirstYear = 0, qint64 assetFirstYear = 0);
int instalment(int idRev, int number, qint64 cost, qint64 surcharge = 0, int lifeYear = 0);
int payment(int idPayGhest, qint64 amount, const QString &date = QStringLiteral("1402/05/10"));
void setTax(double valueAdded, double withholding);

// The payments of the year 1402 in a viewpoint (a marketer's when `idVs` is given).
Commission::Selection year1402(Commission::Viewpoint v, int idVs = -1);

struct Ids
{
    int insurerA = 0, insurerB = 0;
    int marketer = 0, noShares = 0;
    int decreasingPay = 0, cancelledPay = 0, otherInsurerPay = 0, lifePay[3] = {0, 0, 0};
};

// Two insurers; a marketer (code 12) with shares on every line but one, and one (code 13) without
// any share row; a fire policy with a decreasing endorsement; a cancelled motor policy; a life
// policy per method; payments on the first and last day of 1402 and one day outside each.
Ids smallOffice();

} // namespace Office
