// The game camera: its class, stored form, staging signals and noise.
#include "Game/Camera/xKmCameraGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/App/xKmIcons.h"

// Places a camera in the level and shakes its view with noise from a shared settings object.
// Registration resolves the settings and registers the two staging signals, and unregistration
// lets them go before the base class does. The noise phases belong to this camera and restart in
// GameStart; ApplyToCamera then moves them on and applies them after the base placement. Stage
// changes go through SetCameraStageActive, which compares the old and new state to decide whether
// a signal fires.
xREGISTER_CLASS(xCKmCameraGo);
// The camera-noise bloc has an attribute of this same pointer type and does not register it
// itself.
xREGISTER_CLASS(xCTGoPtr<xCKmCameraSettingsGo>);

void xCKmCameraGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM camera"_xs).Icon(xIcons::KmCamera).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, 5712, m_pSettings);
    xMETA_ATTRIBUTE(oClass, 129905984, m_oStagingActiveSignal);
    xMETA_ATTRIBUTE(oClass, 129905987, m_oStagingInactiveSignal);
    xMETA_ATTRIBUTE(oClass, 129905988, m_bScreenBottomTouch);
}

xCKmCameraGo::xCKmCameraGo() : m_oStagingActiveSignal(*this), m_oStagingInactiveSignal(*this)
{
    m_pSettings._SetOwner(this);
}

xCKmCameraGo::~xCKmCameraGo() = default;

// The stored form grows with the minor: 1 adds the settings, 2 the two signals, 3 the bottom-touch
// flag. Data of minor 2, for example, reads the settings and both signals and leaves the flag at
// its default, true. Saving writes everything.
bool xCKmCameraGo::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xCCameraGameObject::Serialize(serializer))
        return false;
    // Logs which part failed and returns false, so that callers can return its result directly. A
    // failure in the base class returns without this message.
    auto const fail = [&](char const* what) {
        xLog(xSLogLevel::Error, "xKmCamera", "camera %s: %s could not be %s", GetGoName().Sz(), what,
             bSaving ? "written" : "read");
        return false;
    };
    if (!bSaving && uMinor == 0)
    {
        // An older camera layout kept four vectors.
        for (int i = 0; i < 4; ++i)
        {
            // The values are not used, but they must be read to bring the stream to the end of
            // this part.
            xCVec3 vDropped;
            if (!vDropped.Serialize(serializer, ""))
                return fail("an old vector");
        }
    }
    if ((bSaving || uMinor >= 1) && !m_pSettings.Serialize(serializer, ""))
        return fail("the settings");
    // Active comes before inactive in the stored order, so the list must not be reordered.
    if (uMinor >= 2)
        for (xCGameCallSignal* pSignal : {&m_oStagingActiveSignal, &m_oStagingInactiveSignal})
        {
            if (!pSignal->Serialize(serializer, ""))
                return fail("a signal");
            if (!bSaving)
                pSignal->PostLoad();
        }
    if (uMinor >= 3 && !serializer.Serialize(m_bScreenBottomTouch, ""))
        return fail("the bottom-touch flag");
    return true;
}

void xCKmCameraGo::OnGameRegister()
{
    xCCameraGameObject::OnGameRegister();
    m_pSettings._TryToResolve();
    if (xCGameScene* const pScene = GetScene())
    {
        m_oStagingActiveSignal.OnGameRegister(*pScene);
        m_oStagingInactiveSignal.OnGameRegister(*pScene);
    }
}

void xCKmCameraGo::OnPostGameRegister()
{
    xCCameraGameObject::OnPostGameRegister();
    m_pSettings.SceneChanged();
    m_oStagingActiveSignal.OnPostGameRegister();
    m_oStagingInactiveSignal.OnPostGameRegister();
}

void xCKmCameraGo::OnGameUnregister()
{
    m_pSettings.Unresolve();
    m_oStagingActiveSignal.OnGameUnregister();
    m_oStagingInactiveSignal.OnGameUnregister();
    xCCameraGameObject::OnGameUnregister();
}

void xCKmCameraGo::GameStart()
{
    xCCameraGameObject::GameStart();
    // The phases go back to fixed values, so the same frame times and sanity ratios give the same
    // shake after each start.
    m_oNoise.Init();
}

void xCKmCameraGo::GameStop() { xCCameraGameObject::GameStop(); }

// Without a context, or when the current camera is of another class, the answer is false, although
// the flag itself defaults to true.
bool xCKmCameraGo::AsksScreenBottomTouch(xCGameScene const* scene)
{
    xCCameraSceneContext const* const pContext = xCCameraSceneContext::Find(scene);
    xCKmCameraGo const* const pCamera =
        pContext ? dynamic_cast<xCKmCameraGo const*>(pContext->GetCurrentCamera()) : nullptr;
    return pCamera && pCamera->m_bScreenBottomTouch;
}

// The ratio falls back to 1 when the scene is of another class or has not started.
float xCKmCameraGo::GetNoiseSanityRatio() const
{
    xCKmGameScene const* const pScene = dynamic_cast<xCKmGameScene const*>(GetScene());
    return pScene && pScene->IsStarted() ? pScene->GetCameraFeedbackSanityRatio() : 1.0f;
}

void xCKmCameraGo::ApplyToCamera(xCCamera& camera)
{
    // The noise is added to the camera's present position and look-at point, so the placement has
    // to come first.
    xCCameraGameObject::ApplyToCamera(camera);
    xCKmCameraSettingsGo const* const pSettings = m_pSettings.GetResolved();
    if (!pSettings)
        return;
    xCGameScene const* const pScene = GetScene();
    // Without a scene the delta is 0: the phases stand still, but the offset they give is still
    // applied.
    float const fDelta = pScene ? pScene->GetGameTime().m_fDelta : 0.0f;
    pSettings->ApplyToCamera(m_oNoise, camera, GetNoiseSanityRatio(), fDelta, 1.0f);
}

void xCKmCameraGo::SetCameraStageActive(bool active)
{
    // The old state is read before the base call changes it. Setting true twice on an inactive
    // camera fires the active signal once; the second call still reaches the base class but fires
    // nothing.
    bool const bWas = IsStageActive();
    xCCameraGameObject::SetCameraStageActive(active);
    if (bWas == active)
        return;
    xCGameCallSignal& rSignal = active ? m_oStagingActiveSignal : m_oStagingInactiveSignal;
    rSignal.Call(*this, GetPos());
}
