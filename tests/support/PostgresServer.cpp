#include "PostgresServer.h"

#include "ClosedPort.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUuid>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kServerUser = "nobody";

bool RunningAsRoot()
{
    return geteuid() == 0;
}

// Hands the path to the server's user, as initdb demands of its folder.
bool GiveToServerUser(const QString& path)
{
    if (!RunningAsRoot())
        return true;
    const passwd* user = getpwnam(kServerUser);
    return user && chown(QFile::encodeName(path).constData(), user->pw_uid, user->pw_gid) == 0;
}

} // namespace

QString PostgresServer::BinDir()
{
    QProcess config;
    config.start(QStringLiteral("pg_config"), {QStringLiteral("--bindir")});
    if (config.waitForFinished(10000) && config.exitCode() == 0) {
        const QString dir = QString::fromLocal8Bit(config.readAllStandardOutput()).trimmed();
        if (QFile::exists(dir + QStringLiteral("/initdb")))
            return dir;
    }
    // Debian's libpq-dev points pg_config at the client's folder; the server's programs are here.
    return QStringLiteral("/usr/lib/postgresql/15/bin");
}

PostgresServer::PostgresServer(qint64 fileSizeLimit)
    : m_password(QUuid::createUuid().toString(QUuid::Id128))
    , m_fileSizeLimit(fileSizeLimit)
{
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    // The server's user must reach its folder inside ours.
    chmod(QFile::encodeName(m_folder.path()).constData(), 0755);
    const QString passwordFile = m_folder.filePath(QStringLiteral("password"));
    QFile file(passwordFile);
    if (!QDir().mkdir(DataDir()) || !GiveToServerUser(DataDir()) || !file.open(QIODevice::WriteOnly)
        || file.write(m_password.toUtf8()) < 0) {
        m_error = QStringLiteral("cannot prepare ") + m_folder.path();
        return;
    }
    file.close();
    GiveToServerUser(passwordFile);
    QStringList initdb{QStringLiteral("-D"),
                       DataDir(),
                       QStringLiteral("-U"),
                       m_user,
                       QStringLiteral("--pwfile=") + passwordFile,
                       QStringLiteral("--auth=scram-sha-256"),
                       QStringLiteral("--no-sync"),
                       QStringLiteral("-E"),
                       QStringLiteral("UTF8"),
                       QStringLiteral("--locale=C")};
    if (m_fileSizeLimit > 0)
        initdb << QStringLiteral("--wal-segsize=1");
    if (!Run(QStringLiteral("initdb"), initdb))
        return;
    {
        const ClosedPort port;
        m_port = port.Port();
    }
    Start();
}

PostgresServer::~PostgresServer()
{
    Stop();
}

QString PostgresServer::DataDir() const
{
    return m_folder.filePath(QStringLiteral("data"));
}

QString PostgresServer::Connection(const QString& database) const
{
    return QStringLiteral("host=127.0.0.1 port=%1 dbname=%2 user=%3 sslmode=disable connect_timeout=5")
        .arg(m_port)
        .arg(database, m_user);
}

bool PostgresServer::Start()
{
    const QString options
        = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off").arg(m_port).arg(DataDir());
    m_running = Run(QStringLiteral("pg_ctl"),
                    {QStringLiteral("-D"), DataDir(), QStringLiteral("-l"), DataDir() + QStringLiteral("/server.log"),
                     QStringLiteral("-o"), options, QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                     QStringLiteral("start")},
                    m_fileSizeLimit);
    return m_running;
}

bool PostgresServer::Stop()
{
    if (!m_running)
        return true;
    m_running = !Run(QStringLiteral("pg_ctl"),
                     {QStringLiteral("-D"), DataDir(), QStringLiteral("-m"), QStringLiteral("fast"),
                      QStringLiteral("-w"), QStringLiteral("stop")});
    return !m_running;
}

bool PostgresServer::Run(const QString& program, const QStringList& arguments, qint64 fileSizeLimit)
{
    QProcess process;
    if (fileSizeLimit > 0) {
        // Inherited by pg_ctl and the server it starts.
        process.setChildProcessModifier([fileSizeLimit] {
            const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    process.setWorkingDirectory(m_folder.path());
    const QString path = BinDir() + QLatin1Char('/') + program;
    if (RunningAsRoot())
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), QString::fromLatin1(kServerUser), QStringLiteral("--"), path}
                          + arguments);
    else
        process.start(path, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError())
            + QString::fromLocal8Bit(process.readAllStandardOutput());
        return false;
    }
    m_error.clear();
    return true;
}
