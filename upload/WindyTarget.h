#pragma once

#include "upload/UploadRequest.h"

struct UploadAccount;
struct UploadObservation;

// Windy's stations API: a GET of the observation update with the station's
// id, the time in UTC and metric readings; the station password goes as a
// bearer token, never in the URL. Its answers are read by
// HTTP status alone (ReplyVerdict::ByHttpStatus). Field table: docs/uploads.md.
UploadRequest EncodeWindy(const UploadAccount& account, const UploadObservation& observation);
