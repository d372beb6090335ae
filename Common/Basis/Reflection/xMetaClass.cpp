// Meta classes: the class interface, the class tree and the class record with
// its members.
#include "Common/Basis/Reflection/xMetaClass.h"

#include "Common/Basis/Editing/xMetaAspect.h"
#include "Common/Basis/Reflection/xMetaAttribute.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaFunction.h"
#include "Common/Basis/Reflection/xMetaItemUserData.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xMetaProperty.h"
#include "Common/Kernel/Diagnostics/xLog.h"

namespace
{
// Keeps the tree of classes that reflection walks, and the members registered for each class.
// Registration gives a member its class, id and name and puts it in a typed list; fields also
// enter a chain, newest first. Look-ups start at one class and, when asked, climb the super links
// to the first match, so a class hides an inherited member of the same kind and id. The super
// class should be set before Initialize, which makes a default aspect only for a class without
// one, and before fields are registered, since they take the default aspect at that moment.
constexpr xCTStr<char> c_sUnnamedMember = "<unnamed meta member>"_xs;
constexpr xCTStr<char> c_sUnnamedAspect = "<unnamed aspect>"_xs;
constexpr xCTStr<char> c_sUnnamedAdapter = "<unnamed meta adapter>"_xs;
constexpr xCTStr<char> c_sDefaultAspectName = "Default aspect"_xs;

// The empty lists of a class that keeps none, shared by all of them.
template <class T>
xCTVector<T*> const& EmptyList()
{
    // A function static lives until the program ends, so handing out a reference is fine, and it
    // is built on first use.
    static xCTVector<T*> const s_vEmpty;
    return s_vEmpty;
}

// The first member with the id in one list of the class, then (when asked)
// in the same list of each super class.
template <class T, class TGetList>
T const* FindInChain(xIMetaClass const& first, xUInt32 id, bool searchSuper, TGetList const& getList)
{
    // Without searchSuper the step yields null and the loop ends after the first class. Within one
    // list the member registered first wins.
    for (xIMetaClass const* pClass = &first; pClass; pClass = searchSuper ? pClass->GetSuperClass() : nullptr)
        for (T const* pMember : getList(*pClass))
            if (pMember->GetId() == id)
                return pMember;
    return nullptr;
}

// Adapters sit in a linked list of objects, not in a vector of pointers, so they need their own
// walk. New adapters go to the front, so here the latest one with an id wins.
xIMetaAdapter const* FindAdapterInChain(xIMetaClass const& first, xUInt32 id, bool searchSuper)
{
    for (xIMetaClass const* pClass = &first; pClass; pClass = searchSuper ? pClass->GetSuperClass() : nullptr)
        for (xIMetaAdapter const& rAdapter : pClass->GetAdapters())
            if (rAdapter.GetId() == id)
                return &rAdapter;
    return nullptr;
}

// The lists are read through the class's getters, which give an empty list when there is nothing,
// so the search needs no null test.
auto const c_fnAttributes = [](xIMetaClass const& c) -> auto const& { return c.GetAttributes(); };
auto const c_fnProperties = [](xIMetaClass const& c) -> auto const& { return c.GetProperties(); };
auto const c_fnMethods = [](xIMetaClass const& c) -> auto const& { return c.GetMethods(); };
auto const c_fnFunctions = [](xIMetaClass const& c) -> auto const& { return c.GetFunctions(); };
auto const c_fnAspects = [](xIMetaClass const& c) -> auto const& { return c.GetAspects(); };

// Clears each member and destroys those the class owns; then empties the list.
template <class T>
void ReleaseList(xCTVector<T*>& list)
{
    for (T* pMember : list)
    {
        // Members the class does not own are cleared too; the flag decides only about the delete.
        pMember->Clear();
        if (!pMember->HasItemFlags(xSMetaItemFlag::eNotOwned))
            delete pMember;
    }
    list.Clear();
}
} // namespace

// ---------------------------------------------------------------------------
// xIMetaClass

xIMetaClass::xIMetaClass(xUInt32 id, bool first, bool second, bool native, bool abstract)
    : xIMetaType(id, false, first, second), m_pTypeInfo(nullptr), m_u32RegistryPosition(xCt::uMax)
{
    SetItemFlags(xSMetaItemFlag::eClassNative, native);
    SetItemFlags(xSMetaItemFlag::eClassAbstract, abstract);
}

// Aspect and interface class are compared by address. If two adapters of one class serve the same
// pair, the one added last is found, because it stands first in the list.
xIMetaAdapter const* xIMetaClass::FindAdapter(xIMetaClass const& apiClass, xIMetaAspect const& aspect, bool searchSuper) const
{
    for (xIMetaClass const* pClass = this; pClass; pClass = searchSuper ? pClass->GetSuperClass() : nullptr)
        for (xIMetaAdapter const& rAdapter : pClass->GetAdapters())
            if (rAdapter.GetAspect() == &aspect && rAdapter.GetApiMetaClass() == &apiClass)
                return &rAdapter;
    return nullptr;
}

void xIMetaClass::SetName(xCTStr<char> const& name)
{
    xIMetaType::SetName(name);
    // The top value means the class has no place in the registry yet, so naming a class before it
    // is registered notifies nobody.
    if (m_u32RegistryPosition != xCt::uMax)
        xCMetaClassLister::_OnClassRenamed();
}

// Only the flag is set at this level; xCMetaClass adds the default aspect.
void xIMetaClass::Initialize()
{
    SetItemFlags(xSMetaItemFlag::eClassInitialized, true);
}

// This and the getters below answer for a class that keeps no such members, so callers can loop
// over the result directly.
xCTVector<xIMetaAttribute*> const& xIMetaClass::GetAttributes() const
{
    return EmptyList<xIMetaAttribute>();
}

xCTVector<xIMetaProperty*> const& xIMetaClass::GetProperties() const
{
    return EmptyList<xIMetaProperty>();
}

xCTVector<xIMetaMethod*> const& xIMetaClass::GetMethods() const
{
    return EmptyList<xIMetaMethod>();
}

xCTVector<xIMetaFunction*> const& xIMetaClass::GetFunctions() const
{
    return EmptyList<xIMetaFunction>();
}

xCTVector<xIMetaAspect*> const& xIMetaClass::GetAspects() const
{
    return EmptyList<xIMetaAspect>();
}

xCMetaAdapterList const& xIMetaClass::GetAdapters() const
{
    static xCMetaAdapterList const s_oEmpty;
    return s_oEmpty;
}

xCMetaClassChildList const& xIMetaClass::GetChildClasses() const
{
    static xCMetaClassChildList const s_oEmpty;
    return s_oEmpty;
}

// Goes down the tree by calling itself on each child. A class without a child list ends its
// branch.
void xIMetaClass::PassToChildren()
{
    xCMetaClassChildList* const pChildren = _GrabChildClasses();
    if (!pChildren)
        return;
    for (xCKindMetaClass& rChild : *pChildren)
        rChild.PassToChildren();
}

// A class without a super class is its own root, so there is always an answer. The super links
// must not form a ring, or the walk would not end.
xIMetaClass const& xIMetaClass::GetRootClass() const
{
    xIMetaClass const* pRoot = this;
    while (pRoot->GetSuperClass())
        pRoot = pRoot->GetSuperClass();
    return *pRoot;
}

// Starts at the super class, so a class is not its own child, while IsKindOf says yes to itself.
// With C under B under A, C is a child of A and of B but not of C.
bool xIMetaClass::IsChildOfClass(xIMetaClass const& ancestor) const
{
    for (xIMetaClass const* pClass = GetSuperClass(); pClass; pClass = pClass->GetSuperClass())
        if (pClass == &ancestor)
            return true;
    return false;
}

// The lister does the search; this class only picks which of its two forms is used.
void xIMetaClass::ComputeInheritedClasses(xCTVector<xIMetaClass const*>& list, bool allLevels) const
{
    xCMetaClassLister const& rLister = xCMetaClassLister::GrabInstance();
    if (allLevels)
        rLister.ComputeAllInheritedClasses(*this, list);
    else
        rLister.ComputeInheritedClasses(*this, list);
}

void xIMetaClass::IterateInheritedClasses(xCTCall1<xIMetaClass const&, xIteration::EType> const& call, bool allLevels) const
{
    xCMetaClassLister const& rLister = xCMetaClassLister::GrabInstance();
    if (allLevels)
        rLister.IterateAllInheritedClasses(*this, call);
    else
        rLister.IterateInheritedClasses(*this, call);
}

// With D under B under A, and C under A, the pair (D, C) tries D, then B, then A and returns A. If
// b derives from a, the answer is a itself; classes with different roots give null.
xIMetaClass const* xIMetaClass::ComputeBestCommonMetaClass(xIMetaClass const& a, xIMetaClass const& b)
{
    // Walk a's chain; the first class that b is a kind of is the answer.
    for (xIMetaClass const* pCandidate = &a; pCandidate; pCandidate = pCandidate->GetSuperClass())
        if (b.IsKindOf(*pCandidate))
            return pCandidate;
    return nullptr;
}

bool xIMetaClass::IsNullMetaClass() const
{
    // There is one null meta class, held by the lister, so comparing addresses is enough.
    return this == &xCMetaClassLister::_GrabNullMetaClass();
}

// The nearest class wins, so a class can replace what it would inherit by storing its own data
// under the same id.
xIMetaItemUserData* xIMetaClass::FindUserDataRec(xUInt32 id) const
{
    for (xIMetaClass const* pClass = this; pClass; pClass = pClass->GetSuperClass())
        if (xIMetaItemUserData* const pData = pClass->FindUserData(id))
            return pData;
    return nullptr;
}

xIMetaItemUserData* xIMetaClass::FindIconDataRec() const
{
    // A class without its own icon shows that of its nearest super class that has one.
    return FindUserDataRec(c_uIconTextureMetaItemUserDataId);
}

// ---------------------------------------------------------------------------
// xCKindMetaClass

xCKindMetaClass::xCKindMetaClass() : xIMetaClass(0, true, false, false, false), m_pSuperClass(nullptr), m_pfBestMetaClass(nullptr)
{
}

xCKindMetaClass::~xCKindMetaClass()
{
    // Children hold a pointer to the list inside this object, so they must be unlinked before that
    // list goes away.
    _DetachChildren();
    // A class destroyed before its super class leaves the super's children,
    // which would otherwise keep a dangling link.
    if (_xCNodeListLinks::m_pList)
        _xCNodeListLinks::m_pList->_Remove(*this);
}

// Returns the number of children the super class now has, this one included, or 0 when it keeps no
// child list. A class may be moved by calling this again.
unsigned xCKindMetaClass::SetSuperClass(xIMetaClass& superClass)
{
    // The links are part of the class object, so it can be in one list at a time and has to leave
    // the old one first.
    if (_xCNodeListLinks::m_pList)
        _xCNodeListLinks::m_pList->_Remove(*this);
    // Set even when the super class keeps no child list: upward walks such as IsKindOf still work
    // then, and only downward walks miss this class.
    m_pSuperClass = &superClass;
    xCMetaClassChildList* const pChildren = superClass._GrabChildClasses();
    if (!pChildren)
        return 0;
    pChildren->AddFirst(*this);
    return pChildren->GetCount();
}

// True for the class itself and for each class above it. A type that is not a class is not met on
// the chain, so it gives false.
bool xCKindMetaClass::IsKindOf(xIMetaType const& other) const
{
    for (xIMetaClass const* pClass = this; pClass; pClass = pClass->GetSuperClass())
        if (pClass == &other)
            return true;
    return false;
}

xIMetaType const* xCKindMetaClass::GetObjectBestMetaType(void const* object) const
{
    return GetObjectBestMetaClass(object);
}

// Finds the real class of an object through the registered function. A missing function, a null
// object or a null answer all fall back to this class, so the result is not null.
xIMetaClass const* xCKindMetaClass::GetObjectBestMetaClass(void const* object) const
{
    if (!m_pfBestMetaClass || !object)
        return this;
    xIMetaClass const* const pBest = m_pfBestMetaClass(object);
    return pBest ? pBest : this;
}

void xCKindMetaClass::Clear()
{
    xIMetaClass::Clear();
    // The children are only unlinked, not destroyed; each can be given a super class again.
    _DetachChildren();
}

void xCKindMetaClass::_DetachChildren()
{
    _xCNodeListLinks* pLinks = m_oChildren.m_pFirst;
    // The list ends at a marker node and not at null, so the loop has to compare with that marker.
    while (pLinks != _xCNodeListBase::_GetEnd())
    {
        // Read before the links are wiped, or the way to the next child would be lost.
        _xCNodeListLinks* const pNext = pLinks->m_pNext;
        pLinks->m_pNext = nullptr;
        pLinks->m_pPrev = nullptr;
        // A null list is how SetSuperClass and the destructor know that the class is in no list.
        pLinks->m_pList = nullptr;
        pLinks = pNext;
    }
    // The nodes were not taken out through the list, so it is put back into its empty state by
    // hand: count 0, first at the end marker, last null.
    m_oChildren.m_uCount = 0;
    m_oChildren.m_pFirst = _xCNodeListBase::_GetEnd();
    m_oChildren.m_pLast = nullptr;
}

// ---------------------------------------------------------------------------
// xCMetaClass

xCMetaClass::xCMetaClass()
    : m_oVersion(1, 0), m_pFirstField(nullptr), m_pfConstruct(nullptr), m_pfCopy(nullptr), m_pfDestruct(nullptr),
      m_pfEquality(nullptr), m_oSizeAlign{0, 0}
{
}

xCMetaClass::~xCMetaClass()
{
    _ReleaseMembers();
}

void xCMetaClass::Clear()
{
    xCKindMetaClass::Clear();
    _ReleaseMembers();
}

// Takes the class apart in an order that leaves no link to a deleted object: field chain, member
// lists, adapters, then aspects.
void xCMetaClass::_ReleaseMembers()
{
    // The chain runs through the same attributes and properties that ReleaseList may delete below,
    // so it has to be undone first.
    for (xIMetaField* pField = m_pFirstField; pField;)
    {
        xIMetaField* const pNext = const_cast<xIMetaField*>(pField->GetNextField());
        // The marker says the field is in no chain. Null would not do, because it means the last
        // field of one.
        pField->_SetNextField(xIMetaField::_GetNotInListMarker());
        pField = pNext;
    }
    m_pFirstField = nullptr;
    ReleaseList(m_vpAttributes);
    ReleaseList(m_vpProperties);
    ReleaseList(m_vpMethods);
    ReleaseList(m_vpFunctions);
    while (xIMetaAdapter* const pAdapter = m_oAdapters.GetFirst())
    {
        // Taken out before it is cleared and deleted, so the list holds no dead node and GetFirst
        // moves on to the next adapter.
        m_oAdapters.Remove(*pAdapter);
        pAdapter->Clear();
        if (!pAdapter->HasItemFlags(xSMetaItemFlag::eNotOwned))
            delete pAdapter;
    }
    // Aspects go last because fields and adapters keep pointers to them.
    ReleaseList(m_vpAspects);
}

void xCMetaClass::SetObjectSizeAndAlign(xUInt32 size, xUInt32 align)
{
    m_oSizeAlign.m_uSize = size;
    m_oSizeAlign.m_uAlignment = align;
}

// Each function may be null, and the matching operation then does nothing. A null construct
// function also makes CanCreateObjects answer false.
void xCMetaClass::SetConstructFunctions(xTConstructFunction construct, xTCopyFunction copy, xTDestructFunction destruct)
{
    m_pfConstruct = construct;
    m_pfCopy = copy;
    m_pfDestruct = destruct;
}

// The two belong together: an object made by the first should be returned through the second, so
// set both or neither.
void xCMetaClass::SetNewDeleteFunctions(xTNewFunction create, xTDeleteFunction destroy)
{
    m_pfNew = create;
    m_pfDelete = destroy;
}

void* xCMetaClass::CreateObject() const
{
    // An abstract class, or one without a construct function, does not use its new function and is
    // left to the base form.
    if (m_pfNew && CanCreateObjects())
        return m_pfNew();
    return xIMetaType::CreateObject();
}

void xCMetaClass::DestroyObject(void* object) const
{
    if (m_pfDelete)
    {
        // Null is filtered out here, so the registered function need not handle it.
        if (object)
            m_pfDelete(object);
        return;
    }
    xIMetaType::DestroyObject(object);
}

void xCMetaClass::DefaultConstructObject(void* object) const
{
    if (m_pfConstruct)
        m_pfConstruct(object);
}

// Expects raw memory at the target: an object already living there must be destructed first, as
// attributes do when they write.
void xCMetaClass::CopyConstructObject(void* object, void const* source) const
{
    if (m_pfCopy)
        m_pfCopy(object, source);
}

void xCMetaClass::DestructObject(void* object) const
{
    if (m_pfDestruct)
        m_pfDestruct(object);
}

// Without an equality function only an object compared with itself is equal; two objects with the
// same contents are not.
bool xCMetaClass::TestObjectsEquality(void const* a, void const* b) const
{
    // Comparing bytes would read padding and the insides of owning members.
    return m_pfEquality ? m_pfEquality(a, b) : a == b;
}

bool xCMetaClass::CanCreateObjects() const
{
    return !IsAbstract() && m_pfConstruct != nullptr;
}

// The whole tree shares one default aspect: the question climbs to the root, which gives its first
// registered aspect. It is null until the root has one.
xIMetaAspect const* xCMetaClass::GetDefaultAspect() const
{
    if (xIMetaClass const* const pSuper = GetSuperClass())
        return pSuper->GetDefaultAspect();
    return m_vpAspects.IsEmpty() ? nullptr : m_vpAspects[0];
}

xIMetaAspect* xCMetaClass::GrabDefaultAspect()
{
    return const_cast<xIMetaAspect*>(GetDefaultAspect());
}

void xCMetaClass::Initialize()
{
    // A second run would register another default aspect on a root class.
    if (IsInitialized())
        return;
    xIMetaClass::Initialize();
    // A class with a super class uses the root's aspect through GetDefaultAspect and makes none.
    if (GetSuperClass())
        return;
    xCBasicMetaAspect* const pAspect = new xCBasicMetaAspect();
    // GetDefaultAspect returns the first entry, so this one should be registered before other
    // aspects of the root.
    RegisterAspect(*pAspect, GetNewDynamicId(), c_sDefaultAspectName);
    pAspect->SetDefaultAspect(true);
}

// Appends to what the list already holds, super classes first, each class in the order its fields
// were registered.
void xCMetaClass::GetFields(xCTVector<xIMetaField const*>& list, bool withSuper) const
{
    if (withSuper)
        if (xIMetaClass const* const pSuper = GetSuperClass())
            pSuper->GetFields(list, true);
    // The field list holds both kinds, newest first: walk it backwards.
    unsigned const uFirst = list.GetCount();
    for (xIMetaField const* pField = m_pFirstField; pField; pField = pField->GetNextField())
        list.AddCopy(pField);
    // Reverses only the part just added. With 2 entries present and A, B, C registered, the list
    // has C, B, A at 2 to 4; swapping 2 and 4 gives A, B, C. Empty and single parts are skipped,
    // as i + 1 < j fails.
    for (unsigned i = uFirst, j = list.GetCount(); i + 1 < j; ++i, --j)
    {
        xIMetaField const* const pSwap = list[i];
        list[i] = list[j - 1];
        list[j - 1] = pSwap;
    }
}

void xCMetaClass::GetMethods(xCTVector<xIMetaMethod const*>& list, bool withSuper) const
{
    if (withSuper)
        if (xIMetaClass const* const pSuper = GetSuperClass())
            pSuper->GetMethods(list, true);
    // Methods sit in a vector in registration order, so no reversal is needed.
    for (xIMetaMethod const* pMethod : m_vpMethods)
        list.AddCopy(pMethod);
}

// A given name wins, then the name the member already has, and the placeholder is used only when
// both are empty.
void xCMetaClass::_PrepareMember(xIMetaMember& member, xUInt32 id, xCTStr<char> const& name, xCTStr<char> const& unnamed)
{
    member.SetClass(this);
    member.SetId(id);
    if (!name.IsEmpty())
        member.SetName(name);
    else if (member.GetName().IsEmpty())
        member.SetName(unnamed);
}

void xCMetaClass::_LinkField(xIMetaField& field)
{
    // The new field goes to the front, so the chain reads from newest to oldest.
    field._SetNextField(m_pFirstField);
    m_pFirstField = &field;
    // Taken once, at this moment: a field linked before the root has its default aspect gets null.
    field._SetDefaultAspect(GetDefaultAspect());
}

// Id 0 stands for no id and is replaced by a dynamic one. The class deletes the attribute later
// unless it is flagged as not owned, so it must then come from new.
xIMetaAttribute& xCMetaClass::RegisterAttribute(xIMetaAttribute& attribute)
{
    _PrepareMember(attribute, attribute.GetId() ? attribute.GetId() : GetNewDynamicId(), attribute.GetName(), c_sUnnamedMember);
    _LinkField(attribute);
    m_vpAttributes.AddCopy(&attribute);
    return attribute;
}

xIMetaProperty& xCMetaClass::RegisterProperty(xIMetaProperty& property)
{
    _PrepareMember(property, property.GetId() ? property.GetId() : GetNewDynamicId(), property.GetName(), c_sUnnamedMember);
    _LinkField(property);
    m_vpProperties.AddCopy(&property);
    return property;
}

// Methods stay out of the field chain, so field walks do not meet them.
xIMetaMethod& xCMetaClass::RegisterMethod(xIMetaMethod& method)
{
    _PrepareMember(method, method.GetId() ? method.GetId() : GetNewDynamicId(), method.GetName(), c_sUnnamedMember);
    m_vpMethods.AddCopy(&method);
    return method;
}

xIMetaFunction& xCMetaClass::RegisterFunction(xIMetaFunction& function)
{
    _PrepareMember(function, function.GetId() ? function.GetId() : GetNewDynamicId(), function.GetName(), c_sUnnamedMember);
    m_vpFunctions.AddCopy(&function);
    return function;
}

xIMetaAspect& xCMetaClass::RegisterAspect(xIMetaAspect& aspect, xUInt32 id, xCTStr<char> const& name)
{
    // The passed id comes first, then the aspect's own, then a new one: id 0 with an aspect
    // holding 0x20 keeps 0x20.
    xUInt32 const u32Id = id ? id : (aspect.GetId() ? aspect.GetId() : GetNewDynamicId());
    aspect.SetClass(this);
    aspect.SetId(u32Id);
    // Unlike _PrepareMember, an empty name here replaces the name the aspect already had.
    aspect.SetName(name.IsEmpty() ? c_sUnnamedAspect : name);
    m_vpAspects.AddCopy(&aspect);
    return aspect;
}

xCMetaAdapterList& xCMetaClass::AddMetaAdapter(xIMetaAdapter& adapter, xIMetaAspect* aspect, xUInt32 id, xCTStr<char> const& name)
{
    // A null aspect means the default one, so the root should be initialized before adapters are
    // added this way.
    adapter.SetAspect(aspect ? aspect : GrabDefaultAspect());
    adapter.SetClass(this);
    adapter.SetId(id ? id : (adapter.GetId() ? adapter.GetId() : GetNewDynamicId()));
    adapter.SetName(name.IsEmpty() ? c_sUnnamedAdapter : name);
    // An adapter can be in one list at a time, so adding it again moves it, even from another
    // class.
    if (adapter.IsInList())
        static_cast<xCMetaAdapterList*>(adapter.GetList())->Remove(adapter);
    m_oAdapters.AddFirst(adapter);
    return m_oAdapters;
}

// Enters the field in the chain only. The look-ups by id read the typed lists, which
// RegisterAttribute and RegisterProperty fill.
xIMetaField& xCMetaClass::AddMetaField(xIMetaField& field, xUInt32 id, xCTStr<char> const& name)
{
#if X_SANITIZE
    // Look-ups by id answer the first member: a second one under the same
    // id is unreachable, so say so where the class registers.
    if (id && FindMember(id, false))
        xLog(xSLogLevel::Warn, "xMetaClass", "class %s registers two members under the id 0x%08X (%s is unreachable by id)",
             GetName().Sz() ? GetName().Sz() : "", unsigned(id), name.Sz() ? name.Sz() : "");
#endif
    _PrepareMember(field, id ? id : (field.GetId() ? field.GetId() : GetNewDynamicId()), name, c_sUnnamedMember);
    _LinkField(field);
    return field;
}

xIMetaMember& xCMetaClass::AddMetaMember(xIMetaMember& member, xUInt32 id, xCTStr<char> const& name)
{
#if X_SANITIZE
    // The check covers this class only, so reusing an inherited id gives no warning. Registration
    // goes on in either case.
    if (id && FindMember(id, false))
        xLog(xSLogLevel::Warn, "xMetaClass", "class %s registers two members under the id 0x%08X (%s is unreachable by id)",
             GetName().Sz() ? GetName().Sz() : "", unsigned(id), name.Sz() ? name.Sz() : "");
#endif
    // Gives class, id and name but puts the member in no list.
    _PrepareMember(member, id ? id : (member.GetId() ? member.GetId() : GetNewDynamicId()), name, c_sUnnamedMember);
    return member;
}

xIMetaAttribute const* xCMetaClass::FindAttribute(xUInt32 id, bool searchSuper) const
{
    return FindInChain<xIMetaAttribute>(*this, id, searchSuper, c_fnAttributes);
}

xIMetaProperty const* xCMetaClass::FindProperty(xUInt32 id, bool searchSuper) const
{
    return FindInChain<xIMetaProperty>(*this, id, searchSuper, c_fnProperties);
}

xIMetaMethod const* xCMetaClass::FindMethod(xUInt32 id, bool searchSuper) const
{
    return FindInChain<xIMetaMethod>(*this, id, searchSuper, c_fnMethods);
}

xIMetaFunction const* xCMetaClass::FindFunction(xUInt32 id, bool searchSuper) const
{
    return FindInChain<xIMetaFunction>(*this, id, searchSuper, c_fnFunctions);
}

xIMetaAspect const* xCMetaClass::FindAspect(xUInt32 id, bool searchSuper) const
{
    return FindInChain<xIMetaAspect>(*this, id, searchSuper, c_fnAspects);
}

// Attributes are searched through the whole chain before properties. With searchSuper, an
// inherited attribute is therefore found before this class's own property with the same id.
xIMetaField const* xCMetaClass::FindField(xUInt32 id, bool searchSuper) const
{
    if (xIMetaField const* const pAttribute = FindAttribute(id, searchSuper))
        return pAttribute;
    return FindProperty(id, searchSuper);
}

xIMetaAdapter const* xCMetaClass::FindAdapter(xUInt32 id, bool searchSuper) const
{
    return FindAdapterInChain(*this, id, searchSuper);
}

// Tries one kind after another, each through the whole chain, so the kind counts before the
// distance: an inherited attribute wins over a method of this class.
xIMetaMember const* xCMetaClass::FindMember(xUInt32 id, bool searchSuper) const
{
    if (xIMetaMember const* const pMember = FindAttribute(id, searchSuper))
        return pMember;
    if (xIMetaMember const* const pMember = FindProperty(id, searchSuper))
        return pMember;
    if (xIMetaMember const* const pMember = FindMethod(id, searchSuper))
        return pMember;
    if (xIMetaMember const* const pMember = FindAdapter(id, searchSuper))
        return pMember;
    return FindAspect(id, searchSuper);
}

// Only the start of a member matches: for an 8-byte member at offset 8, 8 finds it and 12 does
// not. Of two members at one offset, the first registered is returned.
xIMetaAttribute const* xCMetaClass::FindAttributeByOffset(xUInt32 offset, bool searchSuper) const
{
    for (xIMetaClass const* pClass = this; pClass; pClass = searchSuper ? pClass->GetSuperClass() : nullptr)
        for (xIMetaAttribute const* pAttribute : pClass->GetAttributes())
            if (pAttribute->GetOffset() == offset)
                return pAttribute;
    return nullptr;
}

// The nearest class comes first, so a property hides an inherited one with the same name.
xIMetaProperty const* xCMetaClass::FindPropertyByName(char const* name, bool searchSuper) const
{
    for (xIMetaClass const* pClass = this; pClass; pClass = searchSuper ? pClass->GetSuperClass() : nullptr)
        for (xIMetaProperty const* pProperty : pClass->GetProperties())
            if (pProperty->GetName().Equals(name))
                return pProperty;
    return nullptr;
}

// The order is the opposite of GetFields: this class before its super classes, and newest field
// first.
void xCMetaClass::IterateFields(xCTCall1<xIMetaField const&, void> const& call, bool withSuper) const
{
    for (xIMetaClass const* pClass = this; pClass; pClass = withSuper ? pClass->GetSuperClass() : nullptr)
        for (xIMetaField const* pField = pClass->GetFields(); pField; pField = pField->GetNextField())
            call(*pField);
}

// Starts with this class and then climbs, while GetMethods lists the super classes first.
void xCMetaClass::IterateMethods(xCTCall1<xIMetaMethod const&, void> const& call, bool withSuper) const
{
    for (xIMetaClass const* pClass = this; pClass; pClass = withSuper ? pClass->GetSuperClass() : nullptr)
        for (xIMetaMethod const* pMethod : pClass->GetMethods())
            call(*pMethod);
}

// Appends nearest class first, so the aspects of the root come last.
void xCMetaClass::GetAllAspects(xCTVector<xIMetaAspect const*>& list) const
{
    for (xIMetaClass const* pClass = this; pClass; pClass = pClass->GetSuperClass())
        for (xIMetaAspect const* pAspect : pClass->GetAspects())
            list.AddCopy(pAspect);
}

// Several adapters can share one aspect, so an aspect is added only if the list does not hold it
// yet.
void xCMetaClass::GetAllAdaptedAspects(xCTVector<xIMetaAspect const*>& list) const
{
    for (xIMetaClass const* pClass = this; pClass; pClass = pClass->GetSuperClass())
        for (xIMetaAdapter const& rAdapter : pClass->GetAdapters())
            list.AddCopyIfNotFound(rAdapter.GetAspect());
}

// Same result as the list form, but written into the caller's buffer, with the number of entries
// used as the return value.
unsigned xCMetaClass::GetAllAdaptedAspects(xCTBuffer<xIMetaAspect const*>& buffer) const
{
    unsigned uCount = 0;
    for (xIMetaClass const* pClass = this; pClass; pClass = pClass->GetSuperClass())
    {
        for (xIMetaAdapter const& rAdapter : pClass->GetAdapters())
        {
            xIMetaAspect const* const pAspect = rAdapter.GetAspect();
            bool bFound = false;
            // Compares only with the entries written so far; the rest of the buffer is not read.
            for (unsigned i = 0; i < uCount && !bFound; ++i)
                bFound = buffer[i] == pAspect;
            if (bFound)
                continue;
            // Stops when a further aspect no longer fits: three aspects and room for two give 2. A
            // result equal to the buffer size can therefore mean that some were left out.
            if (uCount == buffer.GetCount())
                return uCount;
            buffer[uCount++] = pAspect;
        }
    }
    return uCount;
}
