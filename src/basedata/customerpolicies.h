// The two lists of customers with their policies: the policies of one customer in an issue-date
// window, and every customer with all the revisions of its policies. Both read the policy list of
// policylists.h; the first adds the joined names of customer and marketer.
#pragma once

#include "basedata/party.h"
#include "common/sqlfilter.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace CustomerPolicies {

// The policy list with Cust_FN and Vis_FN ("family، name", the family alone when the name is blank).
QString policyListSql();

// The base revisions of one customer's policies.
SqlFilter customerFilter(int idCust);
// Issued within the window (both ends included).
SqlFilter issueWindowFilter(const QString &from, const QString &to);
// Every revision of one customer's policies (the rows of the customers-with-policies list).
SqlFilter customerRevisionsFilter(int idCust);

// Normalises both date boxes in place and checks the window; the message names the box at fault.
FieldCheck checkWindow(QString &from, QString &to);

// The first date of an open window.
QString windowStart();

// The number of policy revisions in the database; nullopt when the count fails.
std::optional<int> revisionCount(QSqlDatabase db = QSqlDatabase());

} // namespace CustomerPolicies
