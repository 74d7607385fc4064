#include <QCoreApplication>
#include <QTextStream>

// Placeholder until the main window exists.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << "Skyrill for WiFi: the main window is not built yet.\n";
    return 0;
}
