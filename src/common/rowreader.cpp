// The list layer's row reader.
#include "common/rowreader.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sqlite3.h>

// Runs one statement at a time and hands out its rows over one of two paths chosen in exec(): a
// raw SQLite statement in m_stmt, or a QSqlQuery in m_query when the connection has no SQLite
// handle. next(), value() and finish() follow whichever is set. The caller runs exec(), then
// next(), and asks value() only while next() has returned true. The column names and the error
// outlive the statement and stay until the next exec().
sqlite3 *SqliteHandleOf(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    // The cast below is valid only for a variant holding exactly this pointer type; any other
    // handle gives null, which sends exec() to QSqlQuery.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.data());
}

RowReader::RowReader(const QSqlDatabase &db) : m_db(db) {}

RowReader::~RowReader()
{
    finish();
}

void RowReader::fail(const QString &text)
{
    // The text is already a QString of its own, so finalizing the statement cannot change it, and
    // finish() leaves m_error alone.
    m_error = QSqlError(QString(), text, QSqlError::StatementError);
    finish();
}

bool RowReader::exec(const QString &sql, const QVariantList &values)
{
    finish();
    m_error = QSqlError();
    m_names.clear();
    sqlite3 *h = SqliteHandleOf(m_db);
    if (!h) {
        m_query = std::make_unique<QSqlQuery>(m_db);
        m_query->setForwardOnly(true);
        bool ok = m_query->prepare(sql);
        for (const QVariant &v : values)
            m_query->addBindValue(v);
        ok = ok && m_query->exec();
        if (!ok) {
            m_error = m_query->lastError();
            m_query.reset();
            return false;
        }
        const QSqlRecord rec = m_query->record();
        for (int i = 0; i < rec.count(); ++i)
            m_names << rec.fieldName(i);
        return true;
    }
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK) {
        fail(QString::fromUtf8(sqlite3_errmsg(h)));
        return false;
    }
    // SQLite would run with an unbound parameter as NULL, so two placeholders with one value are
    // refused here.
    if (sqlite3_bind_parameter_count(m_stmt) != values.size()) {
        fail(QStringLiteral("parameter count mismatch"));
        return false;
    }
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        // SQLite numbers parameters from 1, the list from 0.
        const int at = i + 1;
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(m_stmt, at);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Long:
            case QMetaType::ULong:
                rc = sqlite3_bind_int64(m_stmt, at, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_stmt, at, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite take its own copy, since b is gone at the end of
                // this case.
                rc = sqlite3_bind_blob(m_stmt, at, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(m_stmt, at, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK) {
            fail(QString::fromUtf8(sqlite3_errmsg(h)));
            return false;
        }
    }
    const int n = sqlite3_column_count(m_stmt);
    for (int c = 0; c < n; ++c)
        m_names << QString::fromUtf8(sqlite3_column_name(m_stmt, c));
    // Nothing has been stepped yet on this path, so an error of the run itself shows up in next().
    return true;
}

int RowReader::indexOf(const QString &name) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool RowReader::next()
{
    if (m_query) {
        if (m_query->next())
            return true;
        if (m_query->lastError().isValid())
            m_error = m_query->lastError();
        return false;
    }
    if (!m_stmt)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    // Both branches release the statement at once, so a finished read does not hold the file until
    // the destructor.
    if (rc != SQLITE_DONE)
        fail(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_stmt))));
    else
        finish();
    return false;
}

QVariant RowReader::value(int column) const
{
    if (m_query)
        return m_query->value(column);
    if (!m_stmt || column < 0 || column >= m_names.size())
        return QVariant();
    // The type is that of this row's value, not of the column, so one column can give a qlonglong
    // in one row and a QString in the next.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT: {
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        // The length is asked after the text, because sqlite3_column_text may convert the value
        // and the byte count must fit the result.
        return QVariant(QString::fromUtf8(t, sqlite3_column_bytes(m_stmt, column)));
    }
    case SQLITE_BLOB: {
        const auto *b = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        return QVariant(QByteArray(b, sqlite3_column_bytes(m_stmt, column)));
    }
    default:
        return QVariant();
    }
}

void RowReader::finish()
{
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
    if (m_query) {
        m_query->finish();
        m_query.reset();
    }
}
