// The spatialised event game call: stored form and the broadcast.
#include "Common/Game/LevelLogic/xSpatiatializedEventGameCall.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/LevelLogic/xSpatiatializedEventReceiverGo.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Locale/xUnit.h"

// Sends a named event from one game call to the receivers in the caller's scene. Call takes the
// scene and a position from the signal info, lets a resolved force-position object replace that
// position, and hands both to the static Broadcast with the radius and the message. Broadcast only
// picks out the receivers; each one decides in OnMessage whether the event reaches it and passes
// its filter.
xREGISTER_CLASS(xCSpatiatializedEventGameCall);

void xCSpatiatializedEventGameCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Spatialized Event"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x0C0F0267u, m_sMessage);
    xMETA_ATTRIBUTE(oClass, 0x0C0F0268u, m_fRadius).SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, 0x0C0F0269u, m_pForcePosition);
}

xCSpatiatializedEventGameCall::xCSpatiatializedEventGameCall() : m_pForcePosition(*this, xSGoPtrContext::eDefault) {}

bool xCSpatiatializedEventGameCall::Serialize(xISerializer& serializer)
{
    // The chain stops at the first part that fails. Its order is the stored order, so moving a
    // member here would read existing data into the wrong place.
    return xIGameCall::Serialize(serializer) && serializer.Serialize(m_sMessage, "") &&
           serializer.Serialize(m_fRadius, "") && m_pForcePosition.Serialize(serializer, "");
}

void xCSpatiatializedEventGameCall::BuildShortName(xCTString<char>& name) const { name.AddStr(m_sMessage); }

void xCSpatiatializedEventGameCall::Call()
{
    xCGameCallSignalInfo const& rInfo = GetSignalInfo();
    xCGameScene const* const pScene = rInfo.GetScene();
    // Without a scene there is nobody to tell: the call ends silently.
    if (!pScene)
        return;
    xCVec3 vPosition = rInfo.GetPosition();
    // Resolved at each call, so the event starts from where the object stands now; when nothing
    // resolves, the signal's position stays.
    if (xCGameObject const* const pForced = m_pForcePosition._TryToResolve())
        vPosition = pForced->GetPos();
    Broadcast(*pScene, vPosition, m_fRadius, m_sMessage);
}

void xCSpatiatializedEventGameCall::Broadcast(xCGameScene const& scene, xCVec3 const& position, float radius,
                                              xCTStr<char> const& message)
{
    xCTVector<xCGameObject*> const& rObjects = scene.GetGameObjects();
    // A receiver's signal only schedules calls: the list cannot change during the walk.
    for (unsigned i = 0, uCount = rObjects.GetCount(); i < uCount; ++i)
    {
        if (rObjects[i]->GetClassId() != xCSpatiatializedEventReceiverGo::c_u32MetaClassId)
            continue;
        // Another class may answer the id (a prefab's stand-in): only a receiver is told.
        if (auto* const pReceiver = dynamic_cast<xCSpatiatializedEventReceiverGo*>(rObjects[i]))
            pReceiver->OnMessage(position, radius, message);
    }
}
