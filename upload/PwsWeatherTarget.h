#pragma once

#include "upload/ReplyVerdict.h"

// PWSweather takes the Weather Underground protocol's fields (its encoder)
// at its own address, /api/v1/submitwx, with the station's API key as
// PASSWORD. Its answers are JSON: an error object with a code and a
// description; AUTH_FAILED (or 401/403) refuses the station ID or key.
// Field table: docs/uploads.md.
UploadVerdict JudgePwsWeather(const UploadReply& reply);
