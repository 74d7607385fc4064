// skyrill-sim: a simulated console on loopback with demo weather, for trying
// the program without a station.

#include "tools/simulator/ConsoleSimulator.h"
#include "tools/simulator/ConsoleSettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

quint16 PortOption(const QCommandLineParser& parser, const QString& name, bool& ok)
{
    const uint port = parser.value(name).toUInt(&ok);
    ok = ok && port <= 0xFFFF;
    return static_cast<quint16>(port);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("skyrill-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated weather station console on 127.0.0.1"));
    parser.addHelpOption();
    const QCommandLineOption tcpPort(QStringLiteral("tcp-port"), QStringLiteral("TCP port of the console."),
                                     QStringLiteral("port"), QStringLiteral("45000"));
    const QCommandLineOption discoveryPort(QStringLiteral("discovery-port"),
                                           QStringLiteral("UDP port answering discovery."), QStringLiteral("port"),
                                           QStringLiteral("46000"));
    const QCommandLineOption name(QStringLiteral("name"), QStringLiteral("Console name sent in discovery replies."),
                                  QStringLiteral("name"), QStringLiteral("Skyrill Sim"));
    const QCommandLineOption interval(QStringLiteral("interval"),
                                      QStringLiteral("Recording interval in minutes (1 to 240)."),
                                      QStringLiteral("minutes"), QStringLiteral("5"));
    parser.addOptions({tcpPort, discoveryPort, name, interval});
    parser.process(app);

    bool tcpOk = false;
    bool discoveryOk = false;
    bool intervalOk = false;
    ConsoleSimulator::Options options;
    options.tcpPort = PortOption(parser, tcpPort.names().first(), tcpOk);
    options.discoveryPort = PortOption(parser, discoveryPort.names().first(), discoveryOk);
    options.demo = true;
    const int minutes = parser.value(interval).toInt(&intervalOk);
    QTextStream err(stderr);
    if (!tcpOk || !discoveryOk || !intervalOk || minutes < 1 || minutes > 240) {
        err << "skyrill-sim: invalid port or interval\n";
        return 2;
    }

    ConsoleSimulator console(options);
    console.SetName(parser.value(name));
    console.SetRecordingInterval(minutes, ConsoleSettings::kIntervalUnitMinutes);
    if (!console.Start()) {
        err << "skyrill-sim: cannot bind the console's ports\n";
        return 1;
    }
    QTextStream(stdout) << "Console \"" << parser.value(name) << "\" on 127.0.0.1, TCP port " << console.TcpPort()
                        << ", discovery port " << console.DiscoveryPort() << Qt::endl;
    return QCoreApplication::exec();
}
