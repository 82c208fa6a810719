// The printed columns the lists share, each made of the fields of a list row: the policy number
// with its endorsement, the subject with its number, a person's names, the customer with the code
// on a second line, the group with the line.
#pragma once

#include "platform/output/reportdocument.h"

namespace PrintColumns {

// `InsNo`, followed by `Rev` in brackets unless it is 0.
ReportColumn policyNumber(const QString &caption);
// `Subject_Name`, followed after a blank by `Subject_No` for the motor groups (`idInsgr` below 3).
ReportColumn subject(const QString &caption);
// `familyField` + `separator` + `nameField`; with `familyAloneWithoutName`, the family alone when
// the name is empty.
ReportColumn names(const QString &caption, const QString &familyField, const QString &nameField,
                   const QString &separator, bool familyAloneWithoutName = false);
// A customer column with `Cust_CompCode` on a line of its own under the name (left out when the
// customer has no code), and `codeCaption` on a second line of the title.
ReportColumn withCodeBelow(const ReportColumn &customer, const QString &codeCaption);
// `Ins_Group` + `separator` + `Ins_SubGroup`.
ReportColumn groupAndLine(const QString &caption, const QString &separator);

} // namespace PrintColumns
