#pragma once

#include "app/InterfaceLanguage.h"
#include "app/InterfaceTexts.h"

inline const InterfaceTexts& EnglishTexts()
{
    static const InterfaceTexts english = [] {
        InterfaceTexts texts;
        texts.Load(InterfaceLanguage::kEnglish);
        return texts;
    }();
    return english;
}
