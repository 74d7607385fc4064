#pragma once

#include "upload/ReplyVerdict.h"
#include "upload/UploadAccountsReader.h"
#include "upload/UploadRequest.h"

#include <QByteArray>

struct UploadAccount;
struct UploadObservation;
struct UploadTargetDescription;

// CWOP over APRS-IS: a TCP connection to the server, the login line
// ("user <ID> pass <passcode> vers Skyrill <version>") after its greeting,
// then one weather packet after its login answer. Packet format:
// docs/uploads.md.
UploadRequest EncodeCwop(const UploadAccount& account, const UploadObservation& observation);

// The APRS weather packet of the observation at the account's position.
QByteArray CwopPacket(const UploadAccount& account, const UploadObservation& observation);

// Taken when the server answered the login ("# logresp ...", verified or
// not: CWOP takes unverified packets); APRS-IS acknowledges no packet. A
// login answered as not allowed, invalid or denied is a refusal.
UploadVerdict JudgeCwop(const UploadReply& reply);

// Server and Port (the public APRS-IS server when empty), StationID,
// Passcode ("-1", the receive-only passcode CWOP stations use, when empty)
// and the station's position from [Station].
UploadAccount ReadCwopAccount(const UploadTargetDescription& self, const QString& mainIniPath,
                              const RevealPassword& reveal);
