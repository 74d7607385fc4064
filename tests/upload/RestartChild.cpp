// Queues ten observations for the custom server in the history database and
// sends them to the fake service on 127.0.0.1:<port> until it is killed.
// Arguments: <database> <port>.
#include "UploadTestSupport.h"

#include "store/UploadStore.h"
#include "upload/UploadOutbox.h"
#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"
#include "upload/UploaderThread.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return 2;
    const QString database = arguments[1];
    {
        const auto connection = UploadStore::Open(database);
        UploadOutbox(*connection).Add(UploadTarget::CustomServer, RestartObservations());
    }
    std::puts("stored");
    std::fflush(stdout);

    UploadAccount account;
    account.target = UploadTarget::CustomServer;
    account.autosend = true;
    account.endpoint
        = QUrl(QStringLiteral("http://127.0.0.1:%1/weatherstation/updateweatherstation.php").arg(arguments[2]));
    account.stationId = QStringLiteral("ITEST1");
    account.password = QStringLiteral("pw");
    account.maxBacklog = DescriptionOf(UploadTarget::CustomServer).maxBacklog;
    const UploaderThread uploader(UploaderSettings{account, database, ImmediateTimings()});
    return QCoreApplication::exec();
}
