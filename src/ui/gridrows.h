// Finding a row of a list grid by its key, for the forms that return to the row they saved.
#pragma once

#include <QString>
#include <QVariant>

class DataGrid;

// Makes the row whose `field` equals `key` current, reading further rows of the list as needed;
// the first row when none does. False when the list is empty.
bool SelectRowByKey(DataGrid *grid, const QString &field, const QVariant &key);
