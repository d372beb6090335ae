// The dynamic sphere: registration, position and agent.
#include "Common/Physics/xDynamicSphere.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Math/Volumes/xPartitioning.h"

xREGISTER_CLASS(xCDynamicSphere);

void xCDynamicSphere::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 2); }

void xCDynamicSphere::SetPosition(xCVec3 const& position)
{
    m_v3Position = position;
    UpdatePartitioningAgent();
}

void xCDynamicSphere::UpdatePartitioningAgent()
{
    if (m_pAgent)
        m_pAgent->UpdateBoundingSphere(m_v3Position, m_fRadius);
}
