#pragma once

#include "upload/ReplyVerdict.h"
#include "upload/UploadAccountsReader.h"
#include "upload/UploadRequest.h"
#include "upload/UploadTarget.h"
#include "upload/UploadTimings.h"

#include <QLatin1StringView>

#include <chrono>
#include <span>

struct UploadAccount;
struct UploadObservation;

// Which part of the account a setting fills; services name their ID and key
// differently ("StationID", "SiteID", "User"; "Password", "Key").
enum class AccountValue { None, StationId, Password, StationNumber };

// One setting of a service's Main.ini section that the upload dialog edits.
struct UploadSettingsField {
    QLatin1StringView key;
    QLatin1StringView label; // as the user knows it: "Station ID is missing"
    bool required = false;   // the upload cannot do without it
    bool secret = false;     // stored protected by the vault, never shown or logged
    AccountValue value = AccountValue::None;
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
    // The default of the section's MaxBacklog: how old a queued observation
    // may be and still be sent. Above zero, the service takes past
    // observations with their own time: the download's records are queued
    // for it, and each cycle sends the newest observation first, then the
    // rest in time order, dropping (and counting) what is older. Zero:
    // current readings only, the newest sent and the older superseded.
    std::chrono::hours maxBacklog{0};
    // Above zero: an observation older than this by the clock is not sent
    // at all (CWOP stamps packets by the wall clock), dropped and counted.
    std::chrono::minutes freshFor{0};
    // Whether its requests carry the rain of the past 24 hours, which a live
    // observation then gets from the stored records (a read the others spare).
    bool sendsPastDayRain = false;

    // Whether Main.ini has this account in use at all (two may share one
    // slot, as Weather Underground and the custom server do); null: always.
    bool (*inUse)(const UploadTargetDescription& self, const QString& mainIniPath) = nullptr;
    // The account as Main.ini keeps it (endpoint, credentials, flags).
    UploadAccount (*readAccount)(const UploadTargetDescription& self, const QString& mainIniPath,
                                 const RevealPassword& reveal)
        = nullptr;
    // The request that uploads one observation.
    UploadRequest (*encode)(const UploadAccount& account, const UploadObservation& observation) = nullptr;
    // What an answered reply means as the service documents it.
    UploadVerdict (*judge)(const UploadReply& reply) = nullptr;
    // Forms of the secrets a request carries besides the typed values (a
    // hash of the password); null: none. Masked like the values themselves.
    QStringList (*derivedSecrets)(const UploadAccount& account) = nullptr;
    // The upload address of a service whose section names it as URL (see
    // ReadUrlAccount), which URL overrides; empty for the others.
    QLatin1StringView publicUrl{};
    // Which account of a kind with several this is (1, 2, ...; its section
    // ends in the number); 0 for a service with one account.
    int account = 0;
};
