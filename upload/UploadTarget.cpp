#include "upload/UploadTarget.h"

#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"

QString UploadTargetName(UploadTarget target)
{
    return DescriptionOf(target).name;
}

QString UploadTargetKey(UploadTarget target)
{
    return DescriptionOf(target).key;
}

bool SendsBacklog(UploadTarget target)
{
    return DescriptionOf(target).maxBacklog.count() > 0;
}
