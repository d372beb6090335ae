// The blend node: starting, turning back and clearing plays; the node
// interface's registration.
#include "Common/Animation/Skeletal/xAnimBlendNode.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

#include <typeinfo>

xREGISTER_CLASS(xIAnimNode);
xREGISTER_CLASS(xCAnimBlendNode);

void xIAnimNode::StaticConstructor(xCMetaClass&) {}

xIMetaClass* xIAnimNode::GetMetaClass() const
{
    return xCMetaClassLister::GrabInstance().TryFindMetaClassByType(typeid(*this));
}

xUInt32 xIAnimNode::GetClassId() const
{
    xIMetaClass const* const pMeta = GetMetaClass();
    return pMeta ? pMeta->GetId() : 0;
}

void xCAnimBlendNode::StaticConstructor(xCMetaClass&) {}

_xSAnimBlendNodeParam& _xSAnimBlendNodeParam::operator=(xCAnimationPlay const& play)
{
    m_pAnimation = play.GetAnimation();
    m_oParams = static_cast<xCAnimPlayParam const&>(play);
    return *this;
}

void xCAnimBlendNode::_StartCurrent(xCAnimationPlay const& play)
{
    m_oCurrent = play;
    m_oCurrent.m_fTime = play.m_fStartTime;
}

void xCAnimBlendNode::BlendAnimation(xCAnimationPlay const& play, float blendTime)
{
    m_bForcedUpdate = true;
    if (blendTime <= 0.0f || !HasCurrentAnimation())
    {
        m_bBlendFromFrozenPose = false;
        m_oPrevious.Clear();
        m_fBlendDuration = 0.0f;
        m_fBlendElapsed = 0.0f;
        m_oCurrent.Clear();
        _StartCurrent(play);
        return;
    }
    if (m_fBlendElapsed >= m_fBlendDuration)
    {
        m_oPrevious = m_oCurrent;
        _StartCurrent(play);
        m_fBlendDuration = blendTime;
        m_fBlendElapsed = 0.0f;
        return;
    }
    if (play.GetAnimation() == m_oPrevious.m_pAnimation && !m_oPrevious.m_pAnimation.IsNull() && play.m_bLoop &&
        m_oCurrent.m_oParams.m_bLoop)
    {
        float const fResume = m_oPrevious.m_fTime;
        m_oPrevious = m_oCurrent;
        m_oCurrent = play;
        m_oCurrent.m_fTime = fResume;
        float const fDone = m_fBlendDuration > 0.0f ? m_fBlendElapsed / m_fBlendDuration : 0.0f;
        m_fBlendDuration = blendTime;
        m_fBlendElapsed = (1.0f - fDone) * blendTime;
        return;
    }
    BlendAnimationFromCurrentPose(play, blendTime);
}

void xCAnimBlendNode::BlendAnimationFromCurrentPose(xCAnimationPlay const& play, float blendTime)
{
    m_bForcedUpdate = true;
    m_bBlendFromFrozenPose = true;
    _StartCurrent(play);
    m_fBlendDuration = blendTime;
    m_fBlendElapsed = 0.0f;
}

void xCAnimBlendNode::Clear()
{
    m_bForcedUpdate = true;
    m_oCurrent.Clear();
    m_oPrevious.Clear();
}

void xCAnimBlendNode::SetAnimationTime(float time)
{
    m_oCurrent.m_fTime = time;
    m_bForcedUpdate = true;
}

float xCAnimBlendNode::GetAnimationTime(xCTResourcePtr<xCAnimation> const& animation) const
{
    if (animation.IsNull())
        return -1.0f;
    if (animation == m_oCurrent.m_pAnimation)
        return m_oCurrent.m_fTime;
    if (animation == m_oPrevious.m_pAnimation)
        return m_oPrevious.m_fTime;
    return -1.0f;
}
