#pragma once

#include "config/UploadMenu.h"

// Command numbers of the main menu, the same in every language.
namespace CommandId {

enum : int {
    Setting = 32773,
    History = 32775,
    Graph = 32776,
    Alarm = 32777,
    MaxMin = 32778,
    Language = 32779,
    MaxMinDay = 32780,
    // The Upload menu's own items: config/UploadMenu.h.
    UploadWeatherUnderground = UploadCommand::kWeatherUnderground,
    UploadWeatherBug = UploadCommand::kWeatherBug,
    UploadWeathercloud = UploadCommand::kWeathercloud,
    UploadWuProtocolServers = UploadCommand::kWuProtocolServers,
    Mqtt = 32789,
    SharedArchive = 32790,
    Reports = 32791,
    SelectDevice = 32815,
    Calibration = 32816,
    About = 57664,
};

} // namespace CommandId
