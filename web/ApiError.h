#pragma once

#include <QString>

// A request the API cannot answer: the HTTP status, the query parameter at
// fault (empty when none is) and what is wrong, as the JSON error says it.
struct ApiError {
    int status = 400;
    QString parameter;
    QString message;
};
