// The spatialised-event receiver: a placed object that fires its signal when
// a spatialised event reaches its position and the event's message passes
// its filter. Only the event's radius decides the reach; the receiver's own
// radius is what its debug drawing shows.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Strings/xString.h"

class xCSpatiatializedEventReceiverGo : public xCGameObject
{
    xMETA_CLASS(xCSpatiatializedEventReceiverGo, xCGameObject, 0x0C0F03E5u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCSpatiatializedEventReceiverGo();

    // The game-object part, the filter, the signal, the position, the radius.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    // A sphere of the receiver's radius at its position.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    xCVec3 GetInitialPos() const override { return m_v3Position; }
    void SetInitialPos(xCVec3 const& pos) override { m_v3Position = pos; }

    // One event at the position with the radius: fires with the receiver as
    // sender and the event's position when it is reached and passes the
    // filter. A radius below 0 or not a number reaches nothing.
    void OnMessage(xCVec3 const& position, float radius, xCTStr<char> const& message);

    xCTString<char> m_sMessageFilter;
    xCGameCallSignal m_oSignal;
    float m_fRadius = 1.0f;

private:
    xCVec3 m_v3Position = xCVec3::Null;
};
