// The parts of a list model that do not depend on where the rows come from.
#include "platform/listmodel.h"

#include "platform/platformtexts.h"

bool ListModel::forEachRow(const std::function<bool(const QVariantList &)> &fn, QSqlError *error) const
{
    const QList<ListColumn> &cols = columns();
    QStringList fields;
    for (const ListColumn &c : cols)
        fields.append(c.field);
    const std::unique_ptr<ListRows> rows = readRows(fields);
    const int n = int(fields.size());
    QVariantList row;
    while (rows->next()) {
        row.clear();
        row.reserve(n);
        for (int c = 0; c < n; ++c)
            row.append(rows->value(c));
        if (!fn(row))
            break;
    }
    const QString failure = rows->errorText();
    if (error)
        *error = failure.isEmpty() ? QSqlError() : QSqlError(QString(), failure, QSqlError::StatementError);
    return failure.isEmpty();
}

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

namespace {

// A title that opens with a bracket, a digit or a sign ("(1) همراه") is shown right to left like the
// rest of the screen: a right-to-left mark before it keeps its bracket and number where a reader of
// the title expects them, whatever direction the header paints in.
QString rightToLeft(const QString &title)
{
    if (title.isEmpty())
        return title;
    switch (title.at(0).direction()) {
    case QChar::DirL:
    case QChar::DirR:
    case QChar::DirAL:
        return title;
    default:
        return QChar(0x200F) + title;
    }
}

} // namespace

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns().size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        QString caption = rightToLeft(columns().at(section).caption);
        if (m_marked && section == m_sortColumn)
            caption.prepend(m_order == Qt::AscendingOrder ? PlatformTexts::SortUpMark : PlatformTexts::SortDownMark);
        return caption;
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QVariant();
}
