// A list's filter: condition text with "?" placeholders plus its values, handed between forms
// instead of raw SQL text.
#pragma once

#include <QString>
#include <QVariantList>

struct SqlFilter
{
    QString condition; // without WHERE; empty means all rows
    QVariantList values;

    bool isEmpty() const { return condition.trimmed().isEmpty(); }
    // Both conditions together; an empty side is left out.
    SqlFilter operator&&(const SqlFilter &o) const
    {
        if (isEmpty())
            return o;
        if (o.isEmpty())
            return *this;
        SqlFilter f;
        f.condition = QStringLiteral("(") + condition + QStringLiteral(") AND (") + o.condition +
                      QStringLiteral(")");
        f.values = values + o.values;
        return f;
    }
    QString whereClause() const
    {
        return isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
    }
};
