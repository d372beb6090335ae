// Cooked localised-text files written for tests through the binary saver.
#pragma once

#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Basis/Serialization/xBinarySaver.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// One cooked file of sentences (identifiers, one language or the raw texts).
inline void xTestWriteSentences(std::string const& path, std::vector<char const*> const& texts)
{
    xCTVector<xCTString<char>> vTexts;
    for (char const* szText : texts)
        vTexts.AddCopy(xCTString<char>(szText));
    xCBinarySaver oSaver;
    ASSERT_TRUE(oSaver.Open(xCTStr<char>(path.c_str())));
    ASSERT_TRUE(xCLocalText::SerializeSentences(oSaver, vTexts));
    oSaver.Close();
}
