// The result of every folder listing: one entry per item, in the order the
// back end reports them (nothing is sorted).
#pragma once

#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

struct xSDirectoryContentEntry
{
    // A file name with its extensions, or a folder name without a separator.
    xCTString<char> m_sName;
    // The item's full path; empty unless the caller asked for full paths.
    xCTString<char> m_sPath;
};

class xCDirectoryContent : public xCTVector<xSDirectoryContentEntry>
{
};
