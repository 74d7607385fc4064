#pragma once

#include <QByteArray>

class InterfaceTexts;

// The two pages, in the interface language: their HTML holds the labels,
// the scripts in /assets/ fill in the values.
namespace WebPages {

// "/": every current reading, the day's maxima and minima, the compass.
QByteArray Dashboard(const InterfaceTexts& texts);
// "/graphs": a chart of a chosen quantity over a chosen range.
QByteArray Graphs(const InterfaceTexts& texts);

// A fixed file of the pages (their scripts and style) by its path, empty
// when there is none: only these names are ever served.
QByteArray Asset(const QString& path, QByteArray& contentType);

} // namespace WebPages
