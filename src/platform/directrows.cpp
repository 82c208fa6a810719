// Reading rows through the SQLite C API.
#include "platform/directrows.h"

#include <QSqlDriver>
#include <sqlite3.h>

DirectRows::DirectRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    m_db = h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(h.data()) : nullptr;
    prepare(sql, values);
}

DirectRows::DirectRows(sqlite3 *db, const QString &sql, const QVariantList &values) : m_db(db)
{
    prepare(sql, values);
}

void DirectRows::prepare(const QString &sql, const QVariantList &values)
{
    if (!m_db) {
        m_error = QStringLiteral("no SQLite connection");
        return;
    }
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        return;
    }
    // A value short would bind as NULL and quietly find nothing.
    if (sqlite3_bind_parameter_count(m_stmt) != values.size()) {
        m_error = QStringLiteral("parameter count mismatch");
        return;
    }
    int n = 0;
    for (const QVariant &v : values) {
        ++n;
        int rc = SQLITE_OK;
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = v.isNull() ? sqlite3_bind_null(m_stmt, n) : sqlite3_bind_int64(m_stmt, n, v.toLongLong());
            break;
        case QMetaType::Double:
            rc = v.isNull() ? sqlite3_bind_null(m_stmt, n) : sqlite3_bind_double(m_stmt, n, v.toDouble());
            break;
        default:
            if (!v.isValid() || v.isNull()) {
                rc = sqlite3_bind_null(m_stmt, n);
            } else {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(m_stmt, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
        }
        if (rc != SQLITE_OK) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
            return;
        }
    }
}

DirectRows::~DirectRows()
{
    sqlite3_finalize(m_stmt);
}

int DirectRows::columnOf(const QString &name) const
{
    if (!m_stmt)
        return -1;
    const QByteArray wanted = name.toUtf8();
    const int count = sqlite3_column_count(m_stmt);
    for (int c = 0; c < count; ++c)
        if (qstricmp(sqlite3_column_name(m_stmt, c), wanted.constData()) == 0)
            return c;
    return -1;
}

int DirectRows::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

bool DirectRows::next()
{
    if (!isValid())
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    return false;
}

QVariant DirectRows::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, column)),
                          sqlite3_column_bytes(m_stmt, column));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>()); // as QtSql gives a NULL
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column));
    }
    }
}

QByteArrayView DirectRows::utf8(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return text ? QByteArrayView(text, sqlite3_column_bytes(m_stmt, column)) : QByteArrayView();
}
