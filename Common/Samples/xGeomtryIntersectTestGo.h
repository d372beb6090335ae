// A placed test of the sphere-against-cone query: draws both volumes in the
// colours of the answer, and the cone's bounding volumes on request.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Math/Volumes/xCone.h"
#include "Common/Math/Volumes/xSphere.h"

class xCGeomtryIntersectTestGo : public xIImmaterialGo
{
    xMETA_CLASS(xCGeomtryIntersectTestGo, xIImmaterialGo, 0x000003ADu);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uMinor = 1;

    xCGeomtryIntersectTestGo() = default;
    xCGeomtryIntersectTestGo(xCGeomtryIntersectTestGo const&) = delete;
    xCGeomtryIntersectTestGo& operator=(xCGeomtryIntersectTestGo const&) = delete;

    // Minor 0 held one flag after the sphere: the sphere's outline flag.
    bool Serialize(xISerializer& serializer) override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    xCCone m_oCone1{xCVec3(1.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 1.0f), 1.0f, 0.7853982f};
    bool m_bDisplayBoundingSphere1 = false;
    bool m_bDisplayBoundingAABox1 = false;
    xCSphere m_oSphere2{xCVec3(-1.0f, 0.0f, 0.0f), 1.0f};
    bool m_bDisplayBoundingSphere2 = false;
};
