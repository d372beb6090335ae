// The camera-noise bloc: easing, the modifier chain and the noise it applies.
#include "Game/Camera/xKmCamNoiseCineBloc.h"

#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Kernel/Time/xTime.h"
#include "Game/Story/xKmStoryBloc.h"
#include "Game/Scene/xKmGameScene.h"

#include <algorithm>
#include <cmath>

// Plays camera noise during a span of a cinematic by hooking the bloc into the camera's modifier
// chain. LoadData has to find the camera context first, since Entering joins no chain without one.
// While the bloc is entered, Update stores the eased intensity and Apply uses it to shake the
// camera. m_bInChain records the membership, so that joining and leaving stay paired whether the
// bloc exits, unloads or is destroyed.
xREGISTER_CLASS(xCKmCamNoiseCineBloc);

void xCKmCamNoiseCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM Camera noise"_xs).Icon("Editor/Icon/camera-noise.png"_xs);
    xMETA_ATTRIBUTE(oClass, 110888545, m_fDuration).SetLabel("Duration"_xs);
    xMETA_ATTRIBUTE(oClass, 110895920, m_fMaxIntensity);
    xMETA_ATTRIBUTE(oClass, 110888546, m_fEaseInOut).SetLabel("Ease time"_xs);
    xMETA_ATTRIBUTE(oClass, 120416771, m_pSettings);
}

xCKmCamNoiseCineBloc::xCKmCamNoiseCineBloc() { m_pSettings._SetOwner(this); }

// The bases are default-constructed and their fields assigned one by one, so a field added to a
// base must be added here too. The settings are copied by target name and resolved again for the
// new owner.
xCKmCamNoiseCineBloc::xCKmCamNoiseCineBloc(xCKmCamNoiseCineBloc const& other)
    : m_fDuration(other.m_fDuration), m_fMaxIntensity(other.m_fMaxIntensity), m_fEaseInOut(other.m_fEaseInOut),
      m_fCurrentIntensity(other.m_fMaxIntensity)
{
    m_fStartTime = other.m_fStartTime;
    m_sBlocName = other.m_sBlocName;
    m_bEnabled = other.m_bEnabled;
    m_uLine = other.m_uLine;
    m_eTransitionMode = other.m_eTransitionMode;
    m_fTransitionDuration = other.m_fTransitionDuration;
    m_pSettings._SetOwner(this);
    m_pSettings.SetTargetName(other.m_pSettings.GetTargetName());
}

// A bloc destroyed while entered must still leave the chain, or the root modifier would go on
// using a dead object.
xCKmCamNoiseCineBloc::~xCKmCamNoiseCineBloc()
{
    if (m_bInChain && m_pContext)
        m_pContext->GrabRootModifier().RemoveModifier(*this);
}

bool xCKmCamNoiseCineBloc::Serialize(xISerializer& serializer)
{
    return xICineBloc::Serialize(serializer) && serializer.Serialize(m_fDuration, "") &&
           serializer.Serialize(m_fEaseInOut, "") && serializer.Serialize(m_fMaxIntensity, "") &&
           m_pSettings.Serialize(serializer, "");
}

void xCKmCamNoiseCineBloc::GetUiPoints(xCTVector<xCVec2>& points) const { GetFadeInOutPoints(points, m_fEaseInOut); }

// Eases over the first and last m_fEaseInOut seconds with a half cosine. With duration 5, ease 1
// and maximum 2, time 0.5 gives x = 0.5, s = 0.5 and intensity 1; time 2.5 gives the full 2; time
// 4.5 gives 1 again. The start is tested first, so it wins where the two eases overlap.
float xCKmCamNoiseCineBloc::GetIntensityAt(float time) const
{
    float const e = m_fEaseInOut, I = m_fMaxIntensity, D = m_fDuration;
    // A zero ease means full intensity throughout, and returning here also avoids the division by
    // e.
    if (e == 0.0f || I == 0.0f)
        return I;
    float x = 0.0f;
    if (time < e)
        x = time / e;
    else if (time > D - e)
        x = (D - time) / e;
    else
        return I;
    constexpr float c_fPi = 3.14159265f;
    float const s = (1.0f + std::cos(c_fPi * (x - 1.0f))) / 2.0f;
    // s already lies between 0 and 1, so the bounds only absorb rounding.
    float v = e * s;
    if (!(v > 0.0f))
        v = 0.0f;
    else if (v > e)
        v = e;
    return v * I / e;
}

void xCKmCamNoiseCineBloc::LoadData()
{
    xICineBloc::LoadData();
    xCCinematic const* const pCinematic = GetCinematic();
    xCGameScene const* const pScene = pCinematic ? pCinematic->m_oContext.m_pScene : nullptr;
    m_pContext = pScene ? xCCameraSceneContext::Find(pScene) : nullptr;
    if (pScene)
        m_pSettings._TryToResolve();
}

void xCKmCamNoiseCineBloc::UnloadData()
{
    // The chain is left before m_pContext is cleared, as the context is the only way to the root
    // modifier.
    if (m_bInChain && m_pContext)
        m_pContext->GrabRootModifier().RemoveModifier(*this);
    m_bInChain = false;
    m_pSettings.Unresolve();
    m_pContext = nullptr;
    xICineBloc::UnloadData();
}

void xCKmCamNoiseCineBloc::Entering(xSTime const& time)
{
    xICineBloc::Entering(time);
    if (!m_pContext)
        return;
    m_oNoise.Init();
    // Entering again without an exit restarts the noise but does not add the modifier twice.
    if (!m_bInChain)
        m_pContext->GrabRootModifier().AddModifier(*this);
    m_bInChain = true;
}

void xCKmCamNoiseCineBloc::Exiting(xSTime const& time)
{
    if (m_pContext && m_bInChain)
        m_pContext->GrabRootModifier().RemoveModifier(*this);
    m_bInChain = false;
    xICineBloc::Exiting(time);
}

void xCKmCamNoiseCineBloc::Update(xSTime const& time)
{
    xICineBloc::Update(time);
    m_fCurrentIntensity = GetIntensityAt(time.m_fTotal);
}

void xCKmCamNoiseCineBloc::Apply(xSTime const& time, xCCamera& camera, float weight)
{
    // With unresolved settings the camera passes through unchanged.
    xCKmCameraSettingsGo const* const pSettings = m_pSettings.GetResolved();
    if (!pSettings)
        return;
    xCKmGameScene const* const pScene = xKmGetCineScene(*this);
    float const fRatio = pScene ? pScene->GetCameraFeedbackSanityRatio() : 1.0f;
    pSettings->ApplyToCamera(m_oNoise, camera, fRatio, time.m_fDelta, m_fCurrentIntensity * weight);
}
