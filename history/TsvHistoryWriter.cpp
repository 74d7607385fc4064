#include "history/TsvHistoryWriter.h"

#include <QIODevice>

namespace {

constexpr qsizetype kBufferBytes = 1 << 20;
const QString kLineEnd = QStringLiteral("\r\n");

} // namespace

TsvHistoryWriter::TsvHistoryWriter(QIODevice& device)
    : m_device(device)
{
    m_buffer.reserve(kBufferBytes + 4096);
}

void TsvHistoryWriter::WriteHeader(const QStringList& headers)
{
    m_buffer.append("\xFF\xFE", 2);
    m_line = headers.join(QLatin1Char('\t'));
    Append(m_line);
}

void TsvHistoryWriter::WriteRow(const QStringList& cells)
{
    m_line.clear();
    for (qsizetype column = 0; column < cells.size(); ++column) {
        if (column > 0)
            m_line += QLatin1Char('\t');
        m_line += QLatin1Char(' ');
        m_line += cells[column];
    }
    Append(m_line);
}

void TsvHistoryWriter::Append(const QString& line)
{
    m_buffer.append(m_encoder.encode(line));
    m_buffer.append(m_encoder.encode(kLineEnd));
    if (m_buffer.size() >= kBufferBytes)
        Flush();
}

void TsvHistoryWriter::Flush()
{
    m_device.write(m_buffer);
    m_buffer.resize(0); // keeps the capacity for the next lines
}
