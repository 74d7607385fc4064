#include "settings/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace PrivateFolder {

namespace {

constexpr auto kUserOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr auto kOthersRights
    = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

} // namespace

Access Check(const QString& path)
{
    const QFileInfo folder(path);
    if (!folder.isDir())
        return Access::Missing;
#ifdef Q_OS_UNIX
    if (folder.ownerId() != ::geteuid())
        return Access::OtherOwner;
    if (folder.permissions() & kOthersRights)
        return Access::OpenToOthers;
#endif
    return Access::UserOnly;
}

Access Make(const QString& path)
{
    Access access = Check(path);
    if (access == Access::Missing && QDir().mkpath(QFileInfo(path).absolutePath())) {
        QDir().mkdir(path, kUserOnly);
        access = Check(path);
    }
    if (access == Access::OpenToOthers) {
        QFile::setPermissions(path, kUserOnly);
        access = Check(path);
    }
    return access;
}

} // namespace PrivateFolder
