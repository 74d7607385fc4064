#pragma once

#include "ClosedPort.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// skyrilld as a process of its own, holding a data folder's console link;
// its console does not answer and discovery asks from loopback only, so
// nothing leaves this machine. SIGTERM ends it when it goes.
class HoldingService {
public:
    explicit HoldingService(const QString& dataDir,
                            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        m_process.setProcessEnvironment(environment);
        m_process.setReadChannel(QProcess::StandardError);
        m_process.start(QStringLiteral(SKYRILLD_PROGRAM),
                        {QStringLiteral("--data-dir"), dataDir, QStringLiteral("--console"), ConsoleText(),
                         QStringLiteral("--bind"), QStringLiteral("127.0.0.1")});
    }
    ~HoldingService()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    HoldingService(const HoldingService&) = delete;
    HoldingService& operator=(const HoldingService&) = delete;

    // Waits until the service holds the folder; false when it ended instead (Log() says why).
    bool Running()
    {
        while (!m_log.contains("running for the data folder") && m_process.waitForReadyRead(30000))
            m_log += m_process.readAllStandardError();
        return m_log.contains("running for the data folder");
    }
    const QByteArray& Log() const { return m_log; }
    qint64 Pid() const { return m_process.processId(); }
    // "127.0.0.1:PORT" of the console that does not answer.
    QString ConsoleText() const { return QStringLiteral("127.0.0.1:%1").arg(m_away.Port()); }
    quint16 ConsolePort() const { return m_away.Port(); }
    QProcess& Process() { return m_process; }

private:
    ClosedPort m_away;
    QProcess m_process;
    QByteArray m_log;
};
