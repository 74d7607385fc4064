#pragma once

#include "texts/InterfaceLanguage.h"
#include "texts/InterfaceTexts.h"

inline const InterfaceTexts& EnglishTexts()
{
    static const InterfaceTexts english = [] {
        InterfaceTexts texts;
        texts.Load(InterfaceLanguage::kEnglish);
        return texts;
    }();
    return english;
}
