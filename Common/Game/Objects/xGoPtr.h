// Object references: a game object named by "context:name" and a declared
// target type, resolved lazily through the owner that declares the reference
// (a game object, a component through a relay). The owner is told whenever
// the reference gains or loses its target. Also the owner interface, its
// relays, the process-wide default context and the level-check helpers.
// Typed references as reflected types: xGoPtrMetaClass.h.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <new>
#include <type_traits>

class xCGameObject;
class xCGameReport;
class xCMetaClass;
class xIGameAtom;
class xIGoPtr;
class xIMetaClass;
class xIMetaType;
class xISerializer;
template <class T>
class xCTRegisterClass;

// What a target name is built from.
struct xSGoPtrContext
{
    enum EType
    {
        eScene = 0,
        eLevel = 1,
        eSibling = 2,
        // The process-wide default context.
        eDefault = 3,
        // The referenced object's own level, by its streamed short name.
        eObjectLevel = 4
    };
};

// Why the owner is told that a reference gained or loses its target.
struct xSGoPtrResolvingChangeReason
{
    enum EType
    {
        // The name was assigned from another reference.
        eAssigned = 0,
        // The scene's objects changed (SceneChanged).
        eSceneChanged = 1,
        // Anything else: resolve, unresolve, new name or type, destruction.
        eOther = 2
    };
};

// Receives the contexts an owner can resolve in.
class xIGoPtrOwnerContextLister
{
public:
    virtual ~xIGoPtrOwnerContextLister() = default;
    virtual void AddContext(xCTStr<char> const& context) = 0;
};

// What a reference asks of whoever declares it.
class xIGoPtrOwner
{
public:
    // The fixed contexts; any other context is the short name of a streamed level.
    static constexpr xCTStr<char> ContextScene = "scene"_xs;
    static constexpr xCTStr<char> ContextLevel = "level"_xs;
    static constexpr xCTStr<char> ContextSibling = "sib"_xs;
    static constexpr xCTStr<char> ContextSceneColon = "scene:"_xs;
    static constexpr xCTStr<char> ContextLevelColon = "level:"_xs;
    static constexpr xCTStr<char> ContextSiblingColon = "sib:"_xs;

    virtual ~xIGoPtrOwner() = default;
    // The objects the editor offers for the context.
    virtual xCTBuffer<xCGameObject* const> GetSelectableGoList(xCTStr<char> const& context) const = 0;
    // The object of that name in the context, or null; an empty name finds
    // nothing. Both texts may be views into a longer name: compare them by
    // length (Equals), not as zero-terminated texts.
    virtual xCGameObject* ResolveGo(xCTStr<char> const& name, xCTStr<char> const& context) const = 0;
    virtual void GetAvaliableContexts(xIGoPtrOwnerContextLister& lister) const = 0;
    // Told after the target is stored and before it is cleared.
    virtual void GoPtrResolved(xSGoPtrResolvingChangeReason::EType, xIGoPtr const&) {}
    virtual void GoPtrUnresolving(xSGoPtrResolvingChangeReason::EType, xIGoPtr const&) {}
};

// An owner that forwards its look-ups to another; without one it finds nothing.
class xIGoPtrOwnerRelay : public xIGoPtrOwner
{
public:
    virtual xIGoPtrOwner* GetActualOwner() const = 0;

    xCTBuffer<xCGameObject* const> GetSelectableGoList(xCTStr<char> const& context) const override;
    xCGameObject* ResolveGo(xCTStr<char> const& name, xCTStr<char> const& context) const override;
    void GetAvaliableContexts(xIGoPtrOwnerContextLister& lister) const override;
};

class xCGoPtrOwnerRelay : public xIGoPtrOwnerRelay
{
public:
    explicit xCGoPtrOwnerRelay(xIGoPtrOwner* actualOwner = nullptr) : m_pActualOwner(actualOwner) {}

    xIGoPtrOwner* GetActualOwner() const override { return m_pActualOwner; }
    void SetActualOwner(xIGoPtrOwner* actualOwner) { m_pActualOwner = actualOwner; }

private:
    xIGoPtrOwner* m_pActualOwner;
};

// A reference to a game object by name ("GO Pointer").
class xIGoPtr
{
    xMETA_CLASS(xIGoPtr, xCNullClass, 0x022E97D6u);

public:
    using xTCopyConstruct = void (*)(void* object, void const* source);

    static void StaticConstructor(xCMetaClass& meta);

    // Target type xCGameObject, no owner, the default target name.
    xIGoPtr();
    explicit xIGoPtr(xIMetaType const& targetType);
    // The given type, the source's owner and name; unresolved.
    xIGoPtr(xIMetaType const& targetType, xIGoPtr const& source);
    // The bare context "scene:", "level:" or "sib:" for contexts 0 to 2, the
    // default target name otherwise.
    xIGoPtr(xIMetaType const& targetType, xIGoPtrOwner& owner, xSGoPtrContext::EType context);
    // The same with the target type xCGameObject.
    xIGoPtr(xIGoPtrOwner& owner, xSGoPtrContext::EType context);
    // The source's type, owner and name; unresolved.
    xIGoPtr(xIGoPtr const& source);
    // Releases the target (reason 2).
    virtual ~xIGoPtr();
    // The function that copy-constructs a reference of this kind; none for the base.
    virtual xTCopyConstruct GetCopyConstruct() const { return nullptr; }

    // Copies the name only; see the unit for how the target follows.
    xIGoPtr& operator=(xIGoPtr const& source);
    // Target names only.
    bool operator==(xIGoPtr const& other) const { return m_sTargetName.Equals(other.m_sTargetName); }
    bool operator!=(xIGoPtr const& other) const { return !(*this == other); }

    // Resolution. _TryToResolve enables resolving and resolves a missing
    // target; users ask with reason 2 when they need the target.
    xCGameObject* _TryToResolve(xSGoPtrResolvingChangeReason::EType reason = xSGoPtrResolvingChangeReason::eOther);
    // Re-resolves while resolving is enabled, except "level:" names; true
    // when the target changed (reason 1).
    bool SceneChanged();
    // Releases the target (reason 2) and disables resolving.
    void Unresolve();
    // Unresolve, then forgets the owner: the reference tells nobody until it
    // is given an owner again.
    void _Terminate();
    void _SetResolved(xSGoPtrResolvingChangeReason::EType reason, xCGameObject& target);
    void _SetUnresolved(xSGoPtrResolvingChangeReason::EType reason);
    // What the name, or another name, resolves to now; nothing is stored.
    xCGameObject* TestResolve() const;
    xCGameObject* TestResolve(xCTStr<char> const& name) const;
    // The owner's answer for "context:name"; a bare name is looked up in the scene.
    bool _FillResolvedPtr(xCGameObject*& result, xCTStr<char> const& name) const;
    // The target's class, else that of what the name resolves to, else that
    // of the global entry of the name, else the declared type.
    xIMetaClass const* GetTargetBestMetaClass() const;

    xCGameObject* GetTarget() const { return m_pTarget; }
    bool IsResolved() const { return m_pTarget != nullptr; }
    bool IsResolvingEnabled() const { return m_bResolvingEnabled; }
    // The declared class; xCGameObject's until specialised (null before reflection starts).
    xIMetaType const* GetTargetType() const;
    xIGoPtrOwner* GetOwner() const { return m_pOwner; }
    // Releases the target (reason 2, to the old owner) first.
    void _SetOwner(xIGoPtrOwner* owner);

    // Names. Each releases the target (reason 2) and resolves nothing.
    xCTString<char> const& GetTargetName() const { return m_sTargetName; }
    void SetTargetName(xCTStr<char> const& name);
    // A context prefix and the object's name.
    void SetTargetName(xCGameObject const& object, xSGoPtrContext::EType context);
    void ClearTargetName();
    // Sets the type, releases the target and takes the default target name.
    void SpecializeTargetType(xIMetaType const& targetType);

    // Queries on the name.
    // Empty, or a context alone ("level:").
    bool IsEmpty() const;
    bool IsNotEmpty() const { return !IsEmpty(); }
    bool IsContextScene() const { return IsContextEqualTo(xIGoPtrOwner::ContextScene); }
    bool IsContextLevel() const { return IsContextEqualTo(xIGoPtrOwner::ContextLevel); }
    bool IsContextSibling() const { return IsContextEqualTo(xIGoPtrOwner::ContextSibling); }
    // The name begins with the context followed by ':'.
    bool IsContextEqualTo(xCTStr<char> const& context) const;
    // The owner lists a context that begins the name, followed by ':'.
    bool IsContextLoaded() const;
    // The context the name names; a bare name or a leading ':' names the default context.
    void GetContextName(xCTString<char>& out) const;
    // After the first ':' (empty when it is last); the whole name without one.
    xCTStr<char> GetGoNameOnly() const;

    // A version word (2), then the name; both unnamed.
    bool Serialize(xISerializer& serializer, char const* name);
    // Appends "GO Pointer".
    void ComputeDebugName(xCTString<char>& out) const;
    // The name, then the declared type's name in parentheses.
    void Format(xCTString<char>& out) const;
    void Format(xCTString<wchar_t>& out) const;

    // The default context and the names built from it.
    static xCTStr<char> GetDefaultTargetName(xSGoPtrContext::EType context);
    static void SetDefaultContext(xCTStr<char> const& context);
    static xCTStr<char> GetDefaultContext();
    static xCTStr<char> GetDefaultContextColon();

    // Finds the short name under which the scene's streamer knows the
    // object's level; installed by the scene. Without one no object has a
    // level short name.
    using xTLevelShortNameFunction = bool (*)(xCGameObject const& object, xCTString<char>& shortName);
    static void _SetLevelShortNameFunction(xTLevelShortNameFunction function);

protected:
    xIMetaType const* m_pTargetType;
    xCGameObject* m_pTarget;
    xIGoPtrOwner* m_pOwner;
    xCTString<char> m_sTargetName;
    bool m_bResolvingEnabled;
};

// A reference declared for objects of class T. The declared type stays
// xCGameObject's until the owner specialises it; Get answers null for a
// target that is not a T.
template <class T>
class xCTGoPtr : public xIGoPtr
{
public:
    xCTGoPtr() = default;
    xCTGoPtr(xIGoPtrOwner& owner, xSGoPtrContext::EType context) : xIGoPtr(owner, context) {}
    xCTGoPtr(xIMetaType const& targetType, xIGoPtrOwner& owner, xSGoPtrContext::EType context)
        : xIGoPtr(targetType, owner, context)
    {
    }
    xCTGoPtr(xCTGoPtr const& source) = default;
    xCTGoPtr& operator=(xCTGoPtr const& source)
    {
        xIGoPtr::operator=(source);
        return *this;
    }
    xCTGoPtr& operator=(xIGoPtr const& source)
    {
        xIGoPtr::operator=(source);
        return *this;
    }

    // Resolves when needed (reason 2).
    T* Get() { return _Typed(_TryToResolve(xSGoPtrResolvingChangeReason::eOther)); }
    T* operator->() { return Get(); }
    // The stored target only.
    T* GetResolved() const { return _Typed(m_pTarget); }

private:
    static T* _Typed(xCGameObject* object)
    {
        if constexpr (std::is_same_v<T, xCGameObject>)
            return object;
        else
            return dynamic_cast<T*>(object);
    }
};

// The typed reference that reflection can copy: its copy function builds an
// xCTGoPtrImpl<T> with the source's type, owner and name, unresolved.
template <class T>
class xCTGoPtrImpl : public xCTGoPtr<T>
{
public:
    xCTGoPtrImpl() = default;
    xCTGoPtrImpl(xIGoPtrOwner& owner, xSGoPtrContext::EType context) : xCTGoPtr<T>(owner, context) {}
    xCTGoPtrImpl(xIMetaType const& targetType, xIGoPtrOwner& owner, xSGoPtrContext::EType context)
        : xCTGoPtr<T>(targetType, owner, context)
    {
    }
    xCTGoPtrImpl(xCTGoPtrImpl const& source) = default;
    xCTGoPtrImpl& operator=(xCTGoPtrImpl const& source)
    {
        xIGoPtr::operator=(source);
        return *this;
    }
    xCTGoPtrImpl& operator=(xIGoPtr const& source)
    {
        xIGoPtr::operator=(source);
        return *this;
    }

    xIGoPtr::xTCopyConstruct GetCopyConstruct() const override { return &_CopyConstruct; }

private:
    static void _CopyConstruct(void* object, void const* source)
    {
        if (object)
            ::new (object) xCTGoPtrImpl(*static_cast<xCTGoPtrImpl const*>(source));
    }
};

template <class TChar>
struct xSTStringFormat<xIGoPtr, TChar>
{
    static void Format(xIGoPtr const& value, xCTString<TChar>& out, xITypeFormatParam&) { value.Format(out); }
};
template <class T, class TChar>
struct xSTStringFormat<xCTGoPtr<T>, TChar> : xSTStringFormat<xIGoPtr, TChar>
{
};
template <class T, class TChar>
struct xSTStringFormat<xCTGoPtrImpl<T>, TChar> : xSTStringFormat<xIGoPtr, TChar>
{
};

// Defined with the typed references' meta class (xGoPtrMetaClass.h), which a
// unit reflecting a typed reference includes.
template <class T>
class xCTRegisterClass<xCTGoPtr<T>>;
template <class T>
class xCTRegisterClass<xCTGoPtrImpl<T>>;

// The process-wide defaults: the default context in its two forms ("level",
// "level:" at first) and the default target name (empty at first; "level:"
// once the game has set the context "level").
extern xCTString<char> g_sGoPtrDefaultContext;
extern xCTString<char> g_sGoPtrDefaultContextColon;
extern xCTString<char> g_sGoPtrDefaultTargetName;
// A stored name that stands for no target.
inline constexpr xCTStr<char> c_sGoPtrNoneName = "-- None --"_xs;
// Shut-down: empties the three strings.
void _xCleanupGoPtrGlobals(bool start);
// The help of script arguments that take an object or a point.
inline constexpr xCTStr<char> c_sVec3TargetScriptArg = "Can be a xCGameObject or a xCVec3"_xs;
// The shared empty object list of owners that have none to offer.
extern xCTBuffer<xCGameObject* const> const c_vpEmptyGameObjectBuffer;

// Level checks.
// Some registered extender offers the reference's object name as a global
// name of its context; the entry's class through entryClass when not null.
bool xGoPtrIsGlobal(xIGoPtr const& reference, xIMetaClass const** entryClass);
// A non-empty "scene:" reference whose owner finds the name in the level.
bool xGoPtrUsingSceneInsteadOfLevel(xIGoPtr const& reference);
// The entry xWarnIfGoPtrNotFound adds: a warning (1) "<label>: Pointer
// (<type label>): <name> not found", or an information (0) "... is using
// scene instead of level"; false when there is none.
bool xComputeGoPtrCheckEntry(xIGoPtr const& reference, xCTStr<char> const& label, unsigned& level,
                             xCTString<char>& text);
// Adds that entry, with the id and source atom, to the report.
void xWarnIfGoPtrNotFound(xCGameReport& report, xIGoPtr const& reference, xCTStr<char> const& label, unsigned int id,
                          xIGameAtom const* source);
// How an entry reaches the report; installed where the report is built.
// Until then entries go to the log.
using xTGoPtrReportFunction = void (*)(xCGameReport& report, unsigned level, xCTStr<char> const& text, unsigned int id,
                                       xIGameAtom const* source);
void xSetGoPtrReportFunction(xTGoPtrReportFunction function);
