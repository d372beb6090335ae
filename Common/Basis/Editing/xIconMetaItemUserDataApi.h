// The interface through which the reflection layer creates and names the
// editor-icon entries of meta items; the rendering side implements it.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

class xIMetaItem;
class xCIconMetaItemUserData;

class xIIconMetaItemUserDataApi
{
public:
    virtual ~xIIconMetaItemUserDataApi() {}

    // Creates an icon entry, appends it to the item's user data and returns it.
    virtual xCIconMetaItemUserData& AddData(xIMetaItem& item) = 0;
    virtual void SetFileName(xCIconMetaItemUserData& data, xCTStr<char> const& fileName) = 0;
    virtual xCTString<char> const& GetFileName(xCIconMetaItemUserData const& data) = 0;
};
