// The VFX event bloc: when the time line reaches it, sends a named game event
// (the bloc's name) to its notified receiver, then to the receiver of its
// cinematic.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"

class xIGameNamedEventReceiver;

class xCVfxEventCineBloc : public xIInstantCineBloc
{
    xMETA_CLASS(xCVfxEventCineBloc, xICineBloc, 0x079D088Cu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The bloc base only; data of minor 0 carries the name in a string after it.
    bool Serialize(xISerializer& serializer) override;
    void Entering(xSTime const& time) override;

    // Replaces any earlier receiver; not owned.
    void ResolveNotified(xIGameNamedEventReceiver& receiver) { m_pNotified = &receiver; }
    xIGameNamedEventReceiver* GetNotified() const { return m_pNotified; }

private:
    xIGameNamedEventReceiver* m_pNotified = nullptr;
};
