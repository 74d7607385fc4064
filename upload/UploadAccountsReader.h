#pragma once

#include "upload/UploadAccount.h"

#include "settings/RevealPassword.h"

#include <QString>

#include <vector>

// The upload accounts Main.ini keeps, one per configured service in use
// (UploadTargetDescriptions(mainIniPath)), in that order, each read by its
// service's description (Weather Underground or the custom server of
// [Custom], as [Up] Type chooses; the custom server of its WU-protocol
// section once it is written there; each WU-protocol server; the others).
std::vector<UploadAccount> ReadUploadAccounts(const QString& mainIniPath, const RevealPassword& reveal);
