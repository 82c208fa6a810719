// The background check for a newer program version: one GET of the number on the update server,
// with a time limit, then the announcement rule on the main thread, once no read snapshot is open
// on its connection. The checker belongs to the main
// window: when the window goes, a pending request is aborted and nothing is announced.
#pragma once

#include "app/versioncheck.h"

#include <QObject>

class HttpClient;

class VersionChecker : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 10000;

    explicit VersionChecker(QObject *owner = nullptr);
    ~VersionChecker() override;

    // Starts the check and returns at once. Without an address (or when the request fails, is
    // refused or takes too long) the server's answer counts as "0", so only a number kept from
    // an earlier run can be announced.
    void start(const QString &serverAddress, int timeoutMs = DefaultTimeoutMs);
    bool isRunning() const { return m_running; }
    // Ends a pending check without announcing anything.
    void abort();

Q_SIGNALS:
    void finished(const VersionCheck::Announcement &announcement);

private:
    void conclude(const QString &fetchedText);

    HttpClient *m_http = nullptr;
    int m_call = 0;
    bool m_running = false;
};
