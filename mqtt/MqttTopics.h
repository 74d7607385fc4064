#pragma once

#include <QString>

// A console name as one level of a topic: '/', '+', '#' and control characters
// (which would split the level or act as wildcards) become '_'; an empty name
// "station".
QString TopicLevel(const QString& consoleName);

// A console name as Home Assistant's node id, which allows [a-zA-Z0-9_-] only:
// lower case, every other character '_'.
QString DiscoveryNodeId(const QString& consoleName);
