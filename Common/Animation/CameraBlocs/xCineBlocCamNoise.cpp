// The camera noise bloc.
#include "Common/Animation/CameraBlocs/xCineBlocCamNoise.h"

#include "Common/Animation/CameraBlocs/xCineBlocCameraAccess.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Time/xTime.h"

#include <cmath>
#include <numbers>

// Adds noise to the scene's camera by hanging a modifier on the root camera modifier for the span
// of the bloc. LoadData looks up the camera context, Entering adds the modifier, Update sets its
// weight along an eased curve, and Exiting removes it. Without a camera context the bloc leaves
// the view alone.
xREGISTER_CLASS(xCCineBlocCamNoise);

void xCCineBlocCamNoise::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Camera noise"_xs).Icon("Editor/Icon/camera-noise.png"_xs);
    xMETA_ATTRIBUTE(oClass, 0x069C2330u, m_fMaxIntensity).SetUnit(xCUnit::Ratio);
    auto& rEase = xMETA_ATTRIBUTE(oClass, 0x069C0661u, m_fEaseInOut);
    rEase.SetLabel("Ease time"_xs);
    rEase.SetUnit(xCUnit::S);
    // The noise settings live in the modifier itself, so an edited value needs no copying before
    // it takes effect there.
    auto& rMove = xMETA_ATTRIBUTE(oClass, 0x069C0662u, m_oCamModifier.m_v3MoveAmount);
    rMove.SetLabel("Move magnitude"_xs);
    rMove.SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, 0x069C0663u, m_oCamModifier.m_v3MoveFrequency).SetLabel("Move frequency"_xs);
    auto& rRoll = xMETA_ATTRIBUTE(oClass, 0x069C0664u, m_oCamModifier.m_v3RollAmount);
    rRoll.SetLabel("Roll magnitude"_xs);
    rRoll.SetUnit(xCUnit::Rad);
    xMETA_ATTRIBUTE(oClass, 0x069C0665u, m_oCamModifier.m_v3RollFrequency).SetLabel("Roll frequency"_xs);
}

// Only settings are copied. The modifier's weight and the camera context are left out, so the copy
// needs its own LoadData before it can act.
xCCineBlocCamNoise::xCCineBlocCamNoise(xCCineBlocCamNoise const& other)
    : m_fDuration(other.m_fDuration), m_fMaxIntensity(other.m_fMaxIntensity), m_fEaseInOut(other.m_fEaseInOut)
{
    m_fStartTime = other.m_fStartTime;
    m_sBlocName = other.m_sBlocName;
    m_bEnabled = other.m_bEnabled;
    m_uLine = other.m_uLine;
    m_oCamModifier.m_v3MoveAmount = other.m_oCamModifier.m_v3MoveAmount;
    m_oCamModifier.m_v3MoveFrequency = other.m_oCamModifier.m_v3MoveFrequency;
    m_oCamModifier.m_v3RollAmount = other.m_oCamModifier.m_v3RollAmount;
    m_oCamModifier.m_v3RollFrequency = other.m_oCamModifier.m_v3RollFrequency;
}

bool xCCineBlocCamNoise::Serialize(xISerializer& serializer)
{
    return xICineBloc::Serialize(serializer) && serializer.Serialize(m_fDuration, "m_fDuration") &&
           m_oCamModifier.Serialize(serializer, "m_oCamModifier") &&
           serializer.Serialize(m_fEaseInOut, "m_fEaseInOut") && serializer.Serialize(m_fMaxIntensity, "m_fMaxIntensity");
}

float xCCineBlocCamNoise::GetIntensityAt(float time) const
{
    float const E = m_fEaseInOut;
    float const I = m_fMaxIntensity;
    // Without an ease the intensity is constant, and leaving here keeps a zero out of the
    // divisions below.
    if (E == 0.0f || I == 0.0f)
        return I;
    float x = 0.0f;
    // The ease-in is tested first and wins where a short bloc makes both eases overlap.
    if (time < E)
        x = time / E;
    else if (time > m_fDuration - E)
        x = (m_fDuration - time) / E;
    else
        return I;
    // An intensity of 0.8 with an ease of 2 gives x = 0.5 at time 1, so s is 0.5 and the result
    // 0.4.
    float s = (1.0f + std::cos((1.0f - x) * -std::numbers::pi_v<float>)) * 0.5f;
    // The clamp trims rounding at the ends and turns a NaN into 0.
    s = s > 0.0f ? (s < 1.0f ? s : 1.0f) : 0.0f;
    return I * s;
}

void xCCineBlocCamNoise::GetUiPoints(xCTVector<xCVec2>& points) const
{
    if (m_fEaseInOut == 0.0f)
    {
        points.AddCopy(xCVec2(0.0f, 1.0f));
        points.AddCopy(xCVec2(m_fDuration, 1.0f));
        return;
    }
    // The outline is drawn with straight lines and a peak of 1, independent of the maximum
    // intensity. A duration of 5 and an ease of 1 give corners at 0, 1, 4 and 5.
    points.AddCopy(xCVec2(0.0f, 0.0f));
    points.AddCopy(xCVec2(m_fEaseInOut, 1.0f));
    points.AddCopy(xCVec2(m_fDuration - m_fEaseInOut, 1.0f));
    points.AddCopy(xCVec2(m_fDuration, 0.0f));
}

void xCCineBlocCamNoise::LoadData()
{
    xICineBloc::LoadData();
    // Entering and Exiting both go through this pointer, so it must not change in between, or the
    // modifier would be removed from a different root than the one it joined.
    m_pCameraContext = xFindCineCameraSceneContext(m_pCinematic);
}

void xCCineBlocCamNoise::Entering(xSTime const& time)
{
    xICineBloc::Entering(time);
    if (m_pCameraContext)
        m_pCameraContext->GrabRootModifier().AddModifier(m_oCamModifier);
}

void xCCineBlocCamNoise::Update(xSTime const& time)
{
    if (m_pCameraContext)
        m_oCamModifier.SetWeight(GetIntensityAt(time.m_fTotal));
}

void xCCineBlocCamNoise::Exiting(xSTime const& time)
{
    // The modifier leaves the root before the base's own exit, the reverse of Entering.
    if (m_pCameraContext)
        m_pCameraContext->GrabRootModifier().RemoveModifier(m_oCamModifier);
    xICineBloc::Exiting(time);
}
