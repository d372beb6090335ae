// A placed test of the plane set hidden behind a quad: draws the quad, a
// cross-bar on each side plane, the eye, and a point and a box in the
// colours of their tests against the set.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Volumes/xBox3.h"

class xCSubject;

class xCFrustumTestGo : public xIImmaterialGo
{
    xMETA_CLASS(xCFrustumTestGo, xIImmaterialGo, 0x000003B3u);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr unsigned c_uLinePointCount = 21;

    xCFrustumTestGo() = default;
    xCFrustumTestGo(xCFrustumTestGo const&) = delete;
    xCFrustumTestGo& operator=(xCFrustumTestGo const&) = delete;

    bool Serialize(xISerializer& serializer) override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    // The outline of the quad and its side planes; false when the plane set
    // cannot be built.
    bool ComputeLinePoints(xCVec3 (&points)[c_uLinePointCount]) const;

    xCVec3 m_v3EyePos{1.0f, 1.0f, 1.0f};
    xCVec3 m_v3QuadPos = xCVec3::Null;
    xCQuaternion m_qQuadRot = xCQuaternion::Identity;
    xCVec2 m_v2QuadSize{1.0f, 1.0f};
    xCVec3 m_v3InsideTestedPoint{-1.0f, -1.0f, -1.0f};
    xCBox3 m_b3InsideTestedBox{xCVec3(-1.0f, -1.0f, -1.0f), xCVec3(1.0f, 1.0f, 1.0f)};
};

// The editor's half-extent of the eye handle, whatever the subject.
xCVec3 _xCFrustmTestGo_GetEyeBoxHalfExtent(xCSubject const& subject);
