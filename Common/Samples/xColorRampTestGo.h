// A colour ramp edited both as a plain field and through a property.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Math/Curves/xRamp.h"

class xCColorRampTestGo : public xIImmaterialGo
{
    xMETA_CLASS(xCColorRampTestGo, xIImmaterialGo, 0x000003BAu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Dark blue at 0, orange at 1.
    xCColorRampTestGo();
    xCColorRampTestGo(xCColorRampTestGo const&) = delete;
    xCColorRampTestGo& operator=(xCColorRampTestGo const&) = delete;

    bool Serialize(xISerializer& serializer) override;
    xCColorRamp const& GetRamp() const { return m_oRamp; }
    // Copies the settings and keys over the ramp.
    void SetRamp(xCColorRamp const& ramp) { m_oRamp = ramp; }

    xCColorRamp m_oRamp;
};
