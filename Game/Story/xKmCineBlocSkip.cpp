// The skip bloc.
#include "Game/Story/xKmCineBlocSkip.h"

#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/UI/Layouts/x2dElementEvent.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIEvents.h"
#include "Game/App/xKmInputs.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Settings/xKmSku.h"
#include "Game/Story/xKmStoryBloc.h"

// Puts up a window with a skip button on tablets while a cinematic bloc runs, and asks the scene
// for another master level when the button is clicked. LoadData requests the layout that Entering
// needs to build the window and connect its callbacks. The mouse callback shows the button, Update
// hides it again, and the click callback starts the level change. Exiting and the destructor both
// take the window down through _DestroyWindow. m_pSkip points into the window's tree, so it is
// cleared wherever m_pWindow is.
xREGISTER_CLASS(xCKmCineBlocSkip);

void xCKmCineBlocSkip::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM Skip Cine"_xs).Icon(xIcons::Text).Version(1, c_uCurrentMinor);
    xMETA_ATTRIBUTE(oClass, 0x0E6EB590u, m_rrUiDesc);
    xMETA_ATTRIBUTE(oClass, 0x0E6EB591u, m_rrLevelToLoadRef);
    xMETA_ATTRIBUTE(oClass, 0x0E6EB592u, m_fHideTime);
}

xCKmCineBlocSkip::xCKmCineBlocSkip() : xIDurationCineBloc(1.0f) {}

// The window pointers are left at null, so two blocs never own the same window. The base
// constructor receives only the duration, hence the four fields copied in the body.
xCKmCineBlocSkip::xCKmCineBlocSkip(xCKmCineBlocSkip const& other)
    : xIDurationCineBloc(other.m_fDuration), m_rrUiDesc(other.m_rrUiDesc), m_rrLevelToLoadRef(other.m_rrLevelToLoadRef),
      m_fHideTime(other.m_fHideTime), m_pUiDesc(other.m_pUiDesc)
{
    m_uLine = other.m_uLine;
    m_fStartTime = other.m_fStartTime;
    m_sBlocName = other.m_sBlocName;
    m_bEnabled = other.m_bEnabled;
}

xCKmCineBlocSkip::~xCKmCineBlocSkip() { _DestroyWindow(); }

bool xCKmCineBlocSkip::Serialize(xISerializer& serializer)
{
    if (!xIDurationCineBloc::Serialize(serializer) || !m_rrUiDesc.Serialize(serializer, nullptr) ||
        !m_rrLevelToLoadRef.Serialize(serializer, nullptr))
        return false;
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor = bSaving ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // Data of minor 0 has no hide time; a newly built bloc then keeps its 3.0.
    return !(bSaving || uMinor >= 1) || serializer.Serialize(m_fHideTime, nullptr);
}

float xCKmCineBlocSkip::GetDuration() const { return xKmSaneDuration(m_fDuration); }

void xCKmCineBlocSkip::LoadData()
{
    xIDurationCineBloc::LoadData();
    // The null test avoids a second request when a layout is already held, be it from an earlier
    // load or from the copied bloc.
    if (!m_rrUiDesc.IsEmpty() && m_pUiDesc.IsNull())
        m_pUiDesc = xCGameStream::Request(m_rrUiDesc, xCRscRequest::Default);
}

void xCKmCineBlocSkip::UnloadData()
{
    xIDurationCineBloc::UnloadData();
    m_pUiDesc.Release();
}

void xCKmCineBlocSkip::Entering(xSTime const& time)
{
    xIDurationCineBloc::Entering(time);
    m_fShownTime = -1.0f;
    // A layout that resolved to default content is treated like a missing one: no window is made
    // for it.
    if (!xKmSku::IsTablet() || m_pUiDesc.IsNull() || m_pUiDesc->IsDefaultContent() || !m_pCinematic ||
        !m_pCinematic->m_oContext.m_pScene)
        return;
    xCUIWindow* const pDesktop = m_pCinematic->m_oContext.GetDesktop();
    if (!pDesktop)
        return;
    // Removes a window left by an entry that had no exit; overwriting m_pWindow would lose track
    // of it.
    _DestroyWindow();
    m_pWindow = new xC2dWindowDescWindow();
    pDesktop->AddChild(*m_pWindow);
    // The desktop may go first, with its children: the bloc forgets the window then.
    m_pWindow->m_oOnDestroy = xCTCall1<xCUIEvent&>(this, &xCKmCineBlocSkip::_OnWindowDestroyed);
    if (!m_pWindow->Load(m_rrUiDesc, xCTStr<char>()))
    {
        // The window already hangs on the desktop at this point, so a failed load must take it
        // down and not merely forget it.
        _DestroyWindow();
        return;
    }
    m_pWindow->Build();
    m_pWindow->SetCall(xC2dElementDesc::xCElementCall(this, &xCKmCineBlocSkip::_On2dButtonClick), xCTStr<char>(), true);
    m_pWindow->FitToParent(true, 0);
    // The window itself takes no input; the detection area does.
    m_pWindow->SetFlags(xCUIWindow::eFlagHittable, false);
    // Both named children are optional. Without DETECT nothing in this class shows the button;
    // without SKIP there is nothing to show, and Update returns at once.
    if (xCUIWindow* const pDetect = m_pWindow->FindChildByIdentifierRec("DETECT"_xs))
    {
        pDetect->m_oOnMouse = xCTCall1<xCUIEvent&>(this, &xCKmCineBlocSkip::_OnDetectMouseEvent);
        pDetect->SetFlags(xCUIWindow::eFlagHittable, true);
    }
    m_pSkip = m_pWindow->FindChildByIdentifierRec("SKIP"_xs);
    if (m_pSkip)
    {
        m_pSkip->SetFadeDuration(1.0f);
        m_pSkip->HideRightNow();
    }
}

void xCKmCineBlocSkip::_OnDetectMouseEvent(xCUIEvent& event)
{
    bool const bPressed = event.m_oButtons.m_aButtons[xCUIMouseBtnStatus::Left].m_bPressed ||
                          event.m_oButtons.m_aButtons[xCUIMouseBtnStatus::Right].m_bPressed;
    if (!bPressed && !xKmIsTabletJustStroke())
        return;
    // The shown time is not touched here, so pressing again while the button is up does not
    // prolong its stay.
    if (m_pSkip)
        m_pSkip->_SetVisible(true, false);
}

void xCKmCineBlocSkip::Update(xSTime const& time)
{
    xIDurationCineBloc::Update(time);
    if (!m_pSkip || !m_pSkip->IsVisible())
        return;
    // A negative value means the showing is not timed yet; the first update that sees the button
    // visible stamps it. With a hide time of 3 and a stamp of 10.0, the button stays at 13.0,
    // since the test is strict, and is hidden at 13.1. The mark then returns to -1 for the next
    // showing.
    if (m_fShownTime < 0.0f)
        m_fShownTime = time.m_fTotal;
    else if (time.m_fTotal - m_fShownTime > m_fHideTime)
    {
        m_pSkip->_SetVisible(false, false);
        m_fShownTime = -1.0f;
    }
}

void xCKmCineBlocSkip::_On2dButtonClick(xC2dElementEvent& event)
{
    // The handler is set on the window as a whole, so the identifier is what singles out the
    // button.
    if (!event.GetId().Equals("SKIP"_xs))
        return;
    xCKmGameScene* const pScene = xKmGetCineScene(*this);
    if (!pScene || m_rrLevelToLoadRef.IsEmpty())
        return;
    // One request: the scene answers false for the reference already pending.
    if (pScene->GetPendingMasterLevel() == m_rrLevelToLoadRef)
        return;
    pScene->AsyncChangeMasterLevel(m_rrLevelToLoadRef);
}

void xCKmCineBlocSkip::Exiting(xSTime const& time)
{
    xIDurationCineBloc::Exiting(time);
    _DestroyWindow();
}

void xCKmCineBlocSkip::_DestroyWindow()
{
    m_pSkip = nullptr;
    if (xC2dWindowDescWindow* const pWindow = m_pWindow)
    {
        m_pWindow = nullptr;
        // The callback is emptied before the destruction, so the window does not call back into
        // the bloc, which may itself be in its destructor.
        pWindow->m_oOnDestroy = xCTCall1<xCUIEvent&>();
        pWindow->DestroyAndDelete();
    }
}

void xCKmCineBlocSkip::_OnWindowDestroyed(xCUIEvent& event)
{
    // Reached when someone else destroys the window. The bloc only drops its pointers, because
    // deleting here would destroy the window twice.
    if (event.m_pWindow != m_pWindow)
        return;
    m_pWindow = nullptr;
    m_pSkip = nullptr;
}
