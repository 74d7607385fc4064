#pragma once

#include <QStringList>

// Writes the rows of the history list into one export file, in one format.
class HistoryRowWriter {
public:
    virtual ~HistoryRowWriter() = default;

    // Starts the file (a header, a document); false when the device refused it.
    virtual bool Begin() = 0;
    virtual void WriteRow(const QStringList& cells) = 0;
    // Completes the file; false when it could not be completed.
    virtual bool Finish() = 0;
};
