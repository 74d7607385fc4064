#include <gtest/gtest.h>

#include <QApplication>

// The dialogs need an application object, and its name is the caption of their boxes.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skyrill for WiFi"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
