// What world locators read of an animated object: bone look-up by name and
// the bone matrices of the pose it draws. The animated object lives above the
// render layer and implements this.
#pragma once

#include "Common/Kernel/Strings/xStr.h"

class xCMatrix4;

class xIBonePoseSource
{
public:
    virtual ~xIBonePoseSource() = default;
    // The skeleton's bone of that name (its namespace rule), or -1.
    virtual int FindPoseBoneId(xCTStr<char> const& name) const = 0;
    // The bone's model-space matrix in the pose in use; false without one.
    virtual bool GetPoseBoneMatrix(int bone, xCMatrix4& out) const = 0;
};
