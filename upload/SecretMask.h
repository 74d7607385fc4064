#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Every text about an upload that may be shown or logged goes through here:
// each secret is replaced by "***", as typed and in every form a URL or an
// error message of the network layer may carry it in.
QString MaskSecrets(QString text, const QStringList& secrets);

// The URL as it may be shown, secrets masked.
QString MaskedUrl(const QUrl& url, const QStringList& secrets);
