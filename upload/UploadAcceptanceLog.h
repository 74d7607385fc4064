#pragma once

#include "upload/UploadTarget.h"

#include <QFile>
#include <QString>
#include <QtGlobal>

#include <vector>

// An outbox entry a service accepted: its row id and time.
struct AcceptedEntry {
    long long id = 0;
    qint64 utcSeconds = 0;
};

// The entries one service accepted whose rows are still in the outbox, noted
// in a small file beside the database ("<database>-accepted-<service>"), one
// line per entry. Sending a backlog, a note here costs one write to the
// system, where a removal from the outbox costs a database commit that weighs
// as much as a tenth of the request itself; the rows then leave the outbox
// together (UploadOutbox::Settle). The file is written straight through, so a
// note survives the program being killed the moment after; what a power cut
// takes is sent once more, as with the database's own last commits.
//
// One uploader writes a service's file; anyone may read it.
class UploadAcceptanceLog {
public:
    UploadAcceptanceLog(const QString& databasePath, UploadTarget target);

    // Notes an accepted entry; false when the file cannot be written.
    bool Append(const AcceptedEntry& entry);
    // The noted entries. A torn last line (the program died while writing
    // it) is left out: that entry is sent again.
    std::vector<AcceptedEntry> Entries() const;
    // Forgets every note, once their rows have left the outbox. A file that
    // cannot be emptied names rows already gone, which costs nothing.
    void Clear();

    QString Path() const { return m_file.fileName(); }

private:
    bool OpenForAppending();

    QFile m_file;
};
