// Reading rows through the SQLite C API.
#include "platform/directrows.h"

#include "common/sideconnection.h"

#include <sqlite3.h>

DirectRows::DirectRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
    : m_db(Db::handleOf(db))
{
    prepare(sql, values);
}

DirectRows::DirectRows(sqlite3 *db, const QString &sql, const QVariantList &values) : m_db(db)
{
    prepare(sql, values);
}

QByteArray DirectRows::dataStamp(const QSqlDatabase &db)
{
    sqlite3 *handle = Db::handleOf(db);
    if (!handle)
        return QByteArray();
    // data_version moves with every commit of another connection (a worker, another desk, a
    // restore); the connection's own writes move its count of changes.
    sqlite3_stmt *st = nullptr;
    qint64 version = -1;
    if (sqlite3_prepare_v2(handle, "PRAGMA data_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    if (version < 0)
        return QByteArray();
    return QByteArray::number(quintptr(handle), 16) + ':' + QByteArray::number(version) + ':' +
           QByteArray::number(sqlite3_total_changes64(handle)) + ':' + db.connectionName().toUtf8() + ':' +
           db.databaseName().toUtf8();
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
        case QMetaType::QByteArray: {
            // A BLOB read back (a key) is bound as one: as a text it would compare as another value.
            const QByteArray b = v.toByteArray();
            rc = v.isNull() ? sqlite3_bind_null(m_stmt, n)
                            : sqlite3_bind_blob(m_stmt, n, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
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

namespace {

void appendTagged(char tag, const char *data, qsizetype size, QByteArray *out)
{
    out->append(tag);
    const quint32 n = quint32(size);
    out->append(reinterpret_cast<const char *>(&n), sizeof n);
    out->append(data, size);
}

} // namespace

void DirectRows::appendIdentity(int column, QByteArray *out) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(m_stmt, column);
        out->append('I');
        out->append(reinterpret_cast<const char *>(&v), sizeof v);
        return;
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(m_stmt, column);
        out->append('R');
        out->append(reinterpret_cast<const char *>(&v), sizeof v);
        return;
    }
    case SQLITE_NULL:
        out->append('N');
        return;
    case SQLITE_BLOB: {
        const void *b = sqlite3_column_blob(m_stmt, column);
        appendTagged('B', static_cast<const char *>(b), sqlite3_column_bytes(m_stmt, column), out);
        return;
    }
    default: {
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        appendTagged('T', t, sqlite3_column_bytes(m_stmt, column), out);
        return;
    }
    }
}

void DirectRows::appendIdentity(const QVariant &value, QByteArray *out)
{
    if (!value.isValid() || value.isNull()) {
        out->append('N');
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        const qint64 v = value.toLongLong();
        out->append('I');
        out->append(reinterpret_cast<const char *>(&v), sizeof v);
        return;
    }
    case QMetaType::Double: {
        const double v = value.toDouble();
        out->append('R');
        out->append(reinterpret_cast<const char *>(&v), sizeof v);
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        appendTagged('B', b.constData(), b.size(), out);
        return;
    }
    default: {
        const QByteArray t = value.toString().toUtf8();
        appendTagged('T', t.constData(), t.size(), out);
        return;
    }
    }
}
