// A list with percentage columns.
#include "finance/percentlistmodel.h"

#include "reportframe/reportframe.h"

// Shows chosen columns of a SQL list as styled percentages. Columns are registered by index, and
// for these the display text is read as hundredths, styled, cut to length and isolated left to
// right; other columns and roles go to the base list.
PercentListModel::PercentListModel(QObject *parent) : SqlListModel(parent) {}

void PercentListModel::setPercentColumn(const QString &field, Style style, const QString &none)
{
    const int c = columnIndex(field);
    // An unknown field is ignored, so the columns must be set before this is called.
    if (c >= 0)
        m_percent.insert(c, Percent{style, none});
}

QString PercentListModel::styled(qint64 hundredths, Style style)
{
    switch (style) {
    case Style::Number:
        return FormatPercentValue(hundredths);
    case Style::SuffixText:
        return FormatPercentValue(hundredths) + u'%';
    case Style::PrefixText:
        return u'%' + FormatPercentValue(hundredths);
    case Style::WholeSuffix: {
        const qint64 a = hundredths < 0 ? -hundredths : hundredths;
        // Rounds the magnitude, so halves move away from zero: 1250 gives 13, -1250 gives -13.
        const qint64 whole = (a + 50) / 100;
        return QString::number(hundredths < 0 && whole != 0 ? -whole : whole) + QStringLiteral(" %");
    }
    case Style::BlankedSuffix:
        return (hundredths < 0 ? QString() : QStringLiteral(" ")) + FormatPercentValue(hundredths) + u'%';
    case Style::SpacedPrefix: {
        // Division and remainder keep the sign in C++, so both work on the magnitude: -1205 gives
        // "-% 12.05", and -50 keeps its minus.
        const qint64 a = hundredths < 0 ? -hundredths : hundredths;
        return (hundredths < 0 ? QStringLiteral("-% ") : QStringLiteral("% ")) + QString::number(a / 100) + u'.' +
               QString::number(a % 100).rightJustified(2, u'0');
    }
    }
    return FormatPercentValue(hundredths);
}

QString PercentListModel::percentText(int row, int column) const
{
    const auto it = m_percent.constFind(column);
    if (it == m_percent.constEnd())
        return QString();
    const std::optional<qint64> p = PercentHundredths(value(row, column));
    return p ? styled(*p, it->style) : it->none;
}

QString PercentListModel::leftToRight(const QString &text)
{
    // An empty text stays empty instead of becoming two invisible marks.
    if (text.isEmpty())
        return text;
    // LEFT-TO-RIGHT ISOLATE ... POP DIRECTIONAL ISOLATE
    return QChar(0x2066) + text + QChar(0x2069);
}

// The text is cut before it is isolated, so cutting cannot drop the closing mark.
QVariant PercentListModel::data(const QModelIndex &index, int role) const
{
    // Only the screen's text is isolated: print and export read the values.
    if (role == Qt::DisplayRole && index.isValid() && m_percent.contains(index.column()))
        return leftToRight(CutText(percentText(index.row(), index.column()), columns().at(index.column()).maxChars));
    return SqlListModel::data(index, role);
}
