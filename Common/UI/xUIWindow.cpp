// The window tree: links, life, visibility and fades, sizes, placement,
// drawing and the scripted methods.
#include "Common/UI/xUIWindow.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaItemFlags.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Diagnostics/xAssertion.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Module/x2dRenderModule.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUIButton.h"
#include "Common/UI/xUICheckBox.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUIPictureButton.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUILayoutWindow.h"
#include "Common/UI/xUILayouter.h"
#include "Common/UI/xUISkiningInfo.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUIWindowUpdater.h"
#include "Common/UI/xUiDrawer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <typeinfo>

// Implements the node of the UI tree: links, life, visibility, pointer and tooltip handling,
// sizes, layout and drawing. Children sit in a list and in an array of the same order, and copies
// of their boxes let the mouse walk pass most of them unread. Boxes, minimum sizes and values read
// from ancestors are kept between calls, so a change to a rectangle, flag, margin or link must
// also drop or update what was kept. A size change ends in OnSizeChanged, which lays out the
// window and, unless it is stretched, its ancestors. Destroy takes a window out of tree and
// manager before it is deleted.
xREGISTER_CLASS(xCUIWindow);

// Above 0 while _RecurseRecalcMinSize runs: new minimum sizes are then stored but not applied, and
// the layout after the recursion does that work once. It is a counter because the recursion goes
// one deeper for each level of children.
xInt32 g_iRecurseRecalcMinSize = 0;

bool xCUIWindow::_IsRecalculatingMinSizes()
{
    return g_iRecurseRecalcMinSize > 0;
}

namespace
{
constexpr char c_szTag[] = "UI";

xCInt2 Add(xCInt2 const& a, xCInt2 const& b)
{
    return xCInt2(a.m_iX + b.m_iX, a.m_iY + b.m_iY);
}

// The pair built in one register: built field by field it goes through
// memory, where the callee's 64-bit read waits on the two 32-bit writes.
xCInt2 InOneRegister(xCInt2 const& p)
{
    static_assert(sizeof(xCInt2) == sizeof(xUInt64));
    xUInt64 const uLow = xUInt32(p.m_iX), uHigh = xUInt32(p.m_iY);
    // The x must land in the half that lies first in memory, as it does in the pair itself: the
    // low half on a little endian machine, the high half on a big endian one.
    return std::bit_cast<xCInt2>(std::endian::native == std::endian::little ? uLow | (uHigh << 32)
                                                                            : (uLow << 32) | uHigh);
}

// The common part of a and b; false when they do not meet.
[[gnu::always_inline]] inline bool Intersect(xCIntRect const& a, xCIntRect const& b, xCIntRect& out)
{
    xInt32 const iLeft = std::max(a.m_i2TopLeft.m_iX, b.m_i2TopLeft.m_iX);
    xInt32 const iTop = std::max(a.m_i2TopLeft.m_iY, b.m_i2TopLeft.m_iY);
    xInt32 const iRight = std::min(a.m_i2TopLeft.m_iX + a.m_i2Size.m_iX, b.m_i2TopLeft.m_iX + b.m_i2Size.m_iX);
    xInt32 const iBottom = std::min(a.m_i2TopLeft.m_iY + a.m_i2Size.m_iY, b.m_i2TopLeft.m_iY + b.m_i2Size.m_iY);
    // Areas that only touch do not meet: 0 to 10 and 10 to 20 give a left of 10 and a right of 10.
    // The output is not written then.
    if (iRight <= iLeft || iBottom <= iTop)
        return false;
    out = xCIntRect(iLeft, iTop, iRight - iLeft, iBottom - iTop);
    return true;
}

// The rectangle written as its corner and its size, each whole: the
// drawer's clip record reads each in one 64-bit load.
void SetInTwoRegisters(xCIntRect& to, xCIntRect const& from)
{
    to.m_i2TopLeft = InOneRegister(from.m_i2TopLeft);
    to.m_i2Size = InOneRegister(from.m_i2Size);
}

// The colour built in one register: built field by field, the quads' 16-byte
// read of it waits on the separate writes of its parts.
xCColor ColorInOneRegister(float r, float g, float b, float a)
{
    using xTFloat4 = float __attribute__((vector_size(16)));
    static_assert(sizeof(xCColor) == sizeof(xTFloat4) && std::is_trivially_copyable_v<xCColor>);
    return std::bit_cast<xCColor>(xTFloat4{r, g, b, a});
}

// The skin's font, the last place a window looks for one.
xCFont* SkinFont(xCUIWindow const& window)
{
    xCUISkiningInfo const* const pSkin = window.GetSkin();
    return pSkin ? pSkin->GetFont().Get() : nullptr;
}

// Level data may pass anything: sizes stay within what layouts can add up.
constexpr xInt32 c_i32MaxScriptSize = 1 << 20;
// Cuts a size into 0 to 1048576: -5 becomes 0 and 2000000 becomes 1048576.
xInt32 ClampScriptSize(xInt32 value)
{
    return std::clamp(value, 0, c_i32MaxScriptSize);
}
} // namespace

void xCUIWindow::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Window"_xs);
    // Flag 4 marks the window classes the editor lists as windows.
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    // The names after a method label its parameters in order, so a method whose parameters change
    // needs its list here changed with it.
    auto& rPicture = xMETA_METHOD(oClass, 0x02A13DE4, Sc_AddPicture, "TexturePath"_xs);
    rPicture.SetLabel("Add a picture"_xs);
    rPicture.SetHelp("A texture resource path like 'ui/pic.png'"_xs);
    xMETA_METHOD(oClass, 0x02A19701, Sc_AddLabel, "Text"_xs).SetLabel("Add a label"_xs);
    auto& rFont = xMETA_METHOD(oClass, 0x02A1956D, Sc_SetFont, "FontPath"_xs);
    rFont.SetLabel("Set window font"_xs);
    rFont.SetHelp("A font resource path like 'ui/Arial.fnt'"_xs);
    auto& rTitle = xMETA_METHOD(oClass, 0x02A1956F, Sc_SetTitle, "Title"_xs);
    rTitle.SetLabel("Set window title"_xs);
    rTitle.SetHelp("New title"_xs);
    xMETA_METHOD(oClass, 0x02A19571, Sc_SetPosition, "X"_xs, "Y"_xs).SetLabel("Set position"_xs);
    xMETA_METHOD(oClass, 0x02A19572, Sc_SetSize, "Width"_xs, "Height"_xs).SetLabel("Set size"_xs);
    auto& rWidth = xMETA_METHOD(oClass, 0x02A24D53, Sc_GetWidth);
    rWidth.SetLabel("Get width"_xs);
    rWidth.GrabResult().GrabUnitConvert().Set(xCUnit::Pixels);
    auto& rHeight = xMETA_METHOD(oClass, 0x02A24D54, Sc_GetHeight);
    rHeight.SetLabel("Get height"_xs);
    rHeight.GrabResult().GrabUnitConvert().Set(xCUnit::Pixels);
    xMETA_METHOD(oClass, 0x02A24DA6, Sc_Delete).SetLabel("Delete this window"_xs);
    xMETA_METHOD(oClass, 0x02A195DD, Sc_SetTextColor, "Red"_xs, "Green"_xs, "Blue"_xs).SetLabel("Set text color"_xs);
}

xCUIWindow::xCUIWindow() : m_pLayouter(&xIUILayouter::BoundChildren) {}

// Once this destructor runs, the derived parts are gone, and virtual calls made by Destroy reach
// the window's own versions. A derived class that needs its OnDestroying to run has to be
// destroyed before the delete.
xCUIWindow::~xCUIWindow()
{
    // A window deleted without Destroy still leaves the tree and the manager.
    if (!m_bDestroyed && !m_bDestroying)
        Destroy();
    _ReleaseFadeCall();
    // Runs for a window already destroyed as well: DestroyAndDelayDelete leaves such a window in
    // the manager's queue.
    if (xCUIWindowMgr* const pMgr = GetMgr())
        pMgr->_OnWindowDeleted(*this);
}

xIMetaClass* xCUIWindow::GetMetaClass() const
{
    return xCTRegisterClass<xCUIWindow>::ms_pMetaClass;
}

xUInt32 xCUIWindow::GetClassId() const
{
    return c_u32MetaClassId;
}

xCUIWindowMgr* xCUIWindow::GetMgr() const
{
    return xCUIWindowMgr::GetInstance();
}

void xCUIWindow::OnDragEvent(xCUIDragEvent& event)
{
    m_oOnDrag(event);
}

// Starts drags. A left press stores the window and the place in the manager; when the pointer,
// still held, has gone far enough, the press is dropped and a begin event goes to OnDragEvent,
// whose answer becomes the manager's drop state. A release before that only clears the press.
void xCUIWindow::OnMouseEvent(xCUIEvent& event)
{
    xCUIWindowMgr* const pMgr = GetMgr();
    if (!pMgr)
        return;
    xCUISingleMouseBtnStatus const& rLeft = event.m_oButtons.m_aButtons[xCUIMouseBtnStatus::Left];
    if (rLeft.m_bPressed)
    {
        pMgr->_SetPressWindow(this, event.m_i2Position);
        return;
    }
    if (!rLeft.m_bDown)
    {
        if (rLeft.m_bReleased)
            pMgr->_SetPressWindow(nullptr, xCInt2());
        return;
    }
    // Only the window that took the press begins the drag; a held pointer that comes in from
    // another window starts nothing here.
    if (pMgr->_GetPressWindow() != this)
        return;
    xCInt2 const& oPress = pMgr->_GetPressPosition();
    // In 64 bits: positions near the integer limits do not overflow.
    xInt64 const iDistance = std::llabs(xInt64(oPress.m_iX) - event.m_i2Position.m_iX) +
                             std::llabs(xInt64(oPress.m_iY) - event.m_i2Position.m_iY);
    // Both axes add up: 2 across and 1 down make 3 and start nothing, 2 and 2 make 4 and start the
    // drag.
    if (iDistance < 4)
        return;
    // Cleared before the event goes out, so one press cannot begin a second drag on the next call.
    pMgr->_SetPressWindow(nullptr, xCInt2());
    xCUiDragData& rData = pMgr->GrabDragData();
    // What the last drag left is emptied first; the handler of the begin event fills the data
    // anew.
    rData.Reset();
    xCUIDragEvent oDrag(this);
    oDrag.m_i2Position = event.m_i2Position;
    oDrag.m_pDragData = &rData;
    oDrag.m_bBegin = true;
    oDrag.m_bDropped = false;
    OnDragEvent(oDrag);
    pMgr->SetDropAccepted(oDrag.m_bAccept);
}

void xCUIWindow::OnValueChanged(xCUIValueEvent& event)
{
    m_oOnValueChanged(event);
}

void xCUIWindow::OnChildAdded(xCUIWindow&)
{
    // A hidden window is not laid out for a new child, and neither is one with the Null layouter.
    if (IsVisible() && m_pLayouter != &xIUILayouter::Null)
        LayoutAllParents();
}

void xCUIWindow::OnParentChanged()
{
    // A window that has lost its parent ends its fade at once, at the alpha the fade was going to.
    if (!m_pParent)
        _StopTransparencyUpdate();
}

void xCUIWindow::OnDesktopChanged(xCUIDesktop*)
{
    // The fade's update call hangs on the signal of the previous desktop and has to leave it here;
    // the alpha jumps to its end value.
    _StopTransparencyUpdate();
}

void xCUIWindow::OnDestroying()
{
    xCUIEvent oEvent(this);
    m_oOnDestroy(oEvent);
    // Released after the callback, so a fade that the callback itself started goes as well.
    _ReleaseFadeCall();
}

void xCUIWindow::SetTitle(xCTStr<char> const& title)
{
    m_sTitle = title;
    // Only the exact window class makes room for its title: the top inner margin is 25 with a
    // title and 5 without. For other class ids the text is stored and nothing moves.
    if (GetClassId() != c_u32MetaClassId)
        return;
    xInt32 const iTop = title.IsEmpty() ? 5 : 25;
    if (m_oInnerMargin.m_i32Top == iTop)
        return;
    m_oInnerMargin.m_i32Top = iTop;
    // The margin shifts the children on the screen and changes the client area, so both the kept
    // places and the kept minimum are dropped before the layout reads them.
    _TouchChildrenPlaces();
    _TouchLayout();
    LayoutAllParents();
}

// The left and top edges are outside, the right and bottom ones inside: at a width of 10, x from 1
// to 10 hits. _ChildTakesPoint and the kept hit boxes repeat this test, so a change here has to be
// made in those too.
bool xCUIWindow::HitTest(xCInt2 const& p) const
{
    return p.m_iX > 0 && p.m_iX <= GetWidth() && p.m_iY > 0 && p.m_iY <= GetHeight();
}

xCUIWindow* xCUIWindow::GetHigherWindowAt(xCInt2 const& p, bool includeAll)
{
    if (!HitTest(p))
        return nullptr;
    for (xCUIWindow* pChild = m_oChildren.GetFirst(); pChild; pChild = pChild->GetNext())
    {
        xCInt2 const r = xUISubtract(p, pChild->GetPosition());
        if (!pChild->IsVisible() || !(includeAll || pChild->HasFlags(eFlagHittable)) || !pChild->HitTest(r))
            continue;
        if (xCUIWindow* const pFound = pChild->GetHigherWindowAt(r, includeAll))
            return pFound;
        break;
    }
    return this;
}

void xCUIWindow::OnDragOver(xCInt2 const& p, xCUIMouseBtnStatus const& status, xCUiDragData& data)
{
    if (!IsVisible() || !IsEnabled() || m_bModalBlocked || !data.IsRunning())
        return;
    xCUIDragEvent oEvent(this);
    oEvent.m_i2Position = p;
    oEvent.m_pDragData = &data;
    oEvent.m_bDropped = status.m_aButtons[xCUIMouseBtnStatus::Left].m_bReleased;
    // The window is offered the drag before its children, so a child that accepts later replaces
    // the hint text set here.
    OnDragEvent(oEvent);
    if (oEvent.m_bAccept)
    {
        if (xCUIWindowMgr* const pMgr = GetMgr())
            pMgr->SetDropAccepted(true);
        data.m_sHintText = oEvent.m_sHintText;
    }
    // Each enabled, visible and hittable child under the point gets the drag in list order, not
    // just the first one. The running test is part of the loop because a handler may end the drag.
    for (xCUIWindow* pChild = m_oChildren.GetFirst(); pChild && data.IsRunning(); pChild = pChild->GetNext())
    {
        if (!pChild->IsEnabled() || pChild->m_bModalBlocked || !pChild->IsVisible())
            continue;
        xCInt2 const r = xUISubtract(p, pChild->GetPosition());
        if (!pChild->HitTest(r) || !pChild->HasFlags(eFlagHittable))
            continue;
        // The child gets the point in its own client coordinates, as this window got its point.
        pChild->OnDragOver(pChild->_ToClient(r), status, data);
    }
}

// The handlers T has from the window itself, as _GetBaseHandlers tells them.
template <class T>
constexpr xUInt8 xCUIWindow::_BaseHandlersOf()
{
    xUInt8 u8 = c_u8BaseKnown;
    // A pointer to a member has the type of the class that declares the member. A class without an
    // override of its own therefore yields a pointer to a member of xCUIWindow, and the bit is
    // set; with an override the types differ and it stays clear.
    if constexpr (std::is_same_v<decltype(&T::OnMouseEvent), void (xCUIWindow::*)(xCUIEvent&)>)
        u8 |= c_u8BaseMouseEvent;
    if constexpr (std::is_same_v<decltype(&T::HitTest), bool (xCUIWindow::*)(xCInt2 const&) const>)
        u8 |= c_u8BaseHitTest;
    if constexpr (std::is_same_v<decltype(&T::OnMouseOver),
                                 void (xCUIWindow::*)(xCInt2 const&, xCUIMouseBtnStatus const&)>)
        u8 |= c_u8BaseMouseOver;
    if constexpr (std::is_same_v<decltype(&T::OnMouseQuit), void (xCUIWindow::*)()>)
        u8 |= c_u8BaseMouseQuit;
    if constexpr (std::is_same_v<decltype(&T::OnLayouChildren), void (xCUIWindow::*)()>)
        u8 |= c_u8BaseLayoutHook;
    return u8;
}

namespace
{
struct xSClassHandlers
{
    std::type_info const* m_pType;
    xUInt8 m_u8Base;
};
} // namespace

xUInt8 xCUIWindow::_FindBaseHandlers() const
{
    // The classes the toolkit builds most; the answer is for the exact class.
    static xSClassHandlers const c_aClasses[] = {
        {&typeid(xCUIWindow), _BaseHandlersOf<xCUIWindow>()},
        {&typeid(xCUIDesktop), _BaseHandlersOf<xCUIDesktop>()},
        {&typeid(xCUILabel), _BaseHandlersOf<xCUILabel>()},
        {&typeid(xCUIPicture), _BaseHandlersOf<xCUIPicture>()},
        {&typeid(xCUILayoutWindow), _BaseHandlersOf<xCUILayoutWindow>()},
        {&typeid(xCUIButton), _BaseHandlersOf<xCUIButton>()},
        {&typeid(xCUIPictureButton), _BaseHandlersOf<xCUIPictureButton>()},
    };
    std::type_info const& rType = typeid(*this);
    // A class missing from the table keeps only this bit, so it counts as overriding everything
    // and its handlers are reached by virtual calls. Leaving a class out costs time but does not
    // change what runs.
    m_u8BaseHandlers = c_u8BaseKnown;
    for (xSClassHandlers const& c : c_aClasses)
        if (rType == *c.m_pType)
        {
            m_u8BaseHandlers = c.m_u8Base;
            break;
        }
    return m_u8BaseHandlers;
}

xCUIWindow::xSMouseWalk::xSMouseWalk(xCUIMouseBtnStatus const& status) : m_pMgr(xCUIWindowMgr::GetInstance())
{
    typedef xCUIMouseBtnStatus S;
    xCUISingleMouseBtnStatus const& rLeft = status.m_aButtons[S::Left];
    // The release counts as active too: the window's own event handler must see it to clear the
    // stored press.
    m_bLeftActive = rLeft.m_bDown || rLeft.m_bPressed || rLeft.m_bReleased;
    m_bAnyPressed = rLeft.m_bPressed || status.m_aButtons[S::Right].m_bPressed || status.m_aButtons[S::Middle].m_bPressed;
    m_bAnyDown = rLeft.m_bDown || status.m_aButtons[S::Right].m_bDown || status.m_aButtons[S::Middle].m_bDown;
}

// The entry to the mouse walk. The button state is summed up once, and the loop below then serves
// the whole subtree; a hidden window stops here with everything under it. The buttons, slider and
// scroll bar call this first and do their own work after it.
void xCUIWindow::OnMouseOver(xCInt2 const& p, xCUIMouseBtnStatus const& status)
{
    if (!IsVisible())
        return;
    _MouseOverWalk(p, status, xSMouseWalk(status), _GetBaseHandlers());
}

namespace
{
// r, relative to the turned child's top-left corner, in the child's unturned frame.
[[gnu::noinline]] xCInt2 IntoTurnedFrame(xCUIWindow const& child, xCInt2 const r)
{
    xCUIMargin const& m = child.GetInnerMargin();
    xCInt2 const& oScroll = child.GetScrollOffset();
    float const fCx = float(oScroll.m_iX + m.m_i32Left + (child.GetWidth() - m.m_i32Left - m.m_i32Right) / 2);
    float const fCy = float(oScroll.m_iY + m.m_i32Top + (child.GetHeight() - m.m_i32Top - m.m_i32Bottom) / 2);
    float const fAngle = child.GetAngle();
    float const c = std::cos(fAngle), s = std::sin(fAngle);
    // The drawing turns a point about the centre and so moves it by this shift; here the shift is
    // taken off and the turn undone by the opposite rotation. For a quarter turn about (10, 10)
    // the shift is (20, 0), and the point (10, 20) becomes (-10, 20) and then (20, 10).
    float const fTx = fCx - c * fCx + s * fCy, fTy = fCy - s * fCx - c * fCy;
    float const fX = float(r.m_iX) - fTx, fY = float(r.m_iY) - fTy;
    return xCInt2(xInt32(c * fX + s * fY), xInt32(c * fY - s * fX));
}
} // namespace

void xCUIWindow::_CallMouseEvent(xCInt2 const p, xCUIMouseBtnStatus const& status)
{
    // The listener runs before the virtual handler, and both get the same event object, so what
    // the listener writes in it is seen by the handler.
    xCUIEvent oEvent(this);
    oEvent.m_i2Position = p;
    oEvent.m_oButtons = status;
    m_oOnMouse(oEvent);
    OnMouseEvent(oEvent);
}

bool xCUIWindow::_ChildTakesPoint(xCUIWindow& child, xUInt8 const base, xCInt2 const p, xCInt2& r)
{
    // The result r is in the child's window coordinates and is filled in before the test, so it is
    // set whether the answer is yes or no.
    xCInt2 oAt = xUISubtract(p, child.GetPosition());
    if (child.m_bTurned)
        oAt = IntoTurnedFrame(child, oAt);
    r = oAt;
    // The box first: most children passed are far from the pointer.
    xCInt2 const& s = child.m_oRect.m_i2Size;
    bool const bInBox = oAt.m_iX > 0 && oAt.m_iX <= s.m_iX && oAt.m_iY > 0 && oAt.m_iY <= s.m_iY;
    if (!bInBox)
        return false;
    // The window's own hit test is the box. The virtual one is given a copy,
    // so that r stays out of memory.
    if (base & c_u8BaseHitTest)
        return true;
    // An override of HitTest can only take points away from the box: a point outside it has
    // already been turned down above.
    xCInt2 const oTested = oAt;
    return child.HitTest(oTested);
}

// Enters, leaves or passes one child and tells the caller which. Taken ends the search for the
// siblings below; entered means the child was walked but is not hittable, so the siblings below
// may still have the point. When taken comes in true, a child above already has the point, and
// only a child still marked as having the pointer inside needs anything, namely its quit.
xCUIWindow::xEChildVisit xCUIWindow::_VisitChild(xCUIWindow& child, xCInt2 const p, xCUIMouseBtnStatus const& status,
                                                 xSMouseWalk const& walk, bool taken, xSChildHitBoxes* boxes)
{
    if (!child.IsVisible())
        return xEChildVisit::ePassed;
    xUInt8 const u8Base = child._GetBaseHandlers();
    xCInt2 r;
    // With the point already taken the test is skipped and r stays unset; it is read only after a
    // yes.
    bool const bEnter = !taken && _ChildTakesPoint(child, u8Base, p, r);
    if (!bEnter && !child.HasFlags(eFlagMouseInside))
        return xEChildVisit::ePassed;
    // The child's flag changes reach its box without looking for it.
    if (boxes)
        child.m_pWalkBoxes = boxes;
    if (!bEnter)
    {
        _ChildMouseQuit(child, u8Base);
        return xEChildVisit::eQuit;
    }
    _ChildMouseOver(child, u8Base, InOneRegister(child._ToClient(r)), status, walk);
    // The flag is read after the child's handlers have run, since they may have changed it.
    return child.HasFlags(eFlagHittable) ? xEChildVisit::eTaken : xEChildVisit::eEntered;
}

// Visits the children below uIndex from the top of the order down and returns whether one took the
// point. bTaken carries in the answer for children already done, so a walk that was interrupted by
// a change can go on from the middle.
bool xCUIWindow::_MouseOverChildren(xCInt2 const p, xCUIMouseBtnStatus const& status, xSMouseWalk const& walk,
                                    unsigned uIndex, bool bTaken)
{
    // The next child from index from down that the walk must read: under the
    // pointer (while none took it), turned, or under it before; none is xCt::uMax.
    auto const NextChildToVisit = [this, &p](unsigned from, bool taken) {
        typedef xInt32 xTI4 __attribute__((vector_size(16)));
        typedef xUInt32 xTU4 __attribute__((vector_size(16)));
        auto const Load = [](auto const& lanes) {
            xTU4 v;
            std::memcpy(&v, lanes, sizeof(v));
            return v;
        };
        xSChildHitBoxes const* const pBoxes = m_vChildHitBoxes.GetData();
        // p - 1 with the top bit flipped, as the bounds are kept; the
        // differences wrap, as unsigned.
        xUInt32 const uX = xUInt32(p.m_iX) - 1u + 0x80000000u, uY = xUInt32(p.m_iY) - 1u + 0x80000000u;
        // With a child at 10 and 5 wide, a pointer at 15 gives 15 - 1 - 10 = 4, which is below 5
        // and hits; at 10 the difference is -1, the largest unsigned number, and misses. With the
        // top bit flipped on both sides, the signed compare of the vector unit orders the numbers
        // as unsigned ones.
        xTU4 const vX = {uX, uX, uX, uX}, vY = {uY, uY, uY, uY};
        // The lanes of one block the walk must read, as four bits.
        auto const BlockLanes = [&](xSChildHitBoxes const& rBoxes, auto bTaken) {
            // The walk bits' top bit is the "always" lane mask.
            xTI4 vTake = xTI4(Load(rBoxes.m_auWalk));
            // 0 < p - corner <= side in modular arithmetic: it may let through
            // a child whose difference wraps (positions near the limits), which
            // the exact test below then passes; it never holds one back.
            if constexpr (!decltype(bTaken)::value)
                vTake |= (xTI4(vX - Load(rBoxes.m_aiLeft)) < xTI4(Load(rBoxes.m_aiWidthBound))) &
                         (xTI4(vY - Load(rBoxes.m_aiTop)) < xTI4(Load(rBoxes.m_aiHeightBound)));
#if defined(__SSE2__)
            // This gathers the top bit of each lane, which is set both by a compare that held and
            // by the walk bits of a child that must be visited.
            return unsigned(_mm_movemask_ps(_mm_castsi128_ps(__m128i(vTake))));
#else
            return (xUInt32(vTake[0]) >> 31) | (xUInt32(vTake[1]) >> 31 << 1) | (xUInt32(vTake[2]) >> 31 << 2) |
                   (xUInt32(vTake[3]) >> 31 << 3);
#endif
        };
        // Two blocks a step, one exit test for both; the lanes up to from in
        // its block, all lanes in the blocks below.
        auto const Scan = [&](auto bTaken) {
            int iBlock = int(from >> 2);
            // Starting from child 6, block 1 and lane 2, the mask is (2 << 2) - 1 = 7: lanes 0 to
            // 2 count, which are the children 4 to 6, and child 7 is left out.
            unsigned uLanes = (2u << (from & 3u)) - 1u;
            for (; iBlock >= 1; iBlock -= 2, uLanes = 15u)
            {
                unsigned const uTake =
                    ((BlockLanes(pBoxes[iBlock], bTaken) & uLanes) << 4) | BlockLanes(pBoxes[iBlock - 1], bTaken);
                // The upper block sits in bits 4 to 7, so the highest bit set is the topmost
                // child. With blocks 1 and 0 read and bits 5 and 2 set, the answer is 5: lane 1 of
                // block 1.
                if (uTake)
                    return unsigned(iBlock - 1) * 4u + unsigned(31 - __builtin_clz(uTake));
            }
            // A start in an even block leaves block 0 over after the pairs, so it is read alone.
            // The lane mask still applies when the start itself lies in that block.
            if (iBlock == 0)
                if (unsigned const uTake = BlockLanes(pBoxes[0], bTaken) & uLanes)
                    return unsigned(31 - __builtin_clz(uTake));
            return xCt::uMax;
        };
        // Once a child has the point only the walk bits matter, so the scan for that case is
        // compiled without the position tests.
        return taken ? Scan(std::true_type()) : Scan(std::false_type());
    };
    // By index: a child's handler may add or take away windows, and the
    // array holds only the children there are.
    while (uIndex-- > 0)
    {
        // The kept boxes pass the children that are hidden, or not turned, not
        // under the pointer before and not under it now (or passed after the
        // taker), without reading them. A handler may drop the boxes.
        xSChildHitBoxes* pBoxes = nullptr;
        if (m_bHitBoxesKept && m_vpChildOrder.GetCount() > 1)
        {
            uIndex = NextChildToVisit(uIndex, bTaken);
            if (uIndex == xCt::uMax)
                break;
            pBoxes = &m_vChildHitBoxes[uIndex >> 2];
        }
        // With no boxes kept each child is read in turn; in both cases the exact test in
        // _VisitChild decides.
        xCUIWindow* const pChild = m_vpChildOrder[uIndex];
        xEChildVisit const eVisit = _VisitChild(*pChild, p, status, walk, bTaken, pBoxes);
        if (eVisit == xEChildVisit::ePassed)
            continue;
        bTaken = bTaken || eVisit == xEChildVisit::eTaken;
        // The handlers changed the children: go on below this child where it is now.
        if (uIndex >= m_vpChildOrder.GetCount() || m_vpChildOrder[uIndex] != pChild)
            uIndex = _ChildPlaceAfterChange(*pChild, uIndex);
        else
            pChild->m_pWalkBoxes = nullptr;
    }
    return bTaken;
}

// Gives the index below which the walk goes on. A child no longer in the array may have been
// deleted, so its address is looked up and nothing in it is read. In that case the old index
// stands, cut to the count: index 3 with 2 children left gives 2, and child 1 comes next.
unsigned xCUIWindow::_ChildPlaceAfterChange(xCUIWindow& child, unsigned index)
{
    unsigned const uNow = m_vpChildOrder.Find(&child);
    if (uNow == xCt::uMax)
        return std::min(index, m_vpChildOrder.GetCount());
    child.m_pWalkBoxes = nullptr;
    return uNow;
}

void xCUIWindow::_MouseOverWalk(xCInt2 const p, xCUIMouseBtnStatus const& status, xSMouseWalk const& walk,
                                xUInt8 base)
{
    // A run of windows each entered as the only child of the one above, by
    // the window's own walk, is walked down and back up in this loop rather
    // than a call a level: the levels passed keep their window and point here.
    constexpr unsigned c_uRunMax = 16;
    // The points as their bits: an array of points would be zeroed first.
    xCUIWindow* apRun[c_uRunMax];
    xUInt64 au64Run[c_uRunMax];
    unsigned uDepth = 0;
    xCUIWindow* pWindow = this;
    xCInt2 oAt = p;
    for (;;)
    {
        // Without a listener the window's own event handler does something only
        // for the left button.
        if (!pWindow->m_oOnMouse.IsEmpty() || !(base & c_u8BaseMouseEvent) || walk.m_bLeftActive)
            pWindow->_CallMouseEvent(oAt, status);
        // Topmost first; the first hittable child under the pointer takes it.
        bool bTaken = false;
        // Counted after the window's own event, whose handlers may have added or removed children.
        unsigned const uCount = pWindow->m_vpChildOrder.GetCount();
        if (uCount == 1)
        {
            // A single child is read at once; its parent keeps no box for it.
            xCUIWindow& rChild = *pWindow->m_vpChildOrder[0];
            xEChildVisit eVisit = xEChildVisit::ePassed;
            if (rChild.IsVisible())
            {
                xUInt8 const u8Base = rChild._GetBaseHandlers();
                xCInt2 r;
                if (_ChildTakesPoint(rChild, u8Base, oAt, r))
                {
                    xCInt2 const oClient = InOneRegister(rChild._ToClient(r));
                    // Only a child with the window's own OnMouseOver may be walked by this loop.
                    // One with an override, or one more than 16 levels down, goes through
                    // _ChildMouseOver instead.
                    if ((u8Base & c_u8BaseMouseOver) && uDepth < c_uRunMax)
                    {
                        apRun[uDepth] = pWindow;
                        au64Run[uDepth] = std::bit_cast<xUInt64>(oAt);
                        ++uDepth;
                        pWindow = &rChild;
                        oAt = oClient;
                        base = u8Base;
                        // The child becomes the window of this loop, and the rest of its parent's
                        // work waits in the run until the inner loop comes back up.
                        continue;
                    }
                    _ChildMouseOver(rChild, u8Base, oClient, status, walk);
                    eVisit = rChild.HasFlags(eFlagHittable) ? xEChildVisit::eTaken : xEChildVisit::eEntered;
                }
                else if (rChild.HasFlags(eFlagMouseInside))
                {
                    // The pointer was over the child before and is not now, so the child and what
                    // lies below it are told that it left.
                    _ChildMouseQuit(rChild, u8Base);
                    eVisit = xEChildVisit::eQuit;
                }
            }
            if (eVisit != xEChildVisit::ePassed)
            {
                bTaken = eVisit == xEChildVisit::eTaken;
                // The handlers may have given the window more children or replaced this one. The
                // children below its present place then still get their turn, with the answer
                // found so far.
                if (pWindow->m_vpChildOrder.GetCount() != 1 || pWindow->m_vpChildOrder[0] != &rChild)
                    bTaken = pWindow->_MouseOverChildren(oAt, status, walk, pWindow->_ChildPlaceAfterChange(rChild, 0),
                                                         bTaken);
            }
        }
        else if (uCount > 1)
        {
            // The boxes are built when a walk first needs them; adding, removing or reordering
            // children drops them again.
            if (!pWindow->m_bHitBoxesKept)
                pWindow->_KeepChildHitBoxes();
#ifdef X_ASSERTIONS
            // A change that reached no box is caught at the next walk.
            xASSERT_UINT_EQ(unsigned(pWindow->_CheckChildHitBoxes()), 1u);
#endif
            bTaken = pWindow->_MouseOverChildren(oAt, status, walk, uCount, false);
        }
        // The window's own steps after its children, then the same for the
        // levels of the run above it, each once its only child is done.
        for (;;)
        {
            pWindow->_MouseOverDone(oAt, walk, bTaken);
            if (uDepth == 0)
                return;
            xCUIWindow& rChild = *pWindow;
            --uDepth;
            pWindow = apRun[uDepth];
            oAt = std::bit_cast<xCInt2>(au64Run[uDepth]);
            // The child was entered, so it took the point exactly when it is hittable now.
            bTaken = rChild.HasFlags(eFlagHittable);
            if (pWindow->m_vpChildOrder.GetCount() != 1 || pWindow->m_vpChildOrder[0] != &rChild)
                bTaken = pWindow->_MouseOverChildren(oAt, status, walk, pWindow->_ChildPlaceAfterChange(rChild, 0),
                                                     bTaken);
        }
    }
}

// Runs after the children, so the deepest hittable window under the pointer is the first to report
// to the manager. Its ancestors then find a window recorded for this frame and leave focus to it.
void xCUIWindow::_MouseOverDone(xCInt2 const p, xSMouseWalk const& walk, bool taken)
{
    xCUIWindowMgr* const pMgr = walk.m_pMgr;
    // The flags read once: only a click's focus change runs code that may change them.
    xUInt8 u8Flags = m_u8Flags;
    if (pMgr && (u8Flags & eFlagHittable))
    {
        xCUIWindow const* const pOver = pMgr->MouseIsOverWindowThisFrame();
        if (!pOver || pOver == this)
        {
            pMgr->_SetMouseOverThisFrame(this);
            if (walk.m_bAnyPressed && !pMgr->GetWindowFocusThisFrame() && HasFlags(eFlagHittable | eFlagFocusOnClick))
            {
                pMgr->SetFocus(this);
                // Recorded after the focus change, so no further window changes the focus by a
                // click in the same frame.
                pMgr->_SetWindowFocusThisFrame(this);
                u8Flags = m_u8Flags;
            }
        }
    }
    // Already inside (the pointer stayed): the flag and the parent's box hold it.
    if (!(u8Flags & eFlagMouseInside))
    {
        SetFlags(eFlagMouseInside, true);
        u8Flags |= eFlagMouseInside;
    }
    if (!pMgr)
        return;
    // A window whose child took the point leaves the tooltip to that child, and the present owner
    // does not ask again.
    if (!taken && (u8Flags & eFlagHittable) && pMgr->GetToolTipOwner() != this)
        _RequestTooltip(p, *pMgr);
    // A button held down takes the tooltip away, including one requested just above.
    if (walk.m_bAnyDown)
        _HideTooltip();
}

void xCUIWindow::_FillHitBox(xSChildHitBoxes& boxes, unsigned lane) const
{
    // A negative side gives a bound past any difference: such a child is let
    // through to the exact test, which passes it.
    // A hidden child's bound 0 holds no point.
    bool const bVisible = (m_u8Flags & eFlagVisible) != 0;
    // Bounds are kept with the top bit flipped, to match the signed compare of the scan: a side of
    // 20 becomes 0x80000014. A hidden child's 0 becomes 0x80000000, the smallest signed number,
    // and no difference is below that.
    auto const Bound = [bVisible](xInt32 side) {
        xUInt32 const uBound = !bVisible ? 0u : xUInt32(side) | (side == 0x7FFFFFFF ? 0x80000000u : 0u);
        return xInt32(uBound ^ 0x80000000u);
    };
    boxes.m_aiLeft[lane] = m_oRect.m_i2TopLeft.m_iX;
    boxes.m_aiTop[lane] = m_oRect.m_i2TopLeft.m_iY;
    boxes.m_aiWidthBound[lane] = Bound(m_oRect.m_i2Size.m_iX);
    boxes.m_aiHeightBound[lane] = Bound(m_oRect.m_i2Size.m_iY);
    boxes.m_auWalk[lane] = _HitBoxWalk(m_u8Flags, m_bTurned);
}

void xCUIWindow::_KeepChildHitBoxes()
{
    // Four children share a block, so the count is rounded up: 5 children need (5 + 3) / 4 = 2
    // blocks, and child 4 sits in block 1, lane 0.
    unsigned const uCount = m_vpChildOrder.GetCount();
    // The lanes past the last child stay empty: no walk bit, no side.
    m_vChildHitBoxes.SetLength((uCount + 3u) / 4u, false);
    for (xSChildHitBoxes& rBoxes : m_vChildHitBoxes)
        rBoxes = xSChildHitBoxes();
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCUIWindow& rChild = *m_vpChildOrder[i];
        rChild._FillHitBox(m_vChildHitBoxes[i >> 2], i & 3u);
        // The child remembers its index, so that a later move or flag change of its own can find
        // its lane.
        rChild.m_uHitBoxIndex = i;
        // A pointer left from an earlier walk would lead into the old array, which the new length
        // may have moved.
        rChild.m_pWalkBoxes = nullptr;
    }
    m_bHitBoxesKept = true;
}

// Fills a scratch block from each child and compares it with the kept lane, the empty lanes after
// the last child included. A difference means that some change of a rectangle, flag or order did
// not reach the boxes.
bool xCUIWindow::_CheckChildHitBoxes() const
{
    if (!m_bHitBoxesKept)
        return true;
    unsigned const uCount = m_vpChildOrder.GetCount();
    if (m_vChildHitBoxes.GetCount() != (uCount + 3u) / 4u)
    {
        xLog(xSLogLevel::Error, "xUIWindow", "the kept hit boxes miss children");
        return false;
    }
    for (unsigned i = 0; i < m_vChildHitBoxes.GetCount() * 4u; ++i)
    {
        xSChildHitBoxes oNow = xSChildHitBoxes();
        if (i < uCount)
            m_vpChildOrder[i]->_FillHitBox(oNow, i & 3u);
        xSChildHitBoxes const& rKept = m_vChildHitBoxes[i >> 2];
        unsigned const l = i & 3u;
        if (oNow.m_aiLeft[l] != rKept.m_aiLeft[l] || oNow.m_aiTop[l] != rKept.m_aiTop[l] ||
            oNow.m_aiWidthBound[l] != rKept.m_aiWidthBound[l] || oNow.m_aiHeightBound[l] != rKept.m_aiHeightBound[l] ||
            oNow.m_auWalk[l] != rKept.m_auWalk[l] || (i < uCount && m_vpChildOrder[i]->m_uHitBoxIndex != i))
        {
            xLog(xSLogLevel::Error, "xUIWindow", "the kept hit box of child %u differs from the child", i);
            return false;
        }
    }
    return true;
}

inline void xCUIWindow::_MouseQuitTooltip(xCUIWindowMgr* const pMgr)
{
    // Leaving does not take away the tooltip of a window the pointer is over:
    // one above this window is entered before this one is left.
    if (!pMgr)
        return;
    xCUIWindow const* const pOwner = pMgr->GetToolTipOwner();
    // The second test is _HideTooltip's own: nothing to hide.
    if (!m_pOwnToolTip && (pOwner ? pOwner != this && pOwner->HasFlags(eFlagMouseInside) : _NoTooltipToHide(*pMgr)))
        return;
    _HideTooltipFrom(*pMgr);
}

void xCUIWindow::OnMouseQuit()
{
    // The windows left under this one are quit in this loop rather than a
    // call a level, where their class keeps the window's own handler: each
    // level passed keeps its window and the child it is at.
    constexpr unsigned c_uRunMax = 16;
    xCUIWindow* apWindow[c_uRunMax];
    xCUIWindow* apChild[c_uRunMax];
    unsigned uDepth = 0;
    // Read once for every level, as the walk reads it once for every window.
    xCUIWindowMgr* const pMgr = GetMgr();
    xCUIWindow* pWindow = this;
    pWindow->SetFlags(eFlagMouseInside, false);
    xCUIWindow* pChild = pWindow->m_oChildren.GetFirst();
    for (;;)
    {
        bool bDown = false;
        for (; pChild; pChild = pChild->GetNext())
        {
            // Only children marked as having the pointer inside are told; the marks are what the
            // last walk left.
            if (!pChild->HasFlags(eFlagMouseInside))
                continue;
            // As in the walk, the child's flag reaches its kept box through its lane.
            unsigned const uLane = pChild->m_uHitBoxIndex;
            // The remembered index counts only if the array still holds this very child there;
            // after a reorder it may belong to another one.
            if (pWindow->m_bHitBoxesKept && uLane < pWindow->m_vpChildOrder.GetCount() &&
                pWindow->m_vpChildOrder[uLane] == pChild)
                pChild->m_pWalkBoxes = &pWindow->m_vChildHitBoxes[uLane >> 2];
            xUInt8 const u8Base = pChild->_GetBaseHandlers();
            if ((u8Base & c_u8BaseMouseQuit) && uDepth < c_uRunMax)
            {
                // The window and the child it has reached are both stored, so that the way back up
                // can go on with the next sibling.
                apWindow[uDepth] = pWindow;
                apChild[uDepth] = pChild;
                ++uDepth;
                // SetFlags' work for this flag, the parent known: only a
                // parent that keeps boxes has one to change.
                bool const bBoxes = pWindow->m_bHitBoxesKept;
                pWindow = pChild;
                pWindow->m_u8Flags = xUInt8(pWindow->m_u8Flags & ~eFlagMouseInside);
                if (bBoxes)
                    pWindow->_SyncHitBoxFlags();
                pChild = pWindow->m_oChildren.GetFirst();
                bDown = true;
                break;
            }
            // Classes with their own quit handler, and levels beyond the run's length, are told by
            // a call, which starts a loop of its own where the window's version runs.
            _ChildMouseQuit(*pChild, u8Base);
            pChild->m_pWalkBoxes = nullptr;
        }
        if (bDown)
            continue;
        // The window's children are quit: its tooltip, then the level above
        // goes on after it.
        pWindow->_MouseQuitTooltip(pMgr);
        if (uDepth == 0)
            return;
        // Back up one level: the child just finished gives up its box pointer and the parent goes
        // on with the sibling after it.
        --uDepth;
        pWindow = apWindow[uDepth];
        pChild = apChild[uDepth];
        pChild->m_pWalkBoxes = nullptr;
        pChild = pChild->GetNext();
    }
}

void xCUIWindow::OnFocus()
{
    xCUIFocusEvent oEvent(this, this, true);
    m_oOnFocus(oEvent);
}

// Gains and losses reach the same listener and the last argument tells them apart; a loss also
// carries the window that gets the focus next.
void xCUIWindow::OnFocusLost(xCUIWindow* next)
{
    xCUIFocusEvent oEvent(this, next, false);
    m_oOnFocus(oEvent);
}

// ---------------------------------------------------------------------------
// The tree.

void xCUIWindow::AddChild(xCUIWindow& child)
{
    // Adding a window to itself or to one of its descendants would close the tree into a ring, and
    // the loops that go up to the root would not end.
    if (&child == this || child.m_pParent == this || child.IsAncestorOf(*this))
        return;
    // A window has one parent at a time, so a child that moves leaves the old one first, with that
    // parent's layout and the child's hooks.
    if (child.m_pParent)
        child.m_pParent->RemoveChild(child);
    // Attach flags describe edges of the old parent. They are cleared here, so SetAttach has to be
    // called after the window is added.
    child.m_uAttach = 0;
    // The desktop goes down the child's subtree before the link is made: OnDesktopChanged runs
    // while the child has no parent yet.
    child._SetDesktop(m_pDesktop);
    m_oChildren.AddLast(child);
    m_vpChildOrder.AddCopy(&child);
    m_bHitBoxesKept = false;
    child.m_pParent = this;
    // Comes after the new link, since the child and everything below it now read other ancestors.
    _TouchPlaces();
    _TouchLayout();
    // Computed again under the new parent, because a child without a font of its own may now
    // inherit a different one.
    child.RecalcMinClientSize();
    xCUIWindowMgr* const pMgr = GetMgr();
    // This holds when the window is the desktop itself. A window put there while a modal one is
    // open is blocked, and the modal one goes back to the front, over the newcomer; a window that
    // is modal itself is exempt.
    if (m_pDesktop == this && pMgr && pMgr->HasTopModal() && !child.m_bModal)
    {
        child._SetModalBlocked(true);
        pMgr->GetTopModal()->_BringToFrontNow();
    }
    // Both hooks run with the child fully linked; the parent's own hook is the one that lays out.
    OnChildAdded(child);
    child.OnParentChanged();
}

void xCUIWindow::RemoveChild(xCUIWindow& child)
{
    if (child.m_pParent != this)
        return;
    m_oChildren.Remove(child);
    _ForgetChildOrder(child);
    child.m_pParent = nullptr;
    _TouchPlaces();
    _TouchLayout();
    // The hook sees no parent but still the old desktop. Only after it is the desktop cleared, for
    // the child and everything below it.
    child.OnParentChanged();
    child._SetDesktop(nullptr);
    // A window being destroyed does not lay out again for a child that leaves.
    if (IsVisible() && child.IsVisible() && m_pLayouter != &xIUILayouter::Null && !m_bDestroying)
        LayoutAllParents();
}

// Takes the children out by hand rather than by RemoveChild, so the window is laid out once at the
// end and not once a child. The first child is read anew in each round, as the callbacks run by
// Destroy may remove others.
void xCUIWindow::DeleteAllChildren()
{
    bool bVisible = false;
    while (xCUIWindow* const pChild = m_oChildren.GetFirst())
    {
        m_oChildren.Remove(*pChild);
        _ForgetChildOrder(*pChild);
        // With the parent cleared, the child's Destroy does not come back here through
        // RemoveChild.
        pChild->m_pParent = nullptr;
        _TouchPlaces();
        _TouchLayout();
        bVisible = bVisible || pChild->IsVisible();
        pChild->Destroy();
        delete pChild;
    }
    if (bVisible && m_pLayouter != &xIUILayouter::Null && !m_bDestroying)
        LayoutAllParents();
}

void xCUIWindow::_SetDesktop(xCUIDesktop* desktop)
{
    // A window already on this desktop ends the descent; this relies on a subtree sharing one
    // desktop.
    if (desktop == m_pDesktop)
        return;
    xCUIDesktop* const pPrevious = m_pDesktop;
    m_pDesktop = desktop;
    // The hook is given the old desktop, where calls may still be registered, while the member
    // already names the new one.
    OnDesktopChanged(pPrevious);
    for (xCUIWindow* pChild = m_oChildren.GetFirst(); pChild; pChild = pChild->GetNext())
        pChild->_SetDesktop(desktop);
}

void xCUIWindow::_BringToFrontNow()
{
    if (!m_pParent || m_pParent->m_oChildren.GetCount() < 2 || m_pParent->m_oChildren.GetLast() == this)
        return;
    // The line layouter counts children by their place in the list.
    _TouchParentLayout();
    // Drawing goes through the list from first to last and the mouse walk through the array from
    // its end. Both orders must change together, or a click would reach a window other than the
    // one seen on top.
    m_pParent->m_oChildren.Remove(*this);
    m_pParent->m_oChildren.AddLast(*this);
    m_pParent->_ForgetChildOrder(*this);
    m_pParent->m_vpChildOrder.AddCopy(this);
    m_pParent->m_bHitBoxesKept = false;
}

void xCUIWindow::_SendToBackNow()
{
    if (!m_pParent || m_pParent->m_oChildren.GetCount() < 2 || m_pParent->m_oChildren.GetFirst() == this)
        return;
    _TouchParentLayout();
    m_pParent->m_oChildren.Remove(*this);
    m_pParent->m_oChildren.AddFirst(*this);
    m_pParent->_ForgetChildOrder(*this);
    // Index 0 of the array matches the head of the list: drawn first, and asked last by the mouse
    // walk.
    m_pParent->m_vpChildOrder.InsertCopy(0, this);
    m_pParent->m_bHitBoxesKept = false;
}

void xCUIWindow::_ForgetChildOrder(xCUIWindow& child)
{
    // The pointer leads into this window's boxes, which stop matching the array as soon as an
    // entry is taken out.
    child.m_pWalkBoxes = nullptr;
    unsigned const uIndex = m_vpChildOrder.Find(&child);
    if (uIndex != xCt::uMax)
        m_vpChildOrder.Remove(uIndex);
    m_bHitBoxesKept = false;
}

// Looks through the ancestors only; a window is not its own parent, so asking about itself gives
// false.
bool xCUIWindow::FindParent(xCUIWindow const& window) const
{
    for (xCUIWindow const* p = m_pParent; p; p = p->m_pParent)
        if (p == &window)
            return true;
    return false;
}

bool xCUIWindow::IsAncestorOf(xCUIWindow const& window) const
{
    return window.FindParent(*this);
}

xCUIWindow* xCUIWindow::FindParentRec(xIMetaClass const& metaClass) const
{
    for (xCUIWindow* p = m_pParent; p; p = p->m_pParent)
        if (xIMetaClass const* const pClass = p->GetMetaClass(); pClass && pClass->IsKindOf(metaClass))
            return p;
    return nullptr;
}

// Null for a window without a parent: the window itself is not the answer.
xCUIWindow* xCUIWindow::GetTopParent() const
{
    xCUIWindow* pTop = m_pParent;
    while (pTop && pTop->m_pParent)
        pTop = pTop->m_pParent;
    return pTop;
}

// ---------------------------------------------------------------------------
// Life.

void xCUIWindow::Destroy()
{
    // A callback run from here may ask for the same window to be destroyed again; the flag makes
    // that second call return.
    if (m_bDestroying)
        return;
    m_bDestroying = true;
    // The hook and its listener come first, while children, parent, updaters and tooltip are still
    // in place.
    OnDestroying();
    if (xCUIWindowMgr* const pMgr = GetMgr())
        pMgr->OnWindowDestroyed(*this);
    // Running updaters leave without their last step; Stop is not called.
    while (xCTinyNodeBase* const pNode = m_oUpdaters.GetFirst())
        xCTTinyNode<xIUIWindowUpdater>::_FromNode(pNode)->_Unregister();
    if (xCUIWindow* const pTip = m_pOwnToolTip)
    {
        // Cleared before the tooltip goes, so nothing called on the way finds the dying window
        // through this member.
        m_pOwnToolTip = nullptr;
        pTip->DestroyAndDelete();
    }
    DeleteAllChildren();
    // The parent lays out once, with this window already gone. The flag above has kept the window
    // from laying itself out as its children left.
    if (m_pParent)
        m_pParent->RemoveChild(*this);
    m_bDestroying = false;
    // Tells the destructor that the tree and the manager have been dealt with.
    m_bDestroyed = true;
}

void xCUIWindow::DestroyAndDelete()
{
    Destroy();
    delete this;
}

void xCUIWindow::DestroyAndDelayDelete()
{
    // The window leaves the tree at once while its memory waits in the manager's queue, so one of
    // its own handlers still on the stack can return. Without a manager there is no queue, and it
    // is deleted on the spot.
    Destroy();
    if (xCUIWindowMgr* const pMgr = GetMgr())
        pMgr->DelayDeleteWindow(*this);
    else
        delete this;
}

// ---------------------------------------------------------------------------
// Identifiers.

xCUIWindow* xCUIWindow::FindChildByIdentifier(xCTStr<char> const& identifier) const
{
    // Direct children only; among equal identifiers the first in the list wins.
    for (xCUIWindow* pChild = m_oChildren.GetFirst(); pChild; pChild = pChild->GetNext())
        if (pChild->m_sIdentifier == identifier)
            return pChild;
    return nullptr;
}

xCUIWindow* xCUIWindow::FindChildByIdentifierRec(xCTStr<char> const& identifier) const
{
    // The direct children are tried before anything deeper, then each child's subtree in turn. A
    // match one level down therefore beats a deeper one, whatever the order of the children.
    if (xCUIWindow* const pFound = FindChildByIdentifier(identifier))
        return pFound;
    for (xCUIWindow* pChild = m_oChildren.GetFirst(); pChild; pChild = pChild->GetNext())
        if (xCUIWindow* const pFound = pChild->FindChildByIdentifierRec(identifier))
            return pFound;
    return nullptr;
}

xCUIWindow* xCUIWindow::FindChildByFullIdentifier(xCTStr<char> const& path) const
{
    // A path such as menu:ok finds menu anywhere below this window and then ok anywhere below
    // menu. The first match for menu is final: another window of that name is not tried when ok is
    // missing under it.
    int const iColon = path.FindFirstIndex(':');
    if (iColon < 0)
        return FindChildByIdentifierRec(path);
    xCTString<char> sFirst;
    if (iColon > 0)
        sFirst = xCTStr<char>(path.Sz(), unsigned(iColon));
    xCUIWindow* const pFirst = FindChildByIdentifierRec(sFirst);
    if (!pFirst)
        return nullptr;
    // For menu:ok the length is 7 and the colon is at 4, which leaves 7 - 4 - 1 = 2 characters
    // from index 5 on.
    unsigned const uRest = path.GetLength() - unsigned(iColon) - 1;
    return pFirst->FindChildByFullIdentifier(uRest ? xCTStr<char>(path.Sz() + iColon + 1, uRest) : xCTStr<char>());
}

xCUIWindow* xCUIWindow::FindChildByIdentifierAndTag(xCTStr<char> const& identifier, xCSafePtr const& tag) const
{
    for (xCUIWindow* pChild = m_oChildren.GetFirst(); pChild; pChild = pChild->GetNext())
        if (pChild->m_sIdentifier == identifier && pChild->m_oTag.Get() == tag.Get())
            return pChild;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Visibility and fades.

void xCUIWindow::_ReleaseFadeCall()
{
    m_bFadeRunning = false;
    if (!m_pFadeSignal)
        return;
    // The call is taken from the signal it was added to. The desktop member cannot be asked for
    // it, since it may already name another desktop when OnDesktopChanged comes here.
    m_pFadeSignal->Remove(xCUpdateCall(this, &xCUIWindow::UpdateTransparency));
    m_pFadeSignal = nullptr;
}

// Shows or hides the window. With now the alpha jumps to its target, otherwise a fade starts. A
// real change is first told to the listener, which may cancel it and so leave flag and alpha as
// they are; then the flag changes, the visible descendants are notified and the layout follows.
// Last, a window that is now hidden and owns the tooltip gives it up.
void xCUIWindow::_SetVisible(bool visible, bool now)
{
    bool const bChanges = visible != IsVisible();
    // Asking for the state the window already has still does something with now: it ends a running
    // fade at its target.
    if (!bChanges && !now)
    {
        // Hiding a hidden window still takes its tooltip away.
        if (!visible)
        {
            xCUIWindowMgr* const pMgr = GetMgr();
            if (pMgr && pMgr->GetToolTipOwner() == this)
            {
                _HideTooltip();
                if (pMgr->GetFocus() == this)
                    pMgr->SetFocus(m_pDesktop);
            }
        }
        return;
    }
    bool bCancelled = false;
    if (bChanges)
    {
        xCUIVisibleEvent oEvent(this, visible);
        m_oOnVisibility(oEvent);
        bCancelled = oEvent.m_bCancel;
    }
    if (!bCancelled)
    {
        float const fTarget = visible ? m_fAlphaWhenVisible : 0.0f;
        if (now)
        {
            m_fAlpha = fTarget;
            m_fFadeStartAlpha = fTarget;
            m_fFadeElapsed = 0.0f;
            _DetachFadeCall();
            // The mouse walk passes hidden windows without a quit, so the mark has to go here.
            if (!visible)
                SetFlags(eFlagMouseInside, false);
        }
        else
        {
            _StartFade(fTarget);
            if (!visible)
                SetFlags(eFlagMouseInside, false);
        }
        if (bChanges)
        {
            // The flag changes at once, even when a fade out has just begun. Until that ends the
            // window is still drawn, by its alpha, but takes no pointer.
            SetFlags(eFlagVisible, visible);
            // Without children the notification is the window's own handler.
            if (m_oChildren.IsEmpty())
                OnVisibilityChanged();
            else
                _NotifyVisibilityChanged(this);
            // A tooltip label showing or hiding over the desktop lays out nothing.
            if (_LayoutAllParentsChangesNothing())
                m_oLastLayoutRect = m_oRect;
            else
                LayoutAllParents();
        }
    }
    xCUIWindowMgr* const pMgr = GetMgr();
    if (!IsVisible() && pMgr && pMgr->GetToolTipOwner() == this)
    {
        _HideTooltip();
        if (pMgr->GetFocus() == this)
            pMgr->SetFocus(m_pDesktop);
    }
}

void xCUIWindow::_StartFade(float target)
{
    m_fFadeElapsed = 0.0f;
    // The fade starts from the present alpha, so a window hidden halfway through its fade in goes
    // down from there without a jump.
    m_fFadeStartAlpha = m_fAlpha;
    // With no duration, or no desktop to send the updates, the alpha goes straight to the target.
    if (m_fFadeDuration <= 0.0f || !m_pDesktop)
    {
        m_fAlpha = target;
        return;
    }
    xCTCallSafeSignal1<xSTime const&>& rSignal = m_pDesktop->GrabUpdateCalls();
    // A call still hanging on this signal is used again; one on another signal leaves that first,
    // so the window is registered once.
    if (m_pFadeSignal != &rSignal)
    {
        _ReleaseFadeCall();
        rSignal.Add(xCUpdateCall(this, &xCUIWindow::UpdateTransparency));
        m_pFadeSignal = &rSignal;
    }
    m_bFadeRunning = true;
}

void xCUIWindow::_FadeInAgain()
{
    // What hiding at once and showing with a fade leave of a shown window.
    m_fAlpha = 0.0f;
    _DetachFadeCall();
    SetFlags(eFlagMouseInside, false);
    _StartFade(m_fAlphaWhenVisible);
}

void xCUIWindow::HideRightNow()
{
    _SetVisible(false, true);
    // Asked again here because a listener may have cancelled the hide: the tooltip goes even if
    // the window stays.
    xCUIWindowMgr* const pMgr = GetMgr();
    if (pMgr && pMgr->GetToolTipOwner() == this)
        _HideTooltip();
}

void xCUIWindow::_HideWithOwnTipNow()
{
    HideRightNow();
    if (m_pOwnToolTip)
        m_pOwnToolTip->HideRightNow();
}

void xCUIWindow::SetAlphaWhenVisible(float alpha)
{
    m_fAlphaWhenVisible = alpha;
    // A shown window takes the new alpha at once, a hidden one the next time it is shown.
    if (IsVisible())
        m_fAlpha = alpha;
}

void xCUIWindow::UpdateTransparency(xSTime const& time)
{
    // A fade that ended early leaves now; removal inside the pass is safe.
    if (!m_bFadeRunning)
    {
        _ReleaseFadeCall();
        return;
    }
    if (m_fFadeDuration == 0.0f)
        return;
    m_fFadeElapsed += time.m_fDelta;
    if (m_fFadeElapsed >= m_fFadeDuration)
    {
        m_fFadeElapsed = m_fFadeDuration;
        m_fAlpha = IsVisible() ? m_fAlphaWhenVisible : 0.0f;
        xCUIWindowMgr* const pMgr = GetMgr();
        if (!IsVisible() && pMgr && pMgr->GetToolTipOwner() == this)
            _HideTooltip();
        // Leaving from inside the pass: the safe signal moves its index back.
        _ReleaseFadeCall();
        return;
    }
    // Fading in from 0.2 to 1, a quarter of the duration gives 0.2 + 0.25 * 0.8 = 0.4. Fading out
    // from 0.8, the same quarter leaves 0.8 - 0.2 = 0.6.
    if (IsVisible() && m_fAlphaWhenVisible > m_fAlpha)
        m_fAlpha = m_fFadeStartAlpha + m_fFadeElapsed * (m_fAlphaWhenVisible - m_fFadeStartAlpha) / m_fFadeDuration;
    else if (!IsVisible() && m_fAlpha > 0.0f)
        m_fAlpha = m_fFadeStartAlpha - m_fFadeStartAlpha * m_fFadeElapsed / m_fFadeDuration;
    // The clamp needs an upper bound that is not below its lower one, so a negative shown alpha
    // counts as 0 there.
    m_fAlpha = std::clamp(m_fAlpha, 0.0f, std::max(0.0f, m_fAlphaWhenVisible));
}

void xCUIWindow::_StopTransparencyUpdate()
{
    // Ends a fade as though it had run its full time; the next one then starts from this alpha.
    _ReleaseFadeCall();
    m_fAlpha = IsVisible() ? m_fAlphaWhenVisible : 0.0f;
    m_fFadeStartAlpha = m_fAlpha;
    m_fFadeElapsed = 0.0f;
}

void xCUIWindow::_NotifyVisibilityChanged(xCUIWindow* origin)
{
    OnVisibilityChanged();
    // The notice goes down through visible children only: below a hidden child nothing has
    // appeared or vanished.
    for (xCUIWindow* pChild = m_oChildren.GetFirst(); pChild; pChild = pChild->GetNext())
        if (pChild->IsVisible())
            pChild->_NotifyVisibilityChanged(origin);
}

bool xCUIWindow::IsVisibleRecursive() const
{
    if (!IsVisible())
        return false;
    // The window's own flag is read directly, while the part of the ancestors is kept in the
    // window and found again when its generation is out of date. The enabled and modal answers,
    // the inherited font and the screen place work the same way.
    _KeepAncestors();
    return m_bKeptAncestorsVisible;
}

bool xCUIWindow::IsEnabledRecursive() const
{
    if (!IsEnabled())
        return false;
    _KeepAncestors();
    return m_bKeptAncestorsEnabled;
}

bool xCUIWindow::IsModalEnabledRecursive() const
{
    if (!IsEnabled() || m_bModalBlocked)
        return false;
    _KeepAncestors();
    return m_bKeptAncestorsModalEnabled;
}

namespace
{
// a + b as the wrapped sum, the order of the additions left out.
xCInt2 WrappedAdd(xCInt2 const& a, xCInt2 const& b)
{
    // Unsigned sums wrap where signed ones would be undefined, and they come out the same in any
    // order. _FindAncestors adds from the root down and _CheckKeptAncestors from the window up,
    // and the two results must still compare equal.
    return xCInt2(xInt32(xUInt32(a.m_iX) + xUInt32(b.m_iX)), xInt32(xUInt32(a.m_iY) + xUInt32(b.m_iY)));
}

// What the window's children read of it and its ancestors, from what it keeps of its own.
struct xSAncestors
{
    xCInt2 m_i2Offset;
    // A window without a parent keeps these defaults: no inherited font, and nothing above it that
    // hides, disables or blocks.
    xCFont* m_pFont = nullptr;
    bool m_bEnabled = true;
    bool m_bModalEnabled = true;
    bool m_bVisible = true;
};
} // namespace

void xCUIWindow::_FindAncestors() const
{
    xSAncestors oFound;
    if (xCUIWindow const* const p = m_pParent)
    {
        // The parent's own values are kept first: its siblings read them too.
        p->_KeepAncestors();
        xCUIMargin const& m = p->m_oInnerMargin;
        // The place on the screen from which the window's position counts: where the parent is,
        // plus its scroll offset and its left and top margins. A parent at 100 with a margin of 5,
        // scrolled by -20, has its children's 0 at 85.
        oFound.m_i2Offset = WrappedAdd(WrappedAdd(p->m_i2KeptAncestorsOffset, p->m_oRect.m_i2TopLeft),
                                       WrappedAdd(p->m_i2ScrollOffset, xCInt2(m.m_i32Left, m.m_i32Top)));
        xCFont* const pOwn = p->m_hFont.Get();
        // The nearest font wins: the parent's own hides whatever it inherits.
        oFound.m_pFont = pOwn ? pOwn : p->m_pKeptAncestorsFont;
        bool const bEnabled = p->IsEnabled();
        oFound.m_bEnabled = bEnabled && p->m_bKeptAncestorsEnabled;
        oFound.m_bModalEnabled = bEnabled && !p->m_bModalBlocked && p->m_bKeptAncestorsModalEnabled;
        oFound.m_bVisible = p->IsVisible() && p->m_bKeptAncestorsVisible;
    }
    m_i2KeptAncestorsOffset = oFound.m_i2Offset;
    m_pKeptAncestorsFont = oFound.m_pFont;
    m_bKeptAncestorsEnabled = oFound.m_bEnabled;
    m_bKeptAncestorsModalEnabled = oFound.m_bModalEnabled;
    m_bKeptAncestorsVisible = oFound.m_bVisible;
    // The stamp comes last: the five values hold for as long as this number equals the shared one.
    m_u64KeptPlaceGeneration = ms_u64PlaceGeneration;
}

// Finds the kept values again by a plain walk to the root and compares them. A difference means
// that something above the window changed without the kept values being dropped.
void xCUIWindow::_CheckKeptAncestors() const
{
    // The values as a walk up finds them.
    xSAncestors oWalk;
    for (xCUIWindow const* p = m_pParent; p; p = p->m_pParent)
    {
        xCUIMargin const& m = p->m_oInnerMargin;
        oWalk.m_i2Offset = WrappedAdd(WrappedAdd(oWalk.m_i2Offset, p->m_oRect.m_i2TopLeft),
                                      WrappedAdd(p->m_i2ScrollOffset, xCInt2(m.m_i32Left, m.m_i32Top)));
        if (!oWalk.m_pFont)
            oWalk.m_pFont = p->m_hFont.Get();
        oWalk.m_bEnabled = oWalk.m_bEnabled && p->IsEnabled();
        oWalk.m_bModalEnabled = oWalk.m_bModalEnabled && p->IsEnabled() && !p->m_bModalBlocked;
        oWalk.m_bVisible = oWalk.m_bVisible && p->IsVisible();
    }
    bool const bSame = oWalk.m_i2Offset == m_i2KeptAncestorsOffset && oWalk.m_pFont == m_pKeptAncestorsFont &&
                       oWalk.m_bEnabled == m_bKeptAncestorsEnabled &&
                       oWalk.m_bModalEnabled == m_bKeptAncestorsModalEnabled &&
                       oWalk.m_bVisible == m_bKeptAncestorsVisible;
    if (!bSame)
        xLog(xSLogLevel::Error, "xUIWindow", "the kept ancestors' values of a window differ from its ancestors");
    xASSERT_UINT_EQ(unsigned(bSame), 1u);
}

// The alphas multiply up to the root: a window at 0.8 in a parent at 0.5 draws at 0.4. The product
// is worked out on each call and is not among the kept values.
float xCUIWindow::GetAlphaRecursive() const
{
    float fAlpha = 1.0f;
    for (xCUIWindow const* p = this; p; p = p->m_pParent)
        fAlpha *= p->m_fAlpha;
    return fAlpha;
}

void xCUIWindow::SetToolTip(xCTStr<char> const& text)
{
    if (m_sToolTip == text)
        return;
    m_sToolTip = text;
    xCUIWindowMgr* const pMgr = GetMgr();
    // The tooltip on show still has the old text. Hidden now, it is requested again with the new
    // text when the pointer is next found over the window.
    if (pMgr && pMgr->GetToolTipOwner() == this)
        _HideTooltip();
}

void xCUIWindow::StealMouse()
{
    if (xCUIWindowMgr* const pMgr = GetMgr())
        pMgr->_SetMouseStealer(this);
}

void xCUIWindow::UnStealMouse()
{
    if (xCUIWindowMgr* const pMgr = GetMgr())
        pMgr->_SetMouseStealer(nullptr);
}

namespace
{
// The shared label's fade; tooltip windows from callbacks fade slower.
constexpr float c_fToolTipLabelFade = 0.1f;
constexpr float c_fToolTipWindowFade = 0.5f;

// The shared label, on the window's desktop, with the window's font and the
// text; screen is the window's place on the screen, looked up again when the
// label's relayout may have moved windows.
void ReadyToolTipLabel(xCUIWindow const& window, xCUILabel& label, xCFont* font, xCTStr<char> const& text,
                       xCInt2& screen)
{
    bool bLaidOut = false;
    // SetFont does nothing for the label's own font again: no reference is taken then.
    if (font != label._GetOwnFont())
    {
        label.SetFont(xCTResourcePtr<xCFont>(font));
        bLaidOut = true;
    }
    // The same text again keeps the label's size and buffer.
    if (!(label.GetTitle() == text))
    {
        label.SetTitle(text);
        bLaidOut = true;
    }
    label.SetAutoWidth(false);
    xCUIMargin const& m = label.GetInnerMargin();
    // The label is sized by hand to its minimum client size plus its margins: 80 wide with margins
    // of 3 on both sides gives 86.
    xCInt2 const oSize(label.GetMinInternalClientSize().m_iX + m.m_i32Left + m.m_i32Right,
                       label.GetMinInternalClientSize().m_iY + m.m_i32Top + m.m_i32Bottom);
    if (!(oSize == label.GetSize()))
    {
        xCIntRect const oPrevious = label.GetRect();
        label._SetSizeNoNotify(oSize);
        // The quiet size change above leaves the layout and the size callback to this call, which
        // needs the rectangle from before it.
        label.OnSizeChanged(oPrevious);
        bLaidOut = true;
    }
    label.SetTextColor(xCColor(0.0f, 0.0f, 1.0f, 1.0f));
    label.SetFadeDuration(c_fToolTipLabelFade);
    if (bLaidOut)
        screen = window.ComputeScreenPosition();
}

// The shared label on the window's desktop with the window's font and text;
// screen is the window's place on the screen once the label is ready.
xCUIWindow* PrepareToolTipLabel(xCUIWindow const& window, xCUIWindowMgr& mgr, xCTStr<char> const& text, xCInt2& screen)
{
    xCUIDesktop* const pDesktop = window.GetDesktop();
    if (!pDesktop)
        return nullptr;
    // GetToolTipWnd moves the label only when it is on another desktop.
    xCUILabel* pLabel = mgr._GetSharedLabel();
    if (pLabel && pLabel->GetParent() != pDesktop)
    {
        mgr.GetToolTipWnd(*pDesktop);
        pLabel = mgr._GetSharedLabel();
    }
    if (!pLabel)
        return nullptr;
    xCFont* pFont = nullptr;
    window._FindFontAndScreenPosition(pFont, screen);
    ReadyToolTipLabel(window, *pLabel, pFont, text, screen);
    return pLabel;
}
} // namespace

void xCUIWindow::_RequestTooltip(xCInt2 const p, xCUIWindowMgr& mgr)
{
    xCInt2 const oAt = xUIAdd(p, c_i2TooltipMouseOffset);
    // The shared label's usual path reads the ancestors once for the
    // blocking, the font and the screen place: nothing runs between the
    // three lookups there.
    xCUILabel* const pLabel = mgr._GetSharedLabel();
    // Anything out of the ordinary takes the long way through _ShowTooltip: a show listener, a
    // tooltip window of the window's own, no text, or a label that is missing or on another
    // desktop.
    if (!m_oOnToolTipShow.IsEmpty() || m_pOwnToolTip || m_sToolTip.IsEmpty() || !pLabel || !m_pDesktop ||
        pLabel->GetParent() != m_pDesktop || &mgr != GetMgr())
    {
        if (IsModalEnabledRecursive())
            _ShowTooltip(oAt);
        else
            _HideTooltip();
        return;
    }
    xCFont* pFont = nullptr;
    xCInt2 oScreen;
    // The answer is false when the window or one of its ancestors is disabled or blocked by a
    // modal window; the font and the place are filled in either way.
    if (!_FindFontAndScreenPosition(pFont, oScreen))
    {
        _HideTooltip();
        return;
    }
    ReadyToolTipLabel(*this, *pLabel, pFont, m_sToolTip, oScreen);
    _PlaceToolTip(*pLabel, oAt, oScreen);
    // While this window is the owner, _MouseOverDone makes no further request for it.
    mgr._SetToolTipOwner(this);
}

void xCUIWindow::_ShowTooltip(xCInt2 const& p)
{
    xCUIWindowMgr* const pMgr = GetMgr();
    if (!pMgr)
        return;
    // The show listener may supply a tooltip window of its own, which is then placed and shown
    // here, or mark the event as handled and do all of it itself. Without either, the shared label
    // shows the window's text.
    if (!m_oOnToolTipShow.IsEmpty())
    {
        xCUIToolTipEvent oEvent(this);
        m_oOnToolTipShow(oEvent);
        if (!oEvent.m_pToolTip)
            m_pOwnToolTip = nullptr;
        else
        {
            if (m_pOwnToolTip)
                _HideTooltip();
            m_pOwnToolTip = oEvent.m_pToolTip;
            m_pOwnToolTip->SetFadeDuration(c_fToolTipWindowFade);
            m_pOwnToolTip->SetFlags(eFlagHittable, false);
        }
        if (oEvent.m_bHandled)
            return;
    }
    xCUIWindow* pTip = m_pOwnToolTip;
    xCInt2 oScreen;
    if (pTip)
    {
        pTip->SetPosition(p);
        pTip->_SetVisible(true, false);
        pTip->BringToFront();
        oScreen = ComputeScreenPosition();
    }
    else
    {
        if (m_sToolTip.IsEmpty())
        {
            // The window becomes the owner even without a text, so the walk does not ask it again
            // in each frame.
            pMgr->_SetToolTipOwner(this);
            return;
        }
        pTip = PrepareToolTipLabel(*this, *pMgr, m_sToolTip, oScreen);
        if (!pTip)
            return;
    }
    _PlaceToolTip(*pTip, p, oScreen);
    pMgr->_SetToolTipOwner(this);
}

void xCUIWindow::_PlaceToolTip(xCUIWindow& tip, xCInt2 const& p, xCInt2 const& screen)
{
    // The tip lies close to the pointer. If it were hittable it could take the pointer from its
    // owner, which would then hide it again.
    tip.SetFlags(eFlagHittable, false);
    xCInt2 oPos = xUIAdd(xUIAdd(screen, p), xCInt2(5, 5));
    if (xCUIWindow const* const pParent = tip.GetParent())
    {
        xCUIMargin const& m = tip.GetOuterMargin();
        // In a parent 800 wide without margins, a tip of 200 asked for at 700 moves to 600. For a
        // tip wider than the parent, the inner maximum keeps the upper bound from falling below
        // the lower one, and the tip starts at the left margin.
        oPos.m_iX = std::clamp(oPos.m_iX, m.m_i32Left,
                               std::max(m.m_i32Left, pParent->GetWidth() - m.m_i32Right - tip.GetWidth()));
        oPos.m_iY = std::clamp(oPos.m_iY, m.m_i32Top,
                               std::max(m.m_i32Top, pParent->GetHeight() - m.m_i32Bottom - tip.GetHeight()));
    }
    // One store for both halves: SetPosition reads the place as one word.
    tip.SetPosition(InOneRegister(oPos));
    // Showing a shown window again with a fade does nothing; the shared label
    // whose hide waits in this walk fades in again as after the hide.
    xCUIWindowMgr* const pMgr = GetMgr();
    bool const bDelayed = pMgr && pMgr->_IsLabelHideDelayed() && &tip == pMgr->_GetSharedLabel();
    // The waiting hide is called off first, or it would take away the label that is being shown
    // here.
    if (bDelayed)
        pMgr->_TakeDelayedLabel();
    if (!tip.IsVisible())
        tip._SetVisible(true, false);
    else if (bDelayed)
        tip._FadeInAgain();
}

void xCUIWindow::ShowTextTooltip(xCInt2 const& p, xCTStr<char> const& text)
{
    xCUIWindowMgr* const pMgr = GetMgr();
    if (!pMgr)
        return;
    // An empty text means no tooltip. The show listener and the window's own text are not
    // consulted here.
    if (text.IsEmpty())
    {
        _HideTooltip();
        return;
    }
    xCInt2 oScreen;
    xCUIWindow* const pTip = PrepareToolTipLabel(*this, *pMgr, text, oScreen);
    if (!pTip)
        return;
    _PlaceToolTip(*pTip, p, oScreen);
    pMgr->_SetToolTipOwner(this);
}

bool xCUIWindow::_NoTooltipToHide(xCUIWindowMgr const& mgr) const
{
    // A label already hidden on this desktop has nothing left to hide.
    xCUIWindow const* const pLabel = mgr._GetSharedLabel();
    return !pLabel || !m_pDesktop ||
           (pLabel->GetParent() == m_pDesktop && (!pLabel->IsVisible() || mgr._IsLabelHideDelayed()));
}

void xCUIWindow::_HideTooltip()
{
    xCUIWindowMgr* const pMgr = GetMgr();
    if (!pMgr)
        return;
    // Most calls, one a level the pointer quits, find nothing to hide: these
    // return before the call.
    if (!m_pOwnToolTip && !pMgr->GetToolTipOwner() && _NoTooltipToHide(*pMgr))
        return;
    _HideTooltipFrom(*pMgr);
}

void xCUIWindow::_HideTooltipFrom(xCUIWindowMgr& mgr)
{
    if (xCUIWindow* const pOwn = m_pOwnToolTip)
    {
        // The member is cleared before the hide, and the delete is left to the manager's queue, so
        // the tooltip window outlives the calls now running on it.
        m_pOwnToolTip = nullptr;
        pOwn->_HideWithOwnTipNow();
        mgr.DelayDeleteWindow(*pOwn);
    }
    xCUIWindow* const pLabel = mgr._GetSharedLabel();
    if (!mgr.GetToolTipOwner())
    {
        // No window owns a tooltip, yet the shared label may still be on show; it then leaves with
        // its fade.
        if (!_NoTooltipToHide(mgr))
            mgr.GetToolTipWnd(*m_pDesktop)->_SetVisible(false, false);
        return;
    }
    if (m_oOnToolTipHide.IsEmpty())
    {
        // A label still fading in is hidden too, or it would show with no owner.
        // A shown one's hide waits for the walk's end, when there is a walk.
        if (pLabel && (pLabel->GetAlpha() > 0.0f || pLabel->IsVisible()))
        {
            if (mgr._CanDelayLabelHide() && pLabel->IsVisible())
                mgr._DelayLabelHide();
            else
                pLabel->_HideWithOwnTipNow();
        }
        mgr._SetToolTipOwner(nullptr);
        return;
    }
    xCUIToolTipEvent oEvent(this);
    m_oOnToolTipHide(oEvent);
    if (m_pOwnToolTip)
        m_pOwnToolTip = nullptr;
    else if (pLabel)
        pLabel->_HideWithOwnTipNow();
}

// ---------------------------------------------------------------------------
// Sizes.

xCInt2 xCUIWindow::GetClientSize() const
{
    // Margins of 5 on each side leave a client area of 90 by 40 in a window of 100 by 50.
    return xCInt2(GetWidth() - m_oInnerMargin.m_i32Left - m_oInnerMargin.m_i32Right,
                  GetHeight() - m_oInnerMargin.m_i32Top - m_oInnerMargin.m_i32Bottom);
}

void xCUIWindow::SetSize(xInt32 width, xInt32 height, bool autoOff)
{
    // Turning the automatic axes off makes the size last. Without that, an automatic window is
    // sized by its children again at the next layout.
    if (autoOff)
    {
        m_bAutoWidth = false;
        m_bAutoHeight = false;
        _TouchLayout();
    }
    if (width == GetWidth() && height == GetHeight())
        return;
    // The old rectangle has to be copied before the write: OnSizeChanged works out from it what
    // changed.
    xCIntRect const oPrevious = m_oRect;
    m_oRect.m_i2Size = xCInt2(width, height);
    _TouchSizeLayout();
    OnSizeChanged(oPrevious);
}

void xCUIWindow::SetWidth(xInt32 width)
{
    // Only this axis becomes fixed; an automatic height stays automatic.
    m_bAutoWidth = false;
    _TouchLayout();
    SetSize(width, GetHeight(), false);
}

void xCUIWindow::SetHeight(xInt32 height)
{
    m_bAutoHeight = false;
    _TouchLayout();
    SetSize(GetWidth(), height, false);
}

void xCUIWindow::_CallSizeCallback(xCIntRect const& previous)
{
    xCUISizeEvent oEvent(this, previous);
    m_oOnSize(oEvent);
}

// Runs after the new size is in m_oRect. During the layout the last-layout rectangle holds the old
// one, so the attach handling can see how far the edges moved; after the size callback it takes
// the new one. A window stretched between two opposite edges gets its size from the parent and
// lays out its own children only; any other goes on to its ancestors.
void xCUIWindow::OnSizeChanged(xCIntRect const& previous)
{
    // A move without a new size ends here: no layout and no size callback.
    if (previous.m_i2Size == m_oRect.m_i2Size)
        return;
    m_oLastLayoutRect = previous;
    bool const bStretched = ((m_uAttach & xSUIWindowAttach::LeftRight) == xSUIWindowAttach::LeftRight) ||
                            ((m_uAttach & xSUIWindowAttach::TopBottom) == xSUIWindowAttach::TopBottom);
    if (bStretched)
        LayoutChildren(true);
    else
        LayoutAllParents();
    _CallSizeCallback(previous);
    m_oLastLayoutRect = m_oRect;
}

// The rectangle comes by value because the lines below overwrite m_oRect, and OnSizeChanged still
// needs the old one.
void xCUIWindow::_ApplyMinSize(xCIntRect const previous)
{
    // The larger of the two minimums counts, plus the margins: a content of 80, a set minimum of
    // 100 and margins of 5 and 5 give 110.
    if (m_bAutoWidth)
        m_oRect.m_i2Size.m_iX =
            std::max(m_i2MinInternalClientSize.m_iX, m_i2MinClientSize.m_iX) + m_oInnerMargin.m_i32Left + m_oInnerMargin.m_i32Right;
    if (m_bAutoHeight)
        m_oRect.m_i2Size.m_iY =
            std::max(m_i2MinInternalClientSize.m_iY, m_i2MinClientSize.m_iY) + m_oInnerMargin.m_i32Top + m_oInnerMargin.m_i32Bottom;
    _TouchLayout();
    if (m_oRect.m_i2Size != previous.m_i2Size)
        _TouchParentBounds();
    OnSizeChanged(previous);
}

void xCUIWindow::SetMinInternalClientSize(xCInt2 const& size)
{
    m_i2MinInternalClientSize = size;
    _TouchLayout();
    // Inside a recursive recalculation the number is only stored; whoever started the recursion
    // lays out once it is over.
    if (g_iRecurseRecalcMinSize <= 0)
        _ApplyMinSize(xCIntRect(m_oRect));
}

void xCUIWindow::OnMinSizeChanged()
{
    if (g_iRecurseRecalcMinSize <= 0)
        _ApplyMinSize(xCIntRect(m_oRect));
}

xCInt2 xCUIWindow::_CalcMinSize() const
{
    xCInt2 oSize = GetSize();
    // A window fixed in both axes starts from its present size, and its layouter is not asked.
    if (m_bAutoWidth || m_bAutoHeight)
    {
        xCInt2 const oChildren = m_pLayouter->CalcChildrenSize(const_cast<xCUIWindow&>(*this));
        // The children's size is kept apart from the minimum, so _LayoutChildrenGrow can size the
        // window without asking the layouter again.
        m_i2KeptChildrenSize = oChildren;
        if (m_bAutoWidth)
            oSize.m_iX = oChildren.m_iX + m_oInnerMargin.m_i32Left + m_oInnerMargin.m_i32Right;
        if (m_bAutoHeight)
            oSize.m_iY = oChildren.m_iY + m_oInnerMargin.m_i32Top + m_oInnerMargin.m_i32Bottom;
    }
    oSize.m_iX = std::max({oSize.m_iX, m_i2MinInternalClientSize.m_iX, m_i2MinClientSize.m_iX});
    oSize.m_iY = std::max({oSize.m_iY, m_i2MinInternalClientSize.m_iY, m_i2MinClientSize.m_iY});
    m_i2KeptMinSize = oSize;
    m_bMinSizeKept = true;
    return oSize;
}

xCInt2 xCUIWindow::CalcRequiredChildrenSize() const
{
    return m_pLayouter->CalcChildrenSize(const_cast<xCUIWindow&>(*this));
}

void xCUIWindow::_RecurseRecalcMinSize()
{
    ++g_iRecurseRecalcMinSize;
    RecalcMinClientSize();
    for (xCUIWindow* pChild = m_oChildren.GetFirst(); pChild; pChild = pChild->GetNext())
        pChild->_RecurseRecalcMinSize();
    --g_iRecurseRecalcMinSize;
}

void xCUIWindow::CalcCurrentChildrenBounds(xCIntRect& rect, bool all) const
{
    // The window's own rectangle is the start, so children can only make the result larger. The
    // argument all lets in hidden direct children; further down, hidden windows are left out in
    // any case.
    rect = m_oRect;
    for (xCUIWindow const* pChild = m_oChildren.GetFirst(); pChild; pChild = pChild->GetNext())
    {
        if (!all && !pChild->IsVisible())
            continue;
        xCIntRect oChild;
        pChild->CalcCurrentChildrenBounds(oChild, false);
        oChild.m_i2TopLeft = Add(oChild.m_i2TopLeft, m_oRect.m_i2TopLeft);
        xCIntRect oUnion;
        oUnion.ComputeUnion(rect, oChild);
        rect = oUnion;
    }
}

// ---------------------------------------------------------------------------
// Placement.

void xCUIWindow::SetPosition(xCInt2 const& position)
{
    bool const bMoves = position != m_oRect.m_i2TopLeft;
    m_oRect.m_i2TopLeft = position;
    // The last-layout rectangle moves along, so a plain move does not look to the attach handling
    // like edges that shifted.
    m_oLastLayoutRect.m_i2TopLeft = position;
    if (!bMoves)
        return;
    _TouchChildrenPlaces();
    // A move changes only the corner of the kept box.
    if (xSChildHitBoxes* const pBoxes = _GetKeptHitBoxes())
    {
        pBoxes->m_aiLeft[m_uHitBoxIndex & 3u] = position.m_iX;
        pBoxes->m_aiTop[m_uHitBoxIndex & 3u] = position.m_iY;
    }
    // Only a parent whose minimum depends on where its children lie has to work it out again after
    // a move.
    if (m_pParent && m_pParent->_MinSizeReadsChildRects())
        m_pParent->_TouchLayout();
}

namespace
{
// The shared lines first: the cast only for a line of other indices.
bool IsLine(xIUILayouter const* layouter)
{
    return layouter == &xIUILayouter::HorzMini || layouter == &xIUILayouter::HorzMiniExpandLast ||
           layouter == &xIUILayouter::HorzMiniExpandPreLast || layouter == &xIUILayouter::HorzMiniExpandFirst ||
           layouter == &xIUILayouter::HorzMiniExpandSecond || layouter == &xIUILayouter::HorzMiniExpandThird ||
           dynamic_cast<xCUILayouterHorzMini const*>(layouter);
}

// The layouters that place the children by their minimum sizes and the
// window's size alone.
bool PlacesByMinSizes(xIUILayouter const* layouter)
{
    return layouter == &xIUILayouter::VertMini || layouter == &xIUILayouter::HorzEqual || IsLine(layouter);
}
} // namespace

bool xCUIWindow::_MinSizeReadsChildRects() const
{
    // A fixed size is the whole minimum; the other known kinds read the
    // children's minimum sizes, or nothing of the children.
    if (!m_bAutoWidth && !m_bAutoHeight)
        return false;
    xIUILayouter const* const p = m_pLayouter;
    // A layouter that is not recognised gives true, which costs a recount and cannot leave a stale
    // minimum behind.
    return !(p == &xIUILayouter::Null || p == &xIUILayouter::HorzFlow || p == &xIUILayouter::VertFlow ||
             PlacesByMinSizes(p));
}

// True when the window's present size has no say in its minimum: both axes are automatic and the
// layouter is of a kind that asks only the children. A resize may then leave the kept minimum
// alone.
bool xCUIWindow::_IsSizeBlind() const
{
    return m_bAutoWidth && m_bAutoHeight &&
           (m_pLayouter == &xIUILayouter::BoundChildren || PlacesByMinSizes(m_pLayouter));
}

void xCUIWindow::_PlacedByMinSizes(xCInt2 size, bool resizes)
{
    m_oRect.m_i2Size = size;
    // The parent's minimum reads neither change.
    if (resizes && !_IsSizeBlind())
        _TouchLayout();
    else
        _SyncHitBox();
}

void xCUIWindow::_TouchSizeLayout()
{
    if (!_IsSizeBlind())
        _TouchLayout();
    // The parent's kept minimum may not have asked this window's own.
    _TouchParentBounds();
}

void xCUIWindow::SetAttach(unsigned flags)
{
    m_uAttach = flags;
    // Tied to two opposite edges, the window gets its size on that axis from the parent, so it
    // cannot also follow its children there.
    if ((flags & xSUIWindowAttach::LeftRight) == xSUIWindowAttach::LeftRight)
        m_bAutoWidth = false;
    if ((flags & xSUIWindowAttach::TopBottom) == xSUIWindowAttach::TopBottom)
        m_bAutoHeight = false;
    _TouchLayout();
}

void xCUIWindow::MoveTo(unsigned attach, bool keep)
{
    // The low two bits stand for top and bottom, the next two for left and right. Zero names no
    // edge, and anything above 15 has bits that mean nothing here.
    if (!m_pParent || attach == 0 || attach > 15)
        return;
    xCUIMargin const& pm = m_pParent->m_oInnerMargin;
    xCUIMargin const& om = m_oOuterMargin;
    xCInt2 const oParent = m_pParent->GetSize();
    xCIntRect const oBefore = m_oRect;
    xCInt2 oPos = m_oRect.m_i2TopLeft;
    xCInt2 oSize = m_oRect.m_i2Size;
    switch (attach & 3u)
    {
    case 1:
        oPos.m_iY = pm.m_i32Top + om.m_i32Top;
        break;
    case 2:
        oPos.m_iY = oParent.m_iY - pm.m_i32Bottom - oSize.m_iY - om.m_i32Bottom;
        break;
    case 3:
        m_bAutoHeight = false;
        // Both edges of the axis stretch the window over what the margins leave: 300 high with
        // inner margins of 5 and outer margins of 10 gives 300 - 5 - 5 - 10 - 10 = 270.
        oSize.m_iY = oParent.m_iY - pm.m_i32Top - pm.m_i32Bottom - om.m_i32Top - om.m_i32Bottom;
        oPos.m_iY = pm.m_i32Top + om.m_i32Top;
        break;
    default:
        break;
    }
    switch (attach & 12u)
    {
    case 4:
        oPos.m_iX = pm.m_i32Left + om.m_i32Left;
        break;
    case 8:
        oPos.m_iX = oParent.m_iX - pm.m_i32Right - oSize.m_iX - om.m_i32Right;
        break;
    case 12:
        m_bAutoWidth = false;
        oSize.m_iX = oParent.m_iX - pm.m_i32Left - pm.m_i32Right - om.m_i32Left - om.m_i32Right;
        oPos.m_iX = pm.m_i32Left + om.m_i32Left;
        break;
    default:
        break;
    }
    // Size and place are both written before the one OnSizeChanged below, which compares them with
    // the rectangle from the start.
    m_oRect.m_i2Size = oSize;
    SetPosition(oPos);
    _TouchLayout();
    _TouchParentBounds();
    OnSizeChanged(oBefore);
    // The flags are stored last: the OnSizeChanged above still went by the old ones.
    if (keep)
        SetAttach(attach);
}

void xCUIWindow::MoveToLeft(bool keep)
{
    if (!m_pParent)
        return;
    xCIntRect const oBefore = m_oRect;
    m_oRect.m_i2TopLeft.m_iX = m_pParent->m_oInnerMargin.m_i32Left + m_oOuterMargin.m_i32Left;
    _TouchChildrenPlaces();
    _TouchLayout();
    OnSizeChanged(oBefore);
    // The flag replaces the whole set, so two of these calls do not add up; MoveTo takes several
    // edges at once.
    if (keep)
        m_uAttach = xSUIWindowAttach::Left;
}

void xCUIWindow::MoveToRight(bool keep)
{
    if (!m_pParent)
        return;
    xCIntRect const oBefore = m_oRect;
    m_oRect.m_i2TopLeft.m_iX =
        m_pParent->GetWidth() - m_pParent->m_oInnerMargin.m_i32Right - GetWidth() - m_oOuterMargin.m_i32Right;
    _TouchChildrenPlaces();
    _TouchLayout();
    OnSizeChanged(oBefore);
    if (keep)
        m_uAttach = xSUIWindowAttach::Right;
}

void xCUIWindow::MoveToTop(bool keep)
{
    if (!m_pParent)
        return;
    xCIntRect const oBefore = m_oRect;
    m_oRect.m_i2TopLeft.m_iY = m_pParent->m_oInnerMargin.m_i32Top + m_oOuterMargin.m_i32Top;
    _TouchChildrenPlaces();
    _TouchLayout();
    OnSizeChanged(oBefore);
    if (keep)
        m_uAttach = xSUIWindowAttach::Top;
}

void xCUIWindow::MoveToBottom(bool keep)
{
    if (!m_pParent)
        return;
    xCIntRect const oBefore = m_oRect;
    m_oRect.m_i2TopLeft.m_iY =
        m_pParent->GetHeight() - m_pParent->m_oInnerMargin.m_i32Bottom - GetHeight() - m_oOuterMargin.m_i32Bottom;
    _TouchChildrenPlaces();
    _TouchLayout();
    OnSizeChanged(oBefore);
    if (keep)
        m_uAttach = xSUIWindowAttach::Bottom;
}

void xCUIWindow::MoveToCenter()
{
    if (!m_pParent)
        return;
    xCInt2 const oClient = m_pParent->GetClientSize();
    SetPosition(xCInt2((oClient.m_iX - GetWidth()) / 2, (oClient.m_iY - GetHeight()) / 2));
}

void xCUIWindow::MoveToCenterX()
{
    if (!m_pParent)
        return;
    xCIntRect const oBefore = m_oRect;
    m_oRect.m_i2TopLeft.m_iX = m_pParent->m_oInnerMargin.m_i32Left + (m_pParent->GetClientSize().m_iX - GetWidth()) / 2;
    _TouchChildrenPlaces();
    _TouchLayout();
    OnSizeChanged(oBefore);
}

void xCUIWindow::MoveToCenterY()
{
    if (!m_pParent)
        return;
    xCIntRect const oBefore = m_oRect;
    m_oRect.m_i2TopLeft.m_iY = m_pParent->m_oInnerMargin.m_i32Top + (m_pParent->GetClientSize().m_iY - GetHeight()) / 2;
    _TouchChildrenPlaces();
    _TouchLayout();
    OnSizeChanged(oBefore);
}

void xCUIWindow::EnsureFitsInParent(bool shrink)
{
    if (!m_pParent)
        return;
    xCInt2 const oParent = m_pParent->GetSize();
    xCUIMargin const& om = m_oOuterMargin;
    // In a parent 400 wide, a window of 100 with outer margins of 10 may lie from 10 to 290. One
    // too wide for the parent stays at its left margin, as the inner maximum keeps the bounds in
    // order.
    m_oRect.m_i2TopLeft.m_iX = std::clamp(m_oRect.m_i2TopLeft.m_iX, om.m_i32Left,
                                          std::max(om.m_i32Left, oParent.m_iX - om.m_i32Right - GetWidth()));
    m_oRect.m_i2TopLeft.m_iY = std::clamp(m_oRect.m_i2TopLeft.m_iY, om.m_i32Top,
                                          std::max(om.m_i32Top, oParent.m_iY - om.m_i32Bottom - GetHeight()));
    _TouchChildrenPlaces();
    _TouchLayout();
    if (!shrink)
        return;
    // The room is measured from the place just found, so shrinking comes after moving. SetWidth
    // and SetHeight also make the shrunken axis fixed.
    xInt32 const iRoomX = oParent.m_iX - om.m_i32Right - m_oRect.m_i2TopLeft.m_iX;
    if (iRoomX < GetWidth())
        SetWidth(iRoomX);
    xInt32 const iRoomY = oParent.m_iY - om.m_i32Bottom - m_oRect.m_i2TopLeft.m_iY;
    if (iRoomY < GetHeight())
        SetHeight(iRoomY);
}

void xCUIWindow::EnsureFitsInParent(xCIntRect const& rect, bool shrink)
{
    if (!m_pParent)
        return;
    EnsureFitsInParent(shrink);
    xInt32 const iLeft = m_oRect.m_i2TopLeft.m_iX, iRight = iLeft + GetWidth();
    xInt32 const iRectLeft = rect.m_i2TopLeft.m_iX, iRectRight = iRectLeft + rect.m_i2Size.m_iX;
    if ((iLeft >= iRectLeft && iLeft < iRectRight) || (iLeft <= iRectLeft && iRight >= iRectRight))
    {
        // The window goes to the left of the rectangle: 100 wide beside a rectangle at 300, it
        // starts at 200. It is fitted once more, since that place may lie past the parent's edge.
        SetPosition(xCInt2(iRectLeft - GetWidth(), m_oRect.m_i2TopLeft.m_iY));
        EnsureFitsInParent(shrink);
    }
}

void xCUIWindow::FitToParent(bool keep, unsigned border)
{
    if (!m_pParent)
        return;
    // The limit keeps twice the border far from overflow. A border of 10 in a client area of 400
    // by 300 puts the window at (10, 10) with a size of 380 by 280.
    xInt32 const iBorder = xInt32(std::min(border, 1u << 20));
    SetPosition(xCInt2(iBorder, iBorder));
    m_bAutoWidth = false;
    m_bAutoHeight = false;
    _TouchLayout();
    xCInt2 const oClient = m_pParent->GetClientSize();
    SetSize(oClient.m_iX - 2 * iBorder, oClient.m_iY - 2 * iBorder, false);
    // Both automatic flags are off already, so the attach flags can be written without going
    // through SetAttach.
    if (keep)
        m_uAttach = xSUIWindowAttach::All;
}

void xCUIWindow::FitToParentWidth()
{
    if (!m_pParent)
        return;
    m_bAutoWidth = false;
    _TouchLayout();
    SetSize(m_pParent->GetClientSize().m_iX, GetHeight(), false);
}

void xCUIWindow::FitToParentHeight()
{
    if (!m_pParent)
        return;
    m_bAutoHeight = false;
    _TouchLayout();
    SetSize(GetWidth(), m_pParent->GetClientSize().m_iY, false);
}

void xCUIWindow::FitToParentKeepRatio()
{
    // A window without height has no ratio to keep and stays as it is.
    if (GetHeight() != 0)
        FitToParentWithRatio(float(GetWidth()) / float(GetHeight()));
}

void xCUIWindow::FitToParentWithRatio(float ratio)
{
    // Written as a negated comparison so that a ratio that is not a number is turned away as well.
    if (!m_pParent || !(ratio > 0.0f))
        return;
    xCInt2 const oClient = m_pParent->GetClientSize();
    // A ratio wider than the client area fills its width, any other its height: in 400 by 300, a
    // ratio of 2 gives 400 by 200 and a ratio of 1 gives 300 by 300. A client height of 0 counts
    // as the wide case, which avoids dividing by it.
    bool const bWide = oClient.m_iY == 0 || ratio > float(oClient.m_iX) / float(oClient.m_iY);
    xCInt2 const oSize = bWide ? xCInt2(oClient.m_iX, xInt32(float(oClient.m_iX) / ratio))
                               : xCInt2(xInt32(float(oClient.m_iY) * ratio), oClient.m_iY);
    SetSize(oSize.m_iX, oSize.m_iY, true);
    MoveToCenter();
}

xCInt2 xCUIWindow::ComputeScreenPosition() const
{
    _KeepAncestors();
    return WrappedAdd(m_i2KeptAncestorsOffset, GetPosition());
}

bool xCUIWindow::_FindFontAndScreenPosition(xCFont*& font, xCInt2& screen) const
{
    // One refresh of the kept values serves font, place and blocking together. Both outputs are
    // written even when the answer is false.
    _KeepAncestors();
    screen = WrappedAdd(m_i2KeptAncestorsOffset, GetPosition());
    xCFont* const pFont = m_hFont.Get() ? m_hFont.Get() : m_pKeptAncestorsFont;
    font = pFont ? pFont : SkinFont(*this);
    return IsEnabled() && !m_bModalBlocked && m_bKeptAncestorsModalEnabled;
}

// ---------------------------------------------------------------------------
// Look.

void xCUIWindow::SetFont(xCTResourcePtr<xCFont> const& font)
{
    // Setting the same font again does nothing, so no subtree is measured twice.
    if (font.Get() == m_hFont.Get())
        return;
    m_hFont = font;
    // Descendants without a font inherit this one. Their kept values have to be dropped before the
    // recount, which may measure with the inherited font, and one layout then follows for the
    // whole subtree.
    _TouchChildrenPlaces();
    _RecurseRecalcMinSize();
    LayoutAllParents();
}

xCFont* xCUIWindow::_FindFont() const
{
    // The order is the window's own font, then the nearest ancestor's, then the skin's; null only
    // when none of the three has one.
    if (!m_hFont.IsNull())
        return m_hFont.Get();
    _KeepAncestors();
    return m_pKeptAncestorsFont ? m_pKeptAncestorsFont : SkinFont(*this);
}

xCFont* xCUIWindow::_GetOwnFont() const
{
    return m_hFont.Get();
}

xCTResourcePtr<xCFont> xCUIWindow::GetFont() const
{
    return xCTResourcePtr<xCFont>(_FindFont());
}

xCUISkiningInfo* xCUIWindow::GetSkin() const
{
    xCUIWindowMgr const* const pMgr = GetMgr();
    return pMgr ? pMgr->GetSkin() : nullptr;
}

float xCUIWindow::_DrawAlpha(xCUiDrawer const& drawer) const
{
    // The walk's product when every ancestor's alpha is 1.
    if (m_pParent && drawer.m_pOpaqueParent == m_pParent)
        return m_fAlpha;
    return GetAlphaRecursive();
}

// Draws one frame of the skin over the whole window. An alpha of 0 asks for the window's own
// alpha, with its ancestors' counted in; any other value is used as given.
void xCUIWindow::SkinDraw(xCUiDrawer& drawer, unsigned frame, float alpha)
{
    xCUISkiningInfo const* const pSkin = GetSkin();
    if (!pSkin || pSkin->GetUiTexture().IsNull())
        return;
    // The frames lie one below the other, 43 rows each, so frame 2 starts at row 86. The cuts
    // leave corners of 6 by 6 pixels.
    xInt32 const iTop = 43 * xInt32(frame);
    xCInt2 const& o = drawer.m_i2Origin;
    xCInt2 const oEnd(o.m_iX + GetWidth(), o.m_iY + GetHeight());
    auto const DrawOn = [&](auto& to) {
        to.Draw2DSplitStretchBitmap(pSkin->GetUiTexture(), xCInt2(0, iTop), xCInt2(6, iTop + 6), xCInt2(190, iTop + 37),
                                    xCInt2(196, iTop + 43), o, oEnd,
                                    ColorInOneRegister(1.0f, 1.0f, 1.0f, alpha == 0.0f ? _DrawAlpha(drawer) : alpha));
    };
    // Straight to the module when the drawer would pass the points on as they are.
    xI2dRenderModule* const pModule = drawer.GetModule();
    if (pModule && drawer._KeepsIntPoints(o, oEnd))
        DrawOn(*pModule);
    else
        DrawOn(drawer);
}

void xCUIWindow::Draw(xCUiDrawer& drawer)
{
    SkinDraw(drawer, 0, 0.0f);
}

namespace
{
// Asks the cache for what the draw reads of a window (its first 184 bytes,
// to the scroll offset, and the paint callback), so that the parent's own
// draw hides the wait.
void PrefetchForDraw(xCUIWindow const* window)
{
    if (!window)
        return;
    char const* const pBytes = reinterpret_cast<char const*>(window);
    __builtin_prefetch(pBytes);
    __builtin_prefetch(pBytes + 64);
    __builtin_prefetch(pBytes + 128);
    __builtin_prefetch(pBytes + 183);
    __builtin_prefetch(&window->m_oOnPaint);
}
} // namespace

// Expects the drawer to hold this window's origin, client origin and clip rectangle, as the loop
// below sets them for each child. An empty clip rectangle leaves out the window and everything
// below it. The window draws itself first and then its children in list order, so later children
// cover earlier ones.
void xCUIWindow::DrawWithChildren(xCUiDrawer& drawer)
{
    if (drawer.m_oClipRect.m_i2Size.m_iX < 1 || drawer.m_oClipRect.m_i2Size.m_iY < 1)
        return;
    PrefetchForDraw(m_oChildren.GetFirst());
    drawer.Enable2dClipping(drawer.m_hView, drawer.m_oClipRect);
    xI2dRenderModule* const pModule = drawer.GetModule();
    bool const bTurned = m_fAngle != 0.0f && pModule;
    if (bTurned)
    {
        float const fCx = float(drawer.m_i2ClientOrigin.m_iX + GetClientSize().m_iX / 2);
        float const fCy = float(drawer.m_i2ClientOrigin.m_iY + GetClientSize().m_iY / 2);
        float const c = std::cos(m_fAngle), s = std::sin(m_fAngle);
        // The last two numbers are the shift that keeps the centre in place during the turn.
        // IntoTurnedFrame undoes the same turn for the pointer, so the two formulas have to agree.
        pModule->SetMatrix(xCMatrix2(c, s, -s, c, fCx - c * fCx + s * fCy, fCy - s * fCx - c * fCy));
    }
    // A paint listener replaces the window's own Draw rather than adding to it.
    if (!m_oOnPaint.IsEmpty())
    {
        xCUIPaintEvent oEvent(this, &drawer);
        m_oOnPaint(oEvent);
    }
    else
        Draw(drawer);
    // The turn covers this window's own drawing; the matrix is reset before the children are
    // drawn.
    if (bTurned)
        pModule->SetMatrix(xCMatrix2::Identity);
    xCInt2 const oSavedOrigin = drawer.m_i2Origin;
    xCInt2 const oClientNoScroll(oSavedOrigin.m_iX + m_oInnerMargin.m_i32Left, oSavedOrigin.m_iY + m_oInnerMargin.m_i32Top);
    // The origins are written whole: the child's draw reads each pair in one
    // 64-bit load, which waits on two 32-bit writes of its halves.
    xCInt2 const oOrigin = InOneRegister(Add(oClientNoScroll, m_i2ScrollOffset));
    xCInt2 const oClientOrigin = drawer.m_i2ClientOrigin;
    drawer.m_i2Origin = oOrigin;
    xCIntRect oParentArea;
    // The children's area starts at the client corner without the scroll offset, while their
    // origin includes it: scrolled children slide under an edge that stays put.
    bool const bAreaMeets = Intersect(xCIntRect(oClientNoScroll, GetSize()), drawer.m_oClipRect, oParentArea);
    xCUIWindow const* const pOpaqueBefore = drawer.m_pOpaqueParent;
    // Names this window only if its alpha is exactly 1 and its parent was itself found opaque, so
    // all alphas up to the root are 1. _DrawAlpha then takes a child's own alpha and spares the
    // walk up.
    drawer.m_pOpaqueParent = m_fAlpha == 1.0f && (!m_pParent || pOpaqueBefore == m_pParent) ? this : nullptr;
    for (xCUIWindow* pChild = m_oChildren.GetFirst(); pChild; pChild = pChild->GetNext())
    {
        PrefetchForDraw(pChild->GetNext());
        // The alpha decides here, not the visible flag, so a hidden child is still drawn while it
        // fades out.
        if (pChild->m_fAlpha <= 0.0f)
            continue;
        xCInt2 const oChildOrigin = InOneRegister(Add(oOrigin, pChild->GetPosition()));
        drawer.m_i2Origin = oChildOrigin;
        drawer.m_i2ClientOrigin =
            InOneRegister(Add(oChildOrigin, xCInt2(pChild->m_oInnerMargin.m_i32Left, pChild->m_oInnerMargin.m_i32Top)));
        if (HasFlags(eFlagClipChildren))
        {
            xCIntRect oChildClip;
            // A child that lies wholly outside the area is skipped together with its subtree.
            if (bAreaMeets && Intersect(xCIntRect(oChildOrigin, pChild->GetSize()), oParentArea, oChildClip))
            {
                xCIntRect const oSavedClip = drawer.m_oClipRect;
                // A child that clips its own children gets just the part it covers. One that does
                // not gets the whole area of this window, since its children may reach past its
                // rectangle.
                if (pChild->HasFlags(eFlagClipChildren))
                    SetInTwoRegisters(drawer.m_oClipRect, oChildClip);
                else
                    drawer.m_oClipRect = oParentArea;
                pChild->DrawWithChildren(drawer);
                drawer.m_oClipRect = oSavedClip;
            }
        }
        else
            pChild->DrawWithChildren(drawer);
        // Put back after each child, because the child's position is added to the origin kept here
        // and the next sibling starts from it.
        drawer.m_i2Origin = oOrigin;
        drawer.m_i2ClientOrigin = oClientOrigin;
    }
    drawer.m_pOpaqueParent = pOpaqueBefore;
    drawer.m_i2Origin = oSavedOrigin;
}

// ---------------------------------------------------------------------------
// Layout.

void xCUIWindow::UnlockLayoutUpdate()
{
    // One pass makes up for the layouts skipped under the lock; a window that was not locked has
    // none to make up for.
    if (!m_bLayoutLock)
        return;
    m_bLayoutLock = false;
    LayoutAllParents();
}

void xCUIWindow::LayoutChildren(bool grow)
{
    // With grow an automatic window may take a new size from its children first; without it the
    // children are only placed in the size there is.
    if (grow)
    {
        _LayoutChildrenGrow(true);
        return;
    }
    if (m_bLayoutLock || m_bDestroying)
        return;
    // The classes that keep the window's hook do nothing in it; without
    // children the attach handling and the list layouters do nothing.
    if (!(_GetBaseHandlers() & c_u8BaseLayoutHook))
        OnLayouChildren();
    if (m_oChildren.IsEmpty() && (m_pLayouter == &xIUILayouter::BoundChildren || m_pLayouter == &xIUILayouter::Null ||
                                  m_pLayouter == &xIUILayouter::VertMini))
        return;
    m_pLayouter->LayoutChildren(*this);
}

void xCUIWindow::_LayoutChildrenGrow(bool place)
{
    // With place off, only the size is brought up to date, and the placing is left to a later pass
    // of the parent that would repeat it.
    if (m_bLayoutLock || m_bDestroying)
        return;
    // The hook comes before any size is read, so what it changes in the children still counts in
    // this pass.
    OnLayouChildren();
    if (!m_bAutoWidth && !m_bAutoHeight)
    {
        if (place)
            m_pLayouter->LayoutChildren(*this);
        return;
    }
    // An auto-sized window's kept minimum came from the same children's size.
    xCInt2 const s = m_bMinSizeKept ? m_i2KeptChildrenSize : m_pLayouter->CalcChildrenSize(*this);
    xCIntRect const oPrevious = m_oRect;
    if (m_bAutoWidth)
        m_oRect.m_i2Size.m_iX = s.m_iX + m_oInnerMargin.m_i32Left + m_oInnerMargin.m_i32Right;
    if (m_bAutoHeight)
        m_oRect.m_i2Size.m_iY = s.m_iY + m_oInnerMargin.m_i32Top + m_oInnerMargin.m_i32Bottom;
    if (oPrevious.m_i2Size != m_oRect.m_i2Size)
        _TouchSizeLayout();
    if (place)
        m_pLayouter->LayoutChildren(*this);
    // The listener hears of the new size after the children have been placed in it.
    if (oPrevious.m_i2Size != m_oRect.m_i2Size)
        _CallSizeCallback(oPrevious);
}

bool xCUIWindow::_IsPlacingPure() const
{
    // The answer holds only as long as the minimum size it was kept with.
    if (m_bPlacingPureKept && m_bMinSizeKept)
        return m_bPlacingPure;
    // The answer is kept with the minimum size, which each visible child's
    // own answer then holds too: a change below clears both up to here.
    CalcMinSizeWithChildren();
    // Pure placing follows from the minimum sizes alone and calls no hook: both axes automatic,
    // the window's own layout hook, a layouter that works by minimum sizes, and visible children
    // that are pure too. One child that is not makes the window impure.
    bool bPure = m_bAutoWidth && m_bAutoHeight && (_GetBaseHandlers() & c_u8BaseLayoutHook);
    if (bPure)
    {
        bPure = m_oChildren.IsEmpty() ? m_pLayouter == &xIUILayouter::BoundChildren || PlacesByMinSizes(m_pLayouter)
                                      : PlacesByMinSizes(m_pLayouter);
        for (xCUIWindow const* pChild = m_oChildren.GetFirst(); bPure && pChild; pChild = pChild->GetNext())
            bPure = !pChild->IsVisible() || pChild->_IsPlacingPure();
    }
    m_bPlacingPure = bPure;
    m_bPlacingPureKept = m_bMinSizeKept;
    return bPure;
}

bool xCUIWindow::_PlacingRedoneByParent() const
{
    xCUIWindow const* const pParent = m_pParent;
    // The parent's growing pass runs its layouter (it is auto-sized, being
    // pure), which places this visible window and lays out its children;
    // the parent's siblings and descendants call nothing on the way.
    return pParent && IsVisible() && m_oOnSize.IsEmpty() && pParent->m_oOnSize.IsEmpty() && !pParent->m_bLayoutLock &&
           !pParent->m_bDestroying && pParent->m_pLayouter != &xIUILayouter::HorzEqual && pParent->_IsPlacingPure();
}

bool xCUIWindow::_LayoutAllParentsChangesNothing() const
{
    // The layouters whose placing of a window's children is the attach
    // handling alone, which reads only the window's move since its last layout.
    auto const PlacesByAttach = [](xIUILayouter const* layouter) {
        return layouter == &xIUILayouter::Null || layouter == &xIUILayouter::BoundChildren;
    };
    xCUIWindow const* const pParent = m_pParent;
    if (!pParent || m_bLayoutLock || m_bDestroying || !m_oChildren.IsEmpty() || !PlacesByAttach(m_pLayouter) ||
        !(_GetBaseHandlers() & c_u8BaseLayoutHook))
        return false;
    // The parent must be fixed in size, or it could grow or shrink with this window. Its rectangle
    // must equal that of its last layout, or its attach handling would have a shift to pass on.
    if (pParent->m_bLayoutLock || pParent->m_bDestroying || pParent->m_bAutoWidth || pParent->m_bAutoHeight ||
        !PlacesByAttach(pParent->m_pLayouter) || !(pParent->_GetBaseHandlers() & c_u8BaseLayoutHook) ||
        !(pParent->m_oRect == pParent->m_oLastLayoutRect))
        return false;
    // Under a lock LayoutAllParents returns before it records the last-layout rectangle. The
    // caller records it on a true answer, so the answer has to be false here.
    for (xCUIWindow const* p = pParent->m_pParent; p && p->m_pParent; p = p->m_pParent)
        if (p->m_bLayoutLock)
            return false;
    if (!m_bAutoWidth && !m_bAutoHeight)
        return true;
    // The size the growing layout would give this window; without children
    // the bound-children layouter's is the window's own minimum.
    xCInt2 const s = m_pLayouter == &xIUILayouter::BoundChildren
                         ? xCUILayouterBoundChildren::OwnMinimum(*this)
                         : m_pLayouter->CalcChildrenSize(const_cast<xCUIWindow&>(*this));
    return (!m_bAutoWidth || s.m_iX + m_oInnerMargin.m_i32Left + m_oInnerMargin.m_i32Right == GetWidth()) &&
           (!m_bAutoHeight || s.m_iY + m_oInnerMargin.m_i32Top + m_oInnerMargin.m_i32Bottom == GetHeight());
}

void xCUIWindow::LayoutAllParents()
{
    if (m_bLayoutLock)
        return;
    // A locked ancestor stops the whole pass, not just the part above it; unlocking lays out
    // later. The topmost window's own lock is not asked here.
    for (xCUIWindow const* p = m_pParent; p && p->m_pParent; p = p->m_pParent)
        if (p->m_bLayoutLock)
            return;
    // A pass whose placing the next one does again is left out: only the
    // highest pass of a pure run places, once for the whole run.
    _LayoutChildrenGrow(!_PlacingRedoneByParent());
    // Recorded before the ancestors run, so that their attach handling starts from the size just
    // laid out.
    m_oLastLayoutRect = m_oRect;
    // The climb ends after the first window that is fixed on both axes: its size cannot change, so
    // nothing above it is affected. A locked one ends it too.
    for (xCUIWindow* p = m_pParent; p; p = p->m_pParent)
    {
        p->_LayoutChildrenGrow(!p->_PlacingRedoneByParent());
        if (p->m_bLayoutLock || (!p->m_bAutoWidth && !p->m_bAutoHeight))
            break;
    }
}

// ---------------------------------------------------------------------------
// Per-frame work.

void xCUIWindow::RegisterForUpdate(xTUpdateMethod method)
{
    // The update calls come from the desktop, so a window outside one is not registered, and the
    // flag stays off.
    if (!m_pDesktop)
        return;
    m_pDesktop->GrabUpdateCalls().Add(xCUpdateCall(this, method));
    m_bRegisteredForUpdate = true;
}

void xCUIWindow::UnregisterForUpdate(xTUpdateMethod method, xCUIDesktop* desktop)
{
    m_bRegisteredForUpdate = false;
    // A window that has already changed desktops passes the old one, as its call still hangs on
    // that one's signal.
    xCUIDesktop* const pDesktop = desktop ? desktop : m_pDesktop;
    if (pDesktop)
        pDesktop->GrabUpdateCalls().Remove(xCUpdateCall(this, method));
}

void xCUIWindow::RegisterUpdater(xIUIWindowUpdater& updater)
{
    // An updater serves one window at a time; one that already has a window is left with it.
    if (updater.GetWindow())
        return;
    updater._Register(*this);
}

void xCUIWindow::UnregisterUpdater(xIUIWindowUpdater& updater)
{
    if (updater.GetWindow() == this)
        updater._Unregister();
}

// ---------------------------------------------------------------------------
// Factories.

xCUIWindow* xCUIWindow::AddWindow()
{
    return _AddNew<xCUIWindow>();
}

xCUILabel* xCUIWindow::AddLabel(xCTStr<char> const& text, bool skinBackground)
{
    // The label gets its text before AddChild, so the layout that adding may run already has the
    // final content. From then on it belongs to the tree and is deleted with its parent.
    xCUILabel* const pLabel = new xCUILabel();
    if (!text.IsEmpty())
        pLabel->SetTitle(text);
    pLabel->SetSkinBackground(skinBackground);
    AddChild(*pLabel);
    return pLabel;
}

xCUICheckBox* xCUIWindow::AddCheckBox(xCTStr<char> const& text, bool checked)
{
    xCUICheckBox* const pBox = new xCUICheckBox();
    if (!text.IsEmpty())
        pBox->SetTitle(text);
    pBox->SetChecked(checked);
    AddChild(*pBox);
    return pBox;
}

namespace
{
// A loaded texture gives the picture its size, both auto flags off.
void SizeFromTexture(xCUIWindow& window, xCTResourcePtr<xCTexture> const& texture)
{
    xCTexture const* const pTexture = texture.Get();
    // A texture that is missing or not loaded yet leaves the window's size as it was.
    if (!pTexture || !pTexture->IsLoaded())
        return;
    xCInt2 const oSize(xInt32(pTexture->GetDimensions().m_uX), xInt32(pTexture->GetDimensions().m_uY));
    window.SetSize(oSize, true);
    // The minimum is set as well as the size, so layouters that go by minimum sizes leave room for
    // the whole texture.
    window.SetMinClientSize(oSize);
}

xCTResourcePtr<xCTexture> RequestUiTexture(xCResourceRef const& reference)
{
    return reference.IsEmpty() ? xCTResourcePtr<xCTexture>() : xCTexture::Request(reference, xCTexture::RqUi);
}
} // namespace

xCUIPicture* xCUIWindow::AddPicture(xCTResourcePtr<xCTexture> const& texture)
{
    xCUIPicture* const pPicture = new xCUIPicture();
    pPicture->SetTexture(texture);
    SizeFromTexture(*pPicture, texture);
    AddChild(*pPicture);
    return pPicture;
}

xCUIPicture* xCUIWindow::AddPicture(xCTResourcePtr<xCTexture> const& texture, xCIntRect const&)
{
    return AddPicture(texture);
}

xCUIPicture* xCUIWindow::AddPicture(xCResourceRef const& reference)
{
    return AddPicture(RequestUiTexture(reference));
}

xCUIPicture* xCUIWindow::AddPictureFromPath(xCTStr<char> const& path)
{
    xCResourceRef oRef;
    // An empty or unusable path still adds a picture, one without a texture, so callers get a
    // window in either case. Sc_AddPicture, in contrast, adds nothing then.
    if (path.IsEmpty() || !oRef.SetFromFilePath(path))
        return AddPicture(xCTResourcePtr<xCTexture>());
    return AddPicture(oRef);
}

xCUIPictureButton* xCUIWindow::AddPictureButton(xCTResourcePtr<xCTexture> const& texture)
{
    xCUIPictureButton* const pButton = new xCUIPictureButton();
    pButton->m_hPicture = texture;
    SizeFromTexture(*pButton, texture);
    AddChild(*pButton);
    return pButton;
}

xCUIPictureButton* xCUIWindow::AddPictureButton(xCTResourcePtr<xCTexture> const& texture, xCIntRect const&)
{
    return AddPictureButton(texture);
}

xCUIPictureButton* xCUIWindow::AddPictureButton(xCResourceRef const& reference)
{
    return AddPictureButton(RequestUiTexture(reference));
}

xCUIButton* xCUIWindow::AddButton(xCTStr<char> const& text)
{
    xCUIButton* const pButton = new xCUIButton();
    if (!text.IsEmpty())
        pButton->SetTitle(text);
    AddChild(*pButton);
    return pButton;
}

xCUILayoutWindow* xCUIWindow::AddLayoutWindow(xIUILayouter const& layouter)
{
    xCUILayoutWindow* const pWindow = new xCUILayoutWindow();
    pWindow->SetLayouter(layouter);
    AddChild(*pWindow);
    return pWindow;
}

xCUILayoutWindow* xCUIWindow::AddLayoutWindow()
{
    return AddLayoutWindow(xIUILayouter::VertMini);
}

xCUILayoutWindow* xCUIWindow::AddLineLayoutWindow()
{
    return AddLayoutWindow(xIUILayouter::HorzMini);
}

// ---------------------------------------------------------------------------
// Scripted methods.

void xCUIWindow::_RegisterScriptCreated(xCUIWindow& window)
{
    xCUIWindowMgr* const pMgr = GetMgr();
    // Only windows added straight to the desktop are registered; those deeper down go when their
    // parent goes.
    if (pMgr && m_pDesktop == this)
        pMgr->_RegisterScriptCreatedWindow(window);
}

xCTypedPtr xCUIWindow::Sc_AddPicture(char const* texturePath)
{
    xCResourceRef oRef;
    // A null pointer and an empty text are turned away before the path is read; the script gets an
    // empty pointer and the log a warning.
    if (!texturePath || !*texturePath || !oRef.SetFromFilePath(xCTStr<char>(texturePath)))
    {
        xLog(xSLogLevel::Warn, c_szTag, "Sc_AddPicture: no texture at \"%s\"", texturePath ? texturePath : "");
        return xCTypedPtr();
    }
    xCUIPicture* const pPicture = AddPicture(oRef);
    _RegisterScriptCreated(*pPicture);
    return xCTypedPtr(pPicture, pPicture->GetMetaClass());
}

xCTypedPtr xCUIWindow::Sc_AddLabel(char const* text)
{
    // A null text counts as an empty one, and the label is added all the same.
    xCUILabel* const pLabel = AddLabel(xCTStr<char>(text ? text : ""), false);
    _RegisterScriptCreated(*pLabel);
    return xCTypedPtr(pLabel, pLabel->GetMetaClass());
}

void xCUIWindow::Sc_SetFont(char const* fontPath)
{
    xCResourceRef oRef;
    if (!fontPath || !*fontPath || !oRef.SetFromFilePath(xCTStr<char>(fontPath)))
    {
        xLog(xSLogLevel::Warn, c_szTag, "Sc_SetFont: no font at \"%s\"", fontPath ? fontPath : "");
        return;
    }
    xCTResourcePtr<xCFont> const hFont = xCFont::Request(oRef, xCRscRequest::Default);
    // Tested before SetFont, which measures the whole subtree with the new font.
    if (hFont.IsNull() || !hFont->IsLoaded())
    {
        xLog(xSLogLevel::Warn, c_szTag, "Sc_SetFont: the font \"%s\" does not load; the font stays", fontPath);
        return;
    }
    SetFont(hFont);
}

void xCUIWindow::Sc_SetTitle(char const* title)
{
    SetTitle(xCTStr<char>(title ? title : ""));
}

void xCUIWindow::Sc_SetPosition(xInt32 x, xInt32 y)
{
    // A position may be negative, unlike a size, so the limit applies in both directions: -2000000
    // becomes -1048576.
    SetPosition(xCInt2(std::clamp(x, -c_i32MaxScriptSize, c_i32MaxScriptSize),
                       std::clamp(y, -c_i32MaxScriptSize, c_i32MaxScriptSize)));
}

void xCUIWindow::Sc_SetSize(xInt32 width, xInt32 height)
{
    // The automatic axes are turned off, so the script's size stays through later layouts.
    SetSize(ClampScriptSize(width), ClampScriptSize(height), true);
}

xInt32 xCUIWindow::Sc_GetWidth()
{
    return GetWidth();
}

xInt32 xCUIWindow::Sc_GetHeight()
{
    return GetHeight();
}

void xCUIWindow::Sc_Delete()
{
    // Queued once, not destroyed first; a window its owner deletes earlier
    // leaves the queue as it goes.
    xCUIWindowMgr* const pMgr = GetMgr();
    if (pMgr && !m_bDestroying)
        pMgr->DelayDeleteWindow(*this);
}

void xCUIWindow::Sc_SetTextColor(xInt32 red, xInt32 green, xInt32 blue)
{
    // Values are cut to 0 to 255 and scaled to 0 to 1: 51 gives 0.2 and 300 gives 1.
    auto const Byte = [](xInt32 value) { return float(std::clamp(value, 0, 255)) / 255.0f; };
    SetTextColor(xCColor(Byte(red), Byte(green), Byte(blue), 1.0f));
}

xCInt2 xCUIEvent::CalcMouseScreenPos() const
{
    // The position counts from the window's corner on the screen, which includes the offsets and
    // scrolling of its ancestors.
    xCInt2 const oScreen = m_pWindow ? m_pWindow->ComputeScreenPosition() : xCInt2();
    return Add(oScreen, m_i2Position);
}

void xCUiDragData::Reset()
{
    // Called before a drag begins, so that objects, icon and text of the last drag do not show up
    // in the next one.
    m_voObjects.SetLength(0, false);
    m_hIcon = xCTResourcePtr<xCTexture>();
    m_sText = xCTString<char>();
    m_i32Mode = 2;
}
