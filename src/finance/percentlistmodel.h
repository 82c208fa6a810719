// A list whose percentage columns come from the one percentage routine of the financial lists
// (PercentSql: the database computes them from whole rials, so they sort and export as numbers)
// and are shown in the member's own style.
#pragma once

#include "platform/sqllistmodel.h"

#include <QHash>

class PercentListModel : public SqlListModel
{
    Q_OBJECT
public:
    enum class Style {
        Number,       // "25", "33.33"
        SuffixText,   // "25%"
        PrefixText,   // "%25"
        SpacedPrefix, // "% 25.00": the sign, a blank and two decimals
        WholeSuffix,  // "25 %": whole percents, halves away from zero
        BlankedSuffix, // " 25%", "-12.5%": a blank in place of the sign of a share that is not negative
    };
    explicit PercentListModel(QObject *parent = nullptr);

    // Shows column `field` (a PercentSql column) in `style`; `none` is the text of a row whose
    // percentage could not be computed (its whole is zero).
    void setPercentColumn(const QString &field, Style style, const QString &none = QString());
    // The text a percentage column shows for a row.
    QString percentText(int row, int column) const;
    // The text as a right-to-left cell must hold it to show it in the order it was written: in a
    // left-to-right isolate, so that "-12.5%" keeps its sign in front and "25 %" its sign behind.
    static QString leftToRight(const QString &text);
    // A percentage in hundredths in a style.
    static QString styled(qint64 hundredths, Style style);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct Percent
    {
        Style style;
        QString none;
    };
    QHash<int, Percent> m_percent;
};
