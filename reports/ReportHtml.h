#pragma once

#include <QByteArray>
#include <QString>

// A summary's text as a web page: the fixed-width layout kept whole in a
// preformatted block, so that it reads as the text file does.
namespace ReportHtml {
QByteArray Page(const QString& title, const QString& text);
}
