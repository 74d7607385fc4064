#include "history/PdfHistoryWriter.h"

#include "history/PdfHistoryPage.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPen>

namespace {

using namespace PdfHistoryPage;

// The painter's y axis runs downwards from the top of the page.
double FromBottom(double y)
{
    return kHeight - y;
}

} // namespace

PdfHistoryWriter::PdfHistoryWriter(QIODevice& device, const std::array<PdfHeaderCell, kHistoryColumnCount>& headers,
                                   const QFont& font)
    : m_writer(std::make_unique<QPdfWriter>(&device))
    , m_headers(headers)
    , m_font(font)
{
    m_writer->setPdfVersion(QPagedPaintDevice::PdfVersion_1_4);
    m_writer->setResolution(72); // one device unit is one point
    m_writer->setPageLayout(
        QPageLayout(QPageSize(QSizeF(kWidth, kHeight), QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
    // Creator and title are the information entries the writer lets us set.
    m_writer->setCreator(QStringLiteral("x"));
    m_writer->setTitle(QStringLiteral("x"));
    m_font.setPointSizeF(kFontSize);
}

PdfHistoryWriter::~PdfHistoryWriter()
{
    if (m_painter.isActive())
        m_painter.end();
}

QFont PdfHistoryWriter::PageFont(bool chineseInterface)
{
    QFont font;
    // The named Chinese face rarely exists outside its home system; the CJK
    // sans-serif has the same look and the glyphs.
    font.setFamilies(chineseInterface ? QStringList{QStringLiteral("黑体"), QStringLiteral("SimHei"),
                                                    QStringLiteral("Noto Sans CJK SC")}
                                      : QStringList{QStringLiteral("Times New Roman")});
    return font;
}

bool PdfHistoryWriter::Begin()
{
    if (!m_painter.begin(m_writer.get()))
        return false;
    StartPage();
    return true;
}

void PdfHistoryWriter::StartPage()
{
    if (!m_firstPage)
        m_writer->newPage();
    m_firstPage = false;
    m_painter.setFont(m_font);
    QPen pen(Qt::black);
    pen.setWidthF(kLineWidth);
    m_painter.setPen(pen);
    DrawGrid();
    DrawHeaders();
    m_lineOnPage = 0;
}

void PdfHistoryWriter::DrawGrid()
{
    QList<QLineF> lines;
    lines.reserve(2 + kBandCount + static_cast<qsizetype>(kInnerLines.size()));
    for (double x : {kLeft, kRight})
        lines.append(QLineF(x, FromBottom(kTop), x, FromBottom(kBottom)));
    for (int band = 0; band <= kBandCount; ++band) {
        if (band == kSkippedBand)
            continue;
        const double y = FromBottom(kBottom + kBandHeight * band);
        lines.append(QLineF(kLeft, y, kRight, y));
    }
    for (double x : kInnerLines)
        lines.append(QLineF(x, FromBottom(kTop), x, FromBottom(kBottom)));
    m_painter.drawLines(lines);
}

void PdfHistoryWriter::DrawHeaders()
{
    for (std::size_t column = 0; column < m_headers.size(); ++column) {
        DrawText(kTextX[column], kHeaderFirstBaseline, m_headers[column].firstLine);
        DrawText(kTextX[column], kHeaderSecondBaseline, m_headers[column].secondLine);
    }
}

void PdfHistoryWriter::WriteRow(const QStringList& cells)
{
    if (m_lineOnPage == kRowsPerPage)
        StartPage();
    ++m_lineOnPage;
    const double baseline = RowBaseline(m_lineOnPage);
    const auto columns = std::min(static_cast<std::size_t>(cells.size()), kTextX.size());
    for (std::size_t column = 0; column < columns; ++column)
        DrawText(kTextX[column], baseline, cells[static_cast<qsizetype>(column)]);
}

void PdfHistoryWriter::DrawText(double x, double baseline, const QString& text)
{
    if (!text.isEmpty())
        m_painter.drawText(QPointF(x, FromBottom(baseline)), text);
}

bool PdfHistoryWriter::Finish()
{
    return m_painter.end();
}
