// The element description base: stored form, tree operations, windows,
// rectangles and the binding of element events.
#include "Common/UI/Layouts/x2dElementDesc.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Shading/xGfxId.h"
#include "Common/UI/Layouts/x2dElementClass.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUILayoutWindow.h"
#include "Common/UI/xUILayouter.h"
#include "Common/UI/xUIWindow.h"
#include "Common/UI/xUIWindowMgr.h"

#include <cmath>
#include <utility>

// Keeps a tree of element descriptions, each owning its children and storing its placement as
// fractions, and turns that tree into windows. Build makes the windows from the parent down and
// then the optional element class; UpdateWindowsRectRec gives them their rectangles in the same
// order. Destroy removes the windows, while DetachWindowsRec only forgets them. An element class
// must go before the children and windows it is bound to, so these paths begin with
// _DestroyElementClass. Loading sets the parent pointers and limits the nesting to c_uMaxDepth,
// which keeps the recursive walks bounded.
xREGISTER_CLASS(xC2dElementDesc);
xREGISTER_CLASS(xI2dElementClass);

namespace
{
constexpr char const* c_szTag = "x2dElementDesc";
// A new stored field needs a higher number here and its own uMinor test in Serialize, or older
// files are read out of step.
constexpr xUInt32 c_uCurrentMinor = 9;

// Each unit builds its own.
[[maybe_unused]] xCGfxId const s_oTimeId("time");

// Where an editor registers its property editors; nothing here.
void _xRegisterDefaultEnumValuesUiHandler(bool) {}
void _xCreateColorRampUiHandler(bool) {}
void _xCreateFloatRampUiHandler(bool) {}
void _xCreateColorUiHandler(bool) {}
void _xCreateBasicUiHandlers(bool) {}
xCGlobalFunction _xRegisterDefaultEnumValuesUiHandler_GlobFunc(&_xRegisterDefaultEnumValuesUiHandler, 6000,
                                                               "_xRegisterDefaultEnumValuesUiHandler");
xCGlobalFunction _xCreateColorRampUiHandler_GlobFunc(&_xCreateColorRampUiHandler, 6000, "_xCreateColorRampUiHandler");
xCGlobalFunction _xCreateFloatRampUiHandler_GlobFunc(&_xCreateFloatRampUiHandler, 6000, "_xCreateFloatRampUiHandler");
xCGlobalFunction _xCreateColorUiHandler_GlobFunc(&_xCreateColorUiHandler, 6000, "_xCreateColorUiHandler");
xCGlobalFunction _xCreateBasicUiHandlers_GlobFunc(&_xCreateBasicUiHandlers, 6000, "_xCreateBasicUiHandlers");

// Old files stored alignments where pivots are now: left, centre, right.
float _xPivotFromAlign(unsigned align)
{
    return align == 1 ? 0.5f : align == 2 ? 1.0f : 0.0f;
}
unsigned _xAlignFromPivot(float pivot)
{
    // The limits lie halfway between the three pivots, so an older format gets the nearest
    // alignment: 0.3 is written as 1 and comes back as 0.5.
    return pivot >= 0.75f ? 2u : pivot >= 0.25f ? 1u : 0u;
}

// Through the registry when the class is registered (elements made in code
// may be of classes that are not).
void _xDestroyObject(xISerializable* object)
{
    if (xIMetaClass const* const pMeta = object->GetMetaClass())
        pMeta->DestroyObject(object);
    else
        delete object;
}

// Deletes the elements and all their descendants without recursing.
void _xDeleteTrees(xCTVector<xC2dElementDesc*>& pending)
{
    while (!pending.IsEmpty())
    {
        xC2dElementDesc* const pDesc = pending[pending.GetCount() - 1];
        pending.RemoveLast();
        if (!pDesc)
            continue;
        for (xC2dElementDesc* pChild : pDesc->m_vpChildren)
            pending.AddCopy(pChild);
        // The list is emptied before the element is destroyed; otherwise its destructor would
        // delete the children that are already waiting in pending.
        pDesc->m_vpChildren.Clear();
        _xDestroyObject(pDesc);
    }
}
} // namespace

bool xC2dElementDesc::ms_bDefaultAbsPos = false;
bool xC2dElementDesc::ms_bDefaultAbsSize = false;
xI2dElementStyleMgr* xC2dElementDesc::ms_pStyleMgr = nullptr;

xCTStr<char> xC2dElementEvent::GetId() const
{
    return m_pElement ? xCTStr<char>(m_pElement->m_sIdentifier) : xCTStr<char>();
}

void xI2dElementClass::StaticConstructor(xCMetaClass&) {}

void xC2dElementDesc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("2D Layout"_xs).Version(1, c_uCurrentMinor).Icon("Editor/Icon/2dLayout.png"_xs);
}

// The defaults are copied on construction, so changing the statics later affects only elements
// made afterwards.
xC2dElementDesc::xC2dElementDesc() : m_bAbsPos(ms_bDefaultAbsPos), m_bAbsSize(ms_bDefaultAbsSize) {}

xC2dElementDesc::~xC2dElementDesc()
{
    // The class goes while the children still exist, since its destructor and _ClearCallsOf both
    // reach into the subtree.
    _DestroyElementClass();
    // With the list moved out, deep trees are deleted by a loop and not by nested destructors.
    xCTVector<xC2dElementDesc*> vpPending(std::move(m_vpChildren));
    _xDeleteTrees(vpPending);
}

void xC2dElementDesc::_DestroyElementClass()
{
    if (!m_pElementClass)
        return;
    xI2dElementClass* const pClass = m_pElementClass;
    // Cleared first, so anything reached while the class is being destroyed finds no class here.
    m_pElementClass = nullptr;
    // Whatever the class bound in the subtree goes with it, so no part calls a freed class.
    _ClearCallsOf(dynamic_cast<void const*>(pClass), 0);
    _xDestroyObject(pClass);
}

void xC2dElementDesc::_ClearCallsOf(void const* object, unsigned depth)
{
    if (depth > c_uMaxDepth)
        return;
    // Compared by object and not by method, so all handlers of one class go in a single walk.
    if (!m_oCall.IsEmpty() && m_oCall.GetObject() == object)
        m_oCall = xCElementCall();
    for (xC2dElementDesc* pChild : m_vpChildren)
        if (pChild)
            pChild->_ClearCallsOf(object, depth + 1);
}

// Counts the element itself, so a leaf gives 1. The result stops at limit: a chain of five asked
// with limit 3 gives 3, which means "at least 3". Callers therefore pass one more than the depth
// they accept.
unsigned xC2dElementDesc::ComputeDepth(unsigned limit) const
{
    if (limit == 0)
        return 0;
    unsigned uDeepest = 0;
    for (xC2dElementDesc const* pChild : m_vpChildren)
    {
        if (!pChild)
            continue;
        unsigned const uDepth = pChild->ComputeDepth(limit - 1);
        if (uDepth > uDeepest)
            uDeepest = uDepth;
        // The answer has already reached the limit, so the other branches cannot change it.
        if (uDeepest + 1 >= limit)
            break;
    }
    return uDeepest + 1;
}

bool xC2dElementDesc::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Writers write the registered version, which tests may set to an older one.
    xIMetaClass const* const pMeta = xCTRegisterClass<xC2dElementDesc>::ms_pMetaClass;
    // Saving follows the registered version, loading the version stored with the data. The tests
    // below use uMinor for both directions, which keeps the written and read fields in step.
    xUInt32 const uMinor = bSaving ? (pMeta ? pMeta->GetVersion().GetMinor() : c_uCurrentMinor)
                                   : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();

    if (uMinor >= 5 && (!serializer.Serialize(m_bPosReserved, "") || !serializer.Serialize(m_bAbsPos, "")))
        return false;
    if (!serializer.Serialize(m_fPosX, "") || !serializer.Serialize(m_fPosY, ""))
        return false;
    if (uMinor >= 5 && !serializer.Serialize(m_bAbsSize, ""))
        return false;
    if (uMinor >= 6 && (!serializer.Serialize(m_bSizeReserved, "") || !serializer.Serialize(m_bWidthFromHeight, "")))
        return false;
    if (!serializer.Serialize(m_fSizeX, "") || !serializer.Serialize(m_fSizeY, ""))
        return false;
    if (uMinor == 0)
    {
        // Minor version 0 holds two more values here. They are read and dropped; when that version
        // is written they are zeros.
        unsigned uDropA = 0, uDropB = 0;
        if (!serializer.Serialize(uDropA, "") || !serializer.Serialize(uDropB, ""))
            return false;
    }
    if (uMinor >= 6)
    {
        if (!serializer.Serialize(m_bPivotReserved, "") || !serializer.Serialize(m_bAbsPivot, "") ||
            !serializer.Serialize(m_fPivotX, "") || !serializer.Serialize(m_fPivotY, ""))
            return false;
    }
    else
    {
        // Filled from the pivots for saving; on loading the values read replace them and are
        // turned back into pivots.
        unsigned uHAlign = _xAlignFromPivot(m_fPivotX);
        unsigned uVAlign = _xAlignFromPivot(m_fPivotY);
        if (!serializer.Serialize(uHAlign, "") || !serializer.Serialize(uVAlign, ""))
            return false;
        if (!bSaving)
        {
            m_fPivotX = _xPivotFromAlign(uHAlign);
            m_fPivotY = _xPivotFromAlign(uVAlign);
            m_bAbsPivot = false;
        }
    }
    if (!serializer.Serialize(m_sIdentifier, ""))
        return false;
    if (uMinor >= 2 && !serializer.Serialize(m_bVisible, ""))
        return false;
    if (uMinor >= 7 && !serializer.Serialize(m_bClipChildren, ""))
        return false;
    if (uMinor >= 9 && !serializer.Serialize(m_fFadeDuration, ""))
        return false;
    if (uMinor >= 3 && !serializer.Serialize(m_fRotation, ""))
        return false;
    if (uMinor >= 4 && !serializer.Serialize(m_u32ElementClassId, ""))
        return false;

    if (bSaving)
        return xSTSerialize<xCTVector<xC2dElementDesc*>>::Serialize(serializer, m_vpChildren, "");

    {
        // Loading into an element that already has children replaces them, so the old ones are
        // deleted first.
        xCTVector<xC2dElementDesc*> vpOld(std::move(m_vpChildren));
        _xDeleteTrees(vpOld);
    }
    // The result is not tested until the list has been tidied and the parents set, so a failed
    // load goes through those steps too.
    bool const bRead = xSTSerialize<xCTVector<xC2dElementDesc*>>::Serialize(serializer, m_vpChildren, "");
    // Later walks such as FindChild and Build use the children without a null test and rely on
    // this.
    xRemoveNullObjects(m_vpChildren);
    // A damaged tree can list an element as its own child: that loop would own itself and never be freed.
    for (unsigned i = m_vpChildren.GetCount(); i-- > 0;)
        if (m_vpChildren[i] == this)
        {
            xLog(xSLogLevel::Error, c_szTag, "a 2-D element lists itself as its own child: the entry is dropped");
            // The loop runs from the end, so a removal shifts only entries that have already been
            // checked.
            m_vpChildren.Remove(i);
        }
    bool const bTaken = xTakeLoadedObjects(serializer, m_vpChildren);
    for (xC2dElementDesc* pChild : m_vpChildren)
        pChild->_SetParent(this);
    if (!bRead || !bTaken)
        return false;
    if (uMinor < 6)
    {
        // Before minor 6 the layout is taken as relative, even where version 5 data has just set
        // one of the flags.
        m_bAbsPos = false;
        m_bAbsSize = false;
    }
    // In data up to minor 7 a set m_bSizeReserved also means that the width is taken from the
    // height.
    if (uMinor <= 7 && m_bSizeReserved)
        m_bWidthFromHeight = true;
    // Children read before their parent are complete here.
    if (ComputeDepth(c_uMaxDepth + 1) > c_uMaxDepth)
    {
        xLog(xSLogLevel::Error, c_szTag, "a 2-D layout is nested deeper than %u elements: the data is damaged",
             c_uMaxDepth);
        return false;
    }
    return true;
}

void xC2dElementDesc::OnPostLoad(xISerializerPostLoad&)
{
    for (xC2dElementDesc* pChild : m_vpChildren)
        pChild->_SetParent(this);
    // Unlike Serialize, which reports failure, this step repairs the tree by cutting it.
    if (ComputeDepth(c_uMaxDepth + 1) <= c_uMaxDepth)
        return;
    xLog(xSLogLevel::Error, c_szTag, "a 2-D layout is nested deeper than %u elements: its deepest elements are dropped",
         c_uMaxDepth);
    // Cut every branch at the limit, walking with an explicit stack.
    xCTVector<xC2dElementDesc*> vpLevel;
    vpLevel.AddCopy(this);
    for (unsigned uDepth = 1; !vpLevel.IsEmpty(); ++uDepth)
    {
        xCTVector<xC2dElementDesc*> vpNext;
        for (xC2dElementDesc* pDesc : vpLevel)
        {
            // This element is level 1. With a limit of 3 the root, its children and its
            // grandchildren stay, and everything below them is deleted.
            if (uDepth < c_uMaxDepth)
            {
                for (xC2dElementDesc* pChild : pDesc->m_vpChildren)
                    vpNext.AddCopy(pChild);
                continue;
            }
            // Moved out, so the element at the limit is left with an empty list and no dangling
            // pointers.
            xCTVector<xC2dElementDesc*> vpCut(std::move(pDesc->m_vpChildren));
            _xDeleteTrees(vpCut);
        }
        vpLevel = std::move(vpNext);
    }
}

void xC2dElementDesc::BuildShortName(xCTString<char>& name) const
{
    if (!m_sIdentifier.IsEmpty())
        name = m_sIdentifier;
    else
        xISerializable::BuildShortName(name);
}

void xC2dElementDesc::OnGameRegister()
{
    // The children are registered before the element marks itself; OnGameUnregister goes the other
    // way round.
    for (xC2dElementDesc* pChild : m_vpChildren)
        pChild->OnGameRegister();
    m_bRegistered = true;
}

void xC2dElementDesc::OnGameUnregister()
{
    m_bRegistered = false;
    for (xC2dElementDesc* pChild : m_vpChildren)
        pChild->OnGameUnregister();
}

// Takes ownership: the destructor deletes the child, so it must be a heap object that is in no
// other element's list. Neither an old parent's list is updated nor OnGameRegister called; use
// ReparentChild to move an element within a tree.
void xC2dElementDesc::AddChild(xC2dElementDesc& child)
{
    child._SetParent(this);
    m_vpChildren.AddCopy(&child);
}

xC2dElementDesc* xC2dElementDesc::FindChild(xCTStr<char> const& id) const
{
    // Looks at direct children only; the first of several equal identifiers wins.
    for (xC2dElementDesc* pChild : m_vpChildren)
        if (pChild->m_sIdentifier == id)
            return pChild;
    return nullptr;
}

xC2dElementDesc* xC2dElementDesc::FindChildRec(xCTStr<char> const& id) const
{
    return _FindChildRec(id, 0);
}

xC2dElementDesc* xC2dElementDesc::_FindChildRec(xCTStr<char> const& id, unsigned depth) const
{
    // The element's own children are tried before any branch is entered, so a direct child wins
    // over a deeper one of the same name. After that the branches are searched one by one in list
    // order.
    if (xC2dElementDesc* const pFound = FindChild(id))
        return pFound;
    if (depth >= c_uMaxDepth)
        return nullptr;
    for (xC2dElementDesc* pChild : m_vpChildren)
        if (xC2dElementDesc* const pFound = pChild->_FindChildRec(id, depth + 1))
            return pFound;
    return nullptr;
}

xC2dElementDesc* xC2dElementDesc::GetRootParent()
{
    // An element without a parent is its own root.
    xC2dElementDesc* pRoot = this;
    while (pRoot->m_pParent)
        pRoot = pRoot->m_pParent;
    return pRoot;
}

xCUIWindow* xC2dElementDesc::Create2dElement(xCUIWindow& parent)
{
    xCUIWindow* const pWindow = parent.AddLayoutWindow(xIUILayouter::Null);
    pWindow->SetAngle(m_fRotation);
    // A plain element only groups its children, so it takes no hits and no focus. Build sets the
    // clipping flag again from m_bClipChildren.
    pWindow->SetFlags(xCUIWindow::eFlagClipChildren | xCUIWindow::eFlagHittable | xCUIWindow::eFlagFocusOnClick, false);
    return pWindow;
}

// Returns what the element class's Attach returned, or 0 if there is no window, no class id or no
// usable class. A 0 does not mean that the windows are missing.
int xC2dElementDesc::Build(xCUIWindow& parent)
{
    // The class of an earlier build goes while the windows it bound are still ours.
    _DestroyElementClass();
    xCUIWindow* const pWindow = Create2dElement(parent);
    m_pWindow = pWindow;
    if (!pWindow)
        return 0;
    // Automatic sizes would compete with those set by UpdateWindowsRect.
    pWindow->SetAutoWidth(false);
    pWindow->SetAutoHeight(false);
    pWindow->SetIdentifier(m_sIdentifier);
    pWindow->_SetVisible(m_bVisible, true);
    pWindow->SetFlags(xCUIWindow::eFlagClipChildren, m_bClipChildren);
    pWindow->SetFadeDuration(m_fFadeDuration);
    // The children come before the element class, because Attach looks up parts and their windows.
    // Classes of inner elements are thus attached before those of outer ones. The children's
    // results are not used.
    for (xC2dElementDesc* pChild : m_vpChildren)
        pChild->Build(*pWindow);
    if (m_u32ElementClassId == 0)
        return 0;
    // The id comes from the file: only element classes are made.
    xIMetaClass* const pClass = xCMetaClassLister::GrabInstance().TryFindMetaClass(m_u32ElementClassId);
    xIMetaClass const* const pBase = xCTRegisterClass<xI2dElementClass>::ms_pMetaClass;
    // The IsKindOf test is what makes the downcast below valid, as the id alone says nothing about
    // the type.
    if (!pClass || !pBase || !pClass->IsKindOf(*pBase) || !pClass->CanCreateObjects())
    {
        xLog(xSLogLevel::Warn, c_szTag, "element \"%s\": class id 0x%08X names no element class", m_sIdentifier.Sz(),
             unsigned(m_u32ElementClassId));
        return 0;
    }
    xI2dElementClass* const pInstance = static_cast<xI2dElementClass*>(static_cast<xISerializable*>(pClass->CreateObject()));
    if (!pInstance)
        return 0;
    // Stored before Attach, so that after a failure _DestroyElementClass can find it, clear the
    // calls it has already bound and free it.
    m_pElementClass = pInstance;
    int const iAttached = pInstance->Attach(*this);
    if (iAttached == 0)
        _DestroyElementClass();
    return iAttached;
}

xCUIWindow* xC2dElementDesc::BuildInstance(xCUIWindow& parent, xCIntRect const& root)
{
    // The order matters: the windows must exist to get rectangles, and must still be known while
    // they get them. After the detach the description no longer refers to the window, which now
    // belongs to the caller's window tree, and can be built again. No element class stays alive in
    // such an instance.
    Build(parent);
    xCUIWindow* const pWindow = m_pWindow;
    UpdateWindowsRectRec(root);
    DetachWindowsRec();
    return pWindow;
}

void xC2dElementDesc::DetachWindowsRec()
{
    // The class first: it unbinds the windows of its parts while they are known.
    _DestroyElementClass();
    for (xC2dElementDesc* pChild : m_vpChildren)
        pChild->DetachWindowsRec();
    m_pWindow = nullptr;
}

void xC2dElementDesc::Destroy(bool delayed)
{
    _DestroyElementClass();
    // The windows go from the leaves up, each child's before its parent's.
    for (xC2dElementDesc* pChild : m_vpChildren)
        pChild->Destroy(delayed);
    if (!m_pWindow)
        return;
    xCUIWindow* const pWindow = m_pWindow;
    // Forgotten before it is deleted, so nothing reached from the deletion gets a dying window
    // from this element.
    m_pWindow = nullptr;
    xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
    // Without a window manager a delayed request is carried out at once.
    if (delayed && pMgr)
        pMgr->DelayDeleteWindow(*pWindow);
    else
        pWindow->DestroyAndDelete();
}

xCIntRect xC2dElementDesc::GetRootRect()
{
    xCUIWindowMgr const* const pMgr = xCUIWindowMgr::GetInstance();
    xCUIDesktop const* const pDesktop = pMgr ? pMgr->GetDesktop(0) : nullptr;
    // Without a manager or its desktop 0 the layout gets a default rectangle.
    return pDesktop ? pDesktop->GetRect() : xCIntRect();
}

xInt32 xC2dElementDesc::_RoundOutOfRange(float value)
{
    // Not finite gives 0; the rest saturates, so a huge fraction does not overflow.
    if (!std::isfinite(value))
        return 0;
    // The minimum is written as a subtraction because 2147483648 does not fit an int, so its
    // negative cannot be written as one literal.
    return value > 0.0f ? 2147483647 : -2147483647 - 1;
}

xInt32 xC2dElementDesc::AutoComputeWidth(xCIntRect const&, xInt32 height) const
{
    float const fWidth = float(height) * GetDefaultAspectRatio();
    // 2147483520 is the largest float below 2^31; casting a larger value could overflow. Results
    // outside the range become 0.
    return std::isfinite(fWidth) && std::fabs(fWidth) < 2147483520.0f ? xInt32(fWidth) : 0;
}

xInt32 xC2dElementDesc::AutoComputeHeight(xCIntRect const&, xInt32 width) const
{
    // A ratio of 0 gives infinity, or not a number for a width of 0, and both end as height 0.
    float const fHeight = float(width) / GetDefaultAspectRatio();
    return std::isfinite(fHeight) && std::fabs(fHeight) < 2147483520.0f ? xInt32(fHeight) : 0;
}

// Gives the rectangle relative to the parent's corner, sizes first because the pivot needs them.
// In an 800x600 parent, size 0.5 by 0.25 gives 400x150; with position and pivot at 0.5 on both
// axes the corner is 400 - 200 = 200 and 300 - 75 = 225, so the element is centred.
void xC2dElementDesc::ComputeLocalRect(xCIntRect const& root, xCIntRect const& parent, xCIntRect& out) const
{
    xCIntRect const& rRef = m_bAbsSize ? root : parent;
    float const fRefW = float(rRef.m_i2Size.m_iX);
    float const fRefH = float(rRef.m_i2Size.m_iY);
    xInt32 iWidth = 0;
    xInt32 iHeight = 0;
    if (m_fSizeX != 0.0f)
    {
        // With the width taken from the height, equal fractions make a square: 0.5 by 0.5 in
        // 800x600 gives 300x300.
        iWidth = Round(m_fSizeX * (m_bWidthFromHeight ? fRefH : fRefW));
        // A fraction of exactly 0 means "derive this side from the other one"; if both are 0 the
        // element is 0x0.
        if (m_fSizeY == 0.0f)
            iHeight = AutoComputeHeight(parent, iWidth);
    }
    if (m_fSizeY != 0.0f)
    {
        iHeight = Round(m_fSizeY * fRefH);
        if (m_fSizeX == 0.0f)
            iWidth = AutoComputeWidth(parent, iHeight);
    }
    float const fRootH = float(root.m_i2Size.m_iY);
    // Absolute positions use the root's height on both axes, so one fraction is the same distance
    // across and down whatever the screen's shape: 0.5 in 1920x1080 is 540 either way.
    float const fPosW = m_bAbsPos ? fRootH : float(parent.m_i2Size.m_iX);
    float const fPosH = m_bAbsPos ? fRootH : float(parent.m_i2Size.m_iY);
    // The pivot is the point of the element that lies on its position: 0 the left edge, 1 the
    // right. An absolute pivot is a share of the root's height and does not depend on the
    // element's size.
    float const fOffX = m_bAbsPivot ? -m_fPivotX * fRootH : -m_fPivotX * float(iWidth);
    float const fOffY = m_bAbsPivot ? -m_fPivotY * fRootH : -m_fPivotY * float(iHeight);
    out = xCIntRect(Round(m_fPosX * fPosW + fOffX), Round(m_fPosY * fPosH + fOffY), iWidth, iHeight);
}

void xC2dElementDesc::UpdateWindowsRect(xCIntRect const& root)
{
    if (!m_pWindow)
        return;
    xCUIWindow const* const pParent = m_pWindow->GetParent();
    xCIntRect oLocal;
    // Uses the parent window's current rectangle, so the parent has to be placed first; a window
    // without a parent is laid out in the root.
    ComputeLocalRect(root, pParent ? pParent->GetRect() : root, oLocal);
    m_pWindow->SetPosition(oLocal.m_i2TopLeft);
    m_pWindow->SetSize(oLocal.m_i2Size.m_iX, oLocal.m_i2Size.m_iY, true);
    m_pWindow->SetAngle(m_fRotation);
}

void xC2dElementDesc::UpdateWindowsRectRec(xCIntRect const& root)
{
    // The element goes before its children, which measure themselves against it. Its class is told
    // last, when the whole subtree has its new sizes.
    UpdateWindowsRect(root);
    for (xC2dElementDesc* pChild : m_vpChildren)
        pChild->UpdateWindowsRectRec(root);
    if (m_pElementClass)
        m_pElementClass->OnWindowReplaced();
}

void xC2dElementDesc::Update(xSTime const&)
{
    UpdateWindowsRectRec(GetRootRect());
}

void xC2dElementDesc::Ui_OnModified()
{
    // Without windows there is nothing to place; the new values are used by the next build.
    if (m_pWindow)
        UpdateWindowsRectRec(GetRootRect());
}

// A setter lays out the whole subtree, since the children's fractions depend on this element. The
// element classes in it are told as well, so a scrollable area inside goes back to its top.
#define _xPLACEMENT_SETTER(xName, xField)                                                                              \
    void xC2dElementDesc::xName(float value)                                                                           \
    {                                                                                                                  \
        xField = value;                                                                                                \
        if (m_pWindow)                                                                                                 \
            UpdateWindowsRectRec(GetRootRect());                                                                       \
    }
_xPLACEMENT_SETTER(SetRotation, m_fRotation)
_xPLACEMENT_SETTER(SetPosX, m_fPosX)
_xPLACEMENT_SETTER(SetPosY, m_fPosY)
_xPLACEMENT_SETTER(SetSizeX, m_fSizeX)
_xPLACEMENT_SETTER(SetSizeY, m_fSizeY)
_xPLACEMENT_SETTER(SetPivotX, m_fPivotX)
_xPLACEMENT_SETTER(SetPivotY, m_fPivotY)
#undef _xPLACEMENT_SETTER

xC2dElementDesc* xC2dElementDesc::NewChild(xIMetaClass const& metaClass)
{
    xIMetaClass const* const pBase = xCTRegisterClass<xC2dElementDesc>::ms_pMetaClass;
    // The static_cast below relies on this kind test.
    if (!pBase || !metaClass.IsKindOf(*pBase) || !metaClass.CanCreateObjects())
        return nullptr;
    auto* const pChild = static_cast<xC2dElementDesc*>(static_cast<xISerializable*>(metaClass.CreateObject()));
    if (!pChild)
        return nullptr;
    // The child has its parent and is registered before it appears in the list.
    pChild->_SetParent(this);
    pChild->OnGameRegister();
    m_vpChildren.AddCopy(pChild);
    return pChild;
}

void xC2dElementDesc::DeleteChild(xC2dElementDesc& child)
{
    unsigned const uIndex = m_vpChildren.Find(&child);
    if (uIndex >= m_vpChildren.GetCount())
        return;
    // Taken out of the list before it is destroyed, so no walk over the children meets a freed
    // element. The reference passed in is dead after this call.
    m_vpChildren.Remove(uIndex);
    child.OnGameUnregister();
    child._SetParent(nullptr);
    _xDestroyObject(&child);
}

xC2dElementDesc* xC2dElementDesc::DuplicateChild(xC2dElementDesc& child)
{
    unsigned const uIndex = m_vpChildren.Find(&child);
    if (uIndex >= m_vpChildren.GetCount())
        return nullptr;
    xISerializable* pCopy = nullptr;
    if (!xISerializable::CloneObject(child, pCopy))
        return nullptr;
    // A copy of another type is freed here, as nobody else would own it.
    auto* const pDesc = dynamic_cast<xC2dElementDesc*>(pCopy);
    if (!pDesc)
    {
        if (pCopy)
            _xDestroyObject(pCopy);
        return nullptr;
    }
    // The copy takes the original's index instead of going to the end of the list.
    m_vpChildren.InsertCopy(uIndex, pDesc);
    pDesc->_SetParent(this);
    pDesc->OnGameRegister();
    return pDesc;
}

bool xC2dElementDesc::CanReparentChild(xC2dElementDesc const& description) const
{
    if (!description.m_pParent)
        return false;
    // Walks from here up to the root: an element moved below itself or one of its descendants
    // would form a loop. An element without a parent is refused above, so a root cannot be moved.
    for (xC2dElementDesc const* p = this; p; p = p->m_pParent)
        if (p == &description)
            return false;
    return true;
}

void xC2dElementDesc::ReparentChild(xC2dElementDesc& description)
{
    xC2dElementDesc* const pOld = description.m_pParent;
    if (!pOld || !CanReparentChild(description))
        return;
    unsigned const uIndex = pOld->m_vpChildren.Find(&description);
    if (uIndex < pOld->m_vpChildren.GetCount())
        pOld->m_vpChildren.Remove(uIndex);
    // Only the lists and the parent pointer change; the element is neither copied nor registered
    // again. Moving it to the parent it already has puts it last.
    m_vpChildren.AddCopy(&description);
    description._SetParent(this);
}

bool xC2dElementDesc::CanDragMove(xC2dElementDesc const& description, bool& before) const
{
    if (&description == this || !m_pParent || m_pParent != description.m_pParent)
        return false;
    xCTVector<xC2dElementDesc*> const& rSiblings = m_pParent->m_vpChildren;
    // Tells whether this element stands before the dragged one. It is written only when the answer
    // is true, so callers must set their own start value.
    before = rSiblings.Find(const_cast<xC2dElementDesc*>(this)) <
             rSiblings.Find(const_cast<xC2dElementDesc*>(&description));
    return true;
}

void xC2dElementDesc::DragMove(xC2dElementDesc& description)
{
    bool bBefore = false;
    if (!CanDragMove(description, bBefore))
        return;
    // The element this is called on is the target; the one passed in is moved.
    m_pParent->DragMoveChild(description, *this);
}

void xC2dElementDesc::DragMoveChild(xC2dElementDesc& description, xC2dElementDesc& target)
{
    if (&description == &target)
        return;
    unsigned const uTarget = m_vpChildren.Find(&target);
    unsigned const uMoved = m_vpChildren.Find(&description);
    if (uTarget >= m_vpChildren.GetCount() || uMoved >= m_vpChildren.GetCount())
        return;
    // The target's index was taken before the removal, so the direction decides the side. In A, B,
    // C, moving A onto C gives B, C, A, and moving C onto A gives C, A, B.
    m_vpChildren.Remove(uMoved);
    m_vpChildren.InsertCopy(uTarget, &description);
}

void xC2dElementDesc::SetCall(xCElementCall const& call, xCTStr<char> const& id, bool recursive)
{
    _SetCall(call, id, recursive, 0);
}

void xC2dElementDesc::_SetCall(xCElementCall const& call, xCTStr<char> const& id, bool recursive, unsigned depth)
{
    if (depth > c_uMaxDepth)
        return;
    // While an id is given, elements that do not match are only searched through, even when
    // recursive is false. Several matches in different branches are all bound.
    if (!id.IsEmpty() && !(m_sIdentifier == id))
    {
        for (xC2dElementDesc* pChild : m_vpChildren)
            pChild->_SetCall(call, id, recursive, depth + 1);
        return;
    }
    // The first binding stays and its subtree is left alone. As inner classes attach first, a
    // control nested in another keeps its own handlers.
    if (!m_oCall.IsEmpty())
        return;
    m_oCall = call;
    if (!recursive)
        return;
    // Below a match the id no longer counts, so the empty one is passed on to take in each
    // descendant.
    for (xC2dElementDesc* pChild : m_vpChildren)
        pChild->_SetCall(call, xCTStr<char>(), true, depth + 1);
}

void xC2dElementDesc::ClearCall(xCElementCall const& call)
{
    _ClearCall(call, 0);
}

void xC2dElementDesc::_ClearCall(xCElementCall const& call, unsigned depth)
{
    if (depth > c_uMaxDepth)
        return;
    // Unlike _SetCall this walk does not stop at an element with another call; it passes over it
    // and goes on to the children.
    if (!m_oCall.IsEmpty() && m_oCall == call)
        m_oCall = xCElementCall();
    for (xC2dElementDesc* pChild : m_vpChildren)
        pChild->_ClearCall(call, depth + 1);
}

void xC2dElementDesc::RaiseEvent(float x, float y)
{
    // The event lives only during the call, so a handler must copy what it wants to keep.
    xC2dElementEvent oEvent(this, x, y);
    m_oCall(oEvent);
}

void xC2dElementDesc::DebugDrawSelfLine(xCIntRect const& root, xCIntRect const& parent, unsigned, xCColor const& colour,
                                        float width, xCImRenderer const& renderer, xCDebugDrawInfo const&) const
{
    xCIntRect oLocal;
    ComputeLocalRect(root, parent, oLocal);
    // ComputeLocalRect answers relative to the parent, so the parent's corner is added to get a
    // position in the layout.
    float const fX = float(oLocal.m_i2TopLeft.m_iX + parent.m_i2TopLeft.m_iX);
    float const fY = float(oLocal.m_i2TopLeft.m_iY + parent.m_i2TopLeft.m_iY);
    xCVec2 const v2Min(fX * c_f2dElementZoom, -fY * c_f2dElementZoom);
    xCVec2 const v2Max((fX + float(oLocal.m_i2Size.m_iX)) * c_f2dElementZoom,
                       -(fY + float(oLocal.m_i2Size.m_iY)) * c_f2dElementZoom);
    xCVec2 const v2Centre((v2Min.m_fX + v2Max.m_fX) * 0.5f, (v2Min.m_fY + v2Max.m_fY) * 0.5f);
    // The outline turns about its centre, against the window's angle (y points up here).
    float const fCos = std::cos(-m_fRotation);
    float const fSin = std::sin(-m_fRotation);
    xCImDrawOpt oOpt(colour);
    oOpt.m_fLineWidth = width;
    xCMatrix4& m = oOpt.m_m4Transform;
    m = xCMatrix4::Identity;
    // Rotation for row vectors: x becomes cos * x - sin * y, and y becomes sin * x + cos * y.
    m.m_aafM[0][0] = fCos;
    m.m_aafM[0][1] = fSin;
    m.m_aafM[1][0] = -fSin;
    m.m_aafM[1][1] = fCos;
    // The shift is the centre minus the rotated centre, which keeps the centre in place; at angle
    // 0 it is 0 and the matrix stays the identity.
    m.m_aafM[3][0] = v2Centre.m_fX - (fCos * v2Centre.m_fX - fSin * v2Centre.m_fY);
    m.m_aafM[3][1] = v2Centre.m_fY - (fSin * v2Centre.m_fX + fCos * v2Centre.m_fY);
    renderer.Draw2dLineRect(v2Min, v2Max, width, oOpt);
}
