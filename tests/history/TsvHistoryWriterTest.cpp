#include "history/TsvHistoryWriter.h"

#include <QBuffer>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

QByteArray Utf16(const QString& text)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    return encoder.encode(text);
}

QByteArray Written(const QStringList& headers, const std::vector<QStringList>& rows)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TsvHistoryWriter writer(buffer);
    writer.WriteHeader(headers);
    for (const QStringList& row : rows)
        writer.WriteRow(row);
    writer.Flush();
    return bytes;
}

TEST(TsvHistoryWriter, EmptyListIsByteOrderMarkAndHeaderLine)
{
    const QByteArray bytes = Written({QStringLiteral("NO."), QStringLiteral("Indoor Temperature(°C)")}, {});
    EXPECT_EQ(bytes, QByteArray("\xFF\xFE", 2) + Utf16(QStringLiteral("NO.\tIndoor Temperature(°C)\r\n")));
}

TEST(TsvHistoryWriter, EachCellHasALeadingBlankAndMissingValuesStayDashes)
{
    const QByteArray bytes = Written({QStringLiteral("NO."), QStringLiteral("Time"), QStringLiteral("UVI")},
                                     {{QStringLiteral("1"), QStringLiteral("12/14/26 07:05 PM"), QStringLiteral("--")},
                                      {QStringLiteral("2"), QStringLiteral("--.-"), QString()}});
    EXPECT_EQ(bytes,
              QByteArray("\xFF\xFE", 2)
                  + Utf16(QStringLiteral("NO.\tTime\tUVI\r\n"
                                         " 1\t 12/14/26 07:05 PM\t --\r\n"
                                         " 2\t --.-\t \r\n")));
}

TEST(TsvHistoryWriter, LongListsCrossTheBufferIntact)
{
    std::vector<QStringList> rows(40000, QStringList{QStringLiteral("12345"), QStringLiteral("--.-")});
    const QByteArray bytes = Written({QStringLiteral("A"), QStringLiteral("B")}, rows);
    const QByteArray line = Utf16(QStringLiteral(" 12345\t --.-\r\n"));
    ASSERT_EQ(bytes.size(), 2 + Utf16(QStringLiteral("A\tB\r\n")).size() + line.size() * 40000);
    EXPECT_TRUE(bytes.endsWith(line + line));
}

} // namespace
