// The sound bloc.
#include "Common/Animation/Blocs/xCineBlocSound.h"

#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Audio/xSound.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Locale/xUnit.h"

#include <cmath>

// Entering plays the described sound in 2D, or in 3D at the position of the cinematic's context,
// and hands the matching instance to the play call. Exiting stops the instances and resets the
// description's last play time; the destructor stops them too. LoadData registers the description
// beforehand. Serialize also accepts an older layout that stored a bare sound reference instead of
// the full description.
xREGISTER_CLASS(xCCineBlocSound);

void xCCineBlocSound::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Sound cinematic bloc"_xs).Version(1, 2);
    xMETA_ATTRIBUTE(oClass, 0x06DCE6DBu, m_fDuration).SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, 0x06DCE6DCu, m_oDesc);
}

xCCineBlocSound::xCCineBlocSound(xCCineBlocSound const& other)
    : xICineBloc(other), m_fDuration(other.m_fDuration), m_oDesc(other.m_oDesc), m_o3dInstance(other.m_o3dInstance),
      m_o2dInstance(other.m_o2dInstance)
{
    m_bActive = false;
}

xCCineBlocSound::~xCCineBlocSound() { _StopInstances(); }

bool xCCineBlocSound::Serialize(xISerializer& serializer)
{
    if (!xICineBloc::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    bool const bLegacy = !bSaving && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() < 2;
    // Minors 0 and 1 hold the sound reference and then the duration, with no description after it.
    // The reference goes into m_oDesc once the previous one is unloaded; this branch sets no other
    // part of the description.
    if (bLegacy)
    {
        xCTResourceRef<xCSound> rrSound;
        if (!rrSound.Serialize(serializer, "m_rrSound"))
            return false;
        m_oDesc._UnloadRef();
        m_oDesc.m_rrSound = rrSound;
        m_oDesc.m_rrSound.SetResourceClass(xTGetMetaClassOf<xCSound>());
    }
    if (!serializer.Serialize(m_fDuration, "m_fDuration"))
        return false;
    // A damaged length counts as 0, as the player reads negative lengths.
    if (!bSaving && !(m_fDuration >= 0.0f && std::isfinite(m_fDuration)))
        m_fDuration = 0.0f;
    return bLegacy || serializer.Serialize(static_cast<xISerializable&>(m_oDesc), "m_oDesc");
}

void xCCineBlocSound::BuildShortName(xCTString<char>& name) const { m_oDesc.BuildShortName(name); }

void xCCineBlocSound::LoadData()
{
    xICineBloc::LoadData();
    m_oDesc.GameRegister();
}

void xCCineBlocSound::Entering(xSTime const& time)
{
    xICineBloc::Entering(time);
    unsigned const uLoops = m_oDesc.GetCanLoop() ? ~0u : 0u;
    xCGameScene* const pScene = m_pCinematic ? m_pCinematic->m_oContext.m_pScene : nullptr;
    if (!pScene)
        return;
    // Both play calls receive the scene's game time, not the time passed to the bloc.
    float const fNow = pScene->GetGameTime().m_fTotal;
    if (m_oDesc.Get2d())
        m_oDesc.Play2d(fNow, uLoops, &m_o2dInstance);
    else
        m_oDesc.Play3d(m_pCinematic->m_oContext.m_m4Transform.GetTranslation(), fNow, uLoops, &m_o3dInstance);
}

void xCCineBlocSound::_StopInstances()
{
    // Both instances are checked, so stopping does not depend on the 2D setting still being what
    // it was on entry.
    if (m_o2dInstance.GetSound() && m_o2dInstance.GetChannel())
        m_o2dInstance.Stop();
    if (m_o3dInstance.GetSound() && m_o3dInstance.GetChannel())
        m_o3dInstance.Stop();
}

void xCCineBlocSound::Exiting(xSTime const& time)
{
    xICineBloc::Exiting(time);
    _StopInstances();
    m_oDesc.ResetLastPlayTime();
}
