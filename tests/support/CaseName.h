#pragma once

#include <gtest/gtest.h>

#include <string>

// Names a parameterised case after the `name` member of its parameter.
struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& tested) const
    {
        return tested.param.name;
    }
};
