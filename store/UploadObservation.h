#pragma once

#include <QtGlobal>

#include <array>
#include <optional>
#include <string_view>

// One set of readings to upload, in metric base units. A reading the station
// did not have is empty and is left out of every request.
struct UploadObservation {
    qint64 utcSeconds = 0; // when the readings were taken, seconds since 1970 UTC

    std::optional<double> outTemp;        // °C
    std::optional<double> outHumidity;    // %
    std::optional<double> dewPoint;       // °C
    std::optional<double> windChill;      // °C
    std::optional<double> heatIndex;      // °C
    std::optional<double> windDirection;  // degrees
    std::optional<double> windSpeed;      // m/s
    std::optional<double> windGust;       // m/s
    std::optional<double> rainHour;       // mm in the past 60 minutes
    std::optional<double> rain24Hours;    // mm in the past 24 hours
    std::optional<double> rainDay;        // mm since local midnight
    std::optional<double> rainRate;       // mm per hour
    std::optional<double> pressure;       // hPa, relative (sea level)
    std::optional<double> solarRadiation; // W/m²
    std::optional<double> uvIndex;
    std::optional<double> inTemp;     // °C
    std::optional<double> inHumidity; // %

    bool operator==(const UploadObservation&) const = default;
};

// Every reading with the name of its outbox column, so that storing and
// reading an observation walk the same list.
struct ObservationField {
    std::string_view column;
    std::optional<double> UploadObservation::*value;
};

inline constexpr std::array<ObservationField, 17> kObservationFields = {{
    {"OutTemp", &UploadObservation::outTemp},
    {"OutHumidity", &UploadObservation::outHumidity},
    {"DewPoint", &UploadObservation::dewPoint},
    {"WindChill", &UploadObservation::windChill},
    {"HeatIndex", &UploadObservation::heatIndex},
    {"WindDirection", &UploadObservation::windDirection},
    {"WindSpeed", &UploadObservation::windSpeed},
    {"WindGust", &UploadObservation::windGust},
    {"RainHour", &UploadObservation::rainHour},
    {"RainDay", &UploadObservation::rainDay},
    {"RainRate", &UploadObservation::rainRate},
    {"Pressure", &UploadObservation::pressure},
    {"SolarRadiation", &UploadObservation::solarRadiation},
    {"UVIndex", &UploadObservation::uvIndex},
    {"InTemp", &UploadObservation::inTemp},
    {"InHumidity", &UploadObservation::inHumidity},
    {"Rain24Hours", &UploadObservation::rain24Hours},
}};
