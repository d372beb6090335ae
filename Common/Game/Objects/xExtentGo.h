// A static matrix object with a shaped volume (box, sphere, cylinder or
// cone) in its own frame, which its initial matrix places in the world: the
// base of zones and triggers. Points are tested in the object's frame.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xMatrixGo.h"
#include "Common/Math/Volumes/xExtentUnion.h"

class xCColor;
class xCRandom;

class xCExtentGo : public xCMatrixGo
{
    xMETA_ABSTRACT_CLASS(xCExtentGo, xCMatrixGo, 0x0053BFF4u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCExtentGo() = default;

    // The matrix object's part, then the extent.
    bool Serialize(xISerializer& serializer) override;
    // The extent placed by the initial matrix in the information's colour,
    // highlighted when any of its first three flags is set.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    // The extent's local bounds under the initial matrix.
    void GetWorldOBox(xCOBox3& box) const override;
    virtual void Scale(xCVec3 const& scale);

    void DrawExtent(xCImRenderer const& renderer, xCColor const& color, bool highlighted) const;
    bool ContainsPoint(xCVec3 const& point) const;
    bool ContainsPoint(xCVec3 const& point, float margin) const;
    void ClampPoint(xCVec3& out, xCVec3 const& point, float margin) const;
    void ComputeRandomPoint(xCVec3& out, xCRandom& random) const;
    void ComputeRandomPoint(xCVec3& out, xCRandom& random, float margin) const;
    // 1 inside, 0 outside.
    float ComputePenetration(xCVec3 const& point) const;

    xCExtentUnion const& GetExtent() const { return m_oExtent; }
    xCExtentUnion& GrabExtent() { return m_oExtent; }

private:
    xCVec3 _ToLocal(xCVec3 const& world) const { return m_m4Initial.OrthoNormInvTransformPoint(world); }

    xCExtentUnion m_oExtent;
};
