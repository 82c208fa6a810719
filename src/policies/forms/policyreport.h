// The printed policy: its particulars and, side by side, the payable schedule with what was paid
// and the receivable schedule with what was received on every instalment, with their totals.
#pragma once

#include "platform/output/reportdocument.h"
#include "policies/policyprintdata.h"

#include <QImage>
#include <QString>

struct PolicyReportContext
{
    QString officeTitle;
    QString today;
    QString customerText; // the customer box as the form shows it
    QString insNoText;    // the number box as the form shows it
    QImage logo;
};

// Field name of the national code line beside the policy number.
inline const QString PolicyReportMeliCodeField = QStringLiteral("qlbl_Cust_MeliCode");

ReportDocument BuildPolicyReport(const PolicyPrintData &data, const PolicyReportContext &ctx);
