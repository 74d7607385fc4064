#include "MosquittoBroker.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <pwd.h>
#include <unistd.h>

namespace {

std::uint16_t FreeLoopbackPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

QString CurrentUser()
{
    const passwd* user = getpwuid(geteuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : QString();
}

bool Accepts(std::uint16_t port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(200);
}

} // namespace

MosquittoBroker::MosquittoBroker() = default;

MosquittoBroker::~MosquittoBroker()
{
    Stop();
}

QString MosquittoBroker::CaFile() const
{
    return Path(QStringLiteral("ca.crt"));
}

QString MosquittoBroker::OtherCaFile() const
{
    return Path(QStringLiteral("other-ca.crt"));
}

bool MosquittoBroker::Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(m_folder.path());
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

bool MosquittoBroker::Prepare()
{
    const QString days = QStringLiteral("2");
    const QStringList ecKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                               QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    const auto authority = [&](const QString& name) {
        return Run(QStringLiteral("openssl"),
                   QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey
                       + QStringList{QStringLiteral("-keyout"), name + QStringLiteral(".key"), QStringLiteral("-out"),
                                     name + QStringLiteral(".crt"), QStringLiteral("-days"), days,
                                     QStringLiteral("-subj"), QStringLiteral("/CN=Skyrill test ") + name,
                                     QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                     QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign")});
    };
    QFile extensions(Path(QStringLiteral("server.ext")));
    if (!extensions.open(QIODevice::WriteOnly)
        || extensions.write("subjectAltName=DNS:localhost,IP:127.0.0.1\nextendedKeyUsage=serverAuth\n") < 0)
        return false;
    extensions.close();
    if (!authority(QStringLiteral("ca")) || !authority(QStringLiteral("other-ca"))
        || !Run(QStringLiteral("openssl"),
                QStringList{QStringLiteral("req")} + ecKey
                    + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                                  QStringLiteral("server.csr"), QStringLiteral("-subj"),
                                  QStringLiteral("/CN=localhost")})
        || !Run(QStringLiteral("openssl"),
                {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                 QStringLiteral("-CA"), QStringLiteral("ca.crt"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                 QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("server.crt"),
                 QStringLiteral("-days"), days, QStringLiteral("-extfile"), QStringLiteral("server.ext")}))
        return false;
    if (!Run(QStringLiteral("mosquitto_passwd"),
             {QStringLiteral("-b"), QStringLiteral("-c"), QStringLiteral("passwd"), QString::fromLatin1(kUser),
              QString::fromLatin1(kPassword)}))
        return false;

    return true;
}

bool MosquittoBroker::Configure()
{
    m_plainPort = FreeLoopbackPort();
    m_passwordPort = FreeLoopbackPort();
    m_tlsPort = FreeLoopbackPort();
    QFile config(Path(QStringLiteral("mosquitto.conf")));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    // Started by root, mosquitto would become the user "mosquitto", who cannot
    // read this folder: it stays the user that runs the test.
    const QString text = QStringLiteral("user %8\n"
                                        "per_listener_settings true\n"
                                        "persistence false\n"
                                        "log_dest stderr\n"
                                        "listener %1 127.0.0.1\n"
                                        "allow_anonymous true\n"
                                        "listener %2 127.0.0.1\n"
                                        "allow_anonymous false\n"
                                        "password_file %4\n"
                                        "listener %3 127.0.0.1\n"
                                        "allow_anonymous true\n"
                                        "cafile %5\n"
                                        "certfile %6\n"
                                        "keyfile %7\n")
                             .arg(m_plainPort)
                             .arg(m_passwordPort)
                             .arg(m_tlsPort)
                             .arg(Path(QStringLiteral("passwd")), CaFile(), Path(QStringLiteral("server.crt")),
                                  Path(QStringLiteral("server.key")), CurrentUser());
    return config.write(text.toUtf8()) > 0;
}

bool MosquittoBroker::Start()
{
    if (m_prepared)
        return Launch();
    if (!Prepare())
        return false;
    // A port found free may be taken by another program before mosquitto
    // binds it: then the broker ends at once, and other ports are tried.
    for (int attempt = 0; attempt < 5; ++attempt)
        if (Configure() && Launch()) {
            m_prepared = true;
            return true;
        }
    return false;
}

bool MosquittoBroker::Launch()
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("mosquitto"), {QStringLiteral("-c"), Path(QStringLiteral("mosquitto.conf"))});
    if (!m_process.waitForStarted()) {
        m_error = QStringLiteral("mosquitto does not start");
        return false;
    }
    const QDeadlineTimer deadline(20000);
    for (const std::uint16_t port : {m_plainPort, m_passwordPort, m_tlsPort})
        while (!Accepts(port)) {
            if (deadline.hasExpired() || m_process.waitForFinished(20)) {
                m_error = QStringLiteral("mosquitto does not listen on %1").arg(port);
                Stop();
                return false;
            }
        }
    return true;
}

void MosquittoBroker::Stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}
