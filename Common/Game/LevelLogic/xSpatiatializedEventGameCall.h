// The spatialised event: a game call that sends a named event at a position
// with a radius to every spatialised-event receiver of the scene: the
// sender's position, or that of an object it names.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/Strings/xString.h"

class xCGameScene;
class xCVec3;

class xCSpatiatializedEventGameCall : public xIGameCall
{
    xMETA_CLASS(xCSpatiatializedEventGameCall, xIGameCall, 0x0C0F022Cu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCSpatiatializedEventGameCall();
    xCSpatiatializedEventGameCall(xCSpatiatializedEventGameCall const&) = delete;
    xCSpatiatializedEventGameCall& operator=(xCSpatiatializedEventGameCall const&) = delete;

    // The game-call part, the message, the radius, the force-position object.
    bool Serialize(xISerializer& serializer) override;
    // Appends the message.
    void BuildShortName(xCTString<char>& name) const override;
    // Delivers the event to the scene's receivers, in the scene's order.
    void Call() override;

    // Every object of the scene whose class is exactly the receiver's gets the event.
    static void Broadcast(xCGameScene const& scene, xCVec3 const& position, float radius, xCTStr<char> const& message);

    xCTString<char> m_sMessage;
    float m_fRadius = 1.0f;
    xCTGoPtr<xCGameObject> m_pForcePosition;
};
