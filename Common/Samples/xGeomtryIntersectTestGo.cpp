// The sphere-against-cone test object.
#include "Common/Samples/xGeomtryIntersectTestGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xGeometry.h"
#include "Common/Samples/xSamples.h"

// Checks one sphere against one cone and shows the answer in the colours of both volumes. The
// volumes and the three display flags are registered for editing and stored by Serialize, whose
// layout depends on the class's minor version. DebugDraw runs the query and works out the bounding
// volumes anew on each call, so an edited value shows at the next draw and no result is kept.
void xCGeomtryIntersectTestGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Geometry intersections test"_xs).Version(1, c_uMinor);
    xSamplesSetTestCategory(meta);
    xMETA_ATTRIBUTE(oClass, 0x000003AEu, m_oCone1);
    xMETA_ATTRIBUTE(oClass, 0x000003B0u, m_bDisplayBoundingSphere1).SetLabel("Display bounding sphere"_xs);
    xMETA_ATTRIBUTE(oClass, 0x000003B1u, m_bDisplayBoundingAABox1).SetLabel("Display bounding box"_xs);
    xMETA_ATTRIBUTE(oClass, 0x000003AFu, m_oSphere2);
    xMETA_ATTRIBUTE(oClass, 0x000003B2u, m_bDisplayBoundingSphere2).SetLabel("Display bounding sphere"_xs);
}

bool xCGeomtryIntersectTestGo::Serialize(xISerializer& serializer)
{
    xUInt16 const m = xSamplesMinor(serializer, c_u32MetaClassId, c_uMinor);
    if (!xCGameObject::Serialize(serializer) || !m_oCone1.Serialize(serializer, "m_oCone1") ||
        !m_oSphere2.Serialize(serializer, "m_oSphere2") ||
        !serializer.Serialize(m_bDisplayBoundingSphere1, "m_bDisplayBoundingSphere1"))
        return false;
    // Below minor 1 the box flag is not read, so m_bDisplayBoundingAABox1 keeps the value it had.
    if (m < 1)
        return serializer.Serialize(m_bDisplayBoundingSphere2, "m_bDisplayBoundingSphere2");
    return serializer.Serialize(m_bDisplayBoundingAABox1, "m_bDisplayBoundingAABox1") &&
           serializer.Serialize(m_bDisplayBoundingSphere2, "m_bDisplayBoundingSphere2");
}

void xCGeomtryIntersectTestGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCCone const& c = m_oCone1;
    // One query decides both colours, so cone and sphere turn bright or dark together.
    bool const bHit = xGeometry::SphereIntersectsCone(m_oSphere2.m_v3Center, m_oSphere2.m_fRadius, c.m_v3Apex,
                                                      c.m_v3At, c.m_fHeight, c.m_fHalfAngle);
    renderer.DrawCone(c, xCImDrawOpt(info.m_oDrawOpt, bHit ? xColors::Blue : xColors::DarkBlue));
    if (m_bDisplayBoundingSphere1)
    {
        xCVec3 v3Centre;
        float fRadius = 0.0f;
        // The bounding sphere comes from the same four cone values as the query, so it follows the
        // cone being tested.
        xGeometry::ComputeConeBoundingSphere(c.m_v3Apex, c.m_v3At, c.m_fHeight, c.m_fHalfAngle, v3Centre, fRadius);
        renderer.DrawSphereCircle(v3Centre, fRadius, xCImDrawOpt(xColors::White));
    }
    // The box is independent of the hit test and stays white either way.
    if (m_bDisplayBoundingAABox1)
    {
        xCVec3 v3Min = xCVec3::Null, v3Max = xCVec3::Null;
        xGeometry::ComputeConeBoundingAABox(c.m_v3Apex, c.m_v3At, c.m_fHeight, c.m_fHalfAngle, v3Min, v3Max);
        renderer.DrawAABox(v3Min, v3Max, xCImDrawOpt(xColors::White));
    }
    renderer.DrawSphere(m_oSphere2.m_v3Center, m_oSphere2.m_fRadius,
                        xCImDrawOpt(bHit ? xColors::Green : xColors::DarkGreen));
    // A sphere is its own bounding sphere, so its centre and radius are used as they are.
    if (m_bDisplayBoundingSphere2)
        renderer.DrawSphereCircle(m_oSphere2.m_v3Center, m_oSphere2.m_fRadius, xCImDrawOpt(xColors::White));
}
