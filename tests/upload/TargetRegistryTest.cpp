#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"

#include <QFile>
#include <QSet>

#include <vector>

#include <gtest/gtest.h>

namespace {

// The outbox and status tables hold these numbers: a service keeps its own forever.
TEST(TargetRegistryTest, EachServiceKeepsItsStoredNumberAndHasEverythingItNeeds)
{
    const struct {
        UploadTarget target;
        int stored;
        const char* key;
    } kStored[] = {{UploadTarget::WeatherUnderground, 1, "wunderground"},
                   {UploadTarget::CustomServer, 2, "custom"},
                   {UploadTarget::Weathercloud, 3, "weathercloud"},
                   {UploadTarget::WeatherBug, 4, "weatherbug"}};
    for (const auto& c : kStored) {
        EXPECT_EQ(static_cast<int>(c.target), c.stored);
        EXPECT_EQ(DescriptionOf(c.target).key, QLatin1String(c.key));
    }

    QSet<int> numbers;
    QSet<QString> keys;
    QSet<QString> sections;
    for (const UploadTargetDescription& service : UploadTargetDescriptions()) {
        const QString key = service.key;
        EXPECT_FALSE(numbers.contains(static_cast<int>(service.target))) << key.toStdString();
        EXPECT_FALSE(keys.contains(key)) << key.toStdString();
        EXPECT_FALSE(sections.contains(service.section)) << key.toStdString();
        numbers.insert(static_cast<int>(service.target));
        keys.insert(key);
        sections.insert(service.section);
        EXPECT_FALSE(service.name.isEmpty()) << key.toStdString();
        EXPECT_TRUE(service.readAccount && service.encode && service.judge) << key.toStdString();
        EXPECT_GT(service.timings.sendSpacing.count(), 0) << key.toStdString();
    }
    EXPECT_THROW(DescriptionOf(static_cast<UploadTarget>(0)), std::invalid_argument);
}

// docs/uploads.md is the user's list of services and their settings: each
// registered service has its heading with its section, and names each field.
TEST(TargetRegistryTest, TheUploadDocumentListsEveryServiceWithItsSectionAndFields)
{
    QFile file(QStringLiteral(SKYRILL_DOCS_DIR "/uploads.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // A kind with several accounts is described once, by its first.
    std::vector<UploadTargetDescription> described(UploadTargetDescriptions().begin(),
                                                   UploadTargetDescriptions().end());
    described.push_back(DescriptionOf(WuProtocolTarget(1)));
    for (const UploadTargetDescription& service : described) {
        const QString heading = QStringLiteral("### %1 (section `%2`").arg(service.name, service.section);
        const qsizetype at = text.indexOf(heading);
        ASSERT_GE(at, 0) << heading.toStdString();
        const qsizetype next = text.indexOf(QStringLiteral("\n#"), at + heading.size());
        const QString part = text.mid(at, next < 0 ? -1 : next - at);
        for (const UploadSettingsField& field : service.fields)
            EXPECT_TRUE(part.contains(QStringLiteral("`%1`").arg(field.key)))
                << heading.toStdString() << " lacks `" << field.key.data() << '`';
    }
}

} // namespace
