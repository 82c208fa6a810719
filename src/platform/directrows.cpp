// Reading rows through the SQLite C API.
#include "platform/directrows.h"

#include "common/sideconnection.h"
#include "platform/serversql.h"

#include <cstdlib>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

// Type identifiers of the server's built-in types (pg_type.oid, fixed for every server).
constexpr Oid BoolType = 16, ByteaType = 17, Int8Type = 20, Int2Type = 21, Int4Type = 23, OidType = 26,
              Float4Type = 700, Float8Type = 701, NumericType = 1700;

// Each column's kind is settled here once, from its declared type, and kept in m_kinds for the
// rows that follow. Types not listed, such as a date or a uuid, are read as the text the server
// sends.
DirectRows::Stored storedOfType(Oid type)
{
    switch (type) {
    case BoolType:
    case Int8Type:
    case Int2Type:
    case Int4Type:
    case OidType:
        return DirectRows::Stored::Integer;
    case Float4Type:
    case Float8Type:
        return DirectRows::Stored::Real;
    // The type alone cannot tell 12 from 12.50, so Real is a first answer that stored() narrows
    // value by value.
    case NumericType: // a whole number as an integer, else a real (see stored())
        return DirectRows::Stored::Real;
    case ByteaType:
        return DirectRows::Stored::Blob;
    default:
        return DirectRows::Stored::Text;
    }
}

} // namespace

// The SQLite handle is looked for first, and a server connection is asked for when there is none.
// With neither, prepare() runs on a null handle and leaves its "no SQLite connection" message. The
// handles are borrowed: the destructor ends the statement and leaves the connection open.
DirectRows::DirectRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
    : m_db(Db::handleOf(db))
{
    if (!m_db) {
        if (pg_conn *server = Db::serverHandleOf(db)) {
            m_pg = server;
            prepareOnServer(sql, values);
            return;
        }
    }
    prepare(sql, values);
}

DirectRows::DirectRows(sqlite3 *db, const QString &sql, const QVariantList &values) : m_db(db)
{
    prepare(sql, values);
}

// Leaves either m_shape set, with one entry in m_kinds for each column, or m_error set, which
// makes isValid() and next() answer false. The values are kept in members because the statement is
// run later, by nextOnServer().
void DirectRows::prepareOnServer(const QString &sql, const QVariantList &values)
{
    int count = 0;
    m_sql = ServerSql::numbered(ServerSql::translate(sql), &count);
    // A value short would bind as NULL and quietly find nothing.
    if (count != values.size()) {
        m_error = QStringLiteral("parameter count mismatch");
        return;
    }
    // Values go as texts of no stated type, as a literal in the statement would: the server gives
    // each the type its place asks for. A blob goes as its bytes.
    for (const QVariant &v : values) {
        QByteArray text;
        Oid type = 0;
        int format = 0;
        const bool null = !v.isValid() || v.isNull();
        if (!null) {
            switch (v.typeId()) {
            case QMetaType::Bool:
                // A parameter without a type is read by the place it stands in, and "1" is
                // accepted by an integer place and by a boolean one alike.
                text = v.toBool() ? "1" : "0";
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                text = QByteArray::number(v.toLongLong());
                break;
            case QMetaType::Double:
                // Seventeen significant digits bring back exactly the same double: 0.1 goes as
                // 0.10000000000000001, so a real read earlier still equals itself when it is
                // bound.
                text = QByteArray::number(v.toDouble(), 'g', 17);
                break;
            case QMetaType::QByteArray:
                text = v.toByteArray();
                // Format 1 sends the bytes in binary with their length. In the text format the
                // value would end at its first zero byte.
                type = ByteaType;
                format = 1;
                break;
            default:
                text = v.toString().toUtf8();
            }
        }
        m_params.append(text);
        m_paramNull.append(null);
        m_paramTypes.append(type);
        m_paramFormats.append(format);
    }
    // Prepared once, unnamed, to learn its columns (and to fail here as SQLite's prepare does); run
    // on the first next().
    PGresult *prepared = PQprepare(m_pg, "", m_sql.constData(), int(m_params.size()),
                                   m_paramTypes.isEmpty() ? nullptr : reinterpret_cast<const Oid *>(m_paramTypes.constData()));
    const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
    // The message belongs to the result, so it is copied before PQclear() frees it. Where no
    // result came back at all, its message is empty and the connection's own is taken below.
    if (!ok)
        m_error = QString::fromUtf8(PQresultErrorMessage(prepared)).trimmed();
    PQclear(prepared);
    if (!ok) {
        if (m_error.isEmpty())
            m_error = QString::fromUtf8(PQerrorMessage(m_pg)).trimmed();
        return;
    }
    m_shape = PQdescribePrepared(m_pg, "");
    if (PQresultStatus(m_shape) != PGRES_COMMAND_OK) {
        m_error = QString::fromUtf8(PQresultErrorMessage(m_shape)).trimmed();
        // A failed description is still a result to free, and m_shape must be null afterwards:
        // isValid(), next() and the column calls take a non-null one for a usable description.
        PQclear(m_shape);
        m_shape = nullptr;
        return;
    }
    for (int c = 0; c < PQnfields(m_shape); ++c)
        m_kinds.append(int(storedOfType(PQftype(m_shape, c))));
}

// The first call sends the statement and each call then takes one result. The text is sent again
// with its values, rather than run by the unnamed prepared statement, so another statement
// prepared on the connection in between does not change what runs here.
bool DirectRows::nextOnServer()
{
    if (m_done)
        return false;
    if (!m_sent) {
        m_sent = true;
        // Asked before sending, as the status reads active once a statement is under way.
        // Cancelling inside a transaction would make the whole transaction fail, so
        // finishOnServer() cancels just where the connection was idle here.
        m_cancelable = PQtransactionStatus(m_pg) == PQTRANS_IDLE;
        // These pointers lead into the byte arrays of m_params, which outlive the call. A null
        // pointer is SQL NULL, while an empty text has a pointer to no characters and stays an
        // empty text.
        QList<const char *> values;
        QList<int> lengths;
        for (qsizetype i = 0; i < m_params.size(); ++i) {
            values.append(m_paramNull.at(i) ? nullptr : m_params.at(i).constData());
            lengths.append(int(m_params.at(i).size()));
        }
        // The last argument, 0, asks for results as text. integer(), real() and blob() depend on
        // it: they parse digits and unescape bytes, and would misread binary results.
        const bool sent = PQsendQueryParams(m_pg, m_sql.constData(), int(m_params.size()),
                                            m_params.isEmpty() ? nullptr : reinterpret_cast<const Oid *>(m_paramTypes.constData()),
                                            values.constData(), lengths.constData(), m_paramFormats.constData(), 0) == 1;
        if (!sent) {
            m_error = QString::fromUtf8(PQerrorMessage(m_pg)).trimmed();
            m_done = true;
            return false;
        }
        // The rows one at a time as they come, never the whole result at once.
        PQsetSingleRowMode(m_pg);
    }
    // The row before is freed here, so a view taken from it by utf8() ends with this call. A
    // reader that needs the text longer must copy it.
    PQclear(m_row);
    m_row = PQgetResult(m_pg);
    if (m_row && PQresultStatus(m_row) == PGRES_SINGLE_TUPLE)
        return true;
    // In single-row mode the rows are followed by an empty PGRES_TUPLES_OK, which is the normal
    // end, and a statement without rows ends with PGRES_COMMAND_OK. Another status is a failure,
    // which can come after many good rows, so a reader has to look at errorText() once next() is
    // false.
    if (m_row && PQresultStatus(m_row) != PGRES_TUPLES_OK && PQresultStatus(m_row) != PGRES_COMMAND_OK)
        m_error = QString::fromUtf8(PQresultErrorMessage(m_row)).trimmed();
    // No result at all: another statement sent on the connection took the rest of the rows away.
    // The rows read are not the statement's: a failure, never an end.
    if (!m_row)
        m_error = QStringLiteral("the rows were cut off by another statement on the same connection");
    PQclear(m_row);
    m_row = nullptr;
    finishOnServer();
    return false;
}

// The connection made ready for its next statement: the rest of the results read (a read left
// before its end outside a transaction is cancelled first, so that its rows are not all sent).
void DirectRows::finishOnServer()
{
    if (!m_pg || m_done)
        return;
    // Both the end of the rows and the destructor come here. The flag makes the second call do
    // nothing, so it cannot eat the results of a statement sent on the connection since.
    m_done = true;
    PQclear(m_row);
    m_row = nullptr;
    if (!m_sent)
        return;
    // Busy means that the next PQgetResult() would have to wait for the server. When the results
    // have already arrived there is nothing worth cancelling.
    if (m_cancelable && PQisBusy(m_pg)) {
        if (PGcancel *cancel = PQgetCancel(m_pg)) {
            char reason[256];
            PQcancel(cancel, reason, int(sizeof reason));
            PQfreeCancel(cancel);
        }
    }
    // libpq takes no new statement until PQgetResult() has returned null. A cancelled statement's
    // error result is dropped here too, so leaving a read early does not set m_error.
    while (PGresult *rest = PQgetResult(m_pg))
        PQclear(rest);
}

// On a data file m_shape is null and the answer is 0, as it is for a column outside the result.
unsigned DirectRows::serverTable(int column) const
{
    return m_shape && column >= 0 && column < PQnfields(m_shape) ? PQftable(m_shape, column) : 0;
}

int DirectRows::serverTableColumn(int column) const
{
    return m_shape && column >= 0 && column < PQnfields(m_shape) ? PQftablecol(m_shape, column) : 0;
}

// On a server the kind comes from the column and the NULL from the row; without a current row the
// answer is Null.
DirectRows::Stored DirectRows::stored(int column) const
{
    if (m_pg) {
        if (!m_row || PQgetisnull(m_row, 0, column))
            return Stored::Null;
        const auto kind = Stored(m_kinds.at(column));
        // A NUMERIC without a point, an exponent or the N of NaN is taken as whole: "12" is
        // Integer, "12.00" and "NaN" are Real. This keeps whole amounts the integers they are on a
        // data file.
        if (kind == Stored::Real && PQftype(m_shape, column) == NumericType && !strpbrk(PQgetvalue(m_row, 0, column), ".eEN"))
            return Stored::Integer;
        return kind;
    }
    // SQLite's answer holds for a value not converted yet. Ask for the kind before utf8() or
    // another call that may convert the same value, since the type is undefined afterwards.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return Stored::Integer;
    case SQLITE_FLOAT:
        return Stored::Real;
    case SQLITE_BLOB:
        return Stored::Blob;
    case SQLITE_NULL:
        return Stored::Null;
    default:
        return Stored::Text;
    }
}

// A NULL reads as 0 on both sides, so stored() has to be asked first where the difference matters.
qint64 DirectRows::integer(int column) const
{
    if (m_pg) {
        const char *t = PQgetvalue(m_row, 0, column);
        // The server writes a boolean as "t" or "f", which strtoll() would read as 0 in both
        // cases.
        if (PQftype(m_shape, column) == BoolType)
            return t[0] == 't' ? 1 : 0;
        return std::strtoll(t, nullptr, 10);
    }
    return sqlite3_column_int64(m_stmt, column);
}

// Also reads a value that stored() calls Integer: "12" gives 12.0. A NULL gives 0.0.
double DirectRows::real(int column) const
{
    if (m_pg)
        return std::strtod(PQgetvalue(m_row, 0, column), nullptr);
    return sqlite3_column_double(m_stmt, column);
}

QByteArray DirectRows::blob(int column) const
{
    if (m_pg) {
        size_t size = 0;
        // The text form of a bytea is escaped. libpq decodes it into memory of its own, which is
        // copied into the QByteArray and then given back with PQfreemem().
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(PQgetvalue(m_row, 0, column)), &size);
        const QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return out;
    }
    return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, column)), sqlite3_column_bytes(m_stmt, column));
}

DirectRows::DirectRows(pg_conn *server, const QString &sql, const QVariantList &values) : m_pg(server)
{
    if (m_pg)
        prepareOnServer(sql, values);
    else
        m_error = QStringLiteral("no server connection");
}

// Joins the connection's address, a mark of its data and the names of connection and database. The
// address and names keep two connections apart whose counters happen to agree. On a server this
// runs a statement on `db` itself, so it must not be called while a DirectRows is still reading
// there: that read would lose its remaining rows and end in an error.
QByteArray DirectRows::dataStamp(const QSqlDatabase &db)
{
    sqlite3 *handle = Db::handleOf(db);
    if (!handle) {
        if (!Db::serverHandleOf(db))
            return QByteArray();
        // On a server: the snapshot of the whole server (the next transaction number and those
        // running) moves with every transaction that writes, of any connection, this one's too.
        DirectRows now(db, QStringLiteral("SELECT CAST(pg_current_snapshot() AS TEXT)"), {});
        if (!now.next())
            return QByteArray();
        return QByteArray::number(quintptr(Db::serverHandleOf(db)), 16) + ':' + now.utf8(0).toByteArray() + ':' +
               db.connectionName().toUtf8() + ':' + db.databaseName().toUtf8();
    }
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

// Compiles the statement and binds its values in order. A failure after the compile leaves m_stmt
// in place for the destructor to finalize; m_error alone keeps next() from stepping it half bound.
void DirectRows::prepare(const QString &sql, const QVariantList &values)
{
    if (!m_db) {
        m_error = QStringLiteral("no SQLite connection");
        return;
    }
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK) {
        // The message is read before another call on the connection can replace it.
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
        // SQLite counts parameters from 1, so the number goes up before the bind.
        ++n;
        int rc = SQLITE_OK;
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            // A null variant can still carry a number type, and toLongLong() would turn it into 0,
            // a value that finds other rows than NULL does.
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

// The connection must still be open here: finishOnServer() may cancel and reads what is left of
// the results. The members of the side not used are null, which both libraries accept.
DirectRows::~DirectRows()
{
    sqlite3_finalize(m_stmt);
    finishOnServer();
    PQclear(m_shape);
}

// The first match wins, so of two joined columns with one name the later can be reached just by
// its number. Ignoring case matters on a server, which folds unquoted names to lower case:
// "Cust_Family" comes back as "cust_family". Letters outside ASCII must match exactly.
int DirectRows::columnOf(const QString &name) const
{
    if (m_pg) {
        const QByteArray wanted = name.toUtf8();
        const int count = m_shape ? PQnfields(m_shape) : 0;
        for (int c = 0; c < count; ++c)
            if (qstricmp(PQfname(m_shape, c), wanted.constData()) == 0)
                return c;
        return -1;
    }
    if (!m_stmt)
        return -1;
    const QByteArray wanted = name.toUtf8();
    const int count = sqlite3_column_count(m_stmt);
    for (int c = 0; c < count; ++c)
        if (qstricmp(sqlite3_column_name(m_stmt, c), wanted.constData()) == 0)
            return c;
    return -1;
}

QString DirectRows::columnName(int column) const
{
    if (m_pg)
        return m_shape && column >= 0 && column < PQnfields(m_shape) ? QString::fromUtf8(PQfname(m_shape, column)) : QString();
    return m_stmt ? QString::fromUtf8(sqlite3_column_name(m_stmt, column)) : QString();
}

bool DirectRows::holdsText(int column) const
{
    if (m_pg)
        return column >= 0 && column < m_kinds.size() && Stored(m_kinds.at(column)) == Stored::Text;
    return true;
}

int DirectRows::columnCount() const
{
    if (m_pg)
        return m_shape ? PQnfields(m_shape) : 0;
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

// An error ends the reading for good: both sides test m_error before they go on, so a statement
// that failed is not stepped or sent again.
bool DirectRows::next()
{
    if (m_pg)
        return m_shape && m_error.isEmpty() && nextOnServer();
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
    if (m_pg) {
        // Each kind returns, so a server's row does not reach the SQLite switch below, where
        // m_stmt is null. A boolean comes out as the integer 1 or 0.
        switch (stored(column)) {
        case Stored::Integer:
            return qlonglong(integer(column));
        case Stored::Real:
            return real(column);
        case Stored::Blob:
            return blob(column);
        case Stored::Null:
            return QVariant(QMetaType::fromType<QString>());
        case Stored::Text:
            return QString::fromUtf8(PQgetvalue(m_row, 0, column), PQgetlength(m_row, 0, column));
        }
    }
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
        // The text is asked for before its length, because the first call may convert the value
        // and the second then counts the bytes of the converted text.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column));
    }
    }
}

// Gives a view of the library's own memory without a copy; it ends with the next call of next(). A
// number is given as its text, 42 as "42". NULL gives a view whose isNull() is true, an empty text
// one that is empty but not null.
QByteArrayView DirectRows::utf8(int column) const
{
    if (m_pg)
        return m_row && !PQgetisnull(m_row, 0, column)
                   ? QByteArrayView(PQgetvalue(m_row, 0, column), PQgetlength(m_row, 0, column))
                   : QByteArrayView();
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return text ? QByteArrayView(text, sqlite3_column_bytes(m_stmt, column)) : QByteArrayView();
}

namespace {

// The length before the bytes keeps values apart when several are appended in a row: "ab" then "c"
// has lengths 2 and 1, "a" then "bc" has 1 and 2, though the letters are the same. The length is
// in the machine's byte order, so the bytes are for comparing on one machine.
void appendTagged(char tag, const char *data, qsizetype size, QByteArray *out)
{
    out->append(tag);
    const quint32 n = quint32(size);
    out->append(reinterpret_cast<const char *>(&n), sizeof n);
    out->append(data, size);
}

} // namespace

// Writes the same layout as the overload for a QVariant, which the server side uses through
// value(). The two must change together, or a value bound as a key would no longer match the same
// value read from a row.
void DirectRows::appendIdentity(int column, QByteArray *out) const
{
    if (m_pg) {
        appendIdentity(value(column), out);
        return;
    }
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER: {
        // Numbers have a fixed width of eight bytes after their tag and need no length. The tag
        // tells the integer 5 from the real 5.0.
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
        // One byte for NULL, against five for an empty text: its tag and a length of 0.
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
    // Tested before the type, because value() gives NULL as a variant of type QString, which would
    // otherwise be written as an empty text.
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
