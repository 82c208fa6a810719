// What the policy print shows: the policy with its base revision, and beside each other its
// payable and receivable schedules with what was paid and received on every instalment.
#pragma once

#include "policies/policystore.h"

#include <QList>
#include <QString>
#include <optional>

struct PrintInstalment
{
    QString number;     // "پیش" for the prepayment row
    QString date;
    qint64 amount = 0;
    qint64 settled = 0; // payments, or receipts without their discounts
    qint64 remain = 0;  // amount - settled; negative when overpaid
};

struct PrintScheduleTotals
{
    int lines = 0;
    qint64 amount = 0, settled = 0, remain = 0;
};

struct PolicyPrintData
{
    PolicyRecord policy;
    QList<PrintInstalment> pay;
    QList<PrintInstalment> rec;
    PrintScheduleTotals payTotals() const;
    PrintScheduleTotals recTotals() const;
};

// The base revision `idRev` of a policy; none when the revision is gone, and none with the reason in
// `error` when a read fails (a policy is never printed without the instalments it has).
std::optional<PolicyPrintData> LoadPolicyPrintData(int idRev, QSqlError *error = nullptr);
