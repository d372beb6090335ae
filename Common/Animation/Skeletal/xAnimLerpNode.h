// Lerp nodes: the poses of two child nodes mixed by a weight, optionally per
// bone; the automatic one moves its weight towards a target at a set rate.
#pragma once

#include "Common/Animation/Skeletal/xAnimNode.h"
#include "Common/Animation/Skeletal/xAnimPose.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Curves/xSmooth.h"

struct xSTime;

class xCAnimLerpNode : public xIAnimNode
{
    xMETA_CLASS(xCAnimLerpNode, xIAnimNode, 0x02F5A7FCu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Not owned; the caller keeps both alive.
    void SetInputs(xIAnimNode* a, xIAnimNode* b)
    {
        m_pInputA = a;
        m_pInputB = b;
    }
    void SetWeight(float weight) { m_fWeight = weight; }
    float GetWeight() const { return m_fWeight; }
    void SetPerBoneWeights(bool on) { m_bPerBoneWeights = on; }
    xCTVector<float>& GrabBoneWeights() { return m_vfBoneWeights; }

    // A at weight 0 or below, B at 1 or above (without per-bone weights), else the lerp.
    void Compute(xCLocalAnimPose& pose) override;

protected:
    bool m_bPerBoneWeights = false;
    float m_fWeight = 0.0f;
    xIAnimNode* m_pInputA = nullptr;
    xIAnimNode* m_pInputB = nullptr;
    xCTVector<float> m_vfBoneWeights;
    xCLocalAnimPose m_oPoseA;
    xCLocalAnimPose m_oPoseB;
};

class xCAnimAutoLerpNode : public xCAnimLerpNode
{
    xMETA_CLASS(xCAnimAutoLerpNode, xCAnimLerpNode, 0x030F9959u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // A change of 1 takes that time.
    void SetAutoLerpTime(float time) { m_oValue.m_fSpeed = time > 0.0f ? 1.0f / time : 0.0f; }
    void SetTarget(float target) { m_oValue.m_fTarget = target; }
    float GetTarget() const { return m_oValue.m_fTarget; }
    float GetValue() const { return m_oValue.m_fCurrent; }
    // Moves the value towards the target by at most rate × delta and takes it as the weight.
    void Update(xSTime const& step);
    void Update(float delta);

private:
    // Target, current value and rate per second.
    xCSmoothFloat m_oValue = xCSmoothFloat(0.0f, 0.0f, 1.0f);
};
