// The static oriented box: stored form, placement, agent and drawing.
#include "Common/Physics/xStaticOBox.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Math/Volumes/xPartitioning.h"
#include "Common/Physics/xPhysicEngine.h"

// Keeps a static box as a local minimum/maximum pair plus one matrix, and passes both to the
// partitioning agent and the debug renderer. SetTransformedOBox replaces the pair and the matrix
// together and then refreshes the agent. Serialize makes no agent call of its own after reading
// them.
xREGISTER_CLASS(xCStaticOBox);

void xCStaticOBox::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 1); }

xCStaticOBox::~xCStaticOBox()
{
    if (m_pEngine)
        m_pEngine->UnregisterObject(*this);
}

bool xCStaticOBox::Serialize(xISerializer& serializer)
{
    // The order of these reads and writes is the stored layout. The chain stops at the first part
    // that fails, so later fields then keep their old values.
    if (!xIPhysicalObject::Serialize(serializer) || !m_m4Matrix.Serialize(serializer, ""))
        return false;
    // The class stays at 1.1, so files hold the two-vector form that minor-1
    // readers expect; the box form is read from minor 2 on.
    bool const bBoxForm = !serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() >= 2;
    // Loaded minor version 2 takes this branch, minor 1 the one below. Saving never asks for
    // loaded class info, because the && above stops first.
    if (bBoxForm)
        return m_b3Box.Serialize(serializer, "");
    return m_b3Box.m_v3Min.Serialize(serializer, "") && m_b3Box.m_v3Max.Serialize(serializer, "");
}

void xCStaticOBox::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const&) const
{
    if (m_bEnabled)
        renderer.DrawOBox(m_b3Box, m_m4Matrix, xCImDrawOpt(m_cDebugColor));
}

void xCStaticOBox::UpdatePartitioningAgent()
{
    if (m_pAgent)
        m_pAgent->UpdateBoundingBox(m_b3Box, m_m4Matrix);
}

void xCStaticOBox::SetTransformedOBox(xCMatrix4 const& m, xCOBox3 const& box)
{
    m_b3Box = box.m_b3Box;
    // The right-hand operand acts first: a local corner goes through the box's own transform, then
    // through m.
    m_m4Matrix.Mul(m, box.m_m4Transform);
    // Must follow both assignments, since the agent is given the box and the matrix together.
    UpdatePartitioningAgent();
}

void xCStaticOBox::ComputeNearestPoint(xCVec3 const& point, xCVec3& nearest) const
{
    xCOBox3(m_m4Matrix, m_b3Box).ComputeNearestPoint(point, nearest);
}
