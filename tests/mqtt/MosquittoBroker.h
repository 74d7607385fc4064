#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>

// A mosquitto broker of the test's own, on loopback ports nobody else uses,
// in a temporary folder: one listener open to anyone, one that wants the
// user kUser with kPassword, and one TLS listener whose certificate (for
// localhost and 127.0.0.1) a test authority made here signed. Nothing is kept
// across a restart.
class MosquittoBroker {
public:
    static constexpr const char* kUser = "station";
    static constexpr const char* kPassword = "w3ather-Secret";

    MosquittoBroker();
    ~MosquittoBroker();
    MosquittoBroker(const MosquittoBroker&) = delete;
    MosquittoBroker& operator=(const MosquittoBroker&) = delete;

    // Starts the broker and waits until every listener takes connections.
    bool Start();
    void Stop();

    std::uint16_t PlainPort() const { return m_plainPort; }
    std::uint16_t PasswordPort() const { return m_passwordPort; }
    std::uint16_t TlsPort() const { return m_tlsPort; }
    // The authority that signed the broker's certificate, and one that did not.
    QString CaFile() const;
    QString OtherCaFile() const;
    QString Error() const { return m_error; }

private:
    bool Prepare();   // the certificates and the password file
    bool Configure(); // ports and the configuration file
    bool Launch();
    bool Run(const QString& program, const QStringList& arguments);
    QString Path(const QString& name) const { return m_folder.filePath(name); }

    QTemporaryDir m_folder;
    std::uint16_t m_plainPort = 0;
    std::uint16_t m_passwordPort = 0;
    std::uint16_t m_tlsPort = 0;
    bool m_prepared = false;
    QString m_error;
    QProcess m_process;
};
