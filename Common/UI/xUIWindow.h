// The node of the window tree: a rectangle in its parent's client
// coordinates with children, margins, a layouter, visibility with alpha
// fades, an optional rotation, a font, title, tooltip, identifier and tag,
// twelve bindable callbacks and the handlers that pointer, key, focus and
// size events reach. Windows own their children and end with Destroy
// followed by deletion, at once or through the manager's delayed deletions.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Reflection/xSafePtr.h"
#include "Common/Basis/Reflection/xTypedPtr.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Application/xCallSignal.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Containers/xTinyNode.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/UI/xUIEvents.h"
#include "Common/UI/xUILayouter.h"

class xCFont;
class xCResourceRef;
class xCTexture;
class xCUIDesktop;
class xCUILabel;
class xCUIButton;
class xCUICheckBox;
class xCUIEdit;
class xCUIOpenCloseWindow;
class xCUIPicture;
class xCUIPictureButton;
class xCIntRect;
class xCUILayoutWindow;
class xCUISkiningInfo;
class xCUIWindowMgr;
class xCUiDrawer;
class xCVec2;
class xIUIWindowUpdater;
class xIMetaClass;
struct xSTime;

namespace xRecursiveIteration
{
enum EType
{
    eContinue = 0,
    eSkipChildren = 1,
    eStop = 2
};
}

class xCUIWindow : public xIBase, public xCTNodeListNode<xCUIWindow, 0u>
{
    xMETA_CLASS(xCUIWindow, xCNullClass, 5771);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The flags byte.
    enum : xUInt8
    {
        eFlagClipChildren = 0x01,
        eFlagMouseInside = 0x02,
        eFlagVisible = 0x04,
        eFlagEnabled = 0x08,
        eFlagHittable = 0x10,
        eFlagTabbable = 0x20,
        eFlagFocusOnClick = 0x40,
        eFlagPadNavigable = 0x80,
        eFlagsDefault = 0x5D
    };
    // The GL engine's desktops carry the pointer-hittable bit.
    static constexpr xUInt8 c_u8FlagEngineDesktop = eFlagHittable;

    using xCChildList = xCTNodeList<xCUIWindow, 0u>;
    using xCUpdateCall = xCTCall1<xSTime const&, void>;
    using xTUpdateMethod = void (xCUIWindow::*)(xSTime const&);

    xCUIWindow();
    ~xCUIWindow() override;
    xCUIWindow(xCUIWindow const&) = delete;
    xCUIWindow& operator=(xCUIWindow const&) = delete;

    // Slots in the order of the window's virtual table.
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    virtual void OnDragEvent(xCUIDragEvent& event);
    virtual void OnMouseEvent(xCUIEvent& event);
    virtual void OnKeyEvent(xCUIKeyEvent&) {}
    virtual void OnValueChanged(xCUIValueEvent& event);
    virtual void RecalcMinClientSize() {}
    virtual void OnChildAdded(xCUIWindow& child);
    virtual void OnParentChanged();
    virtual void OnDesktopChanged(xCUIDesktop* previous);
    virtual void OnDestroying();
    virtual void SetTitle(xCTStr<char> const& title);
    // Positions relative to the window's top-left corner. Overrides answer
    // true only within the window's box: the pointer walk tests the box first.
    virtual bool HitTest(xCInt2 const& position) const;
    virtual xCUIWindow* GetHigherWindowAt(xCInt2 const& position, bool includeAll);
    virtual void OnDragOver(xCInt2 const& position, xCUIMouseBtnStatus const& status, xCUiDragData& data);
    // Positions in the window's client coordinates.
    virtual void OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status);
    virtual void OnMouseQuit();
    virtual void OnLayouChildren() {}
    virtual void OnVisibilityChanged() {}
    virtual void OnSizeChanged(xCIntRect const& previous);
    virtual void OnFocus();
    virtual void OnFocusLost(xCUIWindow* next);
    virtual void SetTextColor(xCColor const& colour) { m_oTextColor = colour; }
    virtual void DrawWithChildren(xCUiDrawer& drawer);
    virtual void Draw(xCUiDrawer& drawer);

    // The tree.
    void AddChild(xCUIWindow& child);
    void RemoveChild(xCUIWindow& child);
    void DeleteAllChildren();
    void _SetDesktop(xCUIDesktop* desktop);
    void BringToFront() { _BringToFrontNow(); }
    void _BringToFrontNow();
    void SendToBack() { _SendToBackNow(); }
    void _SendToBackNow();
    // Whether window is a strict ancestor, respectively a strict descendant.
    bool FindParent(xCUIWindow const& window) const;
    bool IsAncestorOf(xCUIWindow const& window) const;
    xCUIWindow* FindParentRec(xIMetaClass const& metaClass) const;
    xCUIWindow* GetTopParent() const;
    // True when the callback stopped the walk.
    template <class F>
    bool _IterateAllChildren(F const& callback);
    xCUIWindow* GetParent() const { return m_pParent; }
    xCUIDesktop* GetDesktop() const { return m_pDesktop; }
    xCChildList const& GetChildren() const { return m_oChildren; }
    unsigned GetChildCount() const { return m_oChildren.GetCount(); }

    // Life.
    void Destroy();
    void DestroyAndDelete();
    void DestroyAndDelayDelete();
    bool IsDestroying() const { return m_bDestroying; }
    bool IsDestroyed() const { return m_bDestroyed; }
    xCUIWindowMgr* GetMgr() const;

    // Identifiers: exact, case-sensitive; "a:b:c" walks down one step a colon.
    void SetIdentifier(xCTStr<char> const& identifier) { m_sIdentifier = identifier; }
    xCTString<char> const& GetIdentifier() const { return m_sIdentifier; }
    xCUIWindow* FindChildByIdentifier(xCTStr<char> const& identifier) const;
    xCUIWindow* FindChildByIdentifierRec(xCTStr<char> const& identifier) const;
    xCUIWindow* FindChildByFullIdentifier(xCTStr<char> const& path) const;
    xCUIWindow* FindChildByIdentifierAndTag(xCTStr<char> const& identifier, xCSafePtr const& tag) const;
    void SetTag(xCSafePtr const& tag) { m_oTag = tag; }
    xCSafePtr const& GetTag() const { return m_oTag; }

    // Visibility and fades.
    void _SetVisible(bool visible, bool now);
    void HideRightNow();
    // HideRightNow, with the window's own tooltip window.
    void _HideWithOwnTipNow();
    // A shown window's alpha and fade as a hide at once and a show with a fade leave them.
    void _FadeInAgain();
    void SetAlphaWhenVisible(float alpha);
    float GetAlphaWhenVisible() const { return m_fAlphaWhenVisible; }
    void SetFadeDuration(float seconds) { m_fFadeDuration = seconds; }
    float GetFadeDuration() const { return m_fFadeDuration; }
    void UpdateTransparency(xSTime const& time);
    void _StopTransparencyUpdate();
    void _NotifyVisibilityChanged(xCUIWindow* origin);
    bool IsFading() const { return m_bFadeRunning; }
    bool IsVisible() const { return HasFlags(eFlagVisible); }
    bool IsEnabled() const { return HasFlags(eFlagEnabled); }
    void SetEnabled(bool enabled) { SetFlags(eFlagEnabled, enabled); }
    bool IsVisibleRecursive() const;
    bool IsEnabledRecursive() const;
    bool IsModalEnabledRecursive() const;
    float GetAlpha() const { return m_fAlpha; }
    float GetAlphaRecursive() const;
    // GetAlphaRecursive within a draw: the drawer may know the ancestors'.
    float _DrawAlpha(xCUiDrawer const& drawer) const;
    void _SetAlpha(float alpha) { m_fAlpha = alpha; }
    // The desktop of the least form of the render windows: its alpha.
    float GetOpacity() const { return m_fAlpha; }
    void SetOpacity(float alpha) { m_fAlpha = alpha; }

    // Flags.
    xUInt8 GetWindowFlags() const { return m_u8Flags; }
    void SetWindowFlags(xUInt8 flags)
    {
        bool const bShows = ((flags ^ m_u8Flags) & eFlagVisible) != 0;
        if ((flags ^ m_u8Flags) & c_u8FlagsDescendantsRead)
            _TouchChildrenPlaces();
        m_u8Flags = flags;
        _TouchLayout();
        // A child hidden when its parent's minimum was kept was not asked.
        if (bShows && m_pParent)
            m_pParent->_TouchLayout();
        _SyncHitBox();
    }
    bool HasFlags(xUInt8 flags) const { return (m_u8Flags & flags) == flags; }
    void SetFlags(xUInt8 flags, bool on)
    {
        xUInt8 const u8Flags = on ? xUInt8(m_u8Flags | flags) : xUInt8(m_u8Flags & ~flags);
        // The same flags again change nothing the layout or the walk reads.
        if (u8Flags == m_u8Flags)
            return;
        if ((u8Flags ^ m_u8Flags) & c_u8FlagsDescendantsRead)
            _TouchChildrenPlaces();
        m_u8Flags = u8Flags;
        // The layout's touch fills the whole kept box, the walk bits with it.
        if (flags & eFlagVisible)
        {
            _TouchLayout();
            if (m_pParent)
                m_pParent->_TouchLayout();
        }
        else
            _SyncHitBoxFlags();
    }
    bool IsModalBlocked() const { return m_bModalBlocked; }
    void _SetModalBlocked(bool blocked)
    {
        if (blocked != m_bModalBlocked)
            _TouchChildrenPlaces();
        m_bModalBlocked = blocked;
    }
    bool IsModal() const { return m_bModal; }
    void _SetModal(bool modal) { m_bModal = modal; }

    // Sizes.
    void SetSize(xInt32 width, xInt32 height, bool autoOff);
    void SetSize(xCInt2 const& size, bool autoOff) { SetSize(size.m_iX, size.m_iY, autoOff); }
    void SetWidth(xInt32 width);
    void SetHeight(xInt32 height);
    xCInt2 const& GetSize() const { return m_oRect.m_i2Size; }
    xInt32 GetWidth() const { return m_oRect.m_i2Size.m_iX; }
    xInt32 GetHeight() const { return m_oRect.m_i2Size.m_iY; }
    xCInt2 GetClientSize() const;
    void SetAutoWidth(bool on)
    {
        if (on == m_bAutoWidth)
            return;
        m_bAutoWidth = on;
        _TouchLayout();
    }
    void SetAutoHeight(bool on)
    {
        m_bAutoHeight = on;
        _TouchLayout();
    }
    bool IsAutoWidth() const { return m_bAutoWidth; }
    bool IsAutoHeight() const { return m_bAutoHeight; }
    void SetMinInternalClientSize(xCInt2 const& size);
    xCInt2 const& GetMinInternalClientSize() const { return m_i2MinInternalClientSize; }
    void SetMinClientSize(xCInt2 const& size)
    {
        m_i2MinClientSize = size;
        _TouchLayout();
    }
    xCInt2 const& GetMinClientSize() const { return m_i2MinClientSize; }
    void OnMinSizeChanged();
    xCInt2 CalcMinSizeWithChildren() const { return m_bMinSizeKept ? m_i2KeptMinSize : _CalcMinSize(); }
    xCInt2 CalcRequiredChildrenSize() const;
    void _RecurseRecalcMinSize();
    void CalcCurrentChildrenBounds(xCIntRect& rect, bool all) const;
    static bool _IsRecalculatingMinSizes();

    // Placement.
    xCIntRect const& GetRect() const { return m_oRect; }
    xCIntRect const& GetLastLayoutRect() const { return m_oLastLayoutRect; }
    xCInt2 const& GetPosition() const { return m_oRect.m_i2TopLeft; }
    // Both rectangles, no event.
    void SetPosition(xCInt2 const& position);
    void SetPos(xCInt2 const& position) { SetPosition(position); }
    void SetAttach(unsigned flags);
    unsigned GetAttach() const { return m_uAttach; }
    void MoveTo(unsigned attach, bool keep);
    void MoveToLeft(bool keep);
    void MoveToRight(bool keep);
    void MoveToTop(bool keep);
    void MoveToBottom(bool keep);
    void MoveToCenter();
    void MoveToCenterX();
    void MoveToCenterY();
    void EnsureFitsInParent(bool shrink);
    void EnsureFitsInParent(xCIntRect const& rect, bool shrink);
    void FitToParent(bool keep, unsigned border);
    void FitToParentWidth();
    void FitToParentHeight();
    void FitToParentKeepRatio();
    void FitToParentWithRatio(float ratio);
    void _DragSetPosition(xCInt2 const& position) { SetPosition(position); }
    xCInt2 ComputeScreenPosition() const;
    // The window's font as _FindFont finds it and its place on the screen as
    // ComputeScreenPosition gives it; true when IsModalEnabledRecursive is.
    bool _FindFontAndScreenPosition(xCFont*& font, xCInt2& screen) const;
    xCInt2 const& GetScrollOffset() const { return m_i2ScrollOffset; }
    void SetScrollOffset(xCInt2 const& offset)
    {
        m_i2ScrollOffset = offset;
        _TouchChildrenPlaces();
    }
    float GetAngle() const { return m_fAngle; }
    void SetAngle(float radians)
    {
        m_fAngle = radians;
        // A turn that is not finite counts as none.
        m_bTurned = radians != 0.0f && __builtin_isfinite(radians);
        _SyncHitBox();
    }
    xCUIMargin const& GetInnerMargin() const { return m_oInnerMargin; }
    xCUIMargin const& GetOuterMargin() const { return m_oOuterMargin; }
    void SetInnerMargin(xCUIMargin const& margin)
    {
        m_oInnerMargin = margin;
        _TouchChildrenPlaces();
        _TouchLayout();
    }
    void SetOuterMargin(xCUIMargin const& margin)
    {
        m_oOuterMargin = margin;
        _TouchLayout();
    }

    // Look.
    void SetFont(xCTResourcePtr<xCFont> const& font);
    xCTResourcePtr<xCFont> GetFont() const;
    // GetFont's font without taking a reference; the window's own one, or none.
    xCFont* _FindFont() const;
    xCFont* _GetOwnFont() const;
    xCUISkiningInfo* GetSkin() const;
    xCTString<char> const& GetTitle() const { return m_sTitle; }
    xCColor const& GetTextColor() const { return m_oTextColor; }
    void SetToolTip(xCTStr<char> const& text);
    xCTString<char> const& GetToolTip() const { return m_sToolTip; }
    void _HideTooltip();
    // Frame k of the skin over the window; alpha 0 takes the effective alpha.
    void SkinDraw(xCUiDrawer& drawer, unsigned frame, float alpha);

    // Layout.
    void SetLayouter(xIUILayouter const& layouter)
    {
        m_pLayouter = &layouter;
        _TouchLayout();
    }
    xIUILayouter const& GetLayouter() const { return *m_pLayouter; }
    void LockLayoutUpdate() { m_bLayoutLock = true; }
    bool IsLayoutLocked() const { return m_bLayoutLock; }
    void UnlockLayoutUpdate();
    void LayoutChildren(bool grow);
    // LayoutChildren(false) for the layouters, without the call when it
    // would find nothing to do.
    void _LayoutPlacedChildren()
    {
        bool const bNothing = m_oChildren.IsEmpty() && (m_u8BaseHandlers & c_u8BaseLayoutHook) &&
                              (m_pLayouter == &xIUILayouter::BoundChildren || m_pLayouter == &xIUILayouter::VertMini);
        if (!bNothing)
            LayoutChildren(false);
    }
    void LayoutAllParents();
    // True when LayoutAllParents would change nothing but the last layout
    // rectangle: a window without children whose own size stays, under a
    // parent of fixed size that places nothing and has not moved since its
    // last layout, neither class hooking the layout, no lock on the way.
    bool _LayoutAllParentsChangesNothing() const;
    // Width and height without any event (layouters).
    void _SetSizeNoNotify(xCInt2 const& size)
    {
        if (size == m_oRect.m_i2Size)
            return;
        m_oRect.m_i2Size = size;
        _TouchSizeLayout();
    }
    // Both rectangles' positions (layouters).
    void _SetLaidOutPosition(xCInt2 const& position) { SetPosition(position); }
    // Both (layouters whose parent's minimum reads the children's minimum
    // sizes alone): _SetLaidOutPosition, then _SetSizeNoNotify.
    // By value and inline: the pair is compared where the layouter made it.
    void _SetLaidOutRectByMinSizes(xCInt2 const position, xCInt2 const size)
    {
        bool const bMoves = position != m_oRect.m_i2TopLeft;
        bool const bResizes = size != m_oRect.m_i2Size;
        m_oRect.m_i2TopLeft = position;
        m_oLastLayoutRect.m_i2TopLeft = position;
        if (!bMoves && !bResizes)
            return;
        if (bMoves)
            _TouchChildrenPlaces();
        m_oRect.m_i2Size = size;
        // The parent's minimum reads neither change; the window's own reads a
        // new size unless it is size-blind (the common kinds tested here).
        bool const bBlind = m_bAutoWidth && m_bAutoHeight &&
                            (m_pLayouter == &xIUILayouter::BoundChildren || m_pLayouter == &xIUILayouter::VertMini);
        if (bResizes && !bBlind)
            _PlacedByMinSizes(size, bResizes);
        else
            _SyncHitBox();
    }
    // The size by value: a reference made the layouters' loops store it on
    // the stack and read it back at every resized child.
    void _PlacedByMinSizes(xCInt2 size, bool resizes);
    // The children in the list's order (layouters): a pass reads each next
    // child from here without waiting on the link in the one before.
    xCTVector<xCUIWindow*> const& _GetChildOrder() const { return m_vpChildOrder; }
    // Asks the cache for the fields a pass reads of each child, the first
    // 256 bytes (layouters, before placing them): the pass then does not
    // wait on each child in turn.
    void _PrefetchChildren() const
    {
        xCUIWindow* const* const pEnd = m_vpChildOrder.GetData() + m_vpChildOrder.GetCount();
        for (xCUIWindow* const* p = m_vpChildOrder.GetData(); p != pEnd; ++p)
        {
            char const* const pBytes = reinterpret_cast<char const*>(*p);
            __builtin_prefetch(pBytes);
            __builtin_prefetch(pBytes + 64);
            __builtin_prefetch(pBytes + 128);
            __builtin_prefetch(pBytes + 192);
        }
    }

    // Focus and pad navigation. The float arguments are handed on and never
    // read; they stay for the callers that pass them.
    void SetFocus();
    void ForceLostFocus();
    bool GetHasFocus() const;
    // The focus is a strict descendant.
    bool GetChildHasFocus() const;
    xCUIWindow* FindFirstNavigableChild() const;
    // origin in this window's client coordinates.
    xCUIWindow* FindBestNavigableChild(xCInt2 const& origin, xCVec2 const& dir, xCUIWindow* exclude, xCUIWindow* scope,
                                       float, bool recurse);
    xCUIWindow* FindBestNavigable(xCVec2 const& dir, xCUIWindow* scope, float f);
    xCUIWindow* _FindBestNavigable(xCVec2 const& dir, xCInt2 const& origin, xCUIWindow*, xCUIWindow* scope, float f);
    // The focus after the move, or none when the focus is not inside.
    xCUIWindow* HandleChildrenKeyboardNavigation(xCVec2 const& dir);
    // True when a picture button was pressed.
    bool HandleChildrenKeyboardNavigationAndAction(xCVec2 const& dir, bool action);
    void HandleTabRequest(xCUIWindow const& from, bool backwards);
    xCUIWindow* FindFirstTabbableWindow(bool backwards) const;
    // (x + width / 2, y + height / 2) in the parent's client coordinates.
    xCInt2 GetCenter() const;

    // Pointer capture and tooltips; positions in client coordinates.
    void StealMouse();
    void UnStealMouse();
    void _ShowTooltip(xCInt2 const& position);
    // The walk's tooltip step for the window under the pointer, p in its client
    // coordinates: _ShowTooltip at the pointer offset, or _HideTooltip under a
    // disabled or modal-blocked window.
    void _RequestTooltip(xCInt2 p, xCUIWindowMgr& mgr);
    // _HideTooltip's work past the checks that find nothing to hide.
    void _HideTooltipFrom(xCUIWindowMgr& mgr);
    // The shared label is hidden on this desktop, or there is none to hide.
    bool _NoTooltipToHide(xCUIWindowMgr const& mgr) const;
    // screen: this window's place on the screen.
    void _PlaceToolTip(xCUIWindow& tip, xCInt2 const& position, xCInt2 const& screen);
    void ShowTextTooltip(xCInt2 const& position, xCTStr<char> const& text);
    xCUIWindow* GetOwnToolTip() const { return m_pOwnToolTip; }

    // Per-frame work on the desktop's update calls.
    void RegisterForUpdate(xTUpdateMethod method);
    void UnregisterForUpdate(xTUpdateMethod method, xCUIDesktop* desktop = nullptr);
    bool IsRegisteredForUpdate() const { return m_bRegisteredForUpdate; }
    void RegisterUpdater(xIUIWindowUpdater& updater);
    void UnregisterUpdater(xIUIWindowUpdater& updater);
    // The updaters running on this window, the latest first.
    xCTinyNodeListBase& _GrabUpdaters() { return m_oUpdaters; }

    // Factories: each child is added with AddChild.
    xCUIWindow* AddWindow();
    xCUILabel* AddLabel(xCTStr<char> const& text, bool skinBackground);
    xCUIButton* AddButton(xCTStr<char> const& text);
    xCUICheckBox* AddCheckBox(xCTStr<char> const& text, bool checked);
    // A loaded texture sizes the picture; the rectangle is not used.
    xCUIPicture* AddPicture(xCTResourcePtr<xCTexture> const& texture);
    xCUIPicture* AddPicture(xCTResourcePtr<xCTexture> const& texture, xCIntRect const& rect);
    xCUIPicture* AddPicture(xCResourceRef const& reference);
    xCUIPicture* AddPictureFromPath(xCTStr<char> const& path);
    xCUIPictureButton* AddPictureButton(xCTResourcePtr<xCTexture> const& texture);
    xCUIPictureButton* AddPictureButton(xCTResourcePtr<xCTexture> const& texture, xCIntRect const& rect);
    // A null reference gives a button without a texture.
    xCUIPictureButton* AddPictureButton(xCResourceRef const& reference);
    xCUILayoutWindow* AddLayoutWindow(xIUILayouter const& layouter);
    xCUILayoutWindow* AddLayoutWindow();
    xCUILayoutWindow* AddLineLayoutWindow();
    // The text field; text sets its title when not empty.
    xCUIEdit* AddEdit(xCTStr<char> const& text);
    // A section whose title label is of labelClass (a label when null).
    xCUIOpenCloseWindow* AddOpenClose(xCTStr<char> const& text, xIMetaClass const* labelClass);

    // Scripted methods, called by level data.
    xCTypedPtr Sc_AddPicture(char const* texturePath);
    xCTypedPtr Sc_AddLabel(char const* text);
    void Sc_SetFont(char const* fontPath);
    void Sc_SetTitle(char const* title);
    void Sc_SetPosition(xInt32 x, xInt32 y);
    void Sc_SetSize(xInt32 width, xInt32 height);
    xInt32 Sc_GetWidth();
    xInt32 Sc_GetHeight();
    void Sc_Delete();
    void Sc_SetTextColor(xInt32 red, xInt32 green, xInt32 blue);

protected:
    // Adds a new child of the class and returns it.
    template <class T>
    T* _AddNew()
    {
        T* const pChild = new T();
        AddChild(*pChild);
        return pChild;
    }
    void _CallSizeCallback(xCIntRect const& previous);
    // A point relative to the top-left corner in client coordinates.
    xCInt2 _ToClient(xCInt2 const& p) const
    {
        return xUISubtract(p, xUIAdd(xCInt2(m_oInnerMargin.m_i32Left, m_oInnerMargin.m_i32Top), m_i2ScrollOffset));
    }
    // What a window reads of its ancestors, kept: the sum of their positions,
    // scroll offsets and top-left inner margins (its place on the screen less
    // its own position), the nearest own font among them, and whether all of
    // them are enabled, enabled and not modal-blocked, visible. Kept while
    // the generation stands: every change of what the kept values read bumps
    // it, by a window with children (a window without children is no one's
    // ancestor), and every change of a parent.
    static constexpr xUInt8 c_u8FlagsDescendantsRead = eFlagVisible | eFlagEnabled;
    static inline xUInt64 ms_u64PlaceGeneration = 1;
    static void _TouchPlaces() { ++ms_u64PlaceGeneration; }
    void _TouchChildrenPlaces()
    {
        if (!m_oChildren.IsEmpty())
            _TouchPlaces();
    }
    void _KeepAncestors() const
    {
        if (m_u64KeptPlaceGeneration != ms_u64PlaceGeneration)
            _FindAncestors();
#ifdef X_ASSERTIONS
        else
            _CheckKeptAncestors();
#endif
    }
    void _FindAncestors() const;
    // Logs and asserts when a kept value differs from its ancestors (checked builds).
    void _CheckKeptAncestors() const;
    // Forgets the kept minimum size of this window and of the ancestors
    // whose own depend on it.
    void _TouchLayout()
    {
        for (xCUIWindow* p = this; p && p->m_bMinSizeKept; p = p->m_pParent)
        {
            p->m_bMinSizeKept = false;
            p->m_bPlacingPureKept = false;
        }
        _SyncHitBox();
    }
    // A change of the children's order: the parent's minimum may read it.
    void _TouchParentLayout()
    {
        _SyncHitBox();
        if (m_pParent)
            m_pParent->_TouchLayout();
    }
    // A move, or a new size that the window's own minimum does not read:
    // only a parent whose minimum reads its children's rectangles changes.
    void _TouchParentBounds()
    {
        _SyncHitBox();
        if (m_pParent && m_pParent->_MinSizeReadsChildRects())
            m_pParent->_TouchLayout();
    }
    bool _MinSizeReadsChildRects() const;
    // What the pointer walk reads of a child, kept by the parent in the
    // children's order so that the walk passes the children far from the
    // pointer without reading them. Built by the walk; every change of a
    // child's rectangle, flags or turn is written through to its box (the
    // changes of the rectangle are all followed by a touch of the layout),
    // and a change of the order drops the boxes.
    // Four children's boxes side by side, so that the walk tests four at once:
    // the top-left corners, and the widths and heights as the bounds of the
    // unsigned test p - corner - 1 < bound (all ones for a side as wide as
    // the limit, which holds any saturated difference; 0 for a hidden child,
    // which no point passes), kept with the top bit flipped so that a signed
    // compare makes the test; the walk bits.
    struct xSChildHitBoxes
    {
        // Empty lanes have the bound 0, flipped.
        static constexpr xInt32 c_iNoBound = -0x7FFFFFFF - 1;
        xInt32 m_aiLeft[4] = {};
        xInt32 m_aiTop[4] = {};
        xInt32 m_aiWidthBound[4] = {c_iNoBound, c_iNoBound, c_iNoBound, c_iNoBound};
        xInt32 m_aiHeightBound[4] = {c_iNoBound, c_iNoBound, c_iNoBound, c_iNoBound};
        xUInt32 m_auWalk[4] = {};
    };
    // c_uBoxAlways for a visible child the walk reads wherever the pointer
    // is (inside before, or turned), the top bit so that the walk reads it as
    // a lane mask; c_uBoxTurned. A hidden child's bounds hold no point.
    static constexpr xUInt32 c_uBoxTurned = 4;
    static constexpr xUInt32 c_uBoxAlways = 0x80000000u;
    static xUInt32 _HitBoxWalk(xUInt8 flags, bool turned)
    {
        xUInt32 const uTurned = turned ? c_uBoxTurned : 0u;
        bool const bAlways = (flags & eFlagVisible) && (turned || (flags & eFlagMouseInside));
        return uTurned | (bAlways ? c_uBoxAlways : 0u);
    }
    // The kept boxes of this window in its parent, or none.
    xSChildHitBoxes* _GetKeptHitBoxes()
    {
        if (!m_pParent || !m_pParent->m_bHitBoxesKept)
            return nullptr;
        if (m_uHitBoxIndex < m_pParent->m_vpChildOrder.GetCount() &&
            m_pParent->m_vpChildOrder[m_uHitBoxIndex] == this)
            return &m_pParent->m_vChildHitBoxes[m_uHitBoxIndex >> 2];
        m_pParent->m_bHitBoxesKept = false;
        return nullptr;
    }
    void _SyncHitBox()
    {
        if (xSChildHitBoxes* const pBoxes = _GetKeptHitBoxes())
            _FillHitBox(*pBoxes, m_uHitBoxIndex & 3u);
    }
    // A change of flags other than the visibility (which the sides hold):
    // the box's corner and sides stay.
    void _SyncHitBoxFlags()
    {
        // Most windows the walk enters and leaves are only children, whose
        // parents keep no boxes: that is read first.
        if (!m_pParent || !m_pParent->m_bHitBoxesKept)
            return;
        xSChildHitBoxes* const pBoxes = m_pWalkBoxes ? m_pWalkBoxes : _GetKeptHitBoxes();
        if (!pBoxes)
            return;
        xUInt32& rWalk = pBoxes->m_auWalk[m_uHitBoxIndex & 3u];
        rWalk = _HitBoxWalk(m_u8Flags, (rWalk & c_uBoxTurned) != 0);
    }
    void _FillHitBox(xSChildHitBoxes& boxes, unsigned lane) const;
    // The pointer handlers the window's exact class keeps from the window
    // itself, found from its class at the first walk over it: the walk calls
    // those directly and leaves out what they would do for nothing. A class
    // not listed, a subclass of a listed one included, keeps the full path.
    static constexpr xUInt8 c_u8BaseKnown = 0x01;
    static constexpr xUInt8 c_u8BaseMouseEvent = 0x02;
    static constexpr xUInt8 c_u8BaseHitTest = 0x04;
    static constexpr xUInt8 c_u8BaseMouseOver = 0x08;
    static constexpr xUInt8 c_u8BaseMouseQuit = 0x10;
    static constexpr xUInt8 c_u8BaseLayoutHook = 0x20;
    xUInt8 _GetBaseHandlers() const { return m_u8BaseHandlers ? m_u8BaseHandlers : _FindBaseHandlers(); }
    xUInt8 _FindBaseHandlers() const;
    template <class T>
    static constexpr xUInt8 _BaseHandlersOf();
    // What every window of one pointer walk reads alike: the manager and the buttons.
    struct xSMouseWalk
    {
        explicit xSMouseWalk(xCUIMouseBtnStatus const& status);
        xCUIWindowMgr* m_pMgr;
        // The left button down, pressed or released: the base event handler reads it.
        bool m_bLeftActive;
        bool m_bAnyPressed;
        bool m_bAnyDown;
    };
    // The window's own OnMouseOver for a visible window, the walk's state read once.
    void _MouseOverWalk(xCInt2 p, xCUIMouseBtnStatus const& status, xSMouseWalk const& walk, xUInt8 base);
    // The window's steps after its children: the frame's hovered window, the
    // focus of a click, the pointer-inside flag and the tooltip.
    [[gnu::always_inline]] inline void _MouseOverDone(xCInt2 p, xSMouseWalk const& walk, bool taken);
    // The mouse callback and OnMouseEvent with an event at p.
    [[gnu::noinline]] void _CallMouseEvent(xCInt2 p, xCUIMouseBtnStatus const& status);
    // What the walk did with one child.
    enum class xEChildVisit : xUInt8
    {
        ePassed,
        eQuit,
        eEntered,
        // Entered, and hittable: the children below it are only quit.
        eTaken
    };
    // Whether the child takes p (in this window's client frame): p falls in
    // its box, and its hit test takes it; r is p in the child's unturned frame.
    [[gnu::always_inline]] static inline bool _ChildTakesPoint(xCUIWindow& child, xUInt8 base, xCInt2 p, xCInt2& r);
    // The walk's step for one child at p in this window's client frame;
    // boxes, when kept, is the child's block of them.
    [[gnu::always_inline]] inline xEChildVisit _VisitChild(xCUIWindow& child, xCInt2 p, xCUIMouseBtnStatus const& status,
                                                           xSMouseWalk const& walk, bool taken, xSChildHitBoxes* boxes);
    // The children below index, topmost first; true when a hittable one took the pointer.
    bool _MouseOverChildren(xCInt2 p, xCUIMouseBtnStatus const& status, xSMouseWalk const& walk, unsigned index,
                            bool taken);
    // Where the walk goes on after the handlers of the child at index changed the children.
    unsigned _ChildPlaceAfterChange(xCUIWindow& child, unsigned index);
    // The child's handlers, without the virtual call where its class keeps the window's.
    static void _ChildMouseOver(xCUIWindow& child, xUInt8 base, xCInt2 const p, xCUIMouseBtnStatus const& status,
                                xSMouseWalk const& walk)
    {
        if (base & c_u8BaseMouseOver)
            child._MouseOverWalk(p, status, walk, base);
        else
            child.OnMouseOver(p, status);
    }
    // OnMouseQuit's last step for one window left: its tooltip.
    void _MouseQuitTooltip(xCUIWindowMgr* mgr);
    static void _ChildMouseQuit(xCUIWindow& child, xUInt8 base)
    {
        if (base & c_u8BaseMouseQuit)
            child.xCUIWindow::OnMouseQuit();
        else
            child.OnMouseQuit();
    }
    void _KeepChildHitBoxes();
    // False with a message when a kept box differs from its child (checked builds).
    bool _CheckChildHitBoxes() const;
    // A new size: the window's own minimum reads it unless both sizes are
    // automatic and its layouter ignores its size.
    void _TouchSizeLayout();
    bool _IsSizeBlind() const;
    // CalcMinSizeWithChildren's work when nothing is kept.
    xCInt2 _CalcMinSize() const;
    // Takes the child out of the kept order.
    void _ForgetChildOrder(xCUIWindow& child);
    // The previous rectangle by value: the window's own one changes here.
    void _ApplyMinSize(xCIntRect previous);
    // True when the placing of this window's subtree by its layouter is a
    // function of the window's size alone and calls nothing outside the
    // toolkit: the window and every visible descendant of an exact class
    // without a layout hook, auto-sized both ways, placing by the children's
    // minimum sizes (a vertical list, a line or equal columns), or without
    // children under the bound-children layouter. Kept with the minimum size.
    bool _IsPlacingPure() const;
    // True when, in a relayout, the placing of this window's children by its
    // own growing pass is done again by its parent's pass before anything
    // can read it: the parent's pass places this window and lays its
    // children out, and neither window has a size callback to run between.
    bool _PlacingRedoneByParent() const;
    // LayoutChildren(true), the layouter's placing left out when place is false.
    void _LayoutChildrenGrow(bool place);
    // Ends the fade; its call leaves the desktop's update calls at their next pass.
    void _DetachFadeCall() { m_bFadeRunning = false; }
    // Takes the call off the desktop's update calls now.
    void _ReleaseFadeCall();
    // A fade from the alpha now to target, or target at once without a duration or a desktop.
    void _StartFade(float target);
    void _RegisterScriptCreated(xCUIWindow& window);

    // What the layout passes and the pointer walk read of each window they
    // pass, together at the front of the object, the rest after it.
    xUInt8 m_u8Flags = eFlagsDefault;
    bool m_bAutoWidth = true;
    bool m_bAutoHeight = true;
    bool m_bLayoutLock = false;
    bool m_bDestroying = false;
    mutable bool m_bMinSizeKept = false;
    // _IsPlacingPure's last answer, kept only while the minimum size is.
    mutable bool m_bPlacingPureKept = false;
    mutable bool m_bPlacingPure = false;
    bool m_bHitBoxesKept = false;
    // _GetBaseHandlers' answer once found; 0 before.
    mutable xUInt8 m_u8BaseHandlers = 0;
    bool m_bModalBlocked = false;
    // m_fAngle is a turn: not 0 and finite.
    bool m_bTurned = false;
    unsigned m_uAttach = 0;
    // This window's place in its parent's order while the parent keeps boxes.
    unsigned m_uHitBoxIndex = 0;
    float m_fAngle = 0.0f;
    xCIntRect m_oRect{0, 0, 5, 5};
    xCIntRect m_oLastLayoutRect;
    xCUIMargin m_oOuterMargin;
    xCUIMargin m_oInnerMargin{5, 5, 5, 5};
    // CalcMinSizeWithChildren's last answer, kept until something it reads
    // changes (a size, position, margin, flag, minimum or child of this
    // window or of a descendant it asks).
    mutable xCInt2 m_i2KeptMinSize;
    // The alpha beside the parent link, in one 16-byte block: the walk up
    // of GetAlphaRecursive reads both of each ancestor, the draw the alpha
    // of each child. The fade's start fills the block.
    xCUIWindow* m_pParent = nullptr;
    float m_fAlpha = 1.0f;
    float m_fFadeStartAlpha = 0.0f;
    xIUILayouter const* m_pLayouter;
    xCChildList m_oChildren;
    xCInt2 m_i2ScrollOffset;
    xCInt2 m_i2MinClientSize;
    xCInt2 m_i2MinInternalClientSize;
    // The children in the list's order, kept with it: the pointer walk reads
    // them from here rather than following each child's link in turn.
    xCTVector<xCUIWindow*> m_vpChildOrder;
    xCTVector<xSChildHitBoxes> m_vChildHitBoxes;
    // While the parent's walk runs this window's handler: its block of the
    // parent's kept boxes (the lane is m_uHitBoxIndex's), valid while the
    // parent keeps them (a new keeping and a removal clear it).
    xSChildHitBoxes* m_pWalkBoxes = nullptr;

    // The layouter's children's size behind the kept minimum of a window
    // auto-sized either way.
    mutable xCInt2 m_i2KeptChildrenSize;
    // _KeepAncestors' values and the generation they were found at (0: never).
    mutable xUInt64 m_u64KeptPlaceGeneration = 0;
    mutable xCInt2 m_i2KeptAncestorsOffset;
    mutable xCFont* m_pKeptAncestorsFont = nullptr;
    mutable bool m_bKeptAncestorsEnabled = true;
    mutable bool m_bKeptAncestorsModalEnabled = true;
    mutable bool m_bKeptAncestorsVisible = true;
    xCUIWindow* m_pOwnToolTip = nullptr;
    xCTString<char> m_sToolTip;
    xCColor m_oTextColor{0.0f, 0.0f, 0.0f, 1.0f};
    xCTString<char> m_sTitle;
    xCTResourcePtr<xCFont> m_hFont;
    xCSafePtr m_oTag;
    float m_fAlphaWhenVisible = 1.0f;
    float m_fFadeDuration = 0.0f;
    xCTString<char> m_sIdentifier;
    xCUIDesktop* m_pDesktop = nullptr;
    bool m_bModal = false;
    float m_fFadeElapsed = 0.0f;
    // The update calls the fade's call is on, from the fade's start until the
    // pass after it ends, so a fade cut short and started again in one frame
    // keeps its place instead of leaving and joining again.
    xCTCallSafeSignal1<xSTime const&>* m_pFadeSignal = nullptr;
    bool m_bFadeRunning = false;
    bool m_bDestroyed = false;
    bool m_bRegisteredForUpdate = false;
    xCTinyNodeListBase m_oUpdaters;

public:
    // The callbacks.
    xCTCall1<xCUIValueEvent&> m_oOnValueChanged;
    xCTCall1<xCUIEvent&> m_oOnMouse;
    xCTCall1<xCUIKeyEvent&> m_oOnKeyFilter;
    xCTCall1<xCUIKeyEvent&> m_oOnKey;
    xCTCall1<xCUIVisibleEvent&> m_oOnVisibility;
    xCTCall1<xCUIPaintEvent&> m_oOnPaint;
    xCTCall1<xCUIFocusEvent&> m_oOnFocus;
    xCTCall1<xCUIToolTipEvent&> m_oOnToolTipShow;
    xCTCall1<xCUIToolTipEvent&> m_oOnToolTipHide;
    xCTCall1<xCUIDragEvent&> m_oOnDrag;
    xCTCall1<xCUISizeEvent&> m_oOnSize;
    xCTCall1<xCUIEvent&> m_oOnDestroy;
};

// Raised while _RecurseRecalcMinSize runs: minimum-size changes then only store.
extern xInt32 g_iRecurseRecalcMinSize;

template <class F>
bool xCUIWindow::_IterateAllChildren(F const& callback)
{
    for (xCUIWindow& rChild : m_oChildren)
    {
        int const iStep = int(callback(rChild));
        if (iStep == xRecursiveIteration::eContinue)
        {
            if (rChild._IterateAllChildren(callback))
                return true;
        }
        else if (iStep != xRecursiveIteration::eSkipChildren)
            return true;
    }
    return false;
}
