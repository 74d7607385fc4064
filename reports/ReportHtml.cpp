#include "reports/ReportHtml.h"

namespace ReportHtml {

QByteArray Page(const QString& title, const QString& text)
{
    const QString page = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                                        "</head>\n<body>\n<pre>\n%2</pre>\n</body>\n</html>\n")
                             .arg(title.toHtmlEscaped(), text.toHtmlEscaped());
    return page.toUtf8();
}

} // namespace ReportHtml
