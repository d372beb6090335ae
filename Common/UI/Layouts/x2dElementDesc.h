// One element of a 2-D layout as level files store it: child elements, a
// placement by fractions of the parent (or of the first desktop when the
// absolute flags are set), an identifier, visibility, clipping, fade and the
// class id of an optional element class. Build turns the tree into windows,
// UpdateWindowsRectRec places them in pixels, SetCall binds what a press
// raises. The description owns its children and its element class, never
// its windows.
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xIntRect.h"
#include "Common/UI/Layouts/x2dElementEvent.h"

class xCColor;
class xCDebugDrawInfo;
class xCImRenderer;
class xCUIWindow;
class xI2dElementClass;
class xI2dElementStyleMgr;
class xIMetaClass;
struct xSTime;

class xC2dElementDesc : public xISerializable
{
    xMETA_CLASS(xC2dElementDesc, xISerializable, 126437069);

public:
    static void StaticConstructor(xCMetaClass& meta);

    using xCElementCall = xCTCall1<xC2dElementEvent&>;

    // Deeper trees are refused when read: building, placing and searching recurse.
    static constexpr unsigned c_uMaxDepth = 256;
    // Pixels to the editor's drawing units.
    static constexpr float c_f2dElementZoom = 0.02f;

    // Defaults of the absolute position and size flags of new descriptions.
    static bool ms_bDefaultAbsPos;
    static bool ms_bDefaultAbsSize;

    xC2dElementDesc();
    // The element class first (it unbinds its parts), then the children
    // (without recursion).
    ~xC2dElementDesc() override;
    xC2dElementDesc(xC2dElementDesc const&) = delete;
    xC2dElementDesc& operator=(xC2dElementDesc const&) = delete;

    // The twenty-one unnamed fields by the stored minor.
    bool Serialize(xISerializer& serializer) override;
    // Links the children to their parent; prunes a tree deeper than c_uMaxDepth.
    void OnPostLoad(xISerializerPostLoad& serializer) override;
    bool GetHasPostLoad() const override { return true; }
    // The identifier, else the class label.
    void BuildShortName(xCTString<char>& name) const override;
    virtual void OnGameRegister();
    virtual void OnGameUnregister();
    virtual float GetDefaultAspectRatio() const { return 1.0f; }
    virtual void DebugDrawSelf(xCIntRect const&, xCIntRect const&, xCImRenderer const&, xCDebugDrawInfo const&) const {}
    virtual void DebugDraw(xCImRenderer const&, xCDebugDrawInfo const&) const {}
    // The window of the element when it has one: its rectangles again.
    virtual void Ui_OnModified();
    // Adds the element's window to parent and returns it: the base a layout
    // window with the null layouter that takes neither the pointer nor the focus.
    virtual xCUIWindow* Create2dElement(xCUIWindow& parent);
    virtual xInt32 AutoComputeWidth(xCIntRect const& parent, xInt32 height) const;
    virtual xInt32 AutoComputeHeight(xCIntRect const& parent, xInt32 width) const;
    // Position, size and angle of this element's window.
    virtual void UpdateWindowsRect(xCIntRect const& root);

    // Tree and searches; identifiers compare exactly.
    xC2dElementDesc* FindChild(xCTStr<char> const& id) const;
    // Direct children first, then each child's subtree in order.
    xC2dElementDesc* FindChildRec(xCTStr<char> const& id) const;
    xC2dElementDesc* GetRootParent();
    xC2dElementDesc* GetParent() const { return m_pParent; }
    xCTVector<xC2dElementDesc*> const& GetChildren() const { return m_vpChildren; }
    unsigned GetChildCount() const { return m_vpChildren.GetCount(); }
    // Appends a child made elsewhere and takes it (tests and tools).
    void AddChild(xC2dElementDesc& child);

    // Windows. Build answers the element class's attach result, else 0.
    int Build(xCUIWindow& parent);
    xCUIWindow* BuildInstance(xCUIWindow& parent, xCIntRect const& root);
    // Both end the element classes of the subtree (their bindings with them),
    // since the classes work on the windows being let go.
    void DetachWindowsRec();
    // Children's windows first; delayed through the window manager when asked.
    void Destroy(bool delayed);
    xCUIWindow* GetWindow() const { return m_pWindow; }
    xI2dElementClass* GetElementClass() const { return m_pElementClass; }

    // Rectangles: this element, then the children, then the element class.
    void UpdateWindowsRectRec(xCIntRect const& root);
    // In the parent's coordinates; only the widths and heights of root and parent are read.
    void ComputeLocalRect(xCIntRect const& root, xCIntRect const& parent, xCIntRect& out) const;
    // With the first desktop's rectangle.
    void Update(xSTime const& time);
    // The first desktop's rectangle, empty without one.
    static xCIntRect GetRootRect();
    // Truncated toward zero, plus 1 when the rest exceeds 0.5; not finite gives 0.
    static xInt32 Round(float value)
    {
        // One test on the common path; NaN and the far values take the slow one.
        if (!(value < 2147483520.0f && value > -2147483520.0f))
            return _RoundOutOfRange(value);
        xInt32 const iTrunc = xInt32(value);
        return value - float(iTrunc) > 0.5f ? iTrunc + 1 : iTrunc;
    }

    // Placement; each moves the window when there is one.
    void SetRotation(float radians);
    void SetPosX(float x);
    void SetPosY(float y);
    void SetSizeX(float x);
    void SetSizeY(float y);
    void SetPivotX(float x);
    void SetPivotY(float y);

    // Editing.
    xC2dElementDesc* NewChild(xIMetaClass const& metaClass);
    void DeleteChild(xC2dElementDesc& child);
    // A deep copy inserted before the child; null when the child is not ours.
    xC2dElementDesc* DuplicateChild(xC2dElementDesc& child);
    bool CanReparentChild(xC2dElementDesc const& description) const;
    void ReparentChild(xC2dElementDesc& description);
    // True when both share a parent; before tells whether this one comes first.
    bool CanDragMove(xC2dElementDesc const& description, bool& before) const;
    void DragMove(xC2dElementDesc& description);
    void DragMoveChild(xC2dElementDesc& description, xC2dElementDesc& target);

    // The first binding of an element wins; an empty id binds every unbound
    // element met, recursive binds the subtrees below the matches.
    void SetCall(xCElementCall const& call, xCTStr<char> const& id, bool recursive);
    xCElementCall const& GetCall() const { return m_oCall; }
    // Empties every binding of this call in the subtree (an element class
    // going away takes its bindings with it).
    void ClearCall(xCElementCall const& call);
    bool HasCall() const { return !m_oCall.IsEmpty(); }
    // Raises the bound call with this element and the fractions.
    void RaiseEvent(float x, float y);

    static void SetStyleManager(xI2dElementStyleMgr* manager) { ms_pStyleMgr = manager; }
    static xI2dElementStyleMgr* GetStyleManager() { return ms_pStyleMgr; }

    // The editor's outline of the element.
    void DebugDrawSelfLine(xCIntRect const& root, xCIntRect const& parent, unsigned, xCColor const& colour,
                           float width, xCImRenderer const& renderer, xCDebugDrawInfo const&) const;
    void DebugDrawSelfPivot(xCIntRect const&, xCIntRect const&, xCImRenderer const&, xCDebugDrawInfo const&) const {}

    // The depth of the subtree (1 for a leaf), counted no further than limit.
    unsigned ComputeDepth(unsigned limit) const;

    xCTVector<xC2dElementDesc*> m_vpChildren;
    float m_fRotation = 0.0f;
    bool m_bPosReserved = false;
    bool m_bAbsPos;
    float m_fPosX = 0.5f;
    float m_fPosY = 0.5f;
    bool m_bSizeReserved = false;
    bool m_bAbsSize;
    bool m_bWidthFromHeight = false;
    float m_fSizeX = 0.5f;
    float m_fSizeY = 0.5f;
    bool m_bPivotReserved = false;
    bool m_bAbsPivot = false;
    float m_fPivotX = 0.0f;
    float m_fPivotY = 0.0f;
    xCTString<char> m_sIdentifier;
    bool m_bVisible = true;
    bool m_bClipChildren = false;
    float m_fFadeDuration = 0.0f;
    xUInt32 m_u32ElementClassId = 0;

protected:
    void _SetParent(xC2dElementDesc* parent) { m_pParent = parent; }
    void _DestroyElementClass();

    xC2dElementDesc* m_pParent = nullptr;
    xCUIWindow* m_pWindow = nullptr;
    xCElementCall m_oCall;
    xI2dElementClass* m_pElementClass = nullptr;
    bool m_bRegistered = false;

    static xI2dElementStyleMgr* ms_pStyleMgr;

private:
    static xInt32 _RoundOutOfRange(float value);
    xC2dElementDesc* _FindChildRec(xCTStr<char> const& id, unsigned depth) const;
    void _SetCall(xCElementCall const& call, xCTStr<char> const& id, bool recursive, unsigned depth);
    void _ClearCall(xCElementCall const& call, unsigned depth);
    void _ClearCallsOf(void const* object, unsigned depth);
};
