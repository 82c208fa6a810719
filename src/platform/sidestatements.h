// Single-value statements (a row count, a column sum) run one after another on a thread of their
// own, with a connection of their own, so that a list's first page never waits for them. A newer
// run cancels the one before: its statement is interrupted where it stands and its results are
// never delivered.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <atomic>
#include <memory>

class QThread;

class SideStatements : public QObject
{
    Q_OBJECT
public:
    struct Statement
    {
        QString sql;
        QVariantList values; // bound in order of the `?` placeholders
    };

    explicit SideStatements(QObject *parent = nullptr);
    ~SideStatements() override;

    // Cancels what is running and starts `statements` on the data file `path` (read only). Each
    // answer arrives as valueReady(ticket, index, value) on this object's thread, in order; then
    // finished(ticket, ok). Returns the run's ticket.
    quint64 start(const QString &path, const QList<Statement> &statements);
    // Interrupts the current run; none of its answers arrive after this returns.
    void cancel();

signals:
    void valueReady(quint64 ticket, int index, const QVariant &value);
    void finished(quint64 ticket, bool ok);

private:
    class Worker;
    std::shared_ptr<std::atomic<quint64>> m_wanted;
    quint64 m_last = 0;
    QThread *m_thread = nullptr;
    Worker *m_worker = nullptr;
};
