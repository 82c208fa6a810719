// The columns of the plain customer lists (the import window and the customers-with-policies
// list show the same ones).
#pragma once

#include "platform/listcolumn.h"

#include <QList>

namespace CustomerLists {

// Family, name, codes, dates, telephones, ... of tbl_Customer, the key hidden.
QList<ListColumn> tableColumns();
} // namespace CustomerLists
