#pragma once

#include "upload/ReplyVerdict.h"
#include "upload/UploadAccountsReader.h"
#include "upload/UploadRequest.h"
#include "upload/UploadTarget.h"
#include "upload/UploadTimings.h"

#include <QLatin1StringView>

#include <span>

struct UploadAccount;
struct UploadObservation;

// One setting of a service's Main.ini section that the upload dialog edits.
struct UploadSettingsField {
    QLatin1StringView key;
    QLatin1StringView label; // as the user knows it: "Station ID is missing"
    bool required = false;   // the upload cannot do without it
    bool secret = false;     // stored protected by the vault, never shown or logged
};

// Everything the program knows of one upload service. The registry
// (UploadTargets.cpp) holds one of these per service; the account reader,
// the status report, the upload dialogs' defaults and the uploader take
// what they need from here and name no service themselves.
struct UploadTargetDescription {
    UploadTarget target;           // the number stored in the outbox and status tables
    QLatin1StringView key;         // stable, for machine-readable output ("wunderground")
    QLatin1StringView name;        // as the user knows it ("Weather Underground")
    QLatin1StringView section;     // of Main.ini
    QLatin1StringView defaultHost; // what the dialog offers; the account's Server overrides it
    QLatin1StringView website;     // the service's site, for the dialog's website list; may be empty
    std::span<const UploadSettingsField> fields;
    ServiceTimings timings; // the default; UploadTimings may shorten it
    // True: takes past observations with their own time and gets every queued
    // one in time order, up to the outbox's bound. False: current readings
    // only, the newest sent and the older superseded.
    bool sendsBacklog = false;

    // Whether Main.ini has this account in use at all (two may share one
    // slot, as Weather Underground and the custom server do); null: always.
    bool (*inUse)(const QString& mainIniPath) = nullptr;
    // The account as Main.ini keeps it (endpoint, credentials, flags).
    UploadAccount (*readAccount)(const UploadTargetDescription& self, const QString& mainIniPath,
                                 const RevealPassword& reveal)
        = nullptr;
    // The request that uploads one observation.
    UploadRequest (*encode)(const UploadAccount& account, const UploadObservation& observation) = nullptr;
    // What an answered reply means as the service documents it.
    UploadVerdict (*judge)(const UploadReply& reply) = nullptr;
};
