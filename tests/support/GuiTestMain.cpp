#include <gtest/gtest.h>

#include <QApplication>

// Widget and painting tests need the application object (fonts, styles),
// named as the program names it, since that name is the caption of the boxes.
// They never need a display: without a platform named they draw offscreen,
// also when the test listing runs them at build time without CTest's
// environment.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skyrill for WiFi"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
