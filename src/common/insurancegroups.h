// The insurance groups the program tells apart by number (the nine groups are fixed reference rows).
#pragma once

#include <QString>

// Life and savings, with forms and reminder windows of its own.
inline constexpr int LifeGroup = 5;

// Third-party (1) and hull (2): the groups below 3 are the motor groups, whose documents name a
// vehicle and its number, and which share their list of vehicles.
inline constexpr bool IsMotorGroup(int idInsgr) { return idInsgr < 3; }
// The same test as an SQL condition on a group column.
inline QString MotorGroupCondition(const QString &column) { return column + QStringLiteral(" < 3"); }
