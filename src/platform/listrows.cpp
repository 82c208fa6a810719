// A list's statement read a row at a time.
#include "platform/listrows.h"

#include "platform/directrows.h"

StatementRows::StatementRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                             const QStringList &fields)
    : m_rows(std::make_unique<DirectRows>(db, sql, values))
{
    // Each name is looked up once, in the order given, so value() and column() need only a field's
    // place in that order.
    for (const QString &f : fields)
        m_columns.append(m_rows->columnOf(f));
}

// Defined here because the unique_ptr must delete a DirectRows, which the header only declares.
StatementRows::~StatementRows() = default;

bool StatementRows::next()
{
    return m_rows->next();
}

QVariant StatementRows::value(int field) const
{
    const int c = column(field);
    return c >= 0 ? m_rows->value(c) : QVariant();
}

QString StatementRows::errorText() const
{
    return m_rows->errorText();
}

sqlite3_stmt *StatementRows::statement() const
{
    return m_rows->statement();
}
