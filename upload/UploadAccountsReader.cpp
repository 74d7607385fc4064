#include "upload/UploadAccountsReader.h"

#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"

std::vector<UploadAccount> ReadUploadAccounts(const QString& mainIniPath, const RevealPassword& reveal)
{
    std::vector<UploadAccount> accounts;
    for (const UploadTargetDescription& description : UploadTargetDescriptions(mainIniPath)) {
        if (!description.inUse || description.inUse(description, mainIniPath))
            accounts.push_back(description.readAccount(description, mainIniPath, reveal));
    }
    return accounts;
}
