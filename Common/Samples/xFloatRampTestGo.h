// A float ramp edited both as a plain field and through a property.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Math/Curves/xRamp.h"

class xCFloatRampTestGo : public xIImmaterialGo
{
    xMETA_CLASS(xCFloatRampTestGo, xIImmaterialGo, 0x000003BDu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // 0.2 at 0, 0.9 at 1.
    xCFloatRampTestGo();
    xCFloatRampTestGo(xCFloatRampTestGo const&) = delete;
    xCFloatRampTestGo& operator=(xCFloatRampTestGo const&) = delete;

    bool Serialize(xISerializer& serializer) override;
    xCFloatRamp const& GetRamp() const { return m_oRamp; }
    // Copies the settings and keys over the ramp.
    void SetRamp(xCFloatRamp const& ramp) { m_oRamp = ramp; }

    xCFloatRamp m_oRamp;
};
