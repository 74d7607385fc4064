#pragma once

#include <QJsonObject>

struct ConsoleStatus;
struct LiveSnapshot;
class InterfaceTexts;

// /api/live and each WebSocket message: the object of `skyrill-cli live
// --json`, plus "Time" (the read's UTC time), "Console" (the console's
// state, as the window's status bar says it) and "Shown" (every value of
// the record sets as the window shows it, in the console's units, and the
// times of the extremes as texts), so that a page shows what the window
// shows without converting a unit itself.
QJsonObject LiveAnswer(const LiveSnapshot& live, const ConsoleStatus& console, const InterfaceTexts& texts);

// The console's state alone, for a page that has no live read yet.
QJsonObject ConsoleAnswer(const ConsoleStatus& console, const InterfaceTexts& texts);

// /api/records: the console's all-time and daily maxima and minima with their times.
QJsonObject RecordsAnswer(const LiveSnapshot& live);
