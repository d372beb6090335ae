// The spawn point: its class, stored form and the hero's teleport.
#include "Game/Touch/xKmSpawnPointGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Scene/xKmGameScene.h"

// Marks a position and facing in the level and, on request, teleports the scene's hero there. The
// point does no work per frame: Sc_TeleportHero acts only when called, and the active flag is
// merely stored here and handed out through the scene's spawn point interface.
xREGISTER_CLASS(xCKmSpawnPointGo);

namespace
{
// Written as the minor version and compared in Serialize; a further stored field needs a higher
// number and its own check there.
constexpr xUInt16 c_uMinor = 1;
}

void xCKmSpawnPointGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM spawn point"_xs).Icon("Editor/Icon/icon_km_spawn.png"_xs).Version(1, c_uMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, 110191919, m_bSpawnActive);
    xMETA_METHOD(oClass, 110191920, Sc_TeleportHero);
}

// Nothing here changes over time, so the object opts out of the game update.
xCKmSpawnPointGo::xCKmSpawnPointGo() { SetGameUpdatable(false); }

void xCKmSpawnPointGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCPosRotGo::DebugDraw(renderer, info);
    xCVec3 const v3Pos = GetInitialPos();
    renderer.DrawCircleXZ(v3Pos, 0.5f, info.m_oDrawOpt);
    renderer.DrawArrow(v3Pos, v3Pos + GetInitialRot().ComputeAt() * 0.5f, 0.3f, info.m_oDrawOpt);
    if (xIMetaClass const* const pClass = GetMetaClass())
        renderer.DrawFacing3dText(pClass->GetName(), xCTResourcePtr<xCFont>(), v3Pos + xCVec3(0.0f, 1.0f, 0.0f), 1.0f,
                                  info.m_oColor);
}

bool xCKmSpawnPointGo::Serialize(xISerializer& serializer)
{
    if (!xCPosRotGo::Serialize(serializer))
        return false;
    // Saving uses the current minor and so writes the flag. Data of minor 0 holds no flag: reading
    // one would consume bytes that belong to something else, so m_bSpawnActive keeps its value,
    // true by default.
    xUInt32 const uMinor =
        serializer.IsSaving() ? xUInt32(c_uMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    return uMinor < 1 || serializer.Serialize(m_bSpawnActive, "");
}

xCAxisFreedom xCKmSpawnPointGo::GetRotFreedom() const { return xCAxisFreedom::Y; }

void xCKmSpawnPointGo::Sc_TeleportHero()
{
    // Does nothing when the scene is of another class or has no hero.
    xCKmGameScene* const pScene = dynamic_cast<xCKmGameScene*>(GetScene());
    if (xIKmSceneHero* const pHero = pScene ? pScene->GetHero() : nullptr)
        pHero->Teleport(GetPos(), GetRot());
}
