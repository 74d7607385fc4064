#pragma once

#include <QString>

// Folders that are the user's alone (0700): the data folder, and the folder
// of the single-copy lock and the text channel. Where the system knows no
// owners and modes of the Unix kind, every existing folder counts as the
// user's own (the per-user locations there are private already).
namespace PrivateFolder {

enum class Access {
    UserOnly,     // owned by the user, no rights for anyone else
    OpenToOthers, // the user's, but others have rights on it
    OtherOwner,   // owned by another user: never to be used
    Missing,      // no such folder (or not a folder)
};

[[nodiscard]] Access Check(const QString& path);

// Creates the folder (0700, with its missing parents) and takes other users'
// rights away from a folder of the user's; returns what the folder is then.
[[nodiscard]] Access Make(const QString& path);

} // namespace PrivateFolder
