// Object references: name parsing, resolution through the owner, the
// default context, the stored form and the level checks.
#include "Common/Game/Objects/xGoPtr.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Game/Objects/xGoPtrUiExtender.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Diagnostics/xLog.h"

// Keeps references to game objects as text of the form context:name and turns them into pointers
// through an owner. _TryToResolve enables resolving and looks the name up, SceneChanged repeats
// the look-up, and Unresolve drops the pointer and disables resolving again. Each gain or loss of
// a target passes through _SetResolved or _SetUnresolved, which tell the owner, so the pointer
// should not be changed elsewhere. The default context is shared global state that shapes new and
// cleared references. The level checks at the end use the same parsing to report names that lead
// nowhere.
xREGISTER_CLASS(xIGoPtr);

// These three belong together and are changed together by SetDefaultContext. The target name gets
// a prefix only from there, although the context itself already starts as level.
xCTString<char> g_sGoPtrDefaultContext("level"_xs);
xCTString<char> g_sGoPtrDefaultContextColon("level:"_xs);
xCTString<char> g_sGoPtrDefaultTargetName;
xCTBuffer<xCGameObject* const> const c_vpEmptyGameObjectBuffer;

namespace
{
// Has the cleanup below called with the start flag at the game priority.
xCGlobalFunction s_oCleanupGoPtrGlobals(&_xCleanupGoPtrGlobals, xSGlobalFunctionPriority::eGame, nullptr);

// Both hooks are optional. Without the first, eObjectLevel falls back to the default context;
// without the second, check results go to the log.
xIGoPtr::xTLevelShortNameFunction s_pfLevelShortName = nullptr;
xTGoPtrReportFunction s_pfReport = nullptr;

// The text begins with the context and the character after it is ':'.
bool _BeginsWithContext(xCTStr<char> const& text, xCTStr<char> const& context)
{
    // The strict length test keeps GetAt in range. For the context level, "level:door" has its
    // colon at index 5 and matches, while "levels:door" has an s there and does not.
    unsigned const uLength = context.GetLength();
    return text.GetLength() > uLength && text.GetAt(uLength) == ':' && xCTStr<char>(text.Sz(), uLength).Equals(context);
}

bool _BeginsWith(xCTStr<char> const& text, xCTStr<char> const& head)
{
    return text.GetLength() >= head.GetLength() && xCTStr<char>(text.Sz(), head.GetLength()).Equals(head);
}

// The fixed contexts are handed over as their zero-terminated constants.
xCTStr<char> _ContextView(xCTStr<char> const& name, unsigned length)
{
    if (length == 0)
        return xCTStr<char>();
    // A view cut from "level:door" is not terminated after five characters, as the colon follows.
    // Contexts that are not fixed are still returned as such a view, valid only while the name's
    // text lives.
    xCTStr<char> const oView(name.Sz(), length);
    for (xCTStr<char> const& rFixed : {xIGoPtrOwner::ContextScene, xIGoPtrOwner::ContextLevel, xIGoPtrOwner::ContextSibling})
        if (oView.Equals(rFixed))
            return rFixed;
    return oView;
}

xIMetaType const* _GetGameObjectClass()
{
    xCMetaClass* const pMeta = xCTRegisterClass<xCGameObject>::MetaClass();
    // Null until the class is built, so users of GetTargetType have to cope with null.
    return _xIsMetaClassBuilt(pMeta) ? pMeta : nullptr;
}

// Whether the owner lists a context that begins the target name.
class _xCGoPtrContextLoadedLister : public xIGoPtrOwnerContextLister
{
public:
    // Keeps only a view of the name, so the lister must not outlive that text.
    explicit _xCGoPtrContextLoadedLister(xCTStr<char> const& targetName) : m_oTargetName(targetName) {}

    void AddContext(xCTStr<char> const& context) override
    {
        // Once found, later contexts cannot reset the answer.
        if (!m_bFound)
            m_bFound = _BeginsWithContext(m_oTargetName, context);
    }
    bool IsFound() const { return m_bFound; }

private:
    xCTStr<char> m_oTargetName;
    bool m_bFound = false;
};
} // namespace

void _xCleanupGoPtrGlobals(bool start)
{
    // The start call has nothing to do, since the initialisers above already set the values.
    if (start)
        return;
    g_sGoPtrDefaultContext.Resize(0);
    g_sGoPtrDefaultContextColon.Resize(0);
    g_sGoPtrDefaultTargetName.Resize(0);
}

// ---------------------------------------------------------------------------
// Owner relays.

xCTBuffer<xCGameObject* const> xIGoPtrOwnerRelay::GetSelectableGoList(xCTStr<char> const& context) const
{
    xIGoPtrOwner const* const pOwner = GetActualOwner();
    return pOwner ? pOwner->GetSelectableGoList(context) : c_vpEmptyGameObjectBuffer;
}

xCGameObject* xIGoPtrOwnerRelay::ResolveGo(xCTStr<char> const& name, xCTStr<char> const& context) const
{
    xIGoPtrOwner const* const pOwner = GetActualOwner();
    return pOwner ? pOwner->ResolveGo(name, context) : nullptr;
}

void xIGoPtrOwnerRelay::GetAvaliableContexts(xIGoPtrOwnerContextLister& lister) const
{
    if (xIGoPtrOwner const* const pOwner = GetActualOwner())
        pOwner->GetAvaliableContexts(lister);
}

// ---------------------------------------------------------------------------
// The reference.

void xIGoPtr::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("GO Pointer"_xs);
    // A copy is made by the source's own kind.
    meta.SetConstructFunctions(meta.GetConstructFunction(), &_xCopyConstructGoPtr, meta.GetDestructFunction());
}

// A new reference is unresolved and stays so until _TryToResolve enables it, whatever its name
// says.
xIGoPtr::xIGoPtr()
    : m_pTargetType(nullptr), m_pTarget(nullptr), m_pOwner(nullptr), m_sTargetName(g_sGoPtrDefaultTargetName),
      m_bResolvingEnabled(false)
{
}

xIGoPtr::xIGoPtr(xIMetaType const& targetType) : xIGoPtr()
{
    m_pTargetType = &targetType;
}

xIGoPtr::xIGoPtr(xIMetaType const& targetType, xIGoPtr const& source)
    : m_pTargetType(&targetType), m_pTarget(nullptr), m_pOwner(source.m_pOwner), m_sTargetName(source.m_sTargetName),
      m_bResolvingEnabled(false)
{
}

xIGoPtr::xIGoPtr(xIMetaType const& targetType, xIGoPtrOwner& owner, xSGoPtrContext::EType context)
    : xIGoPtr(owner, context)
{
    m_pTargetType = &targetType;
}

xIGoPtr::xIGoPtr(xIGoPtrOwner& owner, xSGoPtrContext::EType context)
    : m_pTargetType(nullptr), m_pTarget(nullptr), m_pOwner(&owner), m_sTargetName(GetDefaultTargetName(context)),
      m_bResolvingEnabled(false)
{
}

// The target and the enabled flag are left behind, because the owner was told only about the
// source. The copy needs its own _TryToResolve.
xIGoPtr::xIGoPtr(xIGoPtr const& source)
    : m_pTargetType(source.m_pTargetType), m_pTarget(nullptr), m_pOwner(source.m_pOwner),
      m_sTargetName(source.m_sTargetName), m_bResolvingEnabled(false)
{
}

xIGoPtr::~xIGoPtr()
{
    // The owner is called from here, so it must still exist, or have been detached by _Terminate,
    // when a resolved reference dies.
    if (m_pTarget)
        _SetUnresolved(xSGoPtrResolvingChangeReason::eOther);
}

xIGoPtr& xIGoPtr::operator=(xIGoPtr const& source)
{
    // With an equal name the present target is kept and no callback runs. Only the name is ever
    // assigned: target type and owner stay this reference's own.
    if (m_sTargetName.Equals(source.m_sTargetName))
        return *this;
    // The owner sees the reference as it was when it held the target.
    if (m_pTarget)
        _SetUnresolved(xSGoPtrResolvingChangeReason::eAssigned);
    m_sTargetName = source.m_sTargetName;
    // A reference in use stays in use after assignment, while one not yet enabled takes just the
    // name.
    if (m_bResolvingEnabled && !m_sTargetName.IsEmpty())
    {
        xCGameObject* pFound = nullptr;
        if (_FillResolvedPtr(pFound, m_sTargetName))
            _SetResolved(xSGoPtrResolvingChangeReason::eAssigned, *pFound);
    }
    return *this;
}

xCGameObject* xIGoPtr::_TryToResolve(xSGoPtrResolvingChangeReason::EType reason)
{
    // Set even when nothing is found, so that a later SceneChanged or assignment can still resolve
    // the reference.
    m_bResolvingEnabled = true;
    if (m_pTarget || m_sTargetName.IsEmpty())
        return m_pTarget;
    xCGameObject* pFound = nullptr;
    if (_FillResolvedPtr(pFound, m_sTargetName))
        _SetResolved(reason, *pFound);
    return m_pTarget;
}

bool xIGoPtr::SceneChanged()
{
    // Level references cannot change while their level is loaded.
    if (!m_bResolvingEnabled || _BeginsWith(m_sTargetName, xIGoPtrOwner::ContextLevelColon))
        return false;
    xCGameObject* pFound = nullptr;
    _FillResolvedPtr(pFound, m_sTargetName);
    // An unchanged result causes no callbacks. Otherwise the old target is given up before the new
    // one is announced, and true is returned even if the target has merely vanished.
    if (pFound == m_pTarget)
        return false;
    if (m_pTarget)
        _SetUnresolved(xSGoPtrResolvingChangeReason::eSceneChanged);
    if (pFound)
        _SetResolved(xSGoPtrResolvingChangeReason::eSceneChanged, *pFound);
    return true;
}

void xIGoPtr::Unresolve()
{
    if (m_pTarget)
        _SetUnresolved(xSGoPtrResolvingChangeReason::eOther);
    // From here on SceneChanged and assignment leave the target null until _TryToResolve is called
    // again.
    m_bResolvingEnabled = false;
}

void xIGoPtr::_Terminate()
{
    // Must come before the owner is cleared, or the owner would never hear that the target is
    // gone.
    Unresolve();
    m_pOwner = nullptr;
}

void xIGoPtr::_SetResolved(xSGoPtrResolvingChangeReason::EType reason, xCGameObject& target)
{
    if (m_pTarget == &target)
        return;
    if (m_pTarget)
        _SetUnresolved(reason);
    // Stored before the callback, so the owner can already use the target through the reference it
    // receives.
    m_pTarget = &target;
    if (m_pOwner)
        m_pOwner->GoPtrResolved(reason, *this);
}

void xIGoPtr::_SetUnresolved(xSGoPtrResolvingChangeReason::EType reason)
{
    if (!m_pTarget)
        return;
    // The callback comes first for the opposite reason: the owner can still reach the target it is
    // about to lose.
    if (m_pOwner)
        m_pOwner->GoPtrUnresolving(reason, *this);
    m_pTarget = nullptr;
}

xCGameObject* xIGoPtr::TestResolve() const
{
    return TestResolve(m_sTargetName);
}

xCGameObject* xIGoPtr::TestResolve(xCTStr<char> const& name) const
{
    xCGameObject* pFound = nullptr;
    _FillResolvedPtr(pFound, name);
    return pFound;
}

bool xIGoPtr::_FillResolvedPtr(xCGameObject*& result, xCTStr<char> const& name) const
{
    result = nullptr;
    if (name.IsEmpty() || !m_pOwner)
        return false;
    // The first colon splits the text: "door" is looked up in the scene, "level:door" as door in
    // the context level, and "a:b:c" as b:c in context a. A text ending at its first colon has no
    // name and fails without asking the owner.
    int const iColon = name.FindFirstIndex(':');
    if (iColon < 0)
        result = m_pOwner->ResolveGo(name, xIGoPtrOwner::ContextScene);
    else
    {
        unsigned const uColon = unsigned(iColon);
        if (uColon + 1 == name.GetLength())
            return false;
        result = m_pOwner->ResolveGo(name + (uColon + 1), _ContextView(name, uColon));
    }
    return result != nullptr;
}

xIMetaClass const* xIGoPtr::GetTargetBestMetaClass() const
{
    // Goes from the surest source to the vaguest: the held target, a trial look-up without
    // callbacks, a global entry's class, then the declared type.
    if (m_pTarget)
        return m_pTarget->GetMetaClass();
    if (xCGameObject const* const pFound = TestResolve())
        return pFound->GetMetaClass();
    xIMetaClass const* pEntryClass = nullptr;
    if (xGoPtrIsGlobal(*this, &pEntryClass) && pEntryClass)
        return pEntryClass;
    xIMetaType const* const pType = GetTargetType();
    // The cast is valid only for class types, so a declared type of another kind gives null.
    return pType && pType->GetItemType() == xSMetaItemType::eClass ? static_cast<xIMetaClass const*>(pType) : nullptr;
}

xIMetaType const* xIGoPtr::GetTargetType() const
{
    return m_pTargetType ? m_pTargetType : _GetGameObjectClass();
}

void xIGoPtr::_SetOwner(xIGoPtrOwner* owner)
{
    if (owner == m_pOwner)
        return;
    // The old owner must be told before the switch, or the new one would be told of losing a
    // target it never received. The new owner is not searched here.
    if (m_pTarget)
        _SetUnresolved(xSGoPtrResolvingChangeReason::eOther);
    m_pOwner = owner;
}

void xIGoPtr::SetTargetName(xCTStr<char> const& name)
{
    // Unlike assignment, setting a name does not look it up, even when resolving is enabled. The
    // target stays null until _TryToResolve or SceneChanged.
    if (m_pTarget)
        _SetUnresolved(xSGoPtrResolvingChangeReason::eOther);
    m_sTargetName = name;
}

void xIGoPtr::SetTargetName(xCGameObject const& object, xSGoPtrContext::EType context)
{
    if (m_pTarget)
        _SetUnresolved(xSGoPtrResolvingChangeReason::eOther);
    xCTString<char> sName;
    // Every case yields a prefix ending in a colon, to which the object's name is added. While the
    // default context is level, eDefault stores an object named door as "level:door".
    switch (context)
    {
    case xSGoPtrContext::eLevel:
        sName = xIGoPtrOwner::ContextLevelColon;
        break;
    case xSGoPtrContext::eSibling:
        sName = xIGoPtrOwner::ContextSiblingColon;
        break;
    case xSGoPtrContext::eDefault:
        sName = g_sGoPtrDefaultContextColon;
        break;
    case xSGoPtrContext::eObjectLevel:
        // The hook writes the short name straight into sName: cave would give "cave:door". If it
        // fails or leaves the name empty, the default prefix replaces whatever was written.
        if (object.GetLevel() && s_pfLevelShortName && s_pfLevelShortName(object, sName) && !sName.IsEmpty())
            sName._AddChar(':');
        else
            sName = g_sGoPtrDefaultContextColon;
        break;
    default:
        sName = xIGoPtrOwner::ContextSceneColon;
        break;
    }
    sName._AddStr(object.GetGoName());
    m_sTargetName = sName;
}

void xIGoPtr::ClearTargetName()
{
    SetTargetName(g_sGoPtrDefaultTargetName);
}

void xIGoPtr::SpecializeTargetType(xIMetaType const& targetType)
{
    m_pTargetType = &targetType;
    // The old name may not suit the new type, so it goes, and with it any resolved target.
    ClearTargetName();
}

bool xIGoPtr::IsEmpty() const
{
    // A bare prefix such as "level:" names no object and counts as empty too.
    return m_sTargetName.IsEmpty() || m_sTargetName.EndsWith(':');
}

bool xIGoPtr::IsContextEqualTo(xCTStr<char> const& context) const
{
    return _BeginsWithContext(m_sTargetName, context);
}

bool xIGoPtr::IsContextLoaded() const
{
    if (!m_pOwner)
        return false;
    // The owner feeds its contexts to the lister during the call. A name without a colon matches
    // none of them, so it counts as not loaded.
    _xCGoPtrContextLoadedLister oLister(m_sTargetName);
    m_pOwner->GetAvaliableContexts(oLister);
    return oLister.IsFound();
}

void xIGoPtr::GetContextName(xCTString<char>& out) const
{
    for (xCTStr<char> const& rFixed : {xIGoPtrOwner::ContextScene, xIGoPtrOwner::ContextLevel, xIGoPtrOwner::ContextSibling})
        if (_BeginsWithContext(m_sTargetName, rFixed))
        {
            out = rFixed;
            return;
        }
    // A name without a colon, or with the colon in first place, yields the default context.
    int const iColon = m_sTargetName.FindFirstIndex(':');
    // Assigned, as in the other cases, whatever out held.
    if (iColon > 0)
        out = xCTStr<char>(m_sTargetName.Sz(), unsigned(iColon));
    else
        out = g_sGoPtrDefaultContext;
}

xCTStr<char> xIGoPtr::GetGoNameOnly() const
{
    int const iColon = m_sTargetName.FindFirstIndex(':');
    if (iColon < 0)
        return m_sTargetName;
    // In "level:door" the colon is at 5 and the view starts at 6. It points into the stored name,
    // so it must not be kept across a change of that name.
    return m_sTargetName + unsigned(iColon + 1);
}

bool xIGoPtr::Serialize(xISerializer& serializer, char const*)
{
    // Saving writes this 2, and loading overwrites it with the recorded version.
    int iVersion = 2;
    if (!serializer.Serialize(iVersion, ""))
        return false;
    if (serializer.IsSaving())
        return serializer.Serialize(m_sTargetName, "");
    // Only versions 1 and 2 exist: any other word is a damaged or foreign record.
    if (iVersion != 1 && iVersion != 2)
    {
        xLog(xSLogLevel::Error, "xGoPtr", "unknown version %d of an object reference, not loaded", iVersion);
        return false;
    }
    // Read into a local first, so a failed read leaves the old name and target as they were.
    xCTString<char> sName;
    if (!serializer.Serialize(sName, ""))
        return false;
    if (m_pTarget)
        _SetUnresolved(xSGoPtrResolvingChangeReason::eOther);
    // Version 1 had two spellings for no target, an empty text and the none name, and both become
    // the current default. In version 2 the none name gets no special treatment.
    if ((iVersion == 1 && (sName.IsEmpty() || sName.Equals(c_sGoPtrNoneName))) || sName.Equals(g_sGoPtrDefaultTargetName))
        m_sTargetName = g_sGoPtrDefaultTargetName;
    else
        m_sTargetName = static_cast<xCTString<char>&&>(sName);
    return true;
}

void xIGoPtr::ComputeDebugName(xCTString<char>& out) const
{
    out._AddStr("GO Pointer"_xs);
}

void xIGoPtr::Format(xCTString<char>& out) const
{
    // Appends to what out already holds, for example "level:door" followed by the type's name in
    // brackets. The brackets stay empty while no type is known.
    out._AddStr(m_sTargetName);
    out._AddChar('(');
    if (xIMetaType const* const pType = GetTargetType())
        out._AddStr(pType->GetName());
    out._AddChar(')');
}

void xIGoPtr::Format(xCTString<wchar_t>& out) const
{
    out._AddStr(m_sTargetName);
    out._AddChar(L'(');
    if (xIMetaType const* const pType = GetTargetType())
        out._AddStr(pType->GetName());
    out._AddChar(L')');
}

xCTStr<char> xIGoPtr::GetDefaultTargetName(xSGoPtrContext::EType context)
{
    switch (context)
    {
    case xSGoPtrContext::eScene:
        return xIGoPtrOwner::ContextSceneColon;
    case xSGoPtrContext::eLevel:
        return xIGoPtrOwner::ContextLevelColon;
    case xSGoPtrContext::eSibling:
        return xIGoPtrOwner::ContextSiblingColon;
    // Covers eObjectLevel as well, since there is no object here whose level could be asked. The
    // returned view follows the global, which SetDefaultContext may change.
    default:
        return g_sGoPtrDefaultTargetName;
    }
}

void xIGoPtr::SetDefaultContext(xCTStr<char> const& context)
{
    // The context may be a view of the globals it replaces.
    xCTString<char> const sContext(context);
    g_sGoPtrDefaultContext = sContext;
    g_sGoPtrDefaultContextColon = sContext;
    g_sGoPtrDefaultContextColon._AddChar(':');
    // The target name takes only the fixed prefixes: a context such as cave sets the colon form to
    // "cave:" but leaves new references with the scene prefix. References that already exist keep
    // their names.
    if (sContext.IsEmpty())
        g_sGoPtrDefaultTargetName = xCTStr<char>();
    else if (sContext.Equals(xIGoPtrOwner::ContextLevel))
        g_sGoPtrDefaultTargetName = xIGoPtrOwner::ContextLevelColon;
    else if (sContext.Equals(xIGoPtrOwner::ContextSibling))
        g_sGoPtrDefaultTargetName = xIGoPtrOwner::ContextSiblingColon;
    else
        g_sGoPtrDefaultTargetName = xIGoPtrOwner::ContextSceneColon;
}

xCTStr<char> xIGoPtr::GetDefaultContext()
{
    return g_sGoPtrDefaultContext;
}

xCTStr<char> xIGoPtr::GetDefaultContextColon()
{
    return g_sGoPtrDefaultContextColon;
}

void xIGoPtr::_SetLevelShortNameFunction(xTLevelShortNameFunction function)
{
    s_pfLevelShortName = function;
}

void _xCopyConstructGoPtr(void* object, void const* source)
{
    if (!object)
        return;
    xIGoPtr const& rSource = *static_cast<xIGoPtr const*>(source);
    // The holder knows just the base type, so the source supplies the function that builds its own
    // kind. It receives raw storage, which must be large enough for that kind and hold no live
    // object.
    if (xIGoPtr::xTCopyConstruct const pfCopy = rSource.GetCopyConstruct())
    {
        pfCopy(object, source);
        return;
    }
    // The storage must hold a reference whatever happens: the holder destroys it later.
    xLog(xSLogLevel::Error, "xGoPtr", "a reference of a kind without copy function cannot be copied; \"%s\" is not copied",
         rSource.GetTargetName().Sz());
    ::new (object) xIGoPtr();
}

// ---------------------------------------------------------------------------
// Level checks.

bool xGoPtrIsGlobal(xIGoPtr const& reference, xIMetaClass const** entryClass)
{
    using xTNode = xCTGlobalListNode<xIGoPtrUiExtender>;
    xTNode::xSList const* const pList = xTNode::GetGlobalList();
    // With no extender registered, no name can be global.
    if (!pList)
        return false;
    xCTString<char> sContext;
    reference.GetContextName(sContext);
    xCTStr<char> const oName = reference.GetGoNameOnly();
    xCTVector<xCGoPtrUiExtenderEntry> voEntries;
    for (xIGoPtrUiExtender* pExtender = pList->m_pFirst; pExtender && pExtender != xTNode::GetEnd();
         pExtender = pExtender->GetNext())
    {
        // Emptied for each extender, so names already compared are not compared again.
        voEntries.Clear();
        pExtender->GetGlobalObjectNames(sContext, voEntries);
        for (xCGoPtrUiExtenderEntry const& rEntry : voEntries)
            if (rEntry.m_sName.Equals(oName))
            {
                // Written only on a match, and the entry's class may itself be null. Callers
                // should preset their pointer and test it afterwards, as GetTargetBestMetaClass
                // does.
                if (entryClass)
                    *entryClass = rEntry.m_pMetaClass;
                return true;
            }
    }
    return false;
}

bool xGoPtrUsingSceneInsteadOfLevel(xIGoPtr const& reference)
{
    xIGoPtrOwner const* const pOwner = reference.GetOwner();
    // True only when the level also has an object of that name. The tests run in this order so the
    // owner is asked last, and only about named scene references.
    return pOwner && reference.IsNotEmpty() && reference.IsContextScene() &&
           pOwner->ResolveGo(reference.GetGoNameOnly(), xIGoPtrOwner::ContextLevel) != nullptr;
}

bool xComputeGoPtrCheckEntry(xIGoPtr const& reference, xCTStr<char> const& label, unsigned& level, xCTString<char>& text)
{
    if (reference.IsEmpty())
        return false;
    xCTString<char> sContext;
    reference.GetContextName(sContext);
    // Level references are always looked up and scene references never. Other contexts are checked
    // only if the owner lists them, so a reference into an unloaded context is not reported as
    // missing.
    bool const bChecked = sContext.Equals(xIGoPtrOwner::ContextLevel) ||
                          (!sContext.Equals(xIGoPtrOwner::ContextScene) && reference.IsContextLoaded());
    char const* szFormat = nullptr;
    // A name counts as missing only if neither the owner nor the extenders know it. This gives
    // level 1, a warning, while the milder scene case below gives level 0.
    if (bChecked && !reference.TestResolve() && !xGoPtrIsGlobal(reference, nullptr))
    {
        level = 1;
        szFormat = "{0}: Pointer ({1}): {2} not found";
    }
    else if (xGoPtrUsingSceneInsteadOfLevel(reference))
    {
        level = 0;
        szFormat = "{0}: Pointer ({1}): {2} is using scene instead of level";
    }
    else
        return false;
    xIMetaType const* const pType = reference.GetTargetType();
    // Cleared so that a reused string does not bring old text along. The label Door, a type
    // labelled T and the name "level:door" give "Door: Pointer (T): level:door not found".
    text = xCTStr<char>();
    xStringBlindFormat(text, szFormat, label, pType ? pType->GetLabel() : xCTStr<char>(), reference.GetTargetName());
    return true;
}

void xWarnIfGoPtrNotFound(xCGameReport& report, xIGoPtr const& reference, xCTStr<char> const& label, unsigned int id,
                          xIGameAtom const* source)
{
    unsigned uLevel = 0;
    xCTString<char> sText;
    // Level and text are filled in only when this returns true, so they must not be used
    // otherwise.
    if (!xComputeGoPtrCheckEntry(reference, label, uLevel, sText))
        return;
    // The hook also receives the id and source, which the log form leaves out.
    if (s_pfReport)
        s_pfReport(report, uLevel, sText, id, source);
    else
        xLogText(uLevel == 1 ? xSLogLevel::Warn : xSLogLevel::Info, "xGoPtr", sText.Sz());
}

void xSetGoPtrReportFunction(xTGoPtrReportFunction function)
{
    s_pfReport = function;
}
