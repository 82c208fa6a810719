// The columns of the plain customer lists (the import window and the customers-with-policies
// list show the same ones), and the small helpers those lists share: finding a customer's row in a
// list read as needed.
#pragma once

#include "platform/listcolumn.h"

#include <QList>

class SqlListModel;
class DataGrid;

namespace CustomerLists {

// Family, name, codes, dates, telephones, ... of tbl_Customer, the key hidden.
QList<ListColumn> tableColumns();
// The row of the customer `idCust` in the grid's list (reading further rows as needed); -1 when
// it is not in the list.
int rowOf(SqlListModel &model, int idCust);
// Makes that row current; false when the customer is not in the list.
bool moveTo(DataGrid *grid, int idCust);

} // namespace CustomerLists
