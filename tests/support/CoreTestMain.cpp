#include <gtest/gtest.h>

#include <QCoreApplication>

// Suites that run Qt event loops or network code without widgets.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
