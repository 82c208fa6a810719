// Terminated policies in the policy registers' lists.
#include "policies/forms/policylistmodel.h"

#include <QColor>

// Answers the background role with light red for a row whose Void field is not 0, and leaves every
// other request to SqlListModel.
QVariant PolicyListModel::data(const QModelIndex &index, int role) const
{
    static const QColor TerminatedRow(255, 174, 174);
    if (role == Qt::BackgroundRole && index.isValid() && value(index.row(), QStringLiteral("Void")).toInt() != 0)
        return TerminatedRow;
    return SqlListModel::data(index, role);
}
