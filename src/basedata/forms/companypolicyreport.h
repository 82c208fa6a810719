// The printout of the policy list by insurer: title, insurer, group, date and office in the header,
// one line per listed policy with its line, number, end date, premium, subject, customer, mobile
// and marketer, then the count and the premium total.
#pragma once

#include "platform/output/reportdocument.h"

#include <QImage>
#include <QString>

class SqlListModel;

struct CompanyPolicyReportHeader
{
    QString title;
    QString insurer; // the insurer box's text
    QString group;   // the group box's text
    QString today;
    QString office;
    QImage logo;
};

// Every row of the list in its current order (read afresh from the database). `ok` is false when
// the rows could not be read.
ReportDocument BuildCompanyPolicyReport(const SqlListModel &list, const CompanyPolicyReportHeader &header,
                                        bool *ok = nullptr);
