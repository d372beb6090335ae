// The FMOD event stop bloc: when entered, stops the sound of every play bloc
// of its own cinematic that carries the same instance identifier.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Strings/xString.h"

class xCStopFModEventCineBloc : public xICineBloc
{
    xMETA_CLASS(xCStopFModEventCineBloc, xICineBloc, 0x06DCE958u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The base, the identifier, the force flag.
    bool Serialize(xISerializer& serializer) override;
    // Data of "xCCineBlocStopFModEvent" reads as this class.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    float GetDuration() const override { return 1.0f; }
    void Entering(xSTime const& time) override;

    xCTString<char> m_sInstanceIdentifier;
    bool m_bForceStop = false;
};
