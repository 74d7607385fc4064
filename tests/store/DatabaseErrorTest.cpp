#include "store/DatabaseError.h"

#include <QDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

struct EngineCase {
    const char* name;
    int resultCode;
    DatabaseFailure failure;
    const char* cause;
};

void PrintTo(const EngineCase& failure, std::ostream* out)
{
    *out << failure.name;
}

class EngineFailureTest : public ::testing::TestWithParam<EngineCase> { };

const QString kFile = QStringLiteral("/home/someone/SkyrillWiFi/Tallowfen.db");

} // namespace

// What the user reads: one line with the file and a cause they can act on,
// never the engine's own wording beside it.
TEST_P(EngineFailureTest, OneLineNamesTheFileAndTheCause)
{
    const DatabaseError error
        = DatabaseError::FromEngine(GetParam().resultCode, kFile, QStringLiteral("engine words: malformed"));
    EXPECT_EQ(error.Failure(), GetParam().failure);
    const std::string text = error.Text().toStdString();
    EXPECT_THAT(text, HasSubstr(QDir::toNativeSeparators(kFile).toStdString()));
    EXPECT_THAT(text, HasSubstr(GetParam().cause));
    EXPECT_THAT(text, Not(HasSubstr("engine words")));
    EXPECT_THAT(text, Not(HasSubstr("\n")));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, EngineFailureTest,
    ::testing::Values(
        EngineCase{"DiskFull", SQLITE_FULL, DatabaseFailure::DiskFull, "the disk is full"},
        EngineCase{"ReadOnlyFile", SQLITE_READONLY, DatabaseFailure::ReadOnly, "is read-only"},
        EngineCase{"ReadOnlyFolder", SQLITE_READONLY_DIRECTORY, DatabaseFailure::ReadOnly, "is read-only"},
        EngineCase{"NotADatabase", SQLITE_NOTADB, DatabaseFailure::NotADatabase, "is not a database"},
        EngineCase{"Damaged", SQLITE_CORRUPT, DatabaseFailure::Damaged, "is damaged"},
        EngineCase{"CannotOpen", SQLITE_CANTOPEN, DatabaseFailure::CannotOpen,
                   "its folder is missing or may not be written"},
        EngineCase{"WriteFailed", SQLITE_IOERR_WRITE, DatabaseFailure::ReadWriteError, "could not be read or written"},
        EngineCase{"Locked", SQLITE_BUSY, DatabaseFailure::InUse, "in use by another program"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(DatabaseErrorTest, AFailureOnlyTheEngineCanDescribeKeepsItsWordsOnTheSameLine)
{
    const DatabaseError error
        = DatabaseError::FromEngine(SQLITE_CONSTRAINT_TRIGGER, kFile, QStringLiteral("rows of this kind are refused"));
    EXPECT_EQ(error.Text(),
              QStringLiteral("The database %1: rows of this kind are refused").arg(QDir::toNativeSeparators(kFile)));
}

TEST(DatabaseErrorTest, AFailureWithoutAFileNamesTheFileOfTheStoreThatMetIt)
{
    const DatabaseError error(QStringLiteral("Item cannot be found: Humidity"));
    EXPECT_EQ(error.Text(kFile),
              QStringLiteral("The database %1: Item cannot be found: Humidity").arg(QDir::toNativeSeparators(kFile)));
    EXPECT_EQ(error.Text(), QStringLiteral("Item cannot be found: Humidity"));
}
