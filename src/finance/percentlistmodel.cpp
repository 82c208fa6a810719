// A list with percentage columns.
#include "finance/percentlistmodel.h"

#include "finance/reportframe.h"

PercentListModel::PercentListModel(QObject *parent) : SqlListModel(parent) {}

void PercentListModel::setPercentColumn(const QString &field, const QString &wholeField, Style style,
                                        const QString &none)
{
    const int c = columnIndex(field);
    if (c >= 0)
        m_percent.insert(c, Percent{wholeField, style, none});
}

QString PercentListModel::percentText(int row, int column) const
{
    const auto it = m_percent.constFind(column);
    if (it == m_percent.constEnd())
        return QString();
    const QVariant part = value(row, column);
    const std::optional<qint64> p = PercentOf(part.toLongLong(), value(row, it->whole).toLongLong());
    if (!p)
        return it->none;
    const QString n = FormatPercentValue(*p);
    switch (it->style) {
    case Style::Number:
        return n;
    case Style::SuffixText:
        return n + u'%';
    case Style::PrefixText:
        return u'%' + n;
    }
    return n;
}

QVariant PercentListModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole && index.isValid() && m_percent.contains(index.column()))
        return percentText(index.row(), index.column());
    return SqlListModel::data(index, role);
}
