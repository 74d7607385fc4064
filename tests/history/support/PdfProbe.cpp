#include "PdfProbe.h"

#include <QProcess>
#include <QRegularExpression>

namespace PdfProbe {
namespace {

QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString Text(const QString& path)
{
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

QString Info(const QString& path)
{
    return Run(QStringLiteral("pdfinfo"), {path});
}

int PageCount(const QString& path)
{
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Info(path));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString Fonts(const QString& path)
{
    return Run(QStringLiteral("pdffonts"), {path});
}

} // namespace PdfProbe
