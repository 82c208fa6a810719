// Finding a row of a list grid by its key.
#include "ui/gridrows.h"

#include "platform/forms/datagrid.h"

// Looks the key up through the grid's model and makes the found row current in a visible column,
// scrolling to it.
bool SelectRowByKey(DataGrid *grid, const QString &field, const QVariant &key)
{
    SqlListModel *model = grid->listModel();
    if (!model || model->rowCount() == 0)
        return false;
    int column = 0;
    // Stops at the first visible column: with 0 and 1 hidden it ends on 2. The last column is
    // taken unchecked, which keeps the index in range.
    while (column < model->columnCount() - 1 && grid->isColumnHidden(column))
        ++column;
    // A negative answer from rowOf() becomes row 0, the first-row fallback; the true result
    // therefore does not mean the key was found.
    const int found = qMax(0, model->rowOf(field, key));
    const QModelIndex at = model->index(found, column);
    grid->setCurrentIndex(at);
    grid->scrollTo(at);
    return true;
}
