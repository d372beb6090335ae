// The instant bloc that plays a footstep (or a scuff) of the hero's left or
// right foot, on the ground of the zone he stands in.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Game/App/xKmClassTable.h"

class xCKmFootStepCineBloc : public xIInstantCineBloc
{
    xMETA_CLASS(xCKmFootStepCineBloc, xICineBloc, xKmClassId("xCKmFootStepCineBloc"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt32 c_uCurrentMinor = 1;
    // The ground of no zone: the settings' default step.
    static constexpr unsigned c_uNoGround = 17;

    // The base, the foot, then the scuff flag (minor 1).
    bool Serialize(xISerializer& serializer) override;
    void Entering(xSTime const& time) override;

    bool m_bIsLeftFoot = true;
    bool m_bIsScuff = false;
};
