#include <gtest/gtest.h>

#include <QApplication>

// Dialog tests need an application object; they run on the offscreen platform.
int main(int argc, char** argv)
{
    // Listing the tests at build time happens without a display too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Skyrill for WiFi"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
