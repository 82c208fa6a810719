// The queries of the two lists of customers with their policies: the policies of one customer in an
// issue-date window, and every customer with all the revisions of its policies.
#pragma once

#include "basedata/party.h"
#include "common/sqlfilter.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace CustomerPolicies {

// The policy rows with their revision, line, insurer, customer and marketer, and the joined names
// Cust_FN and Vis_FN ("family، name", the family alone when the name is blank). No condition.
QString policyListSql();
// The same columns with copon_lack and DontRepeat, without the joined names.
QString revisionsSql();

// The base revisions of one customer's policies.
SqlFilter customerFilter(int idCust);
// Issued within the window (both ends included).
SqlFilter issueWindowFilter(const QString &from, const QString &to);
// The revisions of one customer (every kind).
SqlFilter customerRevisionsFilter(int idCust);

// Normalises both date boxes in place and checks the window; the message names the box at fault.
FieldCheck checkWindow(QString &from, QString &to);

// The first date of an open window.
QString windowStart();

// The number of policy revisions in the database; nullopt when the count fails.
std::optional<int> revisionCount(QSqlDatabase db = QSqlDatabase());

} // namespace CustomerPolicies
