#include "upload/UploadLog.h"

Q_LOGGING_CATEGORY(UploadLog, "skyrill.upload")
