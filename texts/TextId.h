#pragma once

// Numbers of the interface texts, the one list of them: windows, dialogs and
// jobs name a text here, never by its number. Plain constants, so they pass
// straight to InterfaceTexts::Text.
namespace TextId {

enum : int {
    Cancel = 3037,
    Save = 3045,
    Exit = 3046,
    SuccessfullyDeleted = 3048,
    Complete = 3050,
    DataReading = 3053,
    ComputeRain = 3054,
    DoYouWantToSave = 3058,
    Success = 3059,
    InputErrors = 3060,
    RangeOfValues = 3071, // format: lowest allowed value, highest allowed value
    TimeError = 3072,
    ExportSucceeded = 3073,
    Max = 3074,
    Min = 3075,
    Language = 3076,
    AboutSkyrill = 3079,
    January = 3094, // the months follow in order up to December
    December = 3105,
    Clear = 3108,
    Custom = 3119,
    Failure = 3121,

    // The quantities and the labels, captions and questions of the windows
    // and dialogs, in the order of the tables the program was built from.
    Pressure = 3001,
    IndoorAndOutdoor = 3002,
    DewPointWindChillHeatIndex = 3003,
    Wind = 3004,
    Rainfall = 3005,
    RelativePressure = 3006,
    AbsolutePressure = 3007,
    IndoorTemperature = 3008,
    IndoorHumidity = 3009,
    OutdoorTemperature = 3010,
    OutdoorHumidity = 3011,
    DewPoint = 3012,
    WindChill = 3013,
    WindSpeed = 3014,
    Gust = 3015,
    DayRainfall = 3016,
    WeekRainfall = 3017,
    MonthRainfall = 3018,
    YearRainfall = 3019,
    TotalRainfall = 3020,
    Current = 3021,
    High = 3022,
    Low = 3023,
    TimeZone = 3024,
    Interval = 3025,
    Minute = 3026,
    Unit = 3027,
    Display = 3028,
    Date = 3030,
    Time = 3031,
    Axis = 3032,
    StartTime = 3033,
    EndTime = 3034,
    Humidity = 3035,
    Search = 3036,
    HistoryCaption = 3038,
    GraphCaption = 3039,
    Alarm = 3040,   // the alarm dialog's caption
    Setting = 3041, // the settings dialog's caption
    TimeAlarm = 3042,
    WindDirection = 3043,
    MaxMinCaption = 3044,
    UsbConnected = 3051,
    UsbUnconnected = 3052,
    ClearData = 3055,
    ClearMemory = 3056,
    Export = 3057,
    ClearDatabaseQuestion = 3061,
    ClearMemoryQuestion = 3062,
    ClearingSucceeded = 3063,
    TemperatureQuantity = 3068, // "Temperature" as the graph's quantity and the dashboard's heading
    ExportAsImage = 3069,
    SelectAll = 3070,
    Indoor = 3077,
    Outdoor = 3078,
    UvIndex = 3081,
    Light = 3082,
    HeatIndex = 3083,
    Second = 3084,
    Latitude = 3085,
    Longitude = 3086,
    RainSeasonBeginning = 3087,
    LcdContrast = 3088,
    RainRate = 3089,
    LightAndUvIndex = 3106,
    ClearMaxMinDayQuestion = 3107,
    Website = 3109,
    Server = 3110,
    UploadServiceType = 3111,
    UploadPort = 3112, // the upload service's port (Port is the console's)
    UploadType = 3113,
    Upload = 3114,
    AutoUpload = 3115,
    ClearMaxMinQuestion = 3116,
    Temperature = 3123, // "Temperature" as the word before Indoor or Outdoor
    HumidityWord = 3124,
    Relative = 3125,
    Absolute = 3126,
    TwentyFourHour = 3128,
    Week = 3129,
    Month = 3130,
    Year = 3131,
    Total = 3132,
    Calibration = 3133,
    WindDirectionChoice = 3134, // a choice of the settings' wind display

    // The program's own texts, beyond the tables it was built from.
    AlreadyRunning = 3201,
    NoPrivateLockFolder = 3202, // format: the folder
    PasswordNotProtected = 3203,
    PasswordNotReadable = 3204,
    DataFolderOpenToOthers = 3205, // format: the folder

    // The console picker's address box and search.
    IpAddress = 3300,
    Port = 3301,
    ConnectToAddress = 3302,
    SearchAgain = 3303,
    TryingAddress = 3304, // format: host:port
    CannotConnect = 3305, // format: host:port, one of the reasons below
    ConnectionRefused = 3306,
    NoAnswer = 3307,
    HostUnreachable = 3308,
    NotAnIpv4Address = 3309,
    NotAConsole = 3310,
    SearchingForConsoles = 3311,

    // What the window tells about the console, and why a command waits for it.
    SearchingAnswers = 3500,   // format: consoles heard so far
    ConnectedTo = 3501,        // format: name, host:port
    ConnectedToAddress = 3528, // format: host:port (a console reached by address whose name is not known)
    NotAnsweringSince = 3502,  // format: time
    NoConsoleFound = 3503,     // format: the picker's menu item
    NoConsoleAnswered = 3504,  // format: the picker's menu item
    NotConnected = 3505,
    ValuesNotReadYet = 3506,
    DownloadingHistory = 3507, // format: records done, records of the download
    LastDownload = 3508,       // format: time, records stored
    RecordCount = 3509,        // format: records in the searched range
    HighBelowLow = 3510,       // format: high field, its entry, low field, its entry

    // Texts of the dialogs that were English in every language.
    SelectDevice = 3511,
    Device = 3512,
    KeyTone = 3513,
    Dst = 3514,
    On = 3515,
    Off = 3516,
    RainDisplayDay = 3517, // the rain display choices follow in order up to RainDisplayEvent
    RainDisplayEvent = 3523,
    MaxMinDay = 3524,
    Password = 3525,
    DefaultUpload = 3526,
    CustomizedUpload = 3527,

    // The status bar when an upload service fails.
    UploadFailing = 3400, // format: the service, the reason
    // After a download that found records overwritten before they could be read.
    HistoryLostAtConsole = 3401, // format: the last record stored, the oldest record on the console

    // The MQTT dialog and the broker state in the status bar.
    MqttMenu = 3680,
    MqttEnabled = 3681,
    MqttBroker = 3682,
    MqttPort = 3683,
    MqttTls = 3684,
    MqttCaFile = 3685,
    MqttUser = 3686,
    MqttBaseTopic = 3687,
    MqttDiscovery = 3688,
    MqttDiscoveryPrefix = 3689,
    MqttRetain = 3690,
    MqttQos = 3691,
    MqttOff = 3692,
    MqttConnecting = 3693,    // format: host:port
    MqttConnected = 3694,     // format: host
    MqttCannotConnect = 3695, // format: host:port, the reason
    MqttRefused = 3696,       // format: host:port, the broker's words

    // The Reports window (the reports themselves keep the common English layout).
    ReportsMenuItem = 3720,
    ReportsTitle = 3721,
    ReportMonth = 3722,
    ReportYear = 3723,
    ReportRecords = 3724,
    ReportShow = 3725,
    ReportSave = 3726,
    ReportPrint = 3727,
    ReportClose = 3728,
    ReportNotWritten = 3729, // format: the file
    ReportNoHistory = 3730,
    ReportTextFiles = 3731,

    // Found by trying the program as its users would.
    PlainPasswordKept = 3600, // format: the key file of the protected passwords
    SearchEnded = 3601,       // format: consoles on the picker's list
    ReadingsStale = 3602,     // format: the date and time of the last reading

    // The settings of the upload services added after the first release, as
    // their account dialog labels them.
    UploadUrl = 3800,
    UploadStationId = 3801,
    UploadPassword = 3802,
    UploadApiKey = 3803,
    UploadStationPassword = 3804,
    UploadKey = 3805,
    UploadSiteId = 3806,
    UploadUser = 3807,
    UploadPasscode = 3808,
    UploadName = 3810,
    UploadBacklogHours = 3811,
    UploadRapidFire = 3812,

    // The list of WU-protocol servers in the Upload menu.
    WuProtocolServersMenu = 3820,
    WuProtocolAdd = 3821,
    WuProtocolEdit = 3822,
    WuProtocolRemove = 3823,
    WuProtocolClose = 3824,
    WuProtocolRemoveQuestion = 3825, // format: the server's name
    WuProtocolServersTitle = 3826,

    // A data folder whose console link another program (the station service) keeps.
    ServiceHoldsFolder = 3650, // format: the folder, who holds it ("skyrilld, PID 1234")
    AnotherProgram = 3651,

    // After a download: what the times of the console's records told.
    RecordsSetAside = 3850,        // format: how many, the first and the last time
    RainUnknownBefore = 3851,      // format: the time of the first record after a changed ring
    ConsoleClockBehind = 3852,     // format: minutes
    ConsoleClockAhead = 3853,      // format: minutes
    RecordsDatedAhead = 3854,      // format: how many
    RecordsDatedBeforeRing = 3855, // format: how many

    // The shared archive in PostgreSQL.
    SharedArchiveMenu = 3880,
    ArchiveConnection = 3881,
    ArchiveStation = 3882,
    ArchiveProgress = 3883, // format: records sent, records of the catch-up
};

} // namespace TextId
