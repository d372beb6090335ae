// A recorded call stack with its decoded text (empty on this platform).
#pragma once

#include "Common/Kernel/Strings/xString.h"

class xCCallstackDump
{
public:
    xCTString<char> const& GetText() const { return m_sText; }

private:
    xCTString<char> m_sText;
};
