// Server addresses and connections of their own.
#include "common/serverconnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <atomic>

namespace {

// Turns a connection URL into a ServerAddress and opens QtSql connections to it. fromUrl() splits
// and checks the text; openServerSession() registers a named connection, opens it and asks for its
// client encoding; ServerConnection gives such a session a name of its own and removes it at the
// end. A failed opening comes back as a closed or invalid QSqlDatabase with a text in `error`, so
// callers test whether it is open.
const QString kDriver = QStringLiteral("QPSQL");

QString uniqueName(const QString &purpose)
{
    // One atomic counter serves all purposes and threads; raised before use, it makes the first
    // name for "server" server_server_1.
    static std::atomic<quint64> serial{0};
    return purpose + QStringLiteral("_server_%1").arg(++serial);
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

std::optional<ServerAddress> ServerAddress::fromUrl(const QString &text, QString *error)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("postgresql") && scheme != QLatin1String("postgres"))) {
        setError(error, QStringLiteral("نشانی سرور درست نیست؛ نمونه: postgresql://user@127.0.0.1:5432/office"));
        return std::nullopt;
    }
    ServerAddress a;
    a.host = url.host(QUrl::FullyDecoded);
    // A host in the query wins over the one before the path, which is how a socket folder, with
    // its slashes, can be given.
    const QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("host")))
        a.host = query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    if (a.host.isEmpty())
        a.host = QStringLiteral("127.0.0.1");
    a.port = url.port(5432);
    a.user = url.userName(QUrl::FullyDecoded);
    a.password = url.password(QUrl::FullyDecoded);
    a.database = url.path(QUrl::FullyDecoded);
    // For .../office the path is "/office" and one slash is dropped; a slash still left, as in
    // "/a/b", is refused below.
    if (a.database.startsWith(QLatin1Char('/')))
        a.database.remove(0, 1);
    if (a.database.isEmpty() || a.database.contains(QLatin1Char('/'))) {
        setError(error, QStringLiteral("نام بانک اطلاعاتی در نشانی سرور نیامده است؛ نمونه: "
                                       "postgresql://user@127.0.0.1:5432/office"));
        return std::nullopt;
    }
    return a;
}

QString ServerAddress::displayText() const
{
    const bool socket = host.startsWith(QLatin1Char('/'));
    QString out = QStringLiteral("postgresql://");
    if (!user.isEmpty())
        out += QString::fromUtf8(QUrl::toPercentEncoding(user)) + QLatin1Char('@');
    // An IPv6 host has colons of its own, so brackets keep them apart from the colon before the
    // port.
    if (!socket)
        out += (host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host) +
               QLatin1Char(':') + QString::number(port);
    out += QLatin1Char('/') + QString::fromUtf8(QUrl::toPercentEncoding(database));
    if (socket)
        out += QStringLiteral("?host=") + QString::fromUtf8(QUrl::toPercentEncoding(host));
    return out;
}

ServerAddress ServerAddress::withDatabase(const QString &name) const
{
    ServerAddress a = *this;
    a.database = name;
    return a;
}

ServerConnection::ServerConnection(const ServerAddress &address, const QString &purpose)
    : m_name(uniqueName(purpose))
{
    // Called in the body because m_error is declared after m_db and must exist before a text is
    // written to it.
    m_db = openServerSession(address, m_name, &m_error);
}

QSqlDatabase openServerSession(const ServerAddress &address, const QString &name, QString *error, QString *serverText)
{
    if (!serverDriverAvailable()) {
        setError(error, QStringLiteral("راه انداز PostgreSQL برای Qt نصب نیست (بسته libqt6sql6-psql)."));
        return QSqlDatabase();
    }
    // A repeated name replaces the earlier connection, so none of its queries may still be in use.
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, name);
    db.setHostName(address.host);
    db.setPort(address.port);
    db.setDatabaseName(address.database);
    db.setUserName(address.user);
    if (!address.password.isEmpty())
        db.setPassword(address.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=agency"));
    if (!db.open()) {
        const QString text = db.lastError().databaseText().trimmed();
        setError(serverText, text);
        setError(error, QStringLiteral("اتصال به سرور بانک اطلاعاتی %1 ممکن نشد: ").arg(address.displayText()) + text);
        // The failed connection stays registered, so the caller still has to remove it by name.
        return db;
    }
    // The driver asks for UTF-8 itself; a server that would send another encoding is refused here
    // rather than have Persian texts come back as question marks.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SHOW client_encoding")) || !q.next()) {
        setError(serverText, q.lastError().databaseText().trimmed());
        setError(error, QStringLiteral("سرور بانک اطلاعاتی پاسخ نداد: ") + q.lastError().databaseText().trimmed());
        // The query is let go before its connection closes, and only after its error text has been
        // read.
        q = QSqlQuery();
        db.close();
    } else if (const QString e = q.value(0).toString().toUpper();
               e != QLatin1String("UTF8") && e != QLatin1String("UNICODE")) { // the driver asks by the second name
        setError(error, QStringLiteral("سرور بانک اطلاعاتی متن را با UTF-8 نمی فرستد (%1).").arg(q.value(0).toString()));
        q = QSqlQuery();
        db.close();
    }
    return db;
}

ServerConnection::~ServerConnection()
{
    close();
}

void ServerConnection::close()
{
    // An empty name marks the connection as already removed, so the destructor can follow an
    // explicit close().
    if (m_name.isEmpty())
        return;
    if (m_db.isValid())
        m_db.close();
    // Qt wants no QSqlDatabase copy left when the name is removed, so the member is emptied first.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
}

bool serverDriverAvailable()
{
    return QSqlDatabase::isDriverAvailable(kDriver);
}
