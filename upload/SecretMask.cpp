#include "upload/SecretMask.h"

#include <algorithm>

namespace {

const QString kMask = QStringLiteral("***");

// The secret as typed, percent-encoded, and as QUrl renders that encoding
// in each of its forms.
QStringList Forms(const QString& secret)
{
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(secret));
    QUrl url;
    url.setQuery(QStringLiteral("s=") + encoded, QUrl::StrictMode);
    QStringList forms{secret, encoded};
    for (const QUrl::ComponentFormattingOptions options :
         {QUrl::ComponentFormattingOptions(QUrl::PrettyDecoded), QUrl::ComponentFormattingOptions(QUrl::FullyEncoded),
          QUrl::ComponentFormattingOptions(QUrl::FullyDecoded)})
        forms << url.query(options).mid(2);
    forms.removeDuplicates();
    // Longer forms first, so that a form inside another is not masked half.
    std::sort(forms.begin(), forms.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return forms;
}

} // namespace

QString MaskSecrets(QString text, const QStringList& secrets)
{
    for (const QString& secret : secrets) {
        if (secret.isEmpty())
            continue;
        for (const QString& form : Forms(secret))
            text.replace(form, kMask);
    }
    return text;
}

QString MaskedUrl(const QUrl& url, const QStringList& secrets)
{
    return MaskSecrets(url.toString(QUrl::FullyEncoded), secrets);
}
