// The calculator of Ctrl+J: the first of the usual desktop calculator programs found on the
// system, started on its own; when none is installed, a message says so.
#pragma once

#include <QStringList>

class QWidget;

// Starts the calculator; false (after the message) when none was found or it did not start.
bool RunCalculator(QWidget *parent = nullptr);
// Replaces the list (tests, so that no real calculator starts).
void setCalculatorPrograms(const QStringList &programs);
