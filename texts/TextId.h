#pragma once

// Numbers of the interface texts that many windows and jobs use. Plain
// constants, so they pass straight to InterfaceTexts::Text.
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

    // A data folder whose console link another program (the station service) keeps.
    ServiceHoldsFolder = 3650, // format: the folder, who holds it ("skyrilld, PID 1234")
    AnotherProgram = 3651,
};

} // namespace TextId
