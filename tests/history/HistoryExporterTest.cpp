#include "support/ListedRows.h"
#include "support/PdfProbe.h"

#include "texts/InterfaceLanguage.h"
#include "texts/InterfaceTexts.h"
#include "history/HistoryExportFormats.h"
#include "history/HistoryExporter.h"
#include "history/HistoryUnitTexts.h"
#include "history/PdfHistoryWriter.h"
#include "station/DownloadParams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Status = HistoryExportResult::Status;

// Rows whose cells say where they belong: "r<row>c<column>", the first cell the running number.
std::vector<QStringList> NumberedRows(int count)
{
    std::vector<QStringList> rows;
    for (int row = 1; row <= count; ++row) {
        QStringList cells{QString::number(row)};
        for (int column = 1; column < kHistoryColumnCount; ++column)
            cells.append(QStringLiteral("r%1c%2").arg(row).arg(column));
        rows.push_back(cells);
    }
    return rows;
}

class HistoryExporterTest : public testing::Test {
protected:
    HistoryExportRequest Request(const QString& fileName, bool chinese = false) const
    {
        InterfaceTexts texts;
        EXPECT_TRUE(texts.Load(chinese ? 2052 : InterfaceLanguage::kEnglish));
        const QString path = m_folder.filePath(fileName);
        return {path, HistoryExportRequest::FormatForPath(path),
                HistoryHeaders::Build(texts, HistoryUnitTexts::FromParams(DownloadParams{})),
                PdfHistoryWriter::PageFont(chinese)};
    }

    static HistoryExportResult Export(const HistoryExportRequest& request, std::vector<QStringList> rows)
    {
        ListedRows source(std::move(rows));
        return HistoryExporter(request).Run(source);
    }

    QStringList FilesInFolder() const { return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_folder;
};

TEST_F(HistoryExporterTest, OnlyALowerCaseCsvExtensionWritesText)
{
    EXPECT_EQ(HistoryExportRequest::FormatForPath(QStringLiteral("a/b.csv")), HistoryExportFormat::Tsv);
    EXPECT_EQ(HistoryExportRequest::FormatForPath(QStringLiteral("a/b.CSV")), HistoryExportFormat::Pdf);
    EXPECT_EQ(HistoryExportRequest::FormatForPath(QStringLiteral("a/b.pdf")), HistoryExportFormat::Pdf);
    EXPECT_EQ(HistoryExportRequest::FormatForPath(QStringLiteral("a/b")), HistoryExportFormat::Pdf);

    const auto request = Request(QStringLiteral("UPPER.CSV"));
    ASSERT_EQ(Export(request, NumberedRows(1)).status, Status::Written);
    QFile file(request.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(8).startsWith("%PDF-1.4"));
}

TEST_F(HistoryExporterTest, EmptyListAsTextIsTheHeaderLineAndAsPdfNothing)
{
    const auto text = Request(QStringLiteral("empty.csv"));
    EXPECT_EQ(Export(text, {}).status, Status::Written);
    QFile file(text.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(file.readAll().constData() + 2)).left(9),
              QStringLiteral("NO.\tTime\t"));

    EXPECT_EQ(Export(Request(QStringLiteral("empty.pdf")), {}).status, Status::NothingToWrite);
    EXPECT_EQ(FilesInFolder(), QStringList{QStringLiteral("empty.csv")});
}

TEST_F(HistoryExporterTest, FailedWriteIsReportedAndLeavesNoFile)
{
    auto request = Request(QStringLiteral("missing-folder/history.csv"));
    const auto result = Export(request, NumberedRows(3));
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(FilesInFolder().isEmpty());
}

TEST_F(HistoryExporterTest, ReadFailureMidwayLeavesNoPartialFile)
{
    for (const QString& name : {QStringLiteral("broken.csv"), QStringLiteral("broken.pdf")}) {
        ListedRows source(NumberedRows(3000), 1000);
        EXPECT_EQ(HistoryExporter(Request(name)).Run(source).status, Status::Failed) << name.toStdString();
    }
    EXPECT_TRUE(FilesInFolder().isEmpty());
}

TEST_F(HistoryExporterTest, CancelKeepsTheFileThatWasThere)
{
    const auto request = Request(QStringLiteral("kept.csv"));
    {
        QFile earlier(request.path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier export");
    }
    HistoryExporter exporter(request);
    long long reported = 0;
    exporter.SetProgressHandler([&](long long written, long long total) {
        reported = written;
        EXPECT_EQ(total, 5000);
        exporter.Cancel();
    });
    ListedRows source(NumberedRows(5000));
    EXPECT_EQ(exporter.Run(source).status, Status::Cancelled);
    EXPECT_GT(reported, 0);
    EXPECT_LT(reported, 5000);

    QFile file(request.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("earlier export"));
    EXPECT_EQ(FilesInFolder(), QStringList{QStringLiteral("kept.csv")});
}

struct PageCase {
    int rows;
    int pages;
    int rowsOnLastPage;

    friend void PrintTo(const PageCase& c, std::ostream* out) { *out << c.rows << " rows"; }
};

class PdfPages : public HistoryExporterTest, public testing::WithParamInterface<PageCase> { };

TEST_P(PdfPages, NinetyOneRowsFillAPage)
{
    const PageCase& c = GetParam();
    const auto request = Request(QStringLiteral("history.pdf"));
    ASSERT_EQ(Export(request, NumberedRows(c.rows)).status, Status::Written);

    EXPECT_EQ(PdfProbe::PageCount(request.path), c.pages);
    const QStringList pages = PdfProbe::Text(request.path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), c.pages);
    const QString& last = pages.last();
    // Every page carries the headers; the last one holds the rows left over.
    EXPECT_TRUE(last.contains(QStringLiteral("Temperature(°C)")));
    EXPECT_TRUE(last.contains(QStringLiteral("r%1c20").arg(c.rows)));
    EXPECT_EQ(last.count(QStringLiteral("c20")), c.rowsOnLastPage);
    EXPECT_TRUE(last.contains(QStringLiteral("r%1c1").arg(c.rows - c.rowsOnLastPage + 1)));
}

INSTANTIATE_TEST_SUITE_P(RowCounts, PdfPages,
                         testing::Values(PageCase{91, 1, 91}, PageCase{92, 2, 1}, PageCase{182, 2, 91}));

TEST_F(HistoryExporterTest, PdfPageSizeVersionAndInformation)
{
    const auto request = Request(QStringLiteral("history.pdf"));
    ASSERT_EQ(Export(request, NumberedRows(2)).status, Status::Written);
    const QString info = PdfProbe::Info(request.path).simplified();
    EXPECT_TRUE(info.contains(QStringLiteral("Page size: 1900 x 1500 pts"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("PDF version: 1.4"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Creator: x"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Title: x"))) << info.toStdString();
}

TEST_F(HistoryExporterTest, PdfFontFollowsTheInterfaceLanguage)
{
    const auto serif = Request(QStringLiteral("serif.pdf"));
    ASSERT_EQ(Export(serif, NumberedRows(1)).status, Status::Written);
    EXPECT_TRUE(PdfProbe::Fonts(serif.path).contains(QStringLiteral("LiberationSerif")));

    const auto chinese = Request(QStringLiteral("chinese.pdf"), true);
    ASSERT_EQ(Export(chinese, NumberedRows(1)).status, Status::Written);
    EXPECT_TRUE(PdfProbe::Fonts(chinese.path).contains(QStringLiteral("CJK")));
    EXPECT_TRUE(PdfProbe::Text(chinese.path).contains(QStringLiteral("室内")));
}

} // namespace

// Every registered format: a file of its own suffix is written in it, and an
// empty range writes a file only when the format can hold no rows.
TEST_F(HistoryExporterTest, EveryRegisteredFormatWritesByItsSuffixAndKey)
{
    QStringList keys;
    for (const HistoryExportFormatDescription& format : HistoryExportFormats()) {
        SCOPED_TRACE(format.key.data());
        keys.append(format.key);
        EXPECT_EQ(HistoryExportFormatByKey(format.key), &format);
        EXPECT_EQ(&DescriptionOf(format.format), &format);
        const auto request = Request(QStringLiteral("rows.") + format.suffix);
        EXPECT_EQ(request.format, format.format);
        ASSERT_EQ(Export(request, NumberedRows(3)).status, Status::Written);
        EXPECT_GT(QFileInfo(request.path).size(), 0);
        const auto empty = Request(QStringLiteral("none.") + format.suffix);
        EXPECT_EQ(Export(empty, {}).status, format.needsRows ? Status::NothingToWrite : Status::Written);
    }
    EXPECT_EQ(keys.removeDuplicates(), 0);
    EXPECT_EQ(HistoryExportFormatByKey(QLatin1StringView("xls")), nullptr);
}
