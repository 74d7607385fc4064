#pragma once

#include <QString>

class InterfaceTexts;
struct SyncReport;

// What a download found beyond its count, for the status bar after the
// number of records stored: each finding as " · " and its text in the
// interface language (records lost at the console, records set aside, rain
// unknown, the console's clock, records of odd dates); empty for none.
QString SyncReportFindings(const SyncReport& report, const InterfaceTexts& texts);
