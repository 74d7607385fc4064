#pragma once

#include "upload/UploadTarget.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QUrl>

// One service's account as the upload dialogs keep it in Main.ini, ready to
// send with: the upload script's address and the credentials in the clear.
// The password never leaves this struct except inside a request.
struct UploadAccount {
    UploadTarget target = UploadTarget::WeatherUnderground;
    bool autosend = false;
    QUrl endpoint; // scheme, host, port and path of the upload script
    QString stationId;
    QString password;      // the Weathercloud key for Weathercloud
    QString stationNumber; // WeatherBug only
    // Set when a Password value was stored but cannot be opened by this user.
    bool passwordUnreadable = false;
    // Set when ServerPort holds something that is not a port.
    bool portInvalid = false;

    // The first setting the upload cannot do without, as the user knows it
    // ("Station ID is missing"); empty when the account can send.
    QString Incomplete() const;
    // Texts that must never be shown or logged: the values of the fields
    // the service's description marks secret.
    QStringList Secrets() const;
    bool operator==(const UploadAccount&) const = default;

private:
    // The value of one of the description's required or secret fields.
    QString Value(QLatin1StringView key) const;
};
