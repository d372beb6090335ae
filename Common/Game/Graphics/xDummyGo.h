// The dummy: an invisible marker placed in levels (ghost waypoints name
// dummies) with an icon texture and a tint kept with it.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Kernel/Values/xColor.h"

class xCTexture;

class xCDummyGo : public xCPosRotGo
{
    xMETA_CLASS(xCDummyGo, xCPosRotGo, 0x0640083Cu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The placement, the texture, the colour; files of minor 0 have neither
    // and give the marker light blue.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    // A 0.4-wide cube at the initial placement.
    void GetWorldOBox(xCOBox3& box) const override;

    xCTResourceRef<xCTexture> m_rrTexture;
    xCColor m_cColor{1.0f, 1.0f, 1.0f, 1.0f};
};
