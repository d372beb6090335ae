// The stick-time bloc: holds its cinematic at the bloc's time until a named
// event reaches the cinematic. An event that comes first is remembered, and
// the bloc then lets the time pass.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"

class xCStickTimeBloc : public xIInstantCineBloc
{
    xMETA_CLASS(xCStickTimeBloc, xICineBloc, 0x013920E3u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The bloc base, then the event name.
    bool Serialize(xISerializer& serializer) override;
    // The event name.
    void BuildShortName(xCTString<char>& name) const override;
    void LoadData() override;
    // Sticks the player unless the event came already.
    void Entering(xSTime const& time) override;
    // Any named event counts: its name is for the owners that look for it.
    void OnEvent(xCGameNamedEvent const& event) override;
    void Exiting(xSTime const& time) override;

    bool HasStuck() const { return m_bHasStuck; }
    bool HasReceivedEvent() const { return m_bEventReceived; }

    xCTString<char> m_sUnstickEventName;

private:
    bool m_bHasStuck = false;
    bool m_bEventReceived = false;
};
