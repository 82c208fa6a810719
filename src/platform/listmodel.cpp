// The parts of a list model that do not depend on where the rows come from.
#include "platform/listmodel.h"

#include "platform/platformtexts.h"

int ListModel::searchColumnFor(int column) const
{
    const QList<ListColumn> &cols = columns();
    if (column < 0 || column >= cols.size())
        return -1;
    const QString f = cols.at(column).searchField;
    if (f.isEmpty())
        return column;
    return columnIndex(f);
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns().size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        QString caption = columns().at(section).caption;
        if (m_marked && section == m_sortColumn)
            caption.prepend(m_order == Qt::AscendingOrder ? PlatformTexts::SortUpMark : PlatformTexts::SortDownMark);
        return caption;
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QVariant();
}
