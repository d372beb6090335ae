// What the game scene shows and plays for the level's objects besides the
// sanity sounds: the fade-in, the one ambient event at a time, footsteps,
// surface effects, the save sound and the loading mix.
#include "Game/Scene/xKmGameScene.h"

#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Objects/xGoSceneServices.h"
#include "Game/Audio/xKmFModEventCategoryGo.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUIPicture.h"
#include "Common/Kernel/Values/xRandom48.h"

namespace
{
// Past the last ground kind (16): the settings play their default step.
constexpr unsigned c_uDefaultGroundKind = 17;
} // namespace

// Makes event the one current ambient event. Without force, asking for the event already current
// changes nothing. With force the same event starts again on a new instance while the former one
// fades out.
void xCKmGameScene::StartAmbientEvent(xCFModEvent& event, bool force)
{
    if (!force && m_pCurrentAmbientEvent)
    {
        if (m_pCurrentAmbientEvent == &event)
            return;
        // Two event objects with the same project and event name count as the same event, so the
        // sound runs on. The first object stays the recorded one, and StopAmbientEvent compares
        // addresses, so it answers to that object and not to the second.
        xCFModEvent const& rCurrent = *m_pCurrentAmbientEvent;
        if (rCurrent.IsInitialized() && rCurrent.GetDesc() && rCurrent.GetProject() == event.GetProject() &&
            rCurrent.GetEventName() == event.GetEventName())
            return;
    }
    // The running instance fades out on its own and leaves when it ends.
    if (m_pCurrentAmbientInstance && m_pCurrentAmbientInstance->HasEvent())
        m_pCurrentAmbientInstance->Stop(false);

    xSAmbientNode* pNode = nullptr;
    if (m_vpAmbientPool.IsEmpty())
        pNode = new xSAmbientNode();
    else
    {
        // Nodes are allocated one by one and reused from the end of the pool. Their addresses hold
        // while the lists change, which m_pCurrentAmbientInstance relies on because it points
        // inside a node.
        pNode = m_vpAmbientPool[m_vpAmbientPool.GetCount() - 1];
        m_vpAmbientPool.RemoveLast();
    }
    // The new node goes to the front, so index 0 names it in the release below.
    m_vpAmbientNodes.InsertCopy(0, pNode);
    event.Get2dInstance(pNode->m_oInstance);
    // The finished call is set before Start, because it is what brings the node back to the pool
    // when the sound ends.
    pNode->m_oInstance.m_oFinishedCall =
        xCFModEventInstance::xTFinishedCall(this, &xCKmGameScene::_AmbientFModEventFinished);
    if (pNode->m_oInstance.HasEvent())
    {
        pNode->m_oInstance.Start();
        m_pCurrentAmbientInstance = &pNode->m_oInstance;
        m_pCurrentAmbientEvent = &event;
    }
    else
        // Nothing to play: the previous instance was told to stop, and stays recorded.
        _ReleaseAmbientNode(0);
}

// Stops the ambient event only if it is the current one; a late stop for an event already replaced
// does nothing. The node stays in the list until its finished call releases it.
void xCKmGameScene::StopAmbientEvent(xCFModEvent& event, bool immediate)
{
    if (m_pCurrentAmbientEvent != &event)
        return;
    if (m_pCurrentAmbientInstance && m_pCurrentAmbientInstance->HasEvent())
        m_pCurrentAmbientInstance->Stop(immediate);
    m_pCurrentAmbientInstance = nullptr;
    m_pCurrentAmbientEvent = nullptr;
}

// Both pointers are left as they are here: _AmbientFModEventFinished clears them when the instance
// reports its end.
void xCKmGameScene::StopAnyAmbientEvent(bool immediate)
{
    if (m_pCurrentAmbientEvent && m_pCurrentAmbientInstance && m_pCurrentAmbientInstance->HasEvent())
        m_pCurrentAmbientInstance->Stop(immediate);
}

void xCKmGameScene::_AmbientFModEventFinished(xCFModEventInstance& instance, bool)
{
    // An older instance may finish its fade after a new one has started. Only the end of the
    // current instance clears the current pointers; otherwise the new sound would be forgotten.
    if (&instance == m_pCurrentAmbientInstance)
    {
        m_pCurrentAmbientInstance = nullptr;
        m_pCurrentAmbientEvent = nullptr;
    }
    for (unsigned u = 0; u < m_vpAmbientNodes.GetCount(); ++u)
        if (&m_vpAmbientNodes[u]->m_oInstance == &instance)
        {
            _ReleaseAmbientNode(u);
            return;
        }
}

// Moves a node from the playing list to the pool. The index must be a valid one in
// m_vpAmbientNodes, and positions after it are no longer valid once this returns.
void xCKmGameScene::_ReleaseAmbientNode(unsigned index)
{
    xSAmbientNode* const pNode = m_vpAmbientNodes[index];
    m_vpAmbientNodes.Remove(index);
    // The node is kept, so a finished call running on its instance stays valid.
    pNode->m_oInstance = xCFModEvent2dInstance();
    m_vpAmbientPool.AddCopy(pNode);
}

// Stops every playing node at once and frees the nodes of both lists. No pointer into a node may
// be kept after this, so the two current pointers are cleared first.
void xCKmGameScene::_StopAndFreeAmbientEvents()
{
    m_pCurrentAmbientInstance = nullptr;
    m_pCurrentAmbientEvent = nullptr;
    // Stopping at once may call back into the list: walk a copy.
    xCTVector<xSAmbientNode*> vpNodes = m_vpAmbientNodes;
    // A finished call during this loop moves its node to the pool without deleting it, so the
    // pointers in the copy stay good.
    for (xSAmbientNode* pNode : vpNodes)
        pNode->m_oInstance.TryStop(true);
    // A node is in either the playing list or the pool, never in both, so the two loops delete
    // each one once.
    for (xSAmbientNode* pNode : m_vpAmbientNodes)
        delete pNode;
    m_vpAmbientNodes.Clear();
    for (xSAmbientNode* pNode : m_vpAmbientPool)
        delete pNode;
    m_vpAmbientPool.Clear();
}

void xCKmGameScene::PlayFootStep(unsigned groundKind, bool scuff, xCVec3 const& position,
                                 xCQuaternion const& rotation) const
{
    if (m_pGameSettings)
        m_pGameSettings->PlayFootStep(groundKind, scuff, position, rotation);
}

void xCKmGameScene::PlayHeroFootStep(bool firstFoot, bool scuff) const
{
    if (!m_pHero || !m_pGameSettings)
        return;
    // Outside every ground zone the hero still makes a step, with the default kind 17.
    unsigned const uKind = m_pCurrentGroundZone ? m_pCurrentGroundZone->GetGroundKind() : c_uDefaultGroundKind;
    m_pGameSettings->PlayFootStep(uKind, scuff, m_pHero->GetFootPosition(firstFoot),
                                  m_pHero->GetFootRotation(firstFoot));
}

void xCKmGameScene::PlayHeroContinuousSurfaceFx() const
{
    // Unlike a footstep, the continuous effect has no default kind: with no ground zone nothing is
    // played.
    if (!m_pHero || !m_pGameSettings || !m_pCurrentGroundZone)
        return;
    // The lowest bit of the draw: 1 the second foot, 0 the first.
    bool const bFirst = (xRandom48() & 1) == 0;
    m_pGameSettings->PlayContinuousSurfaceFx(m_pCurrentGroundZone->GetGroundKind(), m_pHero->GetFootPosition(bFirst),
                                             m_pHero->GetFootRotation(bFirst));
}

void xCKmGameScene::PlaySaveSound()
{
    if (!m_pGameSettings)
        return;
    if (xCFModEvent const* const pEvent = m_pGameSettings->GetSaveFinishedSoundEvent())
        pEvent->TryStart2dInstance(m_oSaveSoundInstance);
}

// Falls back in steps: the settings' texture if it is loaded, then the built-in black one, then an
// empty handle when there is no render module. It returns a reference, so the empty handle is a
// static that outlives the call.
xCTResourcePtr<xCTexture> const& xCKmGameScene::GetFadeTexture() const
{
    if (m_pGameSettings)
        if (xCTResourcePtr<xCTexture> const* const pTexture = m_pGameSettings->GetFadeTexture())
            if (*pTexture && (*pTexture)->IsLoaded())
                return *pTexture;
    static xCTResourcePtr<xCTexture> const s_hNone;
    xIRenderModule const* const pModule = xIRenderModule::GetInstance();
    return pModule ? pModule->GetBuiltInTexture(xIRenderModule::eTextureBlack) : s_hNone;
}

void xCKmGameScene::_ShowFade(bool shown, float alpha)
{
    // The shown flag and alpha are kept even when there is no window, so the fade states run the
    // same way without one.
    m_bFadeShown = shown;
    m_fFadeAlpha = alpha;
    if (!m_pFadeWindow)
        return;
    m_pFadeWindow->SetAlphaWhenVisible(alpha);
    m_pFadeWindow->_SetVisible(shown, true);
}

void xCKmGameScene::FadeIn()
{
    // The state is replaced without leaving the former one: entering shows
    // the window at alpha 1.
    ClearState();
    SetState(&xCKmGameScene::_StateFadingIn, GetGameTime());
}

void xCKmGameScene::_StateFadingIn(xStateEvent::EType event, xSTime const& time)
{
    switch (event)
    {
    case xStateEvent::eEnter:
        _ShowFade(true, 1.0f);
        break;
    case xStateEvent::eUpdate:
    {
        // Alpha falls by the scene time passed, so the fade takes 1.0 of scene time. With steps of
        // 0.25 it goes 0.75, 0.5, 0.25, and at 0 the state changes instead of showing the window
        // again. GameUpdate skips UpdateState while paused, so the fade waits too.
        float const fAlpha = m_fFadeAlpha - time.m_fDelta;
        if (fAlpha > 0.0f)
            _ShowFade(true, fAlpha);
        else
            SetState(&xCKmGameScene::_StateFadedIn, time);
        break;
    }
    case xStateEvent::eExit:
        // Leaving the state hides the window, so _StateFadedIn has nothing to do.
        _ShowFade(false, 0.0f);
        break;
    }
}

void xCKmGameScene::_StateFadedIn(xStateEvent::EType, xSTime const&) {}

// Replaces any former window and ends hidden, in the faded-in state. Without a game or a desktop
// there is no window, but the state is set all the same.
void xCKmGameScene::_CreateFadeWindow()
{
    _DestroyFadeWindow();
    if (xIGame* const pGame = GetGame())
        if (xCUIWindow* const pDesktop = pGame->GetDesktop())
        {
            m_pFadeWindow = pDesktop->AddPicture(GetFadeTexture());
            if (m_pFadeWindow)
            {
                // The desktop may destroy it first, with itself: the scene forgets it then.
                m_pFadeWindow->m_oOnDestroy = xCTCall1<xCUIEvent&>(this, &xCKmGameScene::_OnFadeWindowDestroyed);
                m_pFadeWindow->FitToParent(true, 0);
            }
        }
    _ShowFade(false, 0.0f);
    ClearState();
    SetState(&xCKmGameScene::_StateFadedIn, GetGameTime());
}

void xCKmGameScene::_DestroyFadeWindow()
{
    ClearState();
    m_bFadeShown = false;
    if (xCUIWindow* const pWindow = m_pFadeWindow)
    {
        // The pointer and the destroy callback are cleared before the window goes, so its
        // destruction does not call back into the scene.
        m_pFadeWindow = nullptr;
        pWindow->m_oOnDestroy = xCTCall1<xCUIEvent&>();
        pWindow->DestroyAndDelete();
    }
}

void xCKmGameScene::_OnFadeWindowDestroyed(xCUIEvent& event)
{
    // Only the window the scene holds now is forgotten; an event for another one leaves the
    // pointer alone.
    if (event.m_pWindow == m_pFadeWindow)
        m_pFadeWindow = nullptr;
}

xCKmFModEventMixGo* xCKmGameScene::FindMixGo(xCTStr<char> const& name, xCTStr<char> const& level) const
{
    xIGoSceneServices const* const pServices = xIGoSceneServices::Get();
    xCGameObject* const pObject = pServices ? pServices->ResolveOtherCtxGo(*this, name, level) : nullptr;
    // The class id must match exactly, so an object of a derived class is refused as well. This
    // test is what makes the static_cast below valid.
    if (!pObject || pObject->GetClassId() != xCKmFModEventMixGo::c_u32MetaClassId)
        return nullptr;
    return static_cast<xCKmFModEventMixGo*>(pObject);
}

xCKmFModEventMixGo* xCKmGameScene::FindLoadingMixGo() const { return FindMixGo("MIX_MENU_LOADING"_xs, "AC"_xs); }

void xCKmGameScene::ApplyLoadingMixGo()
{
    xCKmFModEventMixGo* const pMix = FindLoadingMixGo();
    if (!pMix)
        return;
    pMix->Apply();
    // Applying the mix is followed by an instant apply on all categories, so the loading mix does
    // not wait for a gradual change.
    xCKmFModEventCategoryGo::InstantApplySetupsToAll();
}

void xCKmGameScene::UnapplyLoadingMixGo()
{
    xCKmFModEventMixGo* const pMix = FindLoadingMixGo();
    // Unapply is called only while the mix is applied at least once, so a call without a matching
    // ApplyLoadingMixGo does not take the count below zero.
    if (pMix && pMix->GetApplyCount() > 0)
        pMix->Unapply();
}
