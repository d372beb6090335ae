// The editor's drawing of doors: detection areas, snap positions, aim lines
// and colliders, each side coloured by what the hero would meet there.
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Game/Doors/xKmDoorGo.h"
#include "Game/Doors/xKmDoorSettingsGo.h"
#include "Game/Hero/xKmHeroGo.h"

namespace
{
constexpr float c_fSnapRadius = 0.1f;

// Multiplies the door's matrix by a pure translation, so the offset turns with the door: a local
// offset of 1 along x points wherever the door's x axis points. Given an identity matrix it just
// makes a translation, which is how an already transformed world point is drawn.
xCMatrix4 _xAt(xCMatrix4 const& door, xCVec3 const& local)
{
    xCMatrix4 mLocal = xCMatrix4::Identity;
    mLocal.SetTranslation(local);
    xCMatrix4 m;
    m.Mul(door, mLocal);
    return m;
}
} // namespace

void xCKmDoorSettingsGo::DebugDrawDoor(xCImRenderer const& renderer, xCDebugDrawInfo const&, xCKmDoorGo const& door,
                                       bool selected, xCColor const& front, xCColor const& back) const
{
    xCMatrix4 const& m = door.GetWorldMatrix();
    // Both sides aim at the centre of the closed collider, even while the door stands open.
    xCVec3 const v3Aim = m.TransformPoint(m_m4ClosedColliderLocalTransform.GetTranslation());
    for (bool bFront : {true, false})
    {
        xCImDrawOpt const oOpt(bFront ? front : back);
        (bFront ? m_oFrontDetect : m_oBackDetect)
            .DebugDraw(renderer, _xAt(m, bFront ? m_v3FrontDetectPos : m_v3BackDetectPos), oOpt, selected);
        xCVec3 const v3Snap = m.TransformPoint(bFront ? m_v3HeroFrontSnapPos : m_v3HeroBackSnapPos);
        renderer.DrawSphere(_xAt(xCMatrix4::Identity, v3Snap), c_fSnapRadius, oOpt);
        renderer.DrawLine(v3Snap, v3Aim, oOpt);
    }
    // The colliders are drawn for a selected door alone, and both at once: the boxes show where
    // they are placed, not which is active.
    if (!selected)
        return;
    xCImDrawOpt const oCollider(xColors::White);
    xCMatrix4 mBox;
    mBox.Mul(m, door.m_bTurnsToFront ? m_m4OpenToFrontColliderLocalTransform : m_m4OpenToBackColliderLocalTransform);
    renderer.DrawOBox(-m_v3ColliderHalfExtent, m_v3ColliderHalfExtent, mBox, oCollider);
    mBox.Mul(m, m_m4ClosedColliderLocalTransform);
    renderer.DrawOBox(-m_v3ColliderHalfExtent, m_v3ColliderHalfExtent, mBox, oCollider);
}

void xCKmDoorGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCMatrixGo::DebugDraw(renderer, info);
    xCKmDoorSettingsGo const* const pSettings = GetSettings();
    if (!pSettings)
        return;
    // Grey: not interactive; purple: blocked; red: the hero's condition fails; green: detected and met.
    xCKmHeroGo const* const pHero = GetHero();
    bool bFront = false;
    bool bBack = false;
    // Without a hero both flags stay false, and interactive, unblocked sides come out white.
    if (pHero)
        _DetectPlacement(*pHero, bFront, bBack);
    // The first matching case decides, so a blocked side with a failing condition shows purple.
    // White also marks a side whose condition is met but where the hero is not detected.
    auto const color = [&](bool interactive, bool detected, xCKmCondition const& condition) -> xCColor {
        if (!interactive)
            return xColors::Gray;
        if (m_bBlocked)
            return xColors::Purple;
        if (!pHero)
            return xColors::White;
        // Runs the real test, with the probe if light and item pass, as part of drawing.
        if (condition.Test(pHero) != xSKmCondition::Satisfied)
            return xColors::Red;
        return detected ? xColors::Green : xColors::White;
    };
    pSettings->DebugDrawDoor(renderer, info, *this, info.m_bSelected,
                             color(m_bCurInteractiveFront, bFront, m_oConditionFront),
                             color(m_bCurInteractiveBack, bBack, m_oConditionBack));
}
