// The joins that lists of policies and instalments start from, written once so that every list,
// its count, its print and its SMS hand-over name the same tables under the same names.
#pragma once

#include <QString>

// The join of a policy's documents that the lists show: revision with its kind, policy, customer,
// marketer, line, insurer and group, starting from `firstTable` (tbl_Rev, tbl_pay_Aghsat or
// tbl_rec_Aghsat).
QString documentChainFrom(const QString &firstTable);
// An instalment table with its revision, policy and line: what the instalment conditions name.
QString policyLineFrom(const QString &firstTable);
// The name a list shows for a party: "family، name", or the family alone when the name is blank
// after trimming (an SQL expression over the two columns).
QString joinedNameSql(const QString &familyColumn, const QString &nameColumn);
