// A list whose percentage columns are shown through the one percentage routine of the financial
// lists: the SQL gives the part (and the list the whole) in whole rials, the model shows
// 100 × part ÷ whole, rounded to two decimals with ties to even, in the member's own style.
// Sorting stays with the SQL: the column's ORDER BY text orders by the same quotient as a number.
#pragma once

#include "platform/sqllistmodel.h"

#include <QHash>

class PercentListModel : public SqlListModel
{
    Q_OBJECT
public:
    enum class Style {
        Number,       // "25", "33.33"; nothing without a whole
        SuffixText,   // "25%"; `none` without a whole
        PrefixText,   // "%25"; `none` without a whole
    };
    explicit PercentListModel(QObject *parent = nullptr);

    // Shows column `column` (whose SQL value is the part) as a percentage of `wholeField`;
    // `none` is the text of a row whose whole is zero.
    void setPercentColumn(const QString &field, const QString &wholeField, Style style,
                          const QString &none = QString());
    // The text a percentage column shows for a row.
    QString percentText(int row, int column) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct Percent
    {
        QString whole;
        Style style;
        QString none;
    };
    QHash<int, Percent> m_percent;
};
