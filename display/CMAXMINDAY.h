#pragma once

#include "display/CMaxMinBase.h"

// Today's highest and lowest values with the time of day each was reached,
// and Clear, which clears today's values on the console.
class CMAXMINDAY : public CMaxMinBase {
    Q_OBJECT

public:
    static constexpr int kDialogId = 330;

    CMAXMINDAY(MessageBoxes& boxes, JobStarter& jobs, const InterfaceTexts& texts, QWidget* parent = nullptr);

protected:
    QString TimeText(const MaxMinRow& row, bool maximum) override;
};
