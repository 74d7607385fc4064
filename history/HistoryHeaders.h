#pragma once

#include "history/FormatRecordRow.h"

#include <QString>
#include <QStringList>

#include <array>

class InterfaceTexts;
struct HistoryUnitTexts;

// Column widths of the list, in pixels.
inline constexpr std::array<int, kHistoryColumnCount> kHistoryColumnWidths{
    50, 110, 100, 130, 120, 130, 120, 130, 130, 120, 120, 120, 120, 120, 120, 120, 120, 120, 120, 100, 50};

// The PDF page has less room, so its headers take two lines.
struct PdfHeaderCell {
    QString firstLine;
    QString secondLine;
};

struct HistoryHeaders {
    QStringList list;                                   // the list's and the text export's headers
    std::array<PdfHeaderCell, kHistoryColumnCount> pdf; // the PDF page's headers

    static HistoryHeaders Build(const InterfaceTexts& texts, const HistoryUnitTexts& units);
};
