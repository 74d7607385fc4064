#include <gtest/gtest.h>

#include <QApplication>

// Widget tests need an application object. They never need a display: the
// offscreen platform also serves the test listing that runs at build time.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
