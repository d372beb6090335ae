// The set-master-level game call.
#include "Common/Game/Logic/xSetMasterLevelGameCall.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Common/Game/Scene/xGameScene.h"

// Switches a scene's master level when a signal calls it. The scene and the sender's level come
// from the signal info of that call, so the object stores only the level reference, which
// Serialize keeps, BuildShortName shows and Call reads.
xREGISTER_CLASS(xCSetMasterLevelGameCall);

void xCSetMasterLevelGameCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Set master level"_xs).Version(1, 0).Icon(xIcons::Level);
    xMETA_ATTRIBUTE(oClass, 0x05D3, m_oLevelRef);
}

bool xCSetMasterLevelGameCall::Serialize(xISerializer& serializer)
{
    return xIGameCall::Serialize(serializer) && m_oLevelRef.Serialize(serializer, "");
}

void xCSetMasterLevelGameCall::Call()
{
    xCGameCallSignalInfo const& rInfo = GetSignalInfo();
    xCGameScene* const pScene = rInfo.GetScene();
    if (!pScene)
        return;
    // A level named by the reference wins even when the sender has one. The sender's level is
    // asked for only when the reference is empty, and if that is null too no change is requested.
    if (!m_oLevelRef.IsEmpty())
        pScene->AsyncChangeMasterLevel(m_oLevelRef);
    else if (xCGameLevel const* const pLevel = rInfo.GetSenderLevel())
        pScene->AsyncChangeMasterLevel(*pLevel);
}

void xCSetMasterLevelGameCall::BuildShortName(xCTString<char>& name) const
{
    if (m_oLevelRef.IsEmpty())
        name = "This level"_xs;
    else
        name = m_oLevelRef.GetPath();
}

void xCSetMasterLevelGameCall::SetLevelRef(xCTResourceRef<xCGameStream> const& reference) { m_oLevelRef = reference; }
