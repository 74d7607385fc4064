#include "CaseName.h"

#include "settings/PrivateProfile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <ostream>
#include <thread>
#include <vector>

namespace {

class PrivateProfileFile : public testing::Test {
protected:
    void Put(const QByteArray& bytes) const
    {
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray Contents() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString Read(const QString& section, const QString& key) const
    {
        return PrivateProfile::ReadString(m_path, section, key, QStringLiteral("<none>"));
    }

    bool Write(const QString& section, const QString& key, const QString& value) const
    {
        return PrivateProfile::WriteString(m_path, section, key, value);
    }

    QTemporaryDir m_dir;
    QString m_path = m_dir.filePath(QStringLiteral("Main.ini"));
};

TEST_F(PrivateProfileFile, ANewFileIsTheUsersAloneAndAnOldOneKeepsItsRights)
{
    constexpr auto kUserOnly = QFile::ReadOwner | QFile::WriteOwner;
    constexpr auto kEveryonesRights = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    ASSERT_TRUE(Write(QStringLiteral("DEV"), QStringLiteral("DEV"), QStringLiteral("Garden")));
    EXPECT_EQ(QFile::permissions(m_path) & kEveryonesRights, kUserOnly);

    ASSERT_TRUE(QFile::setPermissions(m_path, kUserOnly | QFile::ReadGroup));
    ASSERT_TRUE(Write(QStringLiteral("DEV"), QStringLiteral("DEV"), QStringLiteral("Roof")));
    EXPECT_EQ(QFile::permissions(m_path) & kEveryonesRights, kUserOnly | QFile::ReadGroup);
}

TEST_F(PrivateProfileFile, SectionsAndKeysMatchWithoutRegardToCase)
{
    Put("[LANGUAGE]\n  language = Deutsch  \n[dev]\nDev=Garden\n");
    EXPECT_EQ(Read("Language", "Language"), "Deutsch");
    EXPECT_EQ(Read("DEV", "DEV"), "Garden");

    ASSERT_TRUE(Write("language", "LANGUAGE", "Svenska"));
    EXPECT_EQ(Contents(), "[LANGUAGE]\nlanguage=Svenska\n[dev]\nDev=Garden\n");
}

TEST_F(PrivateProfileFile, FirstSectionAndFirstKeyOfANameWin)
{
    Put("[Up]\nType=1\nType=2\n[up]\nType=3\n");
    EXPECT_EQ(Read("Up", "Type"), "1");
    ASSERT_TRUE(Write("Up", "Type", "0"));
    EXPECT_EQ(Contents(), "[Up]\nType=0\nType=2\n[up]\nType=3\n");
}

TEST_F(PrivateProfileFile, WritingKeepsEveryOtherLine)
{
    Put("; written by the installer\r\n"
        "orphan=before any section\r\n"
        "[About]\r\n"
        "Web = https://example.org/a=b\r\n"
        "\r\n"
        "; the next section is unknown to the program\r\n"
        "[Vendor]\r\n"
        "no equals sign here\r\n"
        "  Colour=blue  \r\n"
        "[Check]\r\n"
        "Check=1");

    ASSERT_TRUE(Write("About", "Copyright", "(c) Skyrill"));
    ASSERT_TRUE(Write("Check", "Check", "0"));
    ASSERT_TRUE(Write("DEV", "DEV", "Garden"));

    EXPECT_EQ(Contents(),
              "; written by the installer\r\n"
              "orphan=before any section\r\n"
              "[About]\r\n"
              "Web = https://example.org/a=b\r\n"
              "Copyright=(c) Skyrill\r\n"
              "\r\n"
              "; the next section is unknown to the program\r\n"
              "[Vendor]\r\n"
              "no equals sign here\r\n"
              "  Colour=blue  \r\n"
              "[Check]\r\n"
              "Check=0\r\n"
              "\r\n"
              "[DEV]\r\n"
              "DEV=Garden\r\n");
    EXPECT_EQ(Read("About", "Web"), "https://example.org/a=b");
    EXPECT_EQ(Read("Vendor", "Colour"), "blue");
}

TEST_F(PrivateProfileFile, CommentsAndKeysOutsideTheSectionAreNotEntries)
{
    Put("Language=Czech\n[Language]\n;Language=Polish\n#Language=Danish\n[DEV]\nLanguage=Hungarian\n");
    EXPECT_EQ(Read("Language", "Language"), "<none>");
    EXPECT_EQ(Read("Language", ";Language"), "<none>");
}

TEST_F(PrivateProfileFile, MissingFileGivesTheDefaultAndTheFirstWriteCreatesIt)
{
    EXPECT_EQ(Read("Language", "Language"), "<none>");
    EXPECT_EQ(PrivateProfile::ReadString(m_path, "Language", "Language"), "");
    EXPECT_EQ(PrivateProfile::ReadInt(m_path, "Up", "Type", 7), 7);
    EXPECT_FALSE(QFile::exists(m_path));

    ASSERT_TRUE(Write("Language", "Language", "English"));
    EXPECT_EQ(Read("Language", "Language"), "English");
    EXPECT_EQ(Read("Language", "Other"), "<none>");
    EXPECT_EQ(Read("Other", "Language"), "<none>");
}

TEST_F(PrivateProfileFile, ValuesAreKeptAsWritten)
{
    const QString values[] = {"Wetterstation Küche 北京", "[Up]", "a=b;c#d", "\"quoted\"", "C:\\path\\x", ""};
    for (const QString& value : values) {
        ASSERT_TRUE(Write("DEV", "DEV", value));
        EXPECT_EQ(Read("DEV", "DEV"), value);
    }
    EXPECT_EQ(Contents(), "[DEV]\nDEV=\n");
}

TEST_F(PrivateProfileFile, WriteFailsWhenTheFolderIsMissing)
{
    EXPECT_FALSE(PrivateProfile::WriteString(m_dir.filePath("missing/Main.ini"), "DEV", "DEV", "x"));
}

TEST_F(PrivateProfileFile, NamesThatCouldNotBeReadBackAreRefused)
{
    Put("[DEV]\nDEV=Garden\n");
    EXPECT_FALSE(Write("DEV", "a=b", "x"));
    EXPECT_FALSE(Write("DEV", "[Up]", "x"));
    EXPECT_FALSE(Write("DEV", ";DEV", "x"));
    EXPECT_FALSE(Write("DEV", "", "x"));
    EXPECT_FALSE(Write("DEV]", "DEV", "x"));
    EXPECT_FALSE(Write("DEV\n[Up", "DEV", "x"));
    EXPECT_FALSE(Write("DEV", "DEV\nType", "x"));
    EXPECT_EQ(Contents(), "[DEV]\nDEV=Garden\n");
}

struct UnsafeValue {
    const char* value;
    const char* readBack;
};

void PrintTo(const UnsafeValue& unsafe, std::ostream* out)
{
    *out << '"' << unsafe.readBack << '"';
}

class PrivateProfileUnsafeValue : public PrivateProfileFile, public testing::WithParamInterface<UnsafeValue> { };

// A console name is whatever the console announces; it must never turn into
// a section or key of its own.
TEST_P(PrivateProfileUnsafeValue, CreatesNoSectionOrKey)
{
    Put("[Language]\nLanguage=Polish\n[DEV]\nDEV=Old\n");
    ASSERT_TRUE(Write("DEV", "DEV", GetParam().value));

    EXPECT_EQ(Read("DEV", "DEV"), GetParam().readBack);
    EXPECT_EQ(Read("Language", "Language"), "Polish");
    EXPECT_EQ(Read("DEV", "Language"), "<none>");
    EXPECT_EQ(Read("Up", "Type"), "<none>");
    EXPECT_EQ(Contents().count('\n'), 4);
}

INSTANTIATE_TEST_SUITE_P(
    LineBreaks, PrivateProfileUnsafeValue,
    testing::Values(UnsafeValue{"Garden\n[Language]\nLanguage=Czech", "Garden [Language] Language=Czech"},
                    UnsafeValue{"Garden\r\nLanguage=Czech", "Garden Language=Czech"},
                    UnsafeValue{"Garden\rDEV=Czech", "Garden DEV=Czech"},
                    UnsafeValue{"Garden\n\n[Up]\nType=1\n", "Garden  [Up] Type=1"}, UnsafeValue{"\n[Up]", "[Up]"}));

struct ForeignEncoding {
    const char* name;
    QStringConverter::Encoding encoding;

    friend void PrintTo(const ForeignEncoding& c, std::ostream* out) { *out << c.name; }
};

class PrivateProfileEncoding : public PrivateProfileFile, public testing::WithParamInterface<ForeignEncoding> { };

TEST_P(PrivateProfileEncoding, FileWithByteOrderMarkIsReadAndRewrittenAsUtf8)
{
    const QString text = "[Copyright]\r\nCopyright=© Skyrill 北京\r\n[DEV]\r\nDEV=Küche\r\n";
    QStringEncoder encoder(GetParam().encoding, QStringEncoder::Flag::WriteBom);
    Put(encoder(text));

    EXPECT_EQ(Read("Copyright", "Copyright"), "© Skyrill 北京");
    EXPECT_EQ(Read("DEV", "DEV"), "Küche");

    ASSERT_TRUE(Write("DEV", "DEV", "Garten"));
    EXPECT_EQ(QString::fromUtf8(Contents()), "[Copyright]\r\nCopyright=© Skyrill 北京\r\n[DEV]\r\nDEV=Garten\r\n");
}

INSTANTIATE_TEST_SUITE_P(ByteOrderMarks, PrivateProfileEncoding,
                         testing::Values(ForeignEncoding{"Utf16LE", QStringConverter::Utf16LE},
                                         ForeignEncoding{"Utf16BE", QStringConverter::Utf16BE},
                                         ForeignEncoding{"Utf8", QStringConverter::Utf8}),
                         CaseName());

struct IntCase {
    const char* stored;
    int expected;
};

void PrintTo(const IntCase& stored, std::ostream* out)
{
    *out << '"' << stored.stored << '"';
}

class PrivateProfileInt : public PrivateProfileFile, public testing::WithParamInterface<IntCase> { };

TEST_P(PrivateProfileInt, TakesTheLeadingDecimalNumber)
{
    Put(QByteArray("[Up]\nType=") + GetParam().stored + "\n");
    EXPECT_EQ(PrivateProfile::ReadInt(m_path, "Up", "Type", 99), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, PrivateProfileInt,
                         testing::Values(IntCase{"1", 1}, IntCase{" 42 ", 42}, IntCase{"-3", -3}, IntCase{"12abc", 12},
                                         IntCase{"abc", 0}, IntCase{"", 99}, IntCase{"99999999999", 99}));

TEST_F(PrivateProfileFile, ConcurrentWritersLoseNoKey)
{
    constexpr int kThreads = 4;
    constexpr int kKeysEach = 20;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([this, t] {
            for (int k = 0; k < kKeysEach; ++k)
                Write(QStringLiteral("Thread%1").arg(t), QStringLiteral("Key%1").arg(k), QString::number(k));
        });
    }
    for (auto& writer : writers)
        writer.join();

    for (int t = 0; t < kThreads; ++t) {
        for (int k = 0; k < kKeysEach; ++k)
            EXPECT_EQ(Read(QStringLiteral("Thread%1").arg(t), QStringLiteral("Key%1").arg(k)), QString::number(k));
    }
}

} // namespace
