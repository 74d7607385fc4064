#pragma once

#include "upload/UploadRequest.h"

struct UploadAccount;
struct UploadObservation;

// The Met Office's Weather Observations Website, automatic upload: a GET of
// /automaticreading with siteid, siteAuthenticationKey, softwaretype and the
// Weather Underground protocol's time and outdoor readings (US units).
// Its answers are read by HTTP status (ReplyVerdict::ByHttpStatus). Field
// table: docs/uploads.md.
UploadRequest EncodeMetOfficeWow(const UploadAccount& account, const UploadObservation& observation);
