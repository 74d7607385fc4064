#include "FuzzedRecord.h"

#include "history/TsvHistoryWriter.h"
#include "history/FormatRecordRow.h"

#include <QBuffer>

namespace {

// One export that takes every input's rows: the writer's large buffer is made
// once, as in a real export, not once per input.
class TsvSink {
public:
    TsvSink()
    {
        m_file.open(QIODevice::WriteOnly);
        m_writer.WriteHeader(QStringList(kHistoryColumnCount, QStringLiteral("head")));
    }

    void Write(const QStringList& cells) { m_writer.WriteRow(cells); }

    // Hands the rows to the file, which then starts empty again.
    void Flush()
    {
        m_writer.Flush();
        m_file.buffer().clear();
        m_file.seek(0);
    }

private:
    QBuffer m_file;
    TsvHistoryWriter m_writer{m_file};
};

} // namespace

// Database rows formatted as the history list shows them and written as the
// text export writes them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TsvSink sink;
    FuzzedDataProvider input(data, size);
    while (input.remaining_bytes() > 0) {
        const FuzzedRecord row(input);
        sink.Write(FormatRecordRow(row.rowNumber, row.record, row.units));
    }
    sink.Flush();
    return 0;
}
