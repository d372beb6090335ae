// The detect component: tells its owner whether a target object's position
// lies inside a volume (an extent placed by the component's own transform).
// It does not poll; the owner asks when it needs the answer.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xExtentUnion.h"

class xCOBox3;

class xCGoCptDetect : public xCGoComponent
{
    xMETA_CLASS(xCGoCptDetect, xCGoComponent, 0x00004790u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoCptDetect();
    // The copy's target reference is owned by the copy.
    xCGoCptDetect(xCGoCptDetect const& other);
    ~xCGoCptDetect() override = default;

    // The component, the target, the extent, the transform.
    bool Serialize(xISerializer& serializer) override;
    // Before start: an unknown target, a transform that is not orthonormal.
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    // The target resolves between start and stop.
    void GameStart() override;
    void GameStop() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    // Whether the target's position is strictly inside the volume; false
    // without a resolved target. Inline: owners ask it in their loops.
    bool Detect() const
    {
        xCGameObject const* const pTarget = m_pTarget.GetTarget();
        return pTarget && m_oExtent.ContainsPoint(m_m4Transform.OrthoNormInvTransformPoint(pTarget->GetPos()));
    }
    void SetTargetPtrName(xCTStr<char> const& name) { m_pTarget.SetTargetName(name); }
    void Scale(xCVec3 const& scale) { m_oExtent.Scale(scale); }
    // The transform, with the extent's bounding box.
    void GetWorldOBox(xCOBox3& box) const;

    xCTGoPtr<xCGameObject> m_pTarget;
    xCExtentUnion m_oExtent;
    xCMatrix4 m_m4Transform = xCMatrix4::Identity;
};
