#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>

// A PostgreSQL server of its own for one test: a new cluster in a temporary
// folder, listening on a free loopback port, stopped and removed with the
// object. Run as root (CI), the server runs as the unprivileged user
// "nobody", which owns its data folder, as PostgreSQL requires.
class PostgresServer {
public:
    // Makes the cluster (one superuser with a password) and starts it. With
    // a file size limit the server runs under that process limit
    // (RLIMIT_FSIZE, which an unprivileged user may set): a table whose file
    // reaches it can grow no more, and the server answers as on a full disk
    // (SQLSTATE 53100) as long as the limit falls inside a block of 8 KiB,
    // whose write then comes out short. Its WAL segments are of 1 MiB then,
    // so that they stay below a limit of a few MiB.
    explicit PostgresServer(qint64 fileSizeLimit = 0);
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // Empty when the server runs; else what went wrong.
    const QString& Error() const { return m_error; }

    bool Start();
    bool Stop();

    std::uint16_t Port() const { return m_port; }
    const QString& User() const { return m_user; }
    const QString& Password() const { return m_password; }
    // A libpq connection string to the database, without the password.
    QString Connection(const QString& database = QStringLiteral("postgres")) const;
    // The folder of the server's programs (initdb, pg_ctl, psql).
    static QString BinDir();

private:
    bool Run(const QString& program, const QStringList& arguments, qint64 fileSizeLimit = 0);
    QString DataDir() const;

    QTemporaryDir m_folder;
    std::uint16_t m_port = 0;
    QString m_user = QStringLiteral("archivist");
    QString m_password;
    QString m_error;
    qint64 m_fileSizeLimit = 0;
    bool m_running = false;
};
