#include "texts/InterfaceLanguage.h"
#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <ostream>

namespace {

constexpr int kFirstText = 3001;
constexpr int kLastText = 3135;
constexpr int kLastOwnText = 3699;
constexpr int kUnusedText = 3080;
constexpr int kReset = 3047;

InterfaceTexts Loaded(int identifier)
{
    InterfaceTexts texts;
    EXPECT_TRUE(texts.Load(identifier));
    return texts;
}

const InterfaceTexts& English()
{
    static const InterfaceTexts english = Loaded(InterfaceLanguage::kEnglish);
    return english;
}

struct LanguageCase {
    const char* mainIniName;
    int identifier;
    const char* languageWord; // text 3076 in that language
    bool hasReset;            // text 3047
};

void PrintTo(const LanguageCase& language, std::ostream* out)
{
    *out << language.mainIniName;
}

class EveryLanguage : public testing::TestWithParam<LanguageCase> {
protected:
    InterfaceTexts m_texts = Loaded(GetParam().identifier);
};

TEST_P(EveryLanguage, NameSelectsItsIdentifierAndTables)
{
    EXPECT_EQ(InterfaceLanguage::IdentifierFromName(GetParam().mainIniName), GetParam().identifier);
    InterfaceTexts byName;
    ASSERT_TRUE(byName.Load(QString::fromUtf8(GetParam().mainIniName)));
    EXPECT_EQ(byName.LanguageIdentifier(), GetParam().identifier);
    EXPECT_EQ(byName.Text(TextId::Language), QString::fromUtf8(GetParam().languageWord));
}

TEST_P(EveryLanguage, HasEveryTextOfTheProgramsOwnWithItsPlaceholders)
{
    for (int number = kLastText + 1; number <= kLastOwnText; ++number) {
        const QString english = English().Text(number);
        if (english.isEmpty())
            continue;
        const QString text = m_texts.Text(number);
        EXPECT_FALSE(text.isEmpty()) << number;
        for (const char* placeholder : {"%1", "%2", "%3", "%4"})
            EXPECT_EQ(text.contains(QLatin1StringView(placeholder)), english.contains(QLatin1StringView(placeholder)))
                << number << " " << placeholder;
    }
    for (const int withFolder : {TextId::NoPrivateLockFolder, TextId::DataFolderOpenToOthers})
        EXPECT_TRUE(m_texts.Text(withFolder).contains(QStringLiteral("%1"))) << withFolder;
}

TEST_P(EveryLanguage, HasEveryTextExceptTheDocumentedGaps)
{
    for (int number = kFirstText; number <= kLastText; ++number) {
        const bool expectEmpty = number == kUnusedText || (number == kReset && !GetParam().hasReset);
        EXPECT_EQ(m_texts.Text(number).isEmpty(), expectEmpty) << number;
    }
    EXPECT_TRUE(m_texts.Text(kFirstText - 1).isEmpty());
    EXPECT_TRUE(m_texts.Text(kLastText + 1).isEmpty());
}

int LeadingBlanks(const QString& text)
{
    return int(text.size() - QString(text).remove(QRegularExpression(QStringLiteral("^ +"))).size());
}

int TrailingBlanks(const QString& text)
{
    return int(text.size() - QString(text).remove(QRegularExpression(QStringLiteral(" +$"))).size());
}

QStringList FormatSpecifiers(const QString& text)
{
    static const QRegularExpression specifier(QStringLiteral("%."));
    QStringList found;
    for (const auto& match : specifier.globalMatch(text))
        found.append(match.captured());
    return found;
}

// Translations must keep what the program relies on: the blanks that
// separate a text from what follows it, the format arguments, and the
// ampersands that the platform's text drawing interprets.
TEST_P(EveryLanguage, KeepsBlanksFormatsAndAmpersandsOfTheEnglishText)
{
    for (int number = kFirstText; number <= kLastText; ++number) {
        const QString text = m_texts.Text(number);
        if (text.isEmpty())
            continue;
        const QString english = English().Text(number);
        EXPECT_EQ(LeadingBlanks(text), LeadingBlanks(english)) << number << ": \"" << text.toStdString() << '"';
        EXPECT_EQ(TrailingBlanks(text), TrailingBlanks(english)) << number << ": \"" << text.toStdString() << '"';
        EXPECT_EQ(FormatSpecifiers(text), FormatSpecifiers(english)) << number;
        EXPECT_EQ(text.count(u'&'), english.count(u'&')) << number;
    }
    EXPECT_EQ(FormatSpecifiers(m_texts.Text(TextId::RangeOfValues)), QStringList({"%s", "%s"}));
    EXPECT_TRUE(m_texts.Text(TextId::RangeOfValues).startsWith(u"  "));
}

TEST_P(EveryLanguage, MenuHasTheEnglishCommandsInOrderAndSelectDeviceUntranslated)
{
    const QList<MenuEntry>& menu = m_texts.Menu();
    const QList<MenuEntry>& english = English().Menu();
    ASSERT_EQ(menu.size(), english.size());
    for (qsizetype i = 0; i < menu.size(); ++i) {
        EXPECT_EQ(menu[i].commandId, english[i].commandId) << i;
        EXPECT_FALSE(menu[i].itemText.isEmpty()) << i;
        // Items share a menu exactly where the English items do.
        if (i > 0) {
            EXPECT_EQ(menu[i].menuTitle == menu[i - 1].menuTitle, english[i].menuTitle == english[i - 1].menuTitle)
                << i;
        }
    }
    EXPECT_EQ(menu.first(), (MenuEntry{menu.first().menuTitle, m_texts.Text(TextId::SelectDevice), 32815}));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, EveryLanguage,
    testing::Values(LanguageCase{"English", 1033, "Language", true}, LanguageCase{"Chinese", 2052, "语言", true},
                    LanguageCase{"Deutsch", 1031, "Sprache", false}, LanguageCase{"Svenska", 1053, "Språk", true},
                    LanguageCase{"French", 1036, "Langue", false}, LanguageCase{"Hungarian", 1038, "Nyelv", false},
                    LanguageCase{"Czech", 1029, "Jazyk", false}, LanguageCase{"Polish", 1045, "Język", false},
                    LanguageCase{"Danish", 1030, "Sprog", false}, LanguageCase{"Spanish", 14346, "Idioma", false}));

TEST(InterfaceTexts, EnglishTextsAreKeptExactly)
{
    const InterfaceTexts& texts = English();
    EXPECT_EQ(texts.Text(3002), "Indoor && Outdoor");
    EXPECT_EQ(texts.Text(3057), "Export ");
    EXPECT_EQ(texts.Text(3091), "Flash flood ");
    EXPECT_EQ(texts.Text(TextId::Success), "Success");
    EXPECT_EQ(texts.Text(3120), "Success ");
    EXPECT_EQ(texts.Text(3132), "Total ");
    EXPECT_EQ(texts.Text(TextId::RangeOfValues), "  Range of values: %s to %s");
    EXPECT_EQ(texts.Text(TextId::Failure), "Failure");
    EXPECT_EQ(texts.Text(TextId::January), "January");
    EXPECT_EQ(texts.Text(TextId::December), "December");
    EXPECT_EQ(texts.Menu().last(), (MenuEntry{"Help", "About Skyrill(&A)...", 57664}));
}

TEST(InterfaceTexts, ChineseMenuAndTexts)
{
    InterfaceTexts texts;
    ASSERT_TRUE(texts.Load(QStringLiteral("Chinese")));
    EXPECT_EQ(texts.Menu().first().itemText, "选择设备");
    EXPECT_EQ(texts.Menu().first().menuTitle, "系统");
    EXPECT_EQ(texts.Text(3047), "重置");
    EXPECT_EQ(texts.Text(3001), "气压");
}

TEST(InterfaceTexts, UnknownLanguageLoadsEnglish)
{
    for (const char* name : {"english", "ENGLISH", " English", "German", "Deutsch ", ""}) {
        EXPECT_EQ(InterfaceLanguage::IdentifierFromName(QString::fromUtf8(name)), InterfaceLanguage::kDefault) << name;
        InterfaceTexts texts;
        ASSERT_TRUE(texts.Load(QString::fromUtf8(name)));
        EXPECT_EQ(texts.LanguageIdentifier(), InterfaceLanguage::kEnglish) << name;
        EXPECT_EQ(texts.Text(3001), "Pressure") << name;
    }
    InterfaceTexts byIdentifier;
    ASSERT_TRUE(byIdentifier.Load(3082));
    EXPECT_EQ(byIdentifier.Text(TextId::Language), "Language");
}

TEST(InterfaceTexts, NothingLoadedGivesEmptyTexts)
{
    const InterfaceTexts texts;
    EXPECT_TRUE(texts.Text(3001).isEmpty());
    EXPECT_TRUE(texts.Menu().isEmpty());
}

TEST(InterfaceLanguage, DialogOrderAndDistinctTables)
{
    QStringList names;
    QStringList tables;
    for (const auto& language : InterfaceLanguage::All()) {
        names.append(QString::fromLatin1(language.mainIniName));
        tables.append(QString::fromLatin1(language.tableName));
    }
    EXPECT_EQ(names,
              QStringList({"Chinese", "Czech", "Danish", "Deutsch", "English", "French", "Hungarian", "Polish",
                           "Svenska", "Spanish"}));
    tables.removeDuplicates();
    EXPECT_EQ(tables.size(), 10);
}

} // namespace
