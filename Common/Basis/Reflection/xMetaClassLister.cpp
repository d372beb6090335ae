// The meta-class registry, its hashed lookups and the reflection start-up passes.
#include "Common/Basis/Reflection/xMetaClassLister.h"

#include "Common/Basis/Reflection/xMetaAttribute.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassIndex.h"
#include "Common/Basis/Reflection/xMetaMember.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xMetaProperty.h"
#include "Common/Basis/Reflection/xMetaTypeFullId.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <cctype>

namespace
{
// The registry's storage. The lists stay parallel: static constructor i
// belongs to class i until the member pass releases them.
struct xSMetaClassListerData
{
    // Owned from registration on: termination deletes the classes. An entry's place in the list is
    // the position that the indexes store and the class itself remembers, so entries must not be
    // moved or removed while the registry lives.
    xCTVector<xIMetaClass*> m_vpClasses;
    xCTVector<xCMetaClassLister::xTInitFunction> m_vpfInits;
    // Holds null for a class that has nothing to run, which keeps the positions equal to those of
    // the class list.
    xCTVector<xCMetaClassLister::xTStaticConstructor> m_vpfStaticConstructors;
    // Once set, RegisterMetaClass stops adding to the constructor list, which the pass has
    // emptied.
    bool m_bStaticConstructorsDone = false;
    // Holds one position per class id, that of the first class registered with it.
    xCMetaClassIndex m_oById;
    xCMetaClassIndex m_oByFullId;
    // Classes without type info have no entry here.
    xCMetaClassIndex m_oByType;
    // Built on demand: names change after registration (final names, shut-down).
    xCMetaClassIndex m_oByName;
    xCMetaClassIndex m_oByFoldedName;
    // Classes below this position are in both name indexes; the rest are added at the next lookup
    // by name.
    xUInt32 m_u32NamesIndexed = 0;
    // The value of s_u32NamesGeneration the name indexes were built for. A difference means that a
    // name has changed and both must be rebuilt.
    xUInt32 m_u32NamesGeneration = 0;
};

// Constant-initialised, so valid before any unit's static initialiser runs.
xSMetaClassListerData* s_pData = nullptr;
// Stays true after termination, which tells a registry that has ended from one not yet made:
// s_pData is null in both cases.
bool s_bCreated = false;
xUInt32 s_u32NamesGeneration = 0;
// Counts the initialisation passes run on a live registry; more than one means a restart.
xUInt32 s_u32ClassPasses = 0;

constexpr xCTStr<char> c_asLabelPrefixes[] = {"Is"_xs, "Get"_xs, "Set"_xs};

// With fold set, "Door" and "door" give the same hash, as a lookup that ignores case needs.
// Different names may share a hash too, so callers still compare the text.
xUInt32 HashName(char const* name, bool fold)
{
    xUInt32 u32Hash = 2166136261u;
    for (; *name; ++name)
    {
        unsigned char const c = static_cast<unsigned char>(*name);
        // The same folding as the case-insensitive comparison (strcasecmp).
        u32Hash = (u32Hash ^ (fold ? unsigned(std::tolower(c)) : c)) * 16777619u;
    }
    return u32Hash;
}

xUInt32 HashType(std::type_info const& type)
{
    std::size_t const uHash = type.hash_code();
    // Folds the two halves of a 64-bit hash together. Widening to 64 bits first keeps the shift by
    // 32 valid where size_t has 32 bits; the upper half is then zero.
    return xUInt32(uHash) ^ xUInt32(xUInt64(uHash) >> 32);
}

xUInt32 FindByFullId(xSMetaClassListerData const& rData, xCMetaTypeFullId const& fullId)
{
    // The hash just narrows the search. Each candidate under it builds its own full id for a
    // complete comparison, since two ids may share a hash.
    return rData.m_oByFullId.FindFirst(fullId.ComputeHash(), [&](xUInt32 position) {
        xCMetaTypeFullId oOwn;
        rData.m_vpClasses[position]->AppendId(oOwn);
        return oOwn == fullId;
    });
}

void RefreshNameIndex(xSMetaClassListerData& rData)
{
    if (rData.m_u32NamesGeneration != s_u32NamesGeneration)
    {
        // Old entries lie under the hashes of old names and the index cannot remove single keys,
        // so both tables are dropped and filled again from position 0.
        rData.m_oByName.Clear();
        rData.m_oByFoldedName.Clear();
        rData.m_u32NamesIndexed = 0;
        rData.m_u32NamesGeneration = s_u32NamesGeneration;
    }
    for (; rData.m_u32NamesIndexed < rData.m_vpClasses.GetCount(); ++rData.m_u32NamesIndexed)
    {
        char const* const szName = rData.m_vpClasses[rData.m_u32NamesIndexed]->GetName().Sz();
        rData.m_oByName.Add(HashName(szName, false), rData.m_u32NamesIndexed);
        rData.m_oByFoldedName.Add(HashName(szName, true), rData.m_u32NamesIndexed);
    }
}

// Calls in list order and stops at the first answer other than eContinue.
void CallUntilStopped(xCTVector<xIMetaClass const*> const& classes, xCTCall1<xIMetaClass const&, xIteration::EType> const& call)
{
    for (xIMetaClass const* pClass : classes)
        if (call(*pClass) != xIteration::eContinue)
            return;
}

bool IsNoStaticConstructor(xCMetaClassLister::xTStaticConstructor function)
{
    // The empty free function and the null class's version count as no constructor, so the pass
    // can skip such classes without a call.
    return !function || function == &StaticConstructor || function == &xCNullClass::_StaticConstructor;
}

// True when the prefix is followed by a capital: "IsLocked" starts with "Is", but "Issue" does
// not, and neither does "Is" alone, since no text would be left for the label. The length test
// also keeps the read of the next character inside the text.
bool StartsWithCapitalised(xCTStr<char> const& text, xCTStr<char> const& prefix)
{
    if (text.GetLength() <= prefix.GetLength())
        return false;
    for (unsigned i = 0; i < prefix.GetLength(); ++i)
        if (text[i] != prefix[i])
            return false;
    char const cNext = text[prefix.GetLength()];
    return cNext >= 'A' && cNext <= 'Z';
}

void BuildAttributeLabel(xIMetaAttribute& attribute)
{
    xCTStr<char> const& sName = attribute.GetName();
    // The label starts at the first capital, which drops prefixes such as the one in "m_fAngle"
    // and leaves "Angle" to build from. A name without a capital gets no label.
    for (unsigned i = 0; i < sName.GetLength(); ++i)
    {
        if (sName[i] < 'A' || sName[i] > 'Z')
            continue;
        xCTString<char> sLabel;
        xIMetaItem::BuildDummyLabel(sName + i, sLabel);
        attribute.SetLabel(sLabel);
        return;
    }
}

void BuildPropertyLabel(xIMetaProperty& property)
{
    xCTStr<char> sText = property.GetName();
    if (property.HasGetter() && property.HasSetter())
    {
        // A property with both accessors is labelled from its setter: "IsLocked/SetLocked" is cut
        // to "SetLocked". A name without a slash is used whole.
        int const iSlash = sText.FindFirstIndex('/');
        if (iSlash >= 0)
            sText = sText + unsigned(iSlash + 1);
    }
    sText = xIMetaItem::GetCleanName(sText);
    // Each prefix is tried once, in table order, and a match does not end the loop. "GetSetSpeed"
    // thus loses both prefixes and gives "Speed", while "GetIsOpen" keeps "IsOpen" because "Is"
    // was tried before "Get".
    for (xCTStr<char> const& sPrefix : c_asLabelPrefixes)
        if (StartsWithCapitalised(sText, sPrefix))
            sText = sText + sPrefix.GetLength();
    xCTString<char> sLabel;
    xIMetaItem::BuildDummyLabel(sText, sLabel);
    property.SetLabel(sLabel);
}
} // namespace

xCMetaClassLister g_oMetaClassLister;

void _xLogMetaClassRefused(xCTStr<char> const& name, xUInt32 id, xCTStr<char> const& reason)
{
    xCTString<char> sText;
    xStringBlindFormat(sText, "Meta class \"{0}\" (class id {1}) is refused: {2}", name, id, reason);
    xLogText(xSLogLevel::Error, "xMetaClassLister", sText.Sz());
}

void _xLogMetaClassClash(xCTStr<char> const& name, xUInt32 id, xCTStr<char> const& other)
{
    xCTString<char> sReason;
    xStringBlindFormat(sReason, "\"{0}\" is registered with the same identity", other);
    _xLogMetaClassRefused(name, id, sReason);
}

// The default for classes with nothing to declare. IsNoStaticConstructor compares against its
// address, so it must stay a single function with external linkage.
void StaticConstructor(xIMetaClass&)
{
}

xCMetaClassLister::~xCMetaClassLister()
{
    if (s_pData)
        TerminateRegisteredMetaClasses();
}

xCMetaClassLister& xCMetaClassLister::GrabInstance()
{
    // The storage is made on the first call and once per process. After termination the instance
    // is still returned, but s_pData stays null and its lookups find nothing.
    if (!s_bCreated)
    {
        s_pData = new xSMetaClassListerData();
        s_bCreated = true;
    }
    return g_oMetaClassLister;
}

void xCMetaClassLister::RegisterMetaClassInit(xTInitFunction init)
{
    // Without live storage the function is dropped silently.
    if (s_pData)
        s_pData->m_vpfInits.AddCopy(init);
}

bool xCMetaClassLister::RegisterMetaClass(xIMetaClass& metaClass, xTStaticConstructor staticConstructor)
{
    if (!s_pData)
    {
        _xLogMetaClassRefused(metaClass.GetName(), metaClass.GetId(), "the class registry is terminated"_xs);
        return false;
    }
    xSMetaClassListerData& rData = *s_pData;
    // Registering the same object again succeeds and adds no second entry.
    if (HasMetaClass(metaClass))
        return true;
    xCMetaTypeFullId oFullId;
    metaClass.AppendId(oFullId);
    xUInt32 const u32Other = FindByFullId(rData, oFullId);
    if (u32Other != xCt::uMax)
    {
        // Sharing the other's meta class would build objects of the wrong class and size.
        _xLogMetaClassClash(metaClass.GetName(), metaClass.GetId(), rData.m_vpClasses[u32Other]->GetName());
        return false;
    }
    // The count before the append is the index the new entry gets.
    xUInt32 const u32Position = rData.m_vpClasses.GetCount();
    rData.m_vpClasses.AddCopy(&metaClass);
    if (!rData.m_bStaticConstructorsDone)
        rData.m_vpfStaticConstructors.AddCopy(IsNoStaticConstructor(staticConstructor) ? nullptr : staticConstructor);
    // HasMetaClass relies on this position, so it must match the entry just added.
    metaClass._SetRegistryPosition(u32Position);
    // Two classes may share a class id and still differ in their full ids. FindMetaClass then
    // answers the first one registered; the later one is found by full id, name or type.
    if (!rData.m_oById.Contains(metaClass.GetId()))
        rData.m_oById.Add(metaClass.GetId(), u32Position);
    rData.m_oByFullId.Add(oFullId.ComputeHash(), u32Position);
    if (std::type_info const* const pType = metaClass.GetTypeInfo())
        rData.m_oByType.Add(HashType(*pType), u32Position);
    return true;
}

xCTVector<xIMetaClass*> const& xCMetaClassLister::GetMetaClasses() const
{
    // A reference must be returned even without a registry, so callers get a shared empty list and
    // their loops simply do nothing.
    static xCTVector<xIMetaClass*> const s_vNone;
    return s_pData ? s_pData->m_vpClasses : s_vNone;
}

bool xCMetaClassLister::HasMetaClass(xIMetaClass const& metaClass) const
{
    // The position kept in the class makes this a constant-time test. The pointer comparison is
    // what proves membership, and the range check before it turns away the all-ones position set
    // at termination.
    xUInt32 const u32Position = metaClass._GetRegistryPosition();
    return s_pData && u32Position < s_pData->m_vpClasses.GetCount() && s_pData->m_vpClasses[u32Position] == &metaClass;
}

xIMetaClass* xCMetaClassLister::FindMetaClass(xUInt32 id) const
{
    if (!s_pData)
        return nullptr;
    xUInt32 const u32Position = s_pData->m_oById.FindFirst(id, [](xUInt32) { return true; });
    return u32Position != xCt::uMax ? s_pData->m_vpClasses[u32Position] : nullptr;
}

xIMetaClass* xCMetaClassLister::TryFindMetaClassByName(char const* name, bool caseSensitive) const
{
    if (!s_pData || !name)
        return nullptr;
    xSMetaClassListerData& rData = *s_pData;
    // Brings the indexes up to date first, so even this const lookup may write to the shared
    // registry data.
    RefreshNameIndex(rData);
    xCMetaClassIndex const& rIndex = caseSensitive ? rData.m_oByName : rData.m_oByFoldedName;
    // The hash must be folded exactly when the comparison ignores case, and the index chosen must
    // match both; otherwise the probe starts at the wrong key and misses the class.
    xUInt32 const u32Position = rIndex.FindFirst(HashName(name, !caseSensitive), [&](xUInt32 position) {
        xCTSz<char> const szName(rData.m_vpClasses[position]->GetName().Sz(), nullptr);
        return caseSensitive ? szName.Equals(name) : szName.EqualsInsensitive(name);
    });
    return u32Position != xCt::uMax ? rData.m_vpClasses[u32Position] : nullptr;
}

xIMetaClass* xCMetaClassLister::FindMetaClassByFullId(xCMetaTypeFullId const& fullId) const
{
    if (!s_pData)
        return nullptr;
    xUInt32 const u32Position = FindByFullId(*s_pData, fullId);
    return u32Position != xCt::uMax ? s_pData->m_vpClasses[u32Position] : nullptr;
}

xIMetaClass* xCMetaClassLister::TryFindMetaClassByType(std::type_info const& type) const
{
    if (!s_pData)
        return nullptr;
    xSMetaClassListerData const& rData = *s_pData;
    // Loaders ask for the same few types again and again, and hashing a type
    // hashes its name: each thread remembers where it found recent types. An
    // entry counts only while the class at its position still has that type.
    struct xSSeen
    {
        std::type_info const* m_pType = nullptr;
        xUInt32 m_u32Position = 0;
    };
    thread_local xSSeen t_aSeen[8];
    // The shift drops the low address bits, which vary little between objects, and the mask picks
    // one of eight entries: address 0x1230 gives 0x123 & 7 = 3. Types that meet in one entry
    // replace each other.
    xSSeen& rSeen = t_aSeen[(reinterpret_cast<xUIntPtr>(&type) >> 4) & 7];
    if (rSeen.m_pType == &type && rSeen.m_u32Position < rData.m_vpClasses.GetCount() &&
        rData.m_vpClasses[rSeen.m_u32Position]->GetTypeInfo() == &type)
        return rData.m_vpClasses[rSeen.m_u32Position];
    xUInt32 const u32Position = rData.m_oByType.FindFirst(HashType(type), [&](xUInt32 position) {
        std::type_info const* const pType = rData.m_vpClasses[position]->GetTypeInfo();
        // Compared by value, because one type can have several type_info objects, for instance in
        // different shared libraries.
        return pType && *pType == type;
    });
    if (u32Position == xCt::uMax)
        return nullptr;
    // The quick path above compares addresses, so a match found through another type_info object
    // of the same type is not remembered: its entry could not hit.
    if (rData.m_vpClasses[u32Position]->GetTypeInfo() == &type)
    {
        rSeen.m_pType = &type;
        rSeen.m_u32Position = u32Position;
    }
    return rData.m_vpClasses[u32Position];
}

void xCMetaClassLister::ComputeInheritedClasses(xIMetaClass const& metaClass, xCTVector<xIMetaClass const*>& list) const
{
    // Takes direct children, in registry order, and appends to the list without clearing it.
    for (xIMetaClass const* pClass : GetMetaClasses())
        if (pClass->GetSuperClass() == &metaClass)
            list.AddCopy(pClass);
}

void xCMetaClassLister::ComputeAllInheritedClasses(xIMetaClass const& metaClass, xCTVector<xIMetaClass const*>& list) const
{
    for (xIMetaClass const* pClass : GetMetaClasses())
        if (pClass != &metaClass && pClass->IsKindOf(metaClass))
            list.AddCopy(pClass);
}

void xCMetaClassLister::IterateInheritedClasses(xIMetaClass const& metaClass,
                                                xCTCall1<xIMetaClass const&, xIteration::EType> const& call) const
{
    // The classes are collected before the first call, so a callback that registers a class cannot
    // disturb the loop by growing the registry's list.
    xCTVector<xIMetaClass const*> vClasses;
    ComputeInheritedClasses(metaClass, vClasses);
    CallUntilStopped(vClasses, call);
}

void xCMetaClassLister::IterateAllInheritedClasses(xIMetaClass const& metaClass,
                                                   xCTCall1<xIMetaClass const&, xIteration::EType> const& call) const
{
    xCTVector<xIMetaClass const*> vClasses;
    ComputeAllInheritedClasses(metaClass, vClasses);
    CallUntilStopped(vClasses, call);
}

void xCMetaClassLister::SimplifyTypeName(xCTString<char>& name) const
{
    // References and pointers are reduced to the bare name first, so "xInt*" can match the table.
    name.RemoveAny('&');
    name.RemoveAny('*');
    struct xSSimpleName
    {
        xCTStr<char> m_sFrom;
        xCTStr<char> m_sTo;
    };
    static constexpr xSSimpleName c_aNames[] = {{"xSz"_xs, "string"_xs}, {"xInt"_xs, "int"_xs}, {"xUInt"_xs, "int"_xs},
                                                {"xFloat"_xs, "float"_xs}, {"xBool"_xs, "bool"_xs}};
    for (xSSimpleName const& rName : c_aNames)
    {
        // The whole name must match: "xUInt" becomes "int", while "xUInt32" is left as it is.
        if (name.Equals(rName.m_sFrom))
        {
            name = rName.m_sTo;
            return;
        }
    }
}

xCMetaClass& xCMetaClassLister::_GrabNullMetaClass()
{
    static xCMetaClass s_oNull;
    return s_oNull;
}

void xCMetaClassLister::InitializeRegisteredMetaClasses()
{
    if (!s_pData)
        return;
    ++s_u32ClassPasses;
    // The count is taken once, so a function queued by another one is not run in this pass. Access
    // by index stays valid when the list grows during a call.
    unsigned const uInits = s_pData->m_vpfInits.GetCount();
    for (unsigned i = 0; i < uInits; ++i)
        s_pData->m_vpfInits[i]();
    // Here the count is read again each time, so classes registered while others initialise are
    // reached too. Classes already initialised are skipped, which lets the pass run again after a
    // restart.
    for (unsigned i = 0; i < s_pData->m_vpClasses.GetCount(); ++i)
        if (!s_pData->m_vpClasses[i]->IsInitialized())
            s_pData->m_vpClasses[i]->Initialize();
}

void xCMetaClassLister::InvokeStaticConstructors()
{
    if (!s_pData)
        return;
    xSMetaClassListerData& rData = *s_pData;
    unsigned const uClasses = rData.m_vpClasses.GetCount();
    // The second bound ends the loop at once on a repeated call, when the classes are still listed
    // but the constructor list has been emptied.
    for (unsigned i = 0; i < uClasses && i < rData.m_vpfStaticConstructors.GetCount(); ++i)
    {
        if (!rData.m_vpfStaticConstructors[i])
            continue;
        // The category is a global that the builder sets. Clearing it keeps the last category of
        // one class from reaching the first members of the next.
        g_sCurrentCategory = xCTStr<char>();
        rData.m_vpfStaticConstructors[i](*rData.m_vpClasses[i]);
    }
    g_sCurrentCategory = xCTStr<char>();
    // Starts at the classes without a super class, and only after the constructors have run, so
    // that members are declared before they are passed down.
    for (unsigned i = 0; i < rData.m_vpClasses.GetCount(); ++i)
        if (!rData.m_vpClasses[i]->GetSuperClass())
            rData.m_vpClasses[i]->PassToChildren();
    // Emptying both lists keeps a restart from running the same functions a second time.
    rData.m_vpfInits.Clear();
    rData.m_vpfStaticConstructors.Clear();
    rData.m_bStaticConstructorsDone = true;
}

void xCMetaClassLister::TerminateRegisteredMetaClasses()
{
    if (!s_pData)
        return;
    xSMetaClassListerData* const pData = s_pData;
    // Lookups made while the classes go answer nothing.
    s_pData = nullptr;
    for (xIMetaClass* pClass : pData->m_vpClasses)
    {
        // Must come before the delete, as it writes to the object; the class no longer claims a
        // place in the list while it is destroyed.
        pClass->_SetRegistryPosition(xCt::uMax);
        delete pClass;
    }
    // Frees the lists and indexes. The class list holds plain pointers, which is why the classes
    // are deleted one by one above.
    delete pData;
}

unsigned xCMetaClassLister::GetQueuedInitializerCount() const
{
    return s_pData ? s_pData->m_vpfInits.GetCount() : 0;
}

unsigned xCMetaClassLister::CountQueuedInitializer(xTInitFunction init) const
{
    unsigned uCount = 0;
    if (s_pData)
        for (xTInitFunction pfInit : s_pData->m_vpfInits)
            uCount += pfInit == init ? 1 : 0;
    return uCount;
}

// Counts list entries, including the null ones of classes with nothing to run; zero once the pass
// has emptied the list.
unsigned xCMetaClassLister::GetStaticConstructorCount() const
{
    return s_pData ? s_pData->m_vpfStaticConstructors.GetCount() : 0;
}

bool xCMetaClassLister::IsTerminated() const
{
    // False before the first GrabInstance, although the storage is missing then too.
    return s_bCreated && !s_pData;
}

bool xCMetaClassLister::IsRestarted() const
{
    return s_u32ClassPasses > 1;
}

void xCMetaClassLister::_OnClassRenamed()
{
    // The indexes are not touched here but rebuilt at the next lookup by name, so a run of renames
    // costs one rebuild. A rename that does not reach this function leaves the class filed under
    // its old name.
    ++s_u32NamesGeneration;
}

// ---------------------------------------------------------------------------
// Start-up functions.

void _xCMetaClassListerInitializeRegisteredMetaClasses(bool start)
{
    // The classes describe code that stays loaded: they outlive a shut-down,
    // so that an activity made again in the same process finds them complete
    // (and every pointer kept to them valid). The registry's destructor frees
    // them at exit.
    if (start)
        xCMetaClassLister::GrabInstance().InitializeRegisteredMetaClasses();
}

void _xCMetaClassListerInvokeStaticConstructors(bool start)
{
    if (start)
        xCMetaClassLister::GrabInstance().InvokeStaticConstructors();
}

void xRegisterPtrTvAdapter(bool)
{
}

void _xGenerateDummyLabels(bool start)
{
    if (!start)
        return;
    for (xIMetaClass* pClass : xCMetaClassLister::GrabInstance().GetMetaClasses())
    {
        for (xIMetaMethod* pMethod : pClass->GetMethods())
        {
            // A label given by the class's declaration is kept, as is one generated by an earlier
            // start.
            if (pMethod->HasLabel())
                continue;
            xCTString<char> sLabel;
            xIMetaItem::BuildDummyLabel(pMethod->GetCleanName(), sLabel);
            pMethod->SetLabel(sLabel);
        }
        for (xIMetaAttribute* pAttribute : pClass->GetAttributes())
            if (!pAttribute->HasLabel())
                BuildAttributeLabel(*pAttribute);
        for (xIMetaProperty* pProperty : pClass->GetProperties())
            if (!pProperty->HasLabel())
                BuildPropertyLabel(*pProperty);
    }
}

void _xBuildFinalNames(bool start)
{
    // Names stay with the classes over a shut-down: a plain class could not
    // build its own again. Composed names are built again from their parts.
    if (!start)
        return;
    // A second start runs this again for the same classes, so building a name must bear
    // repetition.
    for (xIMetaClass* pClass : xCMetaClassLister::GrabInstance().GetMetaClasses())
        pClass->BuildFinalName();
}

namespace
{
// Declared out of priority order on purpose: the kernel sorts them.
xCGlobalFunction s_oBuildFinalNames(&_xBuildFinalNames, c_uReflectionFinalNamesPriority, "_xBuildFinalNames");
xCGlobalFunction s_oRegisterPtrTvAdapter(&xRegisterPtrTvAdapter, xSGlobalFunctionPriority::eReflectionAdditionalAccess,
                                         "xRegisterPtrTvAdapter");
xCGlobalFunction s_oInitializeClasses(&_xCMetaClassListerInitializeRegisteredMetaClasses,
                                      xSGlobalFunctionPriority::eReflectionClasses,
                                      "_xCMetaClassListerInitializeRegisteredMetaClasses");
xCGlobalFunction s_oStaticConstructors(&_xCMetaClassListerInvokeStaticConstructors,
                                       xSGlobalFunctionPriority::eReflectionStaticConstructors,
                                       "_xCMetaClassListerInvokeStaticConstructors");
// Labels are made for the members the static constructors declare, so this priority has to come
// after theirs.
xCGlobalFunction s_oDummyLabels(&_xGenerateDummyLabels, xSGlobalFunctionPriority::eReflectionDummyLabels,
                                "_xGenerateDummyLabels");
} // namespace
