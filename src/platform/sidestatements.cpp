// Side statements: a worker object on a thread of its own opens a read-only connection for each
// run, checks through SQLite's progress handler whether its run is still wanted, and closes the
// connection when the run ends, so the thread never keeps a connection between runs.
#include "platform/sidestatements.h"

#include "common/sideconnection.h"
#include "platform/serversql.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

class SideStatements::Worker : public QObject
{
    Q_OBJECT
public:
    explicit Worker(std::shared_ptr<std::atomic<quint64>> wanted) : m_wanted(std::move(wanted)) {}

    void run(quint64 ticket, const QString &path, const QList<SideStatements::Statement> &statements)
    {
        if (m_wanted->load() != ticket)
            return; // cancelled before it started
        bool ok = true;
        {
            SideConnection side(path, true, QStringLiteral("side_statements"));
            // A run no longer wanted ends its statement where it stands.
            const StoppableRead stoppable(side.db(), [wanted = m_wanted, ticket] { return wanted->load() != ticket; }, 500);
            ok = side.ok();
            const bool server = ServerSql::on(side.db());
            for (int i = 0; ok && i < statements.size(); ++i) {
                QSqlQuery q(side.db());
                q.setForwardOnly(true);
                ok = q.prepare(server ? ServerSql::translate(statements.at(i).sql) : statements.at(i).sql);
                for (const QVariant &v : statements.at(i).values)
                    q.addBindValue(v);
                ok = ok && q.exec() && q.next();
                const QVariant value = ok ? q.value(0) : QVariant();
                q.finish();
                if (m_wanted->load() != ticket)
                    break;
                if (ok)
                    emit valueReady(ticket, i, value);
            }
        }
        emit finished(ticket, ok && m_wanted->load() == ticket);
    }

signals:
    void valueReady(quint64 ticket, int index, const QVariant &value);
    void finished(quint64 ticket, bool ok);

private:
    std::shared_ptr<std::atomic<quint64>> m_wanted;
};

SideStatements::SideStatements(QObject *parent)
    : QObject(parent), m_wanted(std::make_shared<std::atomic<quint64>>(0))
{
}

SideStatements::~SideStatements()
{
    cancel();
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
        delete m_worker;
        delete m_thread;
    }
}

quint64 SideStatements::start(const QString &path, const QList<Statement> &statements)
{
    if (!m_thread) {
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("side statements"));
        m_worker = new Worker(m_wanted);
        m_worker->moveToThread(m_thread);
        // Answers of a run cancelled after they were sent are dropped here, on this object's thread.
        connect(m_worker, &Worker::valueReady, this, [this](quint64 ticket, int index, const QVariant &value) {
            if (ticket == m_wanted->load())
                emit valueReady(ticket, index, value);
        });
        connect(m_worker, &Worker::finished, this, [this](quint64 ticket, bool ok) {
            if (ticket == m_wanted->load())
                emit finished(ticket, ok);
        });
        m_thread->start();
    }
    const quint64 ticket = ++m_last;
    m_wanted->store(ticket);
    Worker *worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [worker, ticket, path, statements] { worker->run(ticket, path, statements); }, Qt::QueuedConnection);
    return ticket;
}

void SideStatements::cancel()
{
    m_wanted->store(0);
}

#include "sidestatements.moc"
