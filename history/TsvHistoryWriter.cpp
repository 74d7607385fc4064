#include "history/TsvHistoryWriter.h"

#include <QIODevice>
#include <QtEndian>

namespace {

constexpr qsizetype kBufferBytes = 1 << 20;

} // namespace

TsvHistoryWriter::TsvHistoryWriter(QIODevice& device) : m_device(device)
{
    m_buffer.reserve(kBufferBytes + 4096);
}

TsvHistoryWriter::TsvHistoryWriter(QIODevice& device, QStringList headers) : TsvHistoryWriter(device)
{
    m_headers = std::move(headers);
}

bool TsvHistoryWriter::Begin()
{
    WriteHeader(m_headers);
    return true;
}

bool TsvHistoryWriter::Finish()
{
    // A device that refused data keeps its error; the export's commit sees it.
    Flush();
    return true;
}

void TsvHistoryWriter::WriteHeader(const QStringList& headers)
{
    m_buffer.append("\xFF\xFE", 2);
    Append(headers.join(QLatin1Char('\t')));
    EndLine();
}

void TsvHistoryWriter::WriteRow(const QStringList& cells)
{
    // The whole line is sized first and then filled: a row has twenty-one
    // cells and an export hundreds of thousands of rows.
    qsizetype length = cells.isEmpty() ? 0 : 2 * cells.size() - 1;
    for (const QString& cell : cells)
        length += cell.size();
    char* out = Grow(length);
    for (qsizetype column = 0; column < cells.size(); ++column) {
        out = Put(out, column > 0 ? u"\t " : u" ");
        out = Put(out, cells[column]);
    }
    EndLine();
}

void TsvHistoryWriter::Append(QStringView text)
{
    Put(Grow(text.size()), text);
}

char* TsvHistoryWriter::Grow(qsizetype units)
{
    const qsizetype start = m_buffer.size();
    m_buffer.resize(start + units * 2);
    return m_buffer.data() + start;
}

char* TsvHistoryWriter::Put(char* out, QStringView text)
{
    // The text's own UTF-16 units, stored low byte first whatever the machine.
    qToLittleEndian<char16_t>(text.utf16(), text.size(), out);
    return out + text.size() * 2;
}

void TsvHistoryWriter::EndLine()
{
    Append(u"\r\n");
    if (m_buffer.size() >= kBufferBytes)
        Flush();
}

void TsvHistoryWriter::Flush()
{
    m_device.write(m_buffer);
    m_buffer.resize(0); // keeps the capacity for the next lines
}
