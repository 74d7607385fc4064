#include "reports/ReportRender.h"

#include "reports/ArchiveRecords.h"
#include "reports/NoaaText.h"
#include "reports/ReportHtml.h"
#include "reports/ReportJson.h"

namespace {

QByteArray ReportJsonOf(const ClimateArchive& archive, const ReportRequest& request)
{
    const ReportOptions& options = archive.Options();
    switch (request.kind) {
    case ReportRequest::Kind::Month: return ReportJson::Monthly(archive.Monthly(request.year, request.month), options);
    case ReportRequest::Kind::Year: return ReportJson::Yearly(archive.Yearly(request.year), options);
    case ReportRequest::Kind::Records: break;
    }
    return ReportJson::Records(FindRecords(archive), options);
}

} // namespace

QString ReportText(const ClimateArchive& archive, const ReportRequest& request)
{
    const ReportOptions& options = archive.Options();
    switch (request.kind) {
    case ReportRequest::Kind::Month: return NoaaText::Monthly(archive.Monthly(request.year, request.month), options);
    case ReportRequest::Kind::Year: return NoaaText::Yearly(archive.Yearly(request.year), options);
    case ReportRequest::Kind::Records: break;
    }
    return NoaaText::Records(FindRecords(archive), options);
}

QByteArray RenderReport(const ClimateArchive& archive, const ReportRequest& request, ReportFormat format)
{
    switch (format) {
    case ReportFormat::Json: return ReportJsonOf(archive, request);
    case ReportFormat::Html: {
        const QString text = ReportText(archive, request);
        return ReportHtml::Page(text.section(QLatin1Char('\n'), 0, 0).trimmed(), text);
    }
    case ReportFormat::Text: break;
    }
    return ReportText(archive, request).toUtf8();
}
