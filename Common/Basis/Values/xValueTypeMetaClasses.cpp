// The meta classes of xCColor, xCUniqueId, xCTString<char> and
// xCTString<wchar_t>, queued at load and built in the class pass.
#include "Common/Basis/Values/xValueTypeMetaClasses.h"

#include "Common/Basis/Reflection/xMetaAttribute.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaMember.h"
#include "Common/Basis/Reflection/xMetaMemberRegistration.h"
#include "Common/Basis/Reflection/xMetaTypeFullId.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xUniqueId.h"

#include <cstddef>
#include <typeinfo>

// Builds and registers the reflection classes of four kernel value types. At load, s_bQueued puts
// one initialiser per type in the lister's queue. Each initialiser ends in an _xInit function,
// which looks its id up through FindRegistered and, when nothing holds it, fills a new meta class
// and passes it to RegisterBuilt. The colour and the identifier also pass a static constructor
// that adds their members as attributes; the strings pass none. These four pointers are null until
// the identifier's static constructor has run.
xIMetaAttribute* g_pUniqueIdVal1MetaField = nullptr;
xIMetaAttribute* g_pUniqueIdVal2MetaField = nullptr;
xIMetaAttribute* g_pUniqueIdVal3MetaField = nullptr;
xIMetaAttribute* g_pUniqueIdVal4MetaField = nullptr;

namespace
{
constexpr xUInt32 c_u32ColorId = 17615398;
constexpr xUInt32 c_u32UniqueIdId = 17615402;
// The label of the identifier's words, and of its text forms.
constexpr xCTStr<char> c_sBlank = " "_xs;

// The class registered with the id alone as identity, when it was made for
// the same C++ type; null (with the clash logged) when another holds it.
bool FindRegistered(xUInt32 id, std::type_info const& type, xCTStr<char> const& name, xCMetaClass*& found)
{
    xCMetaTypeFullId oFullId;
    oFullId.Append(id, false);
    xIMetaClass* const pFound = xCMetaClassLister::GrabInstance().TryFindMetaClassByFullId(oFullId);
    if (!pFound)
        return false;
    std::type_info const* const pType = pFound->GetTypeInfo();
    found = pType && *pType == type ? dynamic_cast<xCMetaClass*>(pFound) : nullptr;
    if (!found)
        _xLogMetaClassClash(name, id, pFound->GetName());
    // Also true after a clash: the id is taken, so the callers return the null in found instead of
    // building a second class under it.
    return true;
}

// Registers a class built by hand; deletes it and answers null when refused.
xCMetaClass* RegisterBuilt(xCMetaClass* metaClass, std::type_info const& type, xCMetaClassLister::xTStaticConstructor staticConstructor)
{
    // Set before registering, because FindRegistered compares this type info to tell the same C++
    // type from a clash; a class without it counts as a clash.
    metaClass->_SetTypeInfo(&type);
    if (xCMetaClassLister::GrabInstance().RegisterMetaClass(*metaClass, staticConstructor))
        return metaClass;
    delete metaClass;
    return nullptr;
}

// T fixes the attribute's value type and must match the member at offset. The attribute is
// registered before it is returned, so callers set flags, label and read-only state afterwards.
template <class T>
xIMetaAttribute* AddAttribute(xCMetaClass& metaClass, xUInt32 id, xCTStr<char> const& name, std::size_t offset)
{
    xCTMetaAttribute<T>* const pAttribute = new xCTMetaAttribute<T>();
    __xRegisterAttribute(0, metaClass, *pAttribute, id, name, g_sCurrentCategory, xUInt32(offset));
    return pAttribute;
}

// ---------------------------------------------------------------------------
// xCColor

void ConstructWhite(void* object)
{
    // A null object is left alone; otherwise the colour is built in the caller's storage with all
    // four components at 1.
    if (object)
        ::new (object) xCColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void ColorStaticConstructor(xIMetaClass& meta)
{
    xCMetaClass& rClass = static_cast<xCMetaClass&>(meta);
    struct xSMember
    {
        xUInt32 m_u32Id;
        xCTStr<char> m_sName;
        std::size_t m_uOffset;
    };
    // offsetof ties each id to the member's real position, so moving members within xCColor needs
    // no change here, while renaming one does.
    xSMember const aMembers[] = {{17842, "m_fR"_xs, offsetof(xCColor, m_fR)},
                                 {17843, "m_fG"_xs, offsetof(xCColor, m_fG)},
                                 {17844, "m_fB"_xs, offsetof(xCColor, m_fB)},
                                 {17845, "m_fA"_xs, offsetof(xCColor, m_fA)}};
    for (xSMember const& rMember : aMembers)
        AddAttribute<float>(rClass, rMember.m_u32Id, rMember.m_sName, rMember.m_uOffset)
            ->SetItemFlags(xSMetaItemFlag::eFirst, false);
}

// ---------------------------------------------------------------------------
// xCUniqueId: reflected as four 32-bit words.

void UniqueIdStaticConstructor(xIMetaClass& meta)
{
    // The offsets below are computed as i * sizeof(xUInt32), not with offsetof, so the identifier
    // must be exactly four words with no padding.
    static_assert(sizeof(xCUniqueId) == 4 * sizeof(xUInt32), "four words");
    xCMetaClass& rClass = static_cast<xCMetaClass&>(meta);
    // Runs parallel to asNames: entry i of both arrays describes the same word, so their orders
    // must stay equal.
    xIMetaAttribute** const appFields[] = {&g_pUniqueIdVal1MetaField, &g_pUniqueIdVal2MetaField,
                                           &g_pUniqueIdVal3MetaField, &g_pUniqueIdVal4MetaField};
    xCTStr<char> const asNames[] = {"m_u32Val1"_xs, "m_u32Val2"_xs, "m_u32Val3"_xs, "m_u32Val4"_xs};
    for (unsigned i = 0; i < 4; ++i)
    {
        // For i = 2 this registers id 17854 as m_u32Val3 at offset 8, and the pointer ends up in
        // g_pUniqueIdVal3MetaField.
        xIMetaAttribute* const pField = AddAttribute<unsigned int>(rClass, 17852 + i, asNames[i], i * sizeof(xUInt32));
        pField->SetLabel(c_sBlank);
        pField->SetReadOnly(true);
        *appFields[i] = pField;
    }
}

// ---------------------------------------------------------------------------
// Strings

template <class TString>
class xCTStringMetaClass : public xCStringMetaClass
{
public:
    // The base constructor knows only the id; size, alignment and construct functions depend on
    // TString and are added here.
    explicit xCTStringMetaClass(xUInt32 id) : xCStringMetaClass(id)
    {
        SetObjectSizeAndAlign(xUInt32(sizeof(TString)), xUInt32(alignof(TString)));
        // The string's own constructors: the shared empty text, and a copy
        // that shares a constant text and gives any other room for 15.
        SetConstructFunctions(&_xMetaDefaultConstruct<TString>, &_xMetaCopyConstruct<TString>, &_xMetaDestruct<TString>);
    }
};

// The name serves only the clash message; a new class takes its name from the xCStringMetaClass
// constructor, so the two texts have to be kept equal by hand.
template <class TString>
xCMetaClass* InitStringMetaClass(xUInt32 id, xCTStr<char> const& name)
{
    xCMetaClass* pFound = nullptr;
    if (FindRegistered(id, typeid(TString), name, pFound))
        return pFound;
    return RegisterBuilt(new xCTStringMetaClass<TString>(id), typeid(TString), nullptr);
}

// Initialising this constant runs the lambda at load. Register queues on each call and returns the
// marker, which is stored here by hand; _RegisterOnce is given a guard and the pointer instead.
[[maybe_unused]] bool const s_bQueued = [] {
    xCTRegisterClass<xCColor>::ms_pMetaClass = xCTRegisterClass<xCColor>::Register();
    xCTRegisterClass<xCUniqueId>::ms_pMetaClass = xCTRegisterClass<xCUniqueId>::Register();
    xCTRegisterClass<xCTString<char>>::_RegisterOnce();
    xCTRegisterClass<xCTString<wchar_t>>::_RegisterOnce();
    return true;
}();
} // namespace

// Sets identity and texts only. The object size, the construct functions and the type info must
// follow before registration, as xCTStringMetaClass and RegisterBuilt see to.
xCStringMetaClass::xCStringMetaClass(xUInt32 id)
{
    bool const bNarrow = id == c_u32StringId;
    SetId(id);
    SetName(bNarrow ? "xCTString<xCharA>"_xs : "xCTString<xCharW>"_xs);
    SetLabel(bNarrow ? "ASCII string"_xs : "Wide string"_xs);
}

xCMetaClass* _xInitColorMetaClass()
{
    xCMetaClass* pFound = nullptr;
    // After a clash pFound is null, and returning it leaves
    // xCTRegisterClass<xCColor>::ms_pMetaClass null as well.
    if (FindRegistered(c_u32ColorId, typeid(xCColor), "xCColor"_xs, pFound))
        return pFound;
    xCMetaClass* const pMeta = new xCMetaClass();
    pMeta->SetName("xCColor"_xs);
    pMeta->SetLabel("Color"_xs);
    pMeta->SetId(c_u32ColorId);
    pMeta->SetObjectSizeAndAlign(xUInt32(sizeof(xCColor)), xUInt32(alignof(xCColor)));
    // ConstructWhite makes default-constructed colours white whatever xCColor's own default is;
    // the null means that no destruct function is supplied.
    pMeta->SetConstructFunctions(&ConstructWhite, &_xMetaCopyConstruct<xCColor>, nullptr);
    // The static constructor is handed over, not called here; the colour's attributes do not exist
    // until it runs.
    return RegisterBuilt(pMeta, typeid(xCColor), &ColorStaticConstructor);
}

xCMetaClass* _xInitUniqueIdMetaClass()
{
    xCMetaClass* pFound = nullptr;
    if (FindRegistered(c_u32UniqueIdId, typeid(xCUniqueId), "xCUniqueId"_xs, pFound))
        return pFound;
    xCMetaClass* const pMeta = new xCMetaClass();
    pMeta->SetName("xCUniqueId"_xs);
    pMeta->SetLabel("Unique identifier"_xs);
    pMeta->SetId(c_u32UniqueIdId);
    pMeta->SetObjectSizeAndAlign(xUInt32(sizeof(xCUniqueId)), xUInt32(alignof(xCUniqueId)));
    // Here the type's own default constructor is used, unlike the colour, and again no destruct
    // function is supplied.
    pMeta->SetConstructFunctions(&_xMetaDefaultConstruct<xCUniqueId>, &_xMetaCopyConstruct<xCUniqueId>, nullptr);
    return RegisterBuilt(pMeta, typeid(xCUniqueId), &UniqueIdStaticConstructor);
}

xCMetaClass* _xInitStringMetaClass()
{
    return InitStringMetaClass<xCTString<char>>(xCStringMetaClass::c_u32StringId, "xCTString<xCharA>"_xs);
}

// TString, id and name must change together: the id selects the wide texts in xCStringMetaClass,
// and TString the size and type info.
xCMetaClass* _xInitWideStringMetaClass()
{
    return InitStringMetaClass<xCTString<wchar_t>>(xCStringMetaClass::c_u32WideStringId, "xCTString<xCharW>"_xs);
}
