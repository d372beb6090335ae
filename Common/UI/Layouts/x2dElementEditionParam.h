// The editing parameters of one layout, kept beside its root description
// for the layout editor; the run-time visibility follows the layout's object.
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Math/Values/xUInt2.h"

class xC2dElementEditionParam : public xISerializable
{
    xMETA_CLASS(xC2dElementEditionParam, xISerializable, 126037069);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static xC2dElementEditionParam const Default;

    bool Serialize(xISerializer& serializer) override;

    xCUInt2 m_u2FirstScreenSize{1920, 1080};
    xCUInt2 m_u2SecondScreenSize{2560, 1440};
    bool m_bFlag = false;
    float m_fRatio = 0.95f;
    // Not stored.
    bool m_bRuntimeVisible = true;
};
