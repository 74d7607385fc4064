#pragma once

#include "upload/UploadTarget.h"

enum class AccountValue;

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QList>
#include <QUrl>

#include <chrono>
#include <optional>
#include <utility>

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
    // How old a queued observation may be and still be sent; zero: the newest only.
    std::chrono::hours maxBacklog{0};
    // Set when a Password value was stored but cannot be opened by this user.
    bool passwordUnreadable = false;
    // Set when ServerPort holds something that is not a port.
    bool portInvalid = false;
    // Whether the section the account was read from names its address as
    // URL (else as Server): the custom server does one or the other.
    bool namesUrl = false;
    // Where the station stands, for a service that sends it (CWOP).
    std::optional<double> latitude;
    std::optional<double> longitude;
    // Fields the account adds to every request of its protocol (rapid fire's
    // realtime=1&rtfreq=N), in order.
    QList<std::pair<QString, QString>> extraFields;
    // What else the account reader found unusable ("Latitude ... is missing").
    QString problem;

    // The first setting the upload cannot do without, as the user knows it
    // ("Station ID is missing"); empty when the account can send.
    QString Incomplete() const;
    // Texts that must never be shown or logged: the values of the fields
    // the service's description marks secret.
    QStringList Secrets() const;
    bool operator==(const UploadAccount&) const = default;

private:
    // The value one of the description's required or secret fields fills.
    QString Value(AccountValue which) const;
};
