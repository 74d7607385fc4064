#pragma once

#include <QString>
#include <QStringList>

// Reading and writing Main.ini with private-profile meaning: sections and keys
// match without regard to case, values are plain text written as given, and
// everything else in the file is kept. A value never creates a section or a
// key of its own (line breaks and brackets in it are written safely).
namespace PrivateProfile {

QString ReadString(const QString& path, const QString& section, const QString& key, const QString& defaultValue = {});
int ReadInt(const QString& path, const QString& section, const QString& key, int defaultValue);

// False when the file cannot be written.
bool WriteString(const QString& path, const QString& section, const QString& key, const QString& value);

// The file's sections in its order; empty when it is missing or cannot be read.
QStringList SectionNames(const QString& path);
// Takes the section out with all its keys. True when the file no longer has
// it (also when it never had); false when the file cannot be written.
bool RemoveSection(const QString& path, const QString& section);

} // namespace PrivateProfile
