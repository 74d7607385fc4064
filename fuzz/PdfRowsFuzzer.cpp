#include "FuzzedRecord.h"

#include "history/PdfHistoryWriter.h"
#include "history/FormatRecordRow.h"

#include <QBuffer>
#include <QGuiApplication>

#include <memory>

namespace {

// Starting a PDF costs far more than a row, so rows go on into one document
// across inputs, over page breaks, and a new document starts now and then.
constexpr int kRowsPerDocument = 200;

class PdfSink {
public:
    void Write(const QStringList& cells)
    {
        if (!m_writer || m_rows == kRowsPerDocument)
            StartDocument();
        m_writer->WriteRow(cells);
        ++m_rows;
    }

private:
    void StartDocument()
    {
        if (m_writer && !m_writer->Finish())
            __builtin_trap();
        m_writer.reset();
        m_file.close();
        m_file.setData({});
        m_file.open(QIODevice::WriteOnly);
        std::array<PdfHeaderCell, kHistoryColumnCount> headers;
        headers.fill({QStringLiteral("head"), QStringLiteral("unit")});
        m_writer = std::make_unique<PdfHistoryWriter>(m_file, headers, PdfHistoryWriter::PageFont(false));
        if (!m_writer->Begin())
            __builtin_trap();
        m_rows = 0;
    }

    QBuffer m_file;
    std::unique_ptr<PdfHistoryWriter> m_writer;
    int m_rows = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Fonts and painting need a GUI application; no display is used. It lives
    // until the process ends: torn down at exit, Qt drops its font caches
    // without freeing them, which the leak check would report.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    return 0;
}

// Database rows formatted as the history list shows them and drawn as the PDF
// export draws them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static auto* sink = new PdfSink; // lives as long as the application
    FuzzedDataProvider input(data, size);
    while (input.remaining_bytes() > 0) {
        const FuzzedRecord row(input);
        sink->Write(FormatRecordRow(row.rowNumber, row.record, row.units));
    }
    return 0;
}
