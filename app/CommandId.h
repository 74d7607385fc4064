#pragma once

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
    UploadWeatherUnderground = 32781,
    UploadWeatherBug = 32787,
    UploadWeathercloud = 32788,
    SelectDevice = 32815,
    Calibration = 32816,
    About = 57664,
    // The upload services without a hand-made dialog: this plus the row of
    // the service in the upload registry.
    UploadServiceFirst = 58000,
};

} // namespace CommandId
