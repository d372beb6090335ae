// The virtual-stick component: gives its game object the input module's
// virtual stick (an on-screen position, direction keys or the first pad's
// stick) as a movement direction with a dead zone.
#pragma once

#include "Common/Basis/Input/xInputVirtualStick.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Math/Values/xVec2.h"

class xCGoCptVirtualStick : public xCGoComponent
{
    xMETA_CLASS(xCGoCptVirtualStick, xCGoComponent, 0x0167202Du);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoCptVirtualStick() = default;
    xCGoCptVirtualStick(xCGoCptVirtualStick const& other) = default;
    ~xCGoCptVirtualStick() override = default;

    // The component, the stick, the dead zone.
    bool Serialize(xISerializer& serializer) override;

    // The stick's position, each component of at most the dead zone read as 0
    // (x right, y down).
    xCVec2 GetAbsolutePosition() const;

    xCInputVirtualStickState m_oStick{true};
    float m_fDeadZone = 0.4f;
};
