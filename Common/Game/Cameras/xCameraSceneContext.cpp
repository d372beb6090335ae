// The camera scene context: staging choice, switches with their delay, the
// cosine blend, and the root modifier on the game camera.
#include "Common/Game/Cameras/xCameraSceneContext.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Common/Game/Cameras/xCameraStagingGO.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Scheduling/xArrayScheduleStep.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xOBox3.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Chooses which camera drives the game camera and leads the view from one to the next. Active
// stagings are kept in a list, and the best of them offers its camera. Each frame PreGameUpdate
// must move the requested camera into the current slot before the scheduled _Update fills the
// request again; a difference between the two makes _Switch tell the listeners and set up a blend
// or a cut. _Show then writes the view, and the root modifier changes it last. Cameras and
// stagings are held by bare pointers, so their removal must be reported before they are destroyed.
xREGISTER_CLASS(xCCameraSceneContextDebugObject);
xREGISTER_CLASS(xCCameraSceneContext);

namespace
{
using xTContextStep = xCTArrayScheduleStep<xCCameraSceneContext, &xCCameraSceneContext::_Update>;

xCVec3 _Mix(xCVec3 const& a, xCVec3 const& b, float e) { return a * (1.0f - e) + b * e; }
float _Mix(float a, float b, float e) { return a * (1.0f - e) + b * e; }
} // namespace

void xCCameraSceneContextDebugObject::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Icon(xIcons::Camera);
    xMETA_GETTER_PROPERTY(oClass, 239197781u, Ui_GetCamera).SetLabel("Current camera"_xs);
    xMETA_GETTER_PROPERTY(oClass, 134830118u, Ui_GetStaging).SetLabel("Current staging"_xs);
}

xCTString<char> xCCameraSceneContextDebugObject::Ui_GetCamera() const
{
    xCCameraGameObject const* const pCamera = m_pContext ? m_pContext->GetRequestedCamera() : nullptr;
    return pCamera ? pCamera->GetGoName() : xCTString<char>("<no camera>"_xs);
}

xCTString<char> xCCameraSceneContextDebugObject::Ui_GetStaging() const
{
    xCCameraStagingGO const* const pStaging = m_pContext ? m_pContext->GetBestStaging() : nullptr;
    return pStaging ? pStaging->GetGoName() : xCTString<char>("<no staging>"_xs);
}

void xCCameraSceneContext::StaticConstructor(xCMetaClass&) {}

xIMetaClass* xCCameraSceneContext::GetMetaClass() const { return xCTRegisterClass<xCCameraSceneContext>::ms_pMetaClass; }

xUInt32 xCCameraSceneContext::GetClassId() const { return c_u32MetaClassId; }

xCCameraSceneContext::~xCCameraSceneContext()
{
    if (xIGameScene* const pScene = GetScene())
        pScene->RemoveSceneContext(*this);
    // RemoveFromScene leaves this pointer null, and deleting null does nothing, so it does not
    // matter whether that has already run.
    delete m_pDebugObject;
    m_pDebugObject = nullptr;
    // The stagings are not owned: each is unlinked and told it is inactive. Every pass removes the
    // first entry, which is what ends the loop.
    while (xCCameraStagingGO* const pStaging = m_oActiveStagings.GetFirst())
    {
        m_oActiveStagings.Remove(*pStaging);
        pStaging->_SetActive(false);
    }
}

void xCCameraSceneContext::AddToScene(xIGameScene& scene)
{
    xIGameSceneContext::AddToScene(scene);
    // Deleting first keeps a repeated add from leaking the previous debug object.
    delete m_pDebugObject;
    m_pDebugObject = new xCCameraSceneContextDebugObject(this);
}

void xCCameraSceneContext::RemoveFromScene(xIGameScene& scene)
{
    delete m_pDebugObject;
    m_pDebugObject = nullptr;
    xIGameSceneContext::RemoveFromScene(scene);
}

void xCCameraSceneContext::PreGameStart()
{
    // Clears what an earlier run left behind, so no blend starts from an old camera.
    // m_bFirstSwitch makes the first camera appear as a cut.
    m_fBlendElapsed = 0.0f;
    m_fBlendDuration = 0.0f;
    m_bFirstSwitch = true;
    m_pCurrentCamera = nullptr;
    m_pBlendSource = nullptr;
    m_pRequestedCamera = nullptr;
    m_pBestStaging = nullptr;
    if (xIGameScene* const pScene = GetScene())
        xTContextStep::RegisterToSchedulerT<xTContextStep>(pScene->GrabScheduler(), *this, "CameraContext"_xs,
                                                          c_iStepPriority, c_u32StepId, false);
}

void xCCameraSceneContext::PreGameUpdate(xSTime const&)
{
    // Without this shift _Update would find the same difference again and repeat the switch every
    // step. Clearing the request means a camera has to be asked for anew each frame to stay on.
    m_pCurrentCamera = m_pRequestedCamera;
    m_pRequestedCamera = nullptr;
}

void xCCameraSceneContext::PostGameStop()
{
    // Priority and id must match those given in PreGameStart, as they name the step to take out.
    if (xIGameScene* const pScene = GetScene())
        xTContextStep::UnregisterFromScheduler(pScene->GrabScheduler(), *this, c_iStepPriority, c_u32StepId, false);
}

void xCCameraSceneContext::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    // Seen from the free camera, the game camera is worth showing.
    xCGameScene* const pScene = dynamic_cast<xCGameScene*>(GetScene());
    xIGame* const pGame = pScene ? pScene->GetGame() : nullptr;
    if (pGame && pGame->IsFreeCamEnabled())
        pGame->GrabCamera().DebugDraw(renderer, info);
    if (!m_pBestStaging)
        return;
    xCOBox3 oBox;
    m_pBestStaging->GetWorldOBox(oBox);
    oBox.InflateWorld(0.1f);
    renderer.DrawOBox(oBox.m_b3Box, oBox.m_m4Transform, xCImDrawOpt());
}

xCCameraSceneContext* xCCameraSceneContext::Find(xCGameScene const* scene)
{
    if (!scene)
        return nullptr;
    // The id is compared before the static_cast, which is valid just because of that match. A
    // context that reports another id is passed over, even if its class derives from this one.
    for (xIGameSceneContext const& rContext : scene->GetSceneContexts())
        if (rContext.GetClassId() == c_u32MetaClassId)
            return const_cast<xCCameraSceneContext*>(static_cast<xCCameraSceneContext const*>(&rContext));
    return nullptr;
}

xCCamera* xCCameraSceneContext::GrabGameCamera() const
{
    // A dynamic_cast of null gives null, so a missing scene, another kind of scene and a scene
    // without a game all end in a null camera, which callers must check for.
    xCGameScene* const pScene = dynamic_cast<xCGameScene*>(GetScene());
    xIGame* const pGame = pScene ? pScene->GetGame() : nullptr;
    return pGame ? &pGame->GrabCamera() : nullptr;
}

void xCCameraSceneContext::SetStagingActive(xCCameraStagingGO& staging)
{
    staging._SetActive(true);
    if (!m_pBestStaging)
        m_pBestStaging = &staging;
    else if (!m_pBestStaging->IsStagingParentRec(staging) && m_pBestStaging->m_iPriority < staging.m_iPriority)
        m_pBestStaging = &staging;
    // The check keeps a staging that is activated again from being linked twice. New ones go to
    // the front, which decides ties in NofyStagingRemoved.
    if (!staging._IsInActiveList())
        m_oActiveStagings.AddFirst(staging);
}

void xCCameraSceneContext::NofyStagingRemoved(xCCameraStagingGO& staging)
{
    // Unlinking comes before the search below, so the leaving staging cannot be chosen again.
    if (staging._GetActiveList() == &m_oActiveStagings)
        m_oActiveStagings.Remove(staging);
    if (m_pBestStaging == &staging)
    {
        // Rescans the list by the same rule as SetStagingActive. Among equal priorities the first
        // in the list wins, which is the one linked last: for 3, 7, 7 it is the first 7. An empty
        // list leaves no best staging.
        xCCameraStagingGO* pCandidate = m_oActiveStagings.GetFirst();
        if (pCandidate)
            for (xCCameraStagingGO* pOther = pCandidate->_GetNextActive(); pOther; pOther = pOther->_GetNextActive())
                if (!pCandidate->IsStagingParentRec(*pOther) && pCandidate->m_iPriority < pOther->m_iPriority)
                    pCandidate = pOther;
        m_pBestStaging = pCandidate;
    }
    staging._SetActive(false);
}

void xCCameraSceneContext::NofyCameraRemoved(xCCameraGameObject& camera)
{
    // The camera may fill several of these roles at once, so each pointer is tested on its own. A
    // blend that loses its source goes on from m_oLastView.
    if (m_pCurrentCamera == &camera)
        m_pCurrentCamera = nullptr;
    if (m_pBlendSource == &camera)
        m_pBlendSource = nullptr;
    if (m_pRequestedCamera == &camera)
        m_pRequestedCamera = nullptr;
}

void xCCameraSceneContext::_Update(xSTime const& time)
{
    m_fSwitchTimer += time.m_fDelta;
    m_fTimeSinceCameraChange += time.m_fDelta;
    // With no best staging, or one without a camera, the request is left as it stands.
    if (xCCameraGameObject* const pOffered = m_pBestStaging ? m_pBestStaging->GetCamera() : nullptr)
    {
        // The timer sets a minimum time between changes. With a delay of 2, a change resets it to
        // 0, and until it reaches 2 again the current camera is requested in place of any other on
        // offer. Taking a camera when there is no current one does not reset it.
        if (m_fSwitchTimer >= m_fSwitchDelay)
        {
            m_pRequestedCamera = pOffered;
            if (m_pCurrentCamera && m_pCurrentCamera != pOffered)
                m_fSwitchTimer = 0.0f;
        }
        else
            m_pRequestedCamera = m_pCurrentCamera;
    }
    if (m_pCurrentCamera != m_pRequestedCamera)
        _Switch();
    xCCamera* const pGameCamera = GrabGameCamera();
    if (m_pRequestedCamera && pGameCamera)
        _Show(time, *pGameCamera);
    // Modifiers run after _Show so that they act on the finished view. They are updated even with
    // no camera requested, which keeps their transitions running.
    if (pGameCamera)
        m_oRootModifier.Update(time, *pGameCamera, 1.0f);
}

void xCCameraSceneContext::_Switch()
{
    m_fTimeSinceCameraChange = 0.0f;
    // A copy: a listener may add or remove itself.
    xCTVector<xTCameraChangeListener> const voListeners = m_voCameraChangeListeners;
    // Listeners are told first, while the old camera is still staged, and get null when no camera
    // follows.
    for (unsigned i = 0; i < voListeners.GetCount(); ++i)
        voListeners[i](m_pRequestedCamera);
    // The old camera leaves the stage before the new one enters, so the two are not staged
    // together. Both steps come before any view is computed for the new camera.
    if (m_pCurrentCamera)
        m_pCurrentCamera->SetCameraStageActive(false);
    // When no camera follows, the old one's view is kept in m_oLastView, so that a later camera
    // can blend from it.
    if (m_pRequestedCamera)
    {
        m_pRequestedCamera->SetCameraStageActive(true);
        if (!m_bFirstSwitch)
        {
            if (m_pBestStaging)
            {
                // Saved before it is overwritten, because a duration above 0 is also the sign that
                // a blend is still running.
                float const fOldDuration = m_fBlendDuration;
                m_fBlendDuration = m_pBestStaging->m_fBlendTime;
                if (m_fBlendDuration > 0.0f)
                {
                    m_fBlendElapsed = 0.0f;
                    // From rest, the source is the old camera itself, which can go on moving
                    // during the blend. If a blend was cut short, the source is null and _Show
                    // uses the last view shown; going back to the old camera's full view would
                    // make the picture jump.
                    m_pBlendSource = fOldDuration <= 0.0f ? m_pCurrentCamera : nullptr;
                }
                else
                    m_pBlendSource = nullptr;
            }
            else
            {
                m_fBlendDuration = 0.0f;
                m_pBlendSource = nullptr;
            }
        }
    }
    else if (m_pCurrentCamera)
        m_pCurrentCamera->ApplyToCamera(m_oLastView);
    m_bFirstSwitch = false;
}

void xCCameraSceneContext::_Show(xSTime const& time, xCCamera& camera)
{
    if (m_fBlendDuration > 0.0f)
    {
        m_fBlendElapsed += time.m_fDelta;
        float const fW = std::clamp(m_fBlendElapsed / m_fBlendDuration, 0.0f, 1.0f);
        // Slow at both ends: for a blend time of 2, an elapsed 0.5 gives fW = 0.25 and fE of about
        // 0.146, and an elapsed 1 gives 0.5. The step that starts a blend already counts its own
        // delta.
        float const fE = std::clamp((1.0f - std::cos(fW * std::numbers::pi_v<float>)) * 0.5f, 0.0f, 1.0f);
        xCCamera oSource;
        if (m_pBlendSource)
            m_pBlendSource->ApplyToCamera(oSource);
        else
            oSource = m_oLastView;
        xCCamera oDestination;
        // Both ends are computed afresh each frame into scratch cameras, so a target camera that
        // moves is still met exactly when fE reaches 1.
        m_pRequestedCamera->ApplyToCamera(oDestination);
        camera.SetPos(_Mix(oSource.GetPos(), oDestination.GetPos(), fE));
        camera.SetRequiredUp(_Mix(oSource.GetRequiredUp(), oDestination.GetRequiredUp(), fE));
        camera.SetLookAt(_Mix(oSource.GetLookAt(), oDestination.GetLookAt(), fE), true);
        camera.SetTargetDistance(_Mix(oSource.GetTargetDistance(), oDestination.GetTargetDistance(), fE));
        camera.SetFar(_Mix(oSource.GetFar(), oDestination.GetFar(), fE));
        camera.SetNear(_Mix(oSource.GetNear(), oDestination.GetNear(), fE));
        camera.SetHeightFovInDegree(_Mix(oSource.GetHeightFovInDegree(), oDestination.GetHeightFovInDegree(), fE));
        if (fE >= 1.0f)
        {
            // The zero duration ends the blend: later frames take the direct path, and the next
            // _Switch sees that none is running.
            m_pBlendSource = nullptr;
            m_fBlendDuration = 0.0f;
        }
    }
    else
        m_pRequestedCamera->ApplyToCamera(camera);
    // Stored before the root modifier runs, so shake and other modifier changes do not get into
    // the start of a later blend.
    m_oLastView = camera;
}
