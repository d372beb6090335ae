// The static sphere: stored form, agent, drawing and repulsion.
#include "Common/Physics/xStaticSphere.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xPartitioning.h"
#include "Common/Physics/xCollisionInfo.h"
#include "Common/Physics/xPhysicEngine.h"

// Holds a static sphere as a centre and a radius, and lets collisions push the centre away. Both
// repulsion methods change only the centre: the partitioning agent keeps its earlier bounds until
// UpdatePartitioningAgent is called.
xREGISTER_CLASS(xCStaticSphere);

void xCStaticSphere::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }

xCStaticSphere::~xCStaticSphere()
{
    if (m_pEngine)
        m_pEngine->UnregisterObject(*this);
}

bool xCStaticSphere::Serialize(xISerializer& serializer)
{
    // The base form must come first, then centre and radius: this order is the stored layout, and
    // a failure skips the rest.
    return xIPhysicalObject::Serialize(serializer) && m_v3Center.Serialize(serializer, "") &&
           serializer.Serialize(m_fRadius, "");
}

void xCStaticSphere::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const&) const
{
    if (m_bEnabled)
        renderer.DrawSphere(m_v3Center, m_fRadius, xCImDrawOpt(m_cDebugColor));
}

void xCStaticSphere::UpdatePartitioningAgent()
{
    if (m_pAgent)
        m_pAgent->UpdateBoundingSphere(m_v3Center, m_fRadius);
}

void xCStaticSphere::RepulseFromCollision(xCCollisionInfo const& info, float factor)
{
    // A contact on or outside the surface moves nothing. With radius 0.5, a contact 0.3 from the
    // centre and factor 0.5, the centre moves 0.1 along the normal.
    float const fDistance = (info.m_v3ContactPoint - m_v3Center).GetNorm();
    if (fDistance < m_fRadius)
        m_v3Center += info.m_v3Normal * ((m_fRadius - fDistance) * factor);
}

void xCStaticSphere::RepulseXZFromCollision(xCCollisionInfo const& info, float factor)
{
    // Height stays as it is, and no distance is tested. A penetration of 0.2 in x with factor 0.5
    // lowers the centre's x by 0.1.
    m_v3Center.m_fX -= info.m_v3Penetration.m_fX * factor;
    m_v3Center.m_fZ -= info.m_v3Penetration.m_fZ * factor;
}
