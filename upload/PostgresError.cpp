#include "upload/PostgresError.h"

PostgresError::PostgresError(PostgresFailure failure, const QString& line)
    : std::runtime_error(line.toStdString())
    , m_failure(failure)
    , m_line(line)
{
}
