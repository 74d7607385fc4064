#pragma once

// Qt's event loops, the simulator's thread among them, work only while the
// process has a QCoreApplication. A test program built on gtest_main gets one
// by including this header in one of its sources; a program that makes its
// own application object does not need it.

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

class CoreApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        if (QCoreApplication::instance() == nullptr)
            m_application = std::make_unique<QCoreApplication>(m_argc, m_argv);
    }

    void TearDown() override { m_application.reset(); }

private:
    int m_argc = 1;
    char m_name[8] = "skyrill";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QCoreApplication> m_application;
};

// gtest owns the environment.
inline testing::Environment* const kCoreApplicationEnvironment
    = testing::AddGlobalTestEnvironment(new CoreApplicationEnvironment);
