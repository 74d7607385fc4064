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
    // Makes the cluster (one superuser with a password) and starts it.
    PostgresServer();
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
    bool Run(const QString& program, const QStringList& arguments);
    QString DataDir() const;

    QTemporaryDir m_folder;
    std::uint16_t m_port = 0;
    QString m_user = QStringLiteral("archivist");
    QString m_password;
    QString m_error;
    bool m_running = false;
};
