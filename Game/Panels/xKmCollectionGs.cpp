// The collection screen.
#include "Game/Panels/xKmCollectionGs.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/UI/Layouts/x2dElementEvent.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUIPictureButton.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Game/Panels/xKmCollectionFaces.h"
#include "Game/Panels/xKmCollectionTextsGs.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmGameRootGs.h"
#include "Game/App/xKmInputs.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Settings/xKmSku.h"

// Builds the collection screen from a window layout and a separately loaded level, which runs in a
// private scene stepped by PreUpdate. OnEnter has to load the level before _InitWindow can match a
// "CL_" button to the game object of the same name. A click goes through GetButtonCollectible to
// _ShowCollectible, which shows the set's journal within this state or pushes a texts screen as a
// child. While m_pOpenCollectible is set, clicks and the base update are held back. The set
// pointers kept here refer to objects of m_oLevel, so _ResetLevel drops them before it clears the
// level.
xREGISTER_CLASS(xCKmCollectionGs);

namespace
{
constexpr char const* c_szTag = "KmCollection";
constexpr xCTStr<char> c_sMainStory = "CL_MainStory"_xs;

// The length test comes first, so the prefix taken from text never runs past the end of a shorter
// one.
bool BeginsWith(xCTStr<char> const& text, xCTStr<char> const& start)
{
    return text.GetLength() >= start.GetLength() && xCTStr<char>(text.Sz(), start.GetLength()).Equals(start);
}
// Goes depth first, a parent before its children, and leaves out the window it starts from. The
// next sibling is read after the callback, so a callback must not unlink or delete the window it
// is given.
template <class F>
void ForEachDescendant(xCUIWindow& window, F const& callback)
{
    for (xCUIWindow* pChild = window.GetChildren().GetFirst(); pChild; pChild = pChild->GetNext())
    {
        callback(*pChild);
        ForEachDescendant(*pChild, callback);
    }
}
} // namespace

xCKmCollectionGs::xCKmCollectionGs() : xIKmWindowDescGs("xCKmCollectionGs"_xs), m_pScene(new xCKmGameScene()) {}

xCKmCollectionGs::xCKmCollectionGs(xCTStr<char> const& name) : xCKmCollectionGs() { m_sDirectName = name; }

// m_pScene is declared after m_oLevel and is therefore destroyed first, so the level has to leave
// the scene before the members go.
xCKmCollectionGs::~xCKmCollectionGs() { _ResetLevel(); }

// An object of the right name that lacks the face is passed over and the search goes on. Null is
// also the answer before the level is loaded and after _ResetLevel.
xIKmCollectionSet* xCKmCollectionGs::FindCollectible(xCTStr<char> const& name) const
{
    if (!m_bLevelLoaded)
        return nullptr;
    // The set is the collectible object of the name: the class that carries the face.
    for (xCGameObject* pObject : m_oLevel.GetGameObjects())
        if (pObject && pObject->GetGoName().Equals(name))
            if (auto* const pSet = dynamic_cast<xIKmCollectionSet*>(pObject))
                return pSet;
    return nullptr;
}

xIKmCollectionSet* xCKmCollectionGs::GetButtonCollectible(xCUIWindow const* window) const
{
    for (auto const& rButton : m_vButtons)
        if (rButton.first == window)
            return rButton.second;
    return nullptr;
}

void xCKmCollectionGs::OnEnter(xSTime const& time)
{
    CreateWindowDesc(xCResourceRef("Levels"_xs,
                                   xKmSku::IsTablet() ? "Hud/ScCollectionTablet.level.xt"_xs
                                                      : "Hud/ScCollection.level.xt"_xs,
                                   nullptr),
                     nullptr);
    xIKmWindowDescGs::OnEnter(time);
    // Registered before the buttons are set up, because _InitWindow reads its sentence for sets
    // not yet found. OnExit unregisters it, also when the level failed to load.
    m_oNotFound.Set("Textes"_xs, "Menus~MNU.xls"_xs, "COLLECT_NotFound"_xs);
    m_oNotFound.OnGameRegister(xCRscRequest::Default);

    xCResourceRef const oLevelRef("Levels"_xs, "Final/Collectible_Common.level.xt"_xs, nullptr);
    xCTResourcePtr<xCGameStream> const hStream = xCGameStream::Request(oLevelRef, xCRscRequest::Default);
    if (hStream.IsNull() || hStream->IsDefaultContent() || !m_oLevel.LoadFromGameStream(hStream, nullptr, nullptr))
    {
        // The layout shows as designed: no button lit nor bound.
        xLog(xSLogLevel::Warn, c_szTag, "Final/Collectible_Common.level.xt is not loaded: no set is shown");
        return;
    }
    m_bLevelLoaded = true;
    m_pScene->SetDisplayOnly(true);
    if (xIGame* const pGame = GetGame())
        m_pScene->_SetGame(*pGame);
    m_pScene->GameStart();
    m_pScene->AddLevel(m_oLevel, true);

    if (!m_sDirectName.IsEmpty())
    {
        // A name with no set falls through to the normal button screen. A match returns early, so
        // m_vButtons stays empty and the layout window is hidden behind the set's own display.
        if (xIKmCollectionSet* const pDirect = FindCollectible(m_sDirectName))
        {
            m_pDirectCollectible = pDirect;
            _ShowCollectible(*pDirect);
            if (m_pWindow)
                m_pWindow->HideRightNow();
            return;
        }
    }
    if (m_pWindow)
        ForEachDescendant(*m_pWindow, [this](xCUIWindow& rWindow) { _InitWindow(rWindow); });
}

void xCKmCollectionGs::_InitWindow(xCUIWindow& window)
{
    if (window.GetClassId() != xCUIPictureButton::c_u32MetaClassId || !BeginsWith(window.GetIdentifier(), "CL_"_xs))
        return;
    auto& rButton = static_cast<xCUIPictureButton&>(window);
    if (window.GetIdentifier().Equals(c_sMainStory) && xKmGetTabletInputsActive() && GetParent() &&
        GetParent()->GetClassId() == c_u32PauseGsClassId)
    {
        // The early return keeps this button out of m_vButtons, so it has no set to open.
        window.HideRightNow();
        return;
    }
    xIKmCollectionSet* const pSet = FindCollectible(window.GetIdentifier());
    if (!pSet)
        return;
    xCKmProfile const* const pProfile = GrabKmProfile();
    bool const bFound = pProfile && pProfile->HasCollectibleAnyEntryCompleted(window.GetIdentifier());
    xCColor const oTint = bFound ? xCColor(1.0f, 1.0f, 1.0f, 1.0f) : xCColor(0.5f, 0.5f, 0.5f, 1.0f);
    rButton.m_oPictureColor = oTint;
    rButton.SetTitle(bFound ? pSet->GetCollectibleName() : m_oNotFound.GetSentence());
    // A set not yet found is stored with null: GetButtonCollectible then returns null and a click
    // on the button opens nothing.
    m_vButtons.emplace_back(&window, bFound ? pSet : nullptr);
    for (xCUIWindow* pChild = window.GetChildren().GetFirst(); pChild; pChild = pChild->GetNext())
        if (pChild->GetIdentifier().Equals("ICON"_xs) && pChild->GetClassId() == xCUIPicture::c_u32MetaClassId)
        {
            auto* const pIcon = static_cast<xCUIPicture*>(pChild);
            pIcon->SetTexture(pSet->GetCollectionIcon());
            pIcon->SetTint(oTint);
        }
}

void xCKmCollectionGs::_ShowCollectible(xIKmCollectionSet& collectible)
{
    if (collectible.HasJournal())
    {
        collectible.LoadStateFromGlobalProfile();
        collectible.ShowJournal();
        // The journal is not a child state, so nothing reports its closing; PreUpdate polls this
        // pointer to notice it.
        m_pOpenCollectible = &collectible;
        m_bHiddenByUser = false;
        return;
    }
    PushChildState(*new xCKmCollectionTextsGs(collectible));
}

void xCKmCollectionGs::ButtonClicked(xC2dElementEvent& event)
{
    xIKmWindowDescGs::ButtonClicked(event);
    if (!HasFocus(false) || AskedForPop() || m_pOpenCollectible)
        return;
    xCUIWindow const* const pWindow = event.m_pElement ? event.m_pElement->GetWindow() : nullptr;
    if (xIKmCollectionSet* const pSet = GetButtonCollectible(pWindow))
        _ShowCollectible(*pSet);
}

void xCKmCollectionGs::PreUpdate(xSTime const& time)
{
    // Stepped ahead of the journal test, so an open journal's scene keeps running although the
    // base update is skipped.
    if (m_bLevelLoaded)
        m_pScene->GameUpdate(time);
    if (m_pOpenCollectible)
    {
        // Hiding may take several updates. The pointer stays set until IsJournalVisible turns
        // false, and m_bHiddenByUser is kept until then to suppress PlayBack.
        if (!xCKmGameRootGs::IsUserValid() && m_pOpenCollectible->IsJournalVisible())
        {
            m_pOpenCollectible->HideJournal();
            m_bHiddenByUser = true;
        }
        if (m_pOpenCollectible->IsJournalVisible())
            return;
        // Focus goes back to the button that opened the journal. A set opened directly by name has
        // no button here, so the focus is left alone.
        for (auto const& rButton : m_vButtons)
            if (rButton.second == m_pOpenCollectible)
                SetFocus(rButton.first->GetIdentifier());
        m_pOpenCollectible = nullptr;
        if (!m_bHiddenByUser)
            if (xCKmUiHandler* const pHandler = xCKmUiHandler::Get())
                pHandler->PlayBack();
        return;
    }
    xIKmWindowDescGs::PreUpdate(time);
    // Waits for the fade: at alpha 0.3 the screen stays, at 0 it asks to close. HasJournal is
    // tested too because a set without a journal window also reports 0, and its texts screen must
    // not be closed from here.
    if (m_pDirectCollectible && m_pDirectCollectible->GetJournalWindowAlpha() <= 0.0f &&
        m_pDirectCollectible->HasJournal())
        AskPopThisStateRec();
}

void xCKmCollectionGs::OnChildPoping(xSTime const& time)
{
    xIKmWindowDescGs::OnChildPoped(time);
    // A screen opened on one set closes with that set's page.
    if (m_pDirectCollectible && dynamic_cast<xCKmCollectionTextsGs*>(GetChild()))
        AskPopThisStateRec();
}

void xCKmCollectionGs::_ResetLevel()
{
    // These point into m_oLevel and must be gone before Clear.
    m_pOpenCollectible = nullptr;
    m_pDirectCollectible = nullptr;
    m_vButtons.clear();
    if (!m_bLevelLoaded)
        return;
    // Lowered at once, so the destructor's call after OnExit stops at the test above.
    m_bLevelLoaded = false;
    if (m_oLevel.GetScene() == m_pScene.get())
        m_pScene->RemoveLevel(m_oLevel);
    m_oLevel.Clear();
    if (m_pScene->IsStarted())
        m_pScene->GameStop();
    m_pScene->_ClearGame();
}

void xCKmCollectionGs::OnExit(xSTime const& time)
{
    m_oNotFound.OnGameUnregister();
    _ResetLevel();
    xIKmWindowDescGs::OnExit(time);
}
