#pragma once

#include "tools/simulator/ItemCode.h"

#include <QString>

#include <map>

// The simulated console's item of each field name of the JSON outputs
// (`live --json`, the MQTT state).
inline const std::map<QString, ItemCode> kItemOfKey = {
    {"InTemp", ItemCode::InTemp},
    {"InHumi", ItemCode::InHumi},
    {"OutTemp", ItemCode::OutTemp},
    {"OutHumi", ItemCode::OutHumi},
    {"RelPressure", ItemCode::RelPressure},
    {"AbsPressure", ItemCode::AbsPressure},
    {"Wind", ItemCode::Wind},
    {"Gust", ItemCode::Gust},
    {"WindDirection", ItemCode::WindDirection},
    {"DewPoint", ItemCode::DewPoint},
    {"WindChill", ItemCode::WindChill},
    {"HeatIndex", ItemCode::HeatIndex},
    {"RainRate", ItemCode::RainRate},
    {"RainDay", ItemCode::RainDay},
    {"RainWeek", ItemCode::RainWeek},
    {"RainMonth", ItemCode::RainMonth},
    {"RainYear", ItemCode::RainYear},
    {"RainTotals", ItemCode::RainTotals},
    {"Light", ItemCode::Light},
    {"UV", ItemCode::UV},
    {"UVI", ItemCode::UVI},
};
