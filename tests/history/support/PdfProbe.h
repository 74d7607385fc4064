#pragma once

#include <QString>

// What poppler's command-line tools read from a PDF file.
namespace PdfProbe {

// The text of every page in reading layout, pages separated by form feeds.
QString Text(const QString& path);
// pdfinfo's "Key: value" lines.
QString Info(const QString& path);
int PageCount(const QString& path);
// pdffonts' table of the fonts the file uses.
QString Fonts(const QString& path);

} // namespace PdfProbe
