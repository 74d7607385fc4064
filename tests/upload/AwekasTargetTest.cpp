#include "UploadTestSupport.h"

#include "upload/SecretMask.h"
#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace {

QString Values(const UploadObservation& observation, const QString& password = QStringLiteral("secret"))
{
    UploadAccount account = EncodingAccount(UploadTarget::Awekas);
    account.password = password;
    const Fields fields = QueryFields(DescriptionOf(UploadTarget::Awekas).encode(account, observation));
    return fields.size() == 1 && fields.front().first == QLatin1String("val") ? fields.front().second : QString();
}

const QString kSecretHash = QStringLiteral("5ebe2294ecd0e0f08eab7690d2a6ee69"); // MD5 of "secret"

} // namespace

// Each value at its position, metric, the password as its MD5 hash; a
// reading the station lacks leaves its position empty.
TEST(AwekasTargetTest, SendsTheSemicolonSeparatedPositions)
{
    EXPECT_EQ(Values(FullObservation()),
              QStringLiteral("ISTATION1;%1;10.03.2024;14:05;21.3;56;1013.2;12.7;12.2;270;;;;en;;36.2;500.0;5.0;;;;1.2;"
                             "SKYR_" SKYRILL_TEST_VERSION ";;")
                  .arg(kSecretHash));
    UploadObservation sparse;
    sparse.utcSeconds = Utc(2024, 12, 31, 23, 59, 0);
    sparse.outTemp = -3.46;
    EXPECT_EQ(Values(sparse),
              QStringLiteral("ISTATION1;%1;31.12.2024;23:59;-3.5;;;;;;;;;en;;;;;;;;;SKYR_" SKYRILL_TEST_VERSION ";;")
                  .arg(kSecretHash));
}

// The hash stands for the password: it is masked wherever the password is.
TEST(AwekasTargetTest, ThePasswordHashIsMaskedLikeThePassword)
{
    UploadAccount account = EncodingAccount(UploadTarget::Awekas);
    const UploadRequest request = DescriptionOf(UploadTarget::Awekas).encode(account, FullObservation());
    const QString shown = MaskedRequestText(request, account.Secrets());
    EXPECT_FALSE(shown.contains(kSecretHash)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QLatin1String("***"))) << shown.toStdString();
}

TEST(AwekasTargetTest, OkIsTakenAndAUserOrPasswordErrorRefused)
{
    EXPECT_EQ(VerdictOn(UploadTarget::Awekas, 200, "OK").outcome, UploadOutcome::Accepted);
    EXPECT_EQ(VerdictOn(UploadTarget::Awekas, 200, "Benutzer/Passwort Fehler").outcome, UploadOutcome::Rejected);
    EXPECT_EQ(VerdictOn(UploadTarget::Awekas, 200, "Wrong password").outcome, UploadOutcome::Rejected);
    EXPECT_EQ(VerdictOn(UploadTarget::Awekas, 200, "Datenfehler").reason,
              QStringLiteral("The service replied: Datenfehler"));
    EXPECT_EQ(VerdictOn(UploadTarget::Awekas, 503, "").outcome, UploadOutcome::Failed);
}
