#include "upload/MetOfficeWowTarget.h"

#include "upload/QueryText.h"
#include "upload/UploadAccount.h"
#include "upload/WundergroundTarget.h"

UploadRequest EncodeMetOfficeWow(const UploadAccount& account, const UploadObservation& observation)
{
    QueryText query;
    query.Add("siteid", account.stationId);
    query.Add("siteAuthenticationKey", account.password);
    query.Add("softwaretype", SoftwareName());
    AddWundergroundReadings(query, observation);
    return HttpUploadRequest::Get(query.Applied(account.endpoint));
}
