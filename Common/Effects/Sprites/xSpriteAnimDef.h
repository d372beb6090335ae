// A sprite animation definition: a named range of frames of a sprite sheet
// with its frame rate, looping and flipping, and the frame shown at a time.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCMetaClass;
class xISerializer;

class xCSpriteAnimDef
{
    xMETA_CLASS(xCSpriteAnimDef, xCNullClass, 0x023A587A);

public:
    static constexpr xInt32 c_iVersion = 3;

    static void StaticConstructor(xCMetaClass& meta);

    // A version, the rate, the range, looping; the name from version 2, the
    // flip from version 3.
    bool Serialize(xISerializer& serializer, char const* name);
    // Never for a looping animation.
    bool IsFinished(float time) const;
    // The frame at the time; the start frame when the range is empty.
    float ComputeOffset(float time) const;

    xCTString<char> m_sName;
    float m_fFps = 25.0f;
    xInt32 m_iStart = 0;
    xInt32 m_iEnd = 9;
    bool m_bLoop = true;
    bool m_bHorizontalFlip = false;
};
