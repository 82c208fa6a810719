// The list model of the policy registers: the group's base revisions, the rows of terminated
// policies (Void not 0) painted light red.
#pragma once

#include "platform/sqllistmodel.h"

class PolicyListModel : public SqlListModel
{
public:
    using SqlListModel::SqlListModel;
    QVariant data(const QModelIndex &index, int role) const override;
};
