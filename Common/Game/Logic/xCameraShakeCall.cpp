// The camera shake game call.
#include "Common/Game/Logic/xCameraShakeCall.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Game/Logic/xGameCallSignal.h"

// Lends the call's own noise modifier to a camera context that it doesn't own. Registration finds
// the context through the owning signal's scene, a run adds the modifier, and unregistering or
// destruction takes it out.
xREGISTER_CLASS(xCCameraShakeCall);

void xCCameraShakeCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Camera shake"_xs).Version(1, 2).Icon(xIcons::Camera);
}

xCCameraShakeCall::~xCCameraShakeCall() { OnGameUnregister(); }

bool xCCameraShakeCall::Serialize(xISerializer& serializer)
{
    if (!xIGameCall::Serialize(serializer) || !serializer.Serialize(m_fValue, ""))
        return false;
    // Data of minor version 0 or 1 holds one more float here. It has to be read, though unused, or
    // the noise vectors would start one float too early.
    if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() < 2)
    {
        float fDropped = 0.0f;
        if (!serializer.Serialize(fDropped, ""))
            return false;
    }
    return m_oNoise.Serialize(serializer, "");
}

bool xCCameraShakeCall::_IsShaking() const
{
    return m_pContext && m_pContext->GrabRootModifier().GetModifiers().Find(const_cast<xCNoiseCameraModifier*>(&m_oNoise)) !=
                             xCt::uMax;
}

void xCCameraShakeCall::Call()
{
    if (m_pContext && !_IsShaking())
        m_pContext->GrabRootModifier().AddModifier(m_oNoise);
}

void xCCameraShakeCall::OnGameRegister()
{
    xCGameCallSignal const* const pSignal = GetOwningSignal();
    m_pContext = pSignal ? xCCameraSceneContext::Find(pSignal->GetScene()) : nullptr;
}

void xCCameraShakeCall::OnGameUnregister()
{
    // _IsShaking() is false for a null context, so the destructor's call after an ordinary
    // unregister does nothing.
    if (_IsShaking())
        m_pContext->GrabRootModifier().RemoveModifier(m_oNoise);
    m_pContext = nullptr;
}
