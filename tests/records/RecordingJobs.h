#pragma once

#include "app/InterfaceLanguage.h"
#include "app/InterfaceTexts.h"
#include "link/JobStarter.h"

#include <QList>

#include <gtest/gtest.h>

// Keeps every job a dialog starts, with the block it was handed.
class RecordingJobs : public JobStarter {
public:
    struct Started {
        JobKind kind;
        StationData block;
    };

    void StartJob(JobKind kind, const StationData& block) override
    {
        Started job{kind, {}};
        CopyStationData(job.block, block);
        started.append(job);
    }

    QList<Started> started;
};

inline const InterfaceTexts& EnglishTexts()
{
    static const InterfaceTexts english = [] {
        InterfaceTexts texts;
        EXPECT_TRUE(texts.Load(InterfaceLanguage::kEnglish));
        return texts;
    }();
    return english;
}
