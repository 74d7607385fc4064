#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Widgets and text drawing need an application object: one for the whole
// test run, gone again before the process exits.
class ApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override { m_app = std::make_unique<QApplication>(m_argc, m_argv); }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[13] = "test_display";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

// Google Test owns registered environments.
[[maybe_unused]] testing::Environment* const kApplication =
    testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace
