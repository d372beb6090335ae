// The bloc that sends a named event to a game object when entered.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoPtr.h"

class xCGoNamedEventCineBloc : public xIInstantCineBloc
{
    xMETA_CLASS(xCGoNamedEventCineBloc, xICineBloc, 0x013AA7E7u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoNamedEventCineBloc();
    ~xCGoNamedEventCineBloc() override;

    bool Serialize(xISerializer& serializer) override;
    // Resolves the target and sends the event, an empty name included.
    void Entering(xSTime const& time) override;

    xCTGoPtrImpl<xCGameObject> m_pTarget;
    xCTString<char> m_sEventName;
};
