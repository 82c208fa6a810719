// The joins that lists of policies and instalments start from, written once so that every list,
// its count, its print and its SMS hand-over name the same tables under the same names; and how
// every list writes a document's number and its insured subject, on the screen and on paper.
#pragma once

#include "platform/listcolumn.h"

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

// A document's number as lists print it: the policy number alone for the policy itself (endorsement
// number "0" or none), "InsNo(Rev)" for an endorsement.
QString PolicyNumberText(const QString &insNo, const QString &rev);
// The endorsement number as a list's box shows it: blank for the policy itself (endorsement number
// "0" or none), the number, trimmed, for an endorsement.
QString RevisionNumberText(const QString &rev);
// The insured subject as lists print it: its name, followed after a blank by its number (the plate)
// in the two motor groups (idInsgr below 3); trimmed.
QString PolicySubjectText(int idInsgr, const QString &subject, const QString &subjectNo);
// The policy-number column of every list: as wide as its longest value among the rows shown (the
// grid widens it as rows arrive), never narrower than a sixteen-character number.
ListColumn PolicyNumberColumn(const QString &caption, const QString &field = QStringLiteral("InsNo"));
