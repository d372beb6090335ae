// Face triggers: their rectangle, flag, drawing and saved state.
#include "Game/Journal/xKmFaceTriggerGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectEdition.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Props/xKmGameCategory.h"

#include <algorithm>

// Holds a flat rectangle at the object's placement, an active flag and a remembered hero position.
// GameStart sets the flag from the level data and looks up the hero, and GameStop clears both.
// Scripts and loaded states change the flag through _SetActive, which also refreshes the
// remembered position. The world box and the drawing are both built from the initial position and
// rotation, so they show the same rectangle.
xREGISTER_CLASS(xCKmFaceTriggerGo);
xREGISTER_CLASS(xCKmFaceTriggerGoState);

void xCKmFaceTriggerGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM face trigger"_xs).Version(1, 0);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    SetMetaClassEdition(meta, xCGameObjectEdition::WorkInProgress());
    auto& rWidth = xMETA_ATTRIBUTE(oClass, 38421, m_fHalfWidth);
    rWidth.SetLabel("Half width"_xs);
    rWidth.SetUnit(xCUnit::M);
    rWidth.SetMin(0.0f);
    rWidth.SetMax(100.0f);
    // The height has a lower limit but no upper one. Serialize applies the same limits to loaded
    // values, so a change here belongs there too.
    auto& rHeight = xMETA_ATTRIBUTE(oClass, 38422, m_fHalfHeight);
    rHeight.SetLabel("Half height"_xs);
    rHeight.SetUnit(xCUnit::M);
    rHeight.SetMin(0.01f);
    xMETA_ATTRIBUTE(oClass, 38423, m_bInitiallyActive).SetLabel("Initially active"_xs);
    xMETA_ATTRIBUTE(oClass, 38424, m_oForwardSignal);
    xMETA_ATTRIBUTE(oClass, 38425, m_oBackwardSignal);
}

xCKmFaceTriggerGo::xCKmFaceTriggerGo() : m_oForwardSignal(*this), m_oBackwardSignal(*this) {}

xCKmFaceTriggerGo::~xCKmFaceTriggerGo() = default;

bool xCKmFaceTriggerGo::Serialize(xISerializer& serializer)
{
    if (!xCPosRotGo::Serialize(serializer) || !serializer.Serialize(m_fHalfWidth, "") ||
        !serializer.Serialize(m_fHalfHeight, "") || !serializer.Serialize(m_bInitiallyActive, ""))
        return false;
    // Only loaded values are limited; saving writes them as they stand. A width of 250 becomes 100
    // and one of -3 becomes 0, while a height of 0 becomes 0.01 and one of 250 stays.
    if (!serializer.IsSaving())
    {
        // The editor's limits; a value that is not a number takes the lower one.
        m_fHalfWidth = m_fHalfWidth >= 0.0f ? std::min(m_fHalfWidth, 100.0f) : 0.0f;
        m_fHalfHeight = m_fHalfHeight >= 0.01f ? m_fHalfHeight : 0.01f;
    }
    return true;
}

void xCKmFaceTriggerGo::GameStart()
{
    xCPosRotGo::GameStart();
    // The level's setting replaces whatever the flag was, so a saved flag holds only if it is
    // loaded after this.
    m_bActive = m_bInitiallyActive;
    m_bSide = false;
    xCGameScene const* const pScene = GetScene();
    // The hero stays null without a scene or without a hero in it, and the uses of m_pHero test
    // for that.
    m_pHero = pScene ? dynamic_cast<xCKmHeroGo*>(pScene->FindGameObjectByType(xKmClassId("xCKmHeroGo"))) : nullptr;
    if (m_pHero)
        m_v3LastHeroPos = m_pHero->GetInitialPos();
}

void xCKmFaceTriggerGo::GameStop()
{
    xCPosRotGo::GameStop();
    m_bActive = false;
    m_pHero = nullptr;
}

void xCKmFaceTriggerGo::GameUpdate(xSTime const& time) { xCPosRotGo::GameUpdate(time); }

void xCKmFaceTriggerGo::_SetActive(bool active)
{
    // Setting the flag to the value it has changes nothing, so activating twice keeps the position
    // remembered the first time.
    if (active == m_bActive)
        return;
    m_bActive = active;
    // Switching on takes the hero's present position, otherwise the remembered one would date from
    // before the trigger was off.
    if (active && m_pHero)
        m_v3LastHeroPos = m_pHero->m_v3SmoothPos;
}

void xCKmFaceTriggerGo::Sc_SetActive(bool active) { _SetActive(active); }

void xCKmFaceTriggerGo::GetWorldOBox(xCOBox3& box) const
{
    xCMatrix4 m;
    m.SetOrientation(GetInitialRot());
    m.SetTranslation(GetInitialPos());
    // The box has no depth, as both z values are 0. With the default half sizes 0.5 and 1.0 it is
    // 1 m wide and 2 m high, centred on the object.
    box = xCOBox3(m, xCBox3(xCVec3(-m_fHalfWidth, -m_fHalfHeight, 0.0f), xCVec3(m_fHalfWidth, m_fHalfHeight, 0.0f)));
}

void xCKmFaceTriggerGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCPosRotGo::DebugDraw(renderer, info);
    // Selected or highlighted objects draw in detail.
    if (!info.m_bSelected && !info.m_bHighlighted)
        return;
    xCQuaternion const qRot = GetInitialRot();
    xCVec3 const vPos = GetInitialPos();
    xCVec3 const vRight = qRot.TransformVector(xCVec3(1.0f, 0.0f, 0.0f)) * m_fHalfWidth;
    xCVec3 const vUp = qRot.TransformVector(xCVec3(0.0f, 1.0f, 0.0f)) * m_fHalfHeight;
    // The corners go round the outline, so each line joins neighbours and the modulo closes it
    // from corner 3 back to corner 0.
    xCVec3 const aCorners[4] = {vPos - vRight - vUp, vPos + vRight - vUp, vPos + vRight + vUp, vPos - vRight + vUp};
    for (unsigned i = 0; i < 4; ++i)
        renderer.DrawLine(aCorners[i], aCorners[(i + 1) % 4], info.m_oDrawOpt);
    renderer.DrawArrow(vPos, vPos + qRot.ComputeAt(), 0.3f, info.m_oDrawOpt);
}

xIMetaType const* xCKmFaceTriggerGo::GetGoStateType() const
{
    return xCTRegisterClass<xCKmFaceTriggerGoState>::MetaClass();
}

void xCKmFaceTriggerGo::SaveGoState(xIGoState& state) const
{
    // A state of another type is left untouched, and LoadGoState likewise ignores one.
    if (xCKmFaceTriggerGoState* const pState = dynamic_cast<xCKmFaceTriggerGoState*>(&state))
        pState->m_bActive = m_bActive;
}

void xCKmFaceTriggerGo::LoadGoState(xIGoState const& state)
{
    if (xCKmFaceTriggerGoState const* const pState = dynamic_cast<xCKmFaceTriggerGoState const*>(&state))
        _SetActive(pState->m_bActive);
}

void xCKmFaceTriggerGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 4710, m_bActive);
}

bool xCKmFaceTriggerGoState::Serialize(xISerializer& serializer)
{
    return xIGoState::Serialize(serializer) && serializer.Serialize(m_bActive, "");
}
