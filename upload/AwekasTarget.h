#pragma once

#include "upload/ReplyVerdict.h"
#include "upload/UploadAccountsReader.h"
#include "upload/UploadRequest.h"

#include <QStringList>

struct UploadAccount;
struct UploadObservation;

// AWEKAS: one string of semicolon-separated values in metric units, each at
// its fixed position (user, MD5 of the password, date, time, temperature,
// ...), sent as the query's val. Positions and units: docs/uploads.md.
UploadRequest EncodeAwekas(const UploadAccount& account, const UploadObservation& observation);

// "OK" is taken; a body naming the user or password refuses them.
UploadVerdict JudgeAwekas(const UploadReply& reply);

// The request carries the password as its MD5 hash: masked like the password.
QStringList AwekasDerivedSecrets(const UploadAccount& account);
