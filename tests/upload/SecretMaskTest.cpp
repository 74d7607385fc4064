#include "upload/SecretMask.h"

#include <gtest/gtest.h>

// Whatever form the network layer or a service's echo gives a password, it is
// masked before a text is shown or logged.
TEST(SecretMaskTest, EveryFormOfASecretIsMasked)
{
    const QString secret = QStringLiteral("p+ss wörd&=");
    const QStringList secrets{secret};
    const QUrl url(QStringLiteral("http://host/x?ID=me&PASSWORD=")
                       + QString::fromLatin1(QUrl::toPercentEncoding(secret)),
                   QUrl::StrictMode);
    const QString texts[] = {
        QStringLiteral("plain: ") + secret,
        QStringLiteral("encoded: ") + QString::fromLatin1(QUrl::toPercentEncoding(secret)),
        QStringLiteral("Error transferring ") + url.toString() + QStringLiteral(" - server replied: Not Found"),
        QStringLiteral("Error transferring ") + url.toDisplayString(),
        QString::fromLatin1(url.toEncoded()),
    };
    for (const QString& text : texts) {
        const QString masked = MaskSecrets(text, secrets);
        EXPECT_TRUE(masked.contains(QLatin1String("***"))) << masked.toStdString();
        EXPECT_FALSE(masked.contains(QLatin1String("ss"))) << masked.toStdString();
        EXPECT_FALSE(masked.contains(QLatin1String("rd"))) << masked.toStdString();
    }
    EXPECT_EQ(MaskedUrl(url, secrets), QStringLiteral("http://host/x?ID=me&PASSWORD=***"));
}

TEST(SecretMaskTest, TextWithoutSecretsStaysAsItIs)
{
    EXPECT_EQ(MaskSecrets(QStringLiteral("HTTP 500"), {QString()}), QStringLiteral("HTTP 500"));
    EXPECT_EQ(MaskSecrets(QStringLiteral("HTTP 500"), {QStringLiteral("key")}), QStringLiteral("HTTP 500"));
}
