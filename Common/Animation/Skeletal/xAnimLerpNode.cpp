// Lerp nodes: mixing two child poses, and the weight that follows its target.
#include "Common/Animation/Skeletal/xAnimLerpNode.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Time/xTime.h"

// Mixes the poses of two child nodes, running just one child when the weight alone settles the
// result. The automatic node only supplies that weight: Update stores the smoothed value, which
// the inherited Compute then reads, so a new target leaves the pose unchanged until Update runs.
xREGISTER_CLASS(xCAnimLerpNode);
xREGISTER_CLASS(xCAnimAutoLerpNode);

void xCAnimLerpNode::StaticConstructor(xCMetaClass&) {}

void xCAnimLerpNode::Compute(xCLocalAnimPose& pose)
{
    if (m_fWeight <= 0.0f)
    {
        if (m_pInputA)
            m_pInputA->Compute(pose);
        return;
    }
    // Per-bone weights still matter at 1: a bone weighted 0.25 takes a quarter of B, so B cannot
    // simply be passed through.
    if (!m_bPerBoneWeights && m_fWeight >= 1.0f)
    {
        if (m_pInputB)
            m_pInputB->Compute(pose);
        return;
    }
    m_oPoseA.m_voKeys.Clear();
    m_oPoseB.m_voKeys.Clear();
    if (m_pInputA)
        m_pInputA->Compute(m_oPoseA);
    // Without A the result is empty, so B is not evaluated.
    if (!m_oPoseA.IsEmpty() && m_pInputB)
        m_pInputB->Compute(m_oPoseB);
    if (m_oPoseA.IsEmpty() || m_oPoseB.IsEmpty())
    {
        pose.m_voKeys.Clear();
        return;
    }
    pose.m_voKeys.SetLength(m_oPoseA.m_voKeys.GetCount(), false);
    if (m_bPerBoneWeights)
        pose.Lerp(m_oPoseA, m_oPoseB, m_fWeight,
                  xCTBuffer<float const>(m_vfBoneWeights.GetData(), m_vfBoneWeights.GetCount()));
    else
        pose.Lerp(m_oPoseA, m_oPoseB, m_fWeight);
}

void xCAnimAutoLerpNode::StaticConstructor(xCMetaClass&) {}

void xCAnimAutoLerpNode::Update(xSTime const& step) { Update(step.m_fDelta); }

void xCAnimAutoLerpNode::Update(float delta) { m_fWeight = m_oValue.UpdateCurrentValue(delta); }
