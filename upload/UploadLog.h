#pragma once

#include <QLoggingCategory>

// Messages of the uploaders ("skyrill.upload"); secrets never reach them.
Q_DECLARE_LOGGING_CATEGORY(UploadLog)
