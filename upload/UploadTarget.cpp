#include "upload/UploadTarget.h"

#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"

UploadTarget WuProtocolTarget(int account)
{
    return static_cast<UploadTarget>(static_cast<int>(UploadTarget::WuProtocolBlock) + account);
}

int WuProtocolAccountOf(UploadTarget target)
{
    const int account = static_cast<int>(target) - static_cast<int>(UploadTarget::WuProtocolBlock);
    return account > 0 ? account : 0;
}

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

bool SendsPastDayRain(UploadTarget target)
{
    return DescriptionOf(target).sendsPastDayRain;
}
