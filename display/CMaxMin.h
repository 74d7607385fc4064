#pragma once

#include "display/CMaxMinBase.h"

// The console's all-time records: the highest and lowest value ever measured
// of each quantity with the date and time it happened, and Clear, which
// starts every record again from the console's current readings.
class CMaxMin : public CMaxMinBase {
    Q_OBJECT

public:
    static constexpr int kDialogId = 319;

    CMaxMin(MessageBoxes& boxes, JobStarter& jobs, const InterfaceTexts& texts, QWidget* parent = nullptr);

protected:
    QString TimeText(const MaxMinRow& row, bool maximum) override;
};
