// The registration of xCVariant and its "Value" property.
#include "Common/Basis/Values/xVariantMetaClass.h"

#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaMember.h"
#include "Common/Basis/Reflection/xMetaMemberRegistration.h"
#include "Common/Basis/Reflection/xMetaTypeFullId.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Basis/Values/xVariantValueMetaProperty.h"

#include <typeinfo>

namespace
{
// Builds the meta class of xCVariant under a fixed id and gives it one property that copies the
// held value out and in. A static initialiser starts the registration, and _xInitVariantMetaClass
// either reuses a matching class the lister already has or creates one. The lister receives
// VariantStaticConstructor along with the new class, and that function adds the property. Reads
// and writes both end in owned copies, so the caller and the object never share storage.
constexpr xUInt32 c_u32VariantId = 17615403;
constexpr xCTStr<char> c_sVariantName = "xCVariant"_xs;

// The unchecked cast holds because this function is registered only with the xCMetaClass created
// below.
void VariantStaticConstructor(xIMetaClass& meta)
{
    __xRegisterProperty(0, static_cast<xCMetaClass&>(meta), *new xCVariantValueMetaProperty(),
                        xCVariantValueMetaProperty::c_u32Id, "Value"_xs, xIMetaMember::mc_sDefaultCategory);
}

[[maybe_unused]] bool const s_bQueued = [] {
    xCTRegisterClass<xCVariant>::ms_pMetaClass = xCTRegisterClass<xCVariant>::Register();
    return true;
}();
} // namespace

xCMetaClass* _xInitVariantMetaClass()
{
    xCMetaClassLister& rLister = xCMetaClassLister::GrabInstance();
    xCMetaTypeFullId oFullId;
    oFullId.Append(c_u32VariantId, false);
    if (xIMetaClass* const pFound = rLister.TryFindMetaClassByFullId(oFullId))
    {
        std::type_info const* const pType = pFound->GetTypeInfo();
        // A matching id is not enough: the class found must also carry the C++ type xCVariant and
        // be an xCMetaClass. Anything else counts as a clash, which is logged and gives null.
        xCMetaClass* const pSame = pType && *pType == typeid(xCVariant) ? dynamic_cast<xCMetaClass*>(pFound) : nullptr;
        if (!pSame)
            _xLogMetaClassClash(c_sVariantName, c_u32VariantId, pFound->GetName());
        return pSame;
    }
    xCMetaClass* const pMeta = new xCMetaClass();
    pMeta->SetName(c_sVariantName);
    pMeta->SetLabel("Variant"_xs);
    pMeta->SetId(c_u32VariantId);
    pMeta->SetObjectSizeAndAlign(xUInt32(sizeof(xCVariant)), xUInt32(alignof(xCVariant)));
    pMeta->SetConstructFunctions(&_xMetaDefaultConstruct<xCVariant>, &_xMetaCopyConstruct<xCVariant>, &_xMetaDestruct<xCVariant>);
    // The identity check above compares this; without it, a later call that finds this class would
    // report a clash.
    pMeta->_SetTypeInfo(&typeid(xCVariant));
    if (rLister.RegisterMetaClass(*pMeta, &VariantStaticConstructor))
        return pMeta;
    // The lister refused the class, so it is still owned here.
    delete pMeta;
    return nullptr;
}

void xCVariantValueMetaProperty::_GetValue(void* object, xCVariant& value, xUInt32, xUInt32) const
{
    xCVariant const& rHeld = *static_cast<xCVariant const*>(object);
    // ConstructCopy needs a source with a value, so an empty variant has to take the other path.
    if (rHeld.IsEmpty())
        value.Destruct();
    else
        value.ConstructCopy(rHeld);
}

bool xCVariantValueMetaProperty::_SetValue(void* object, xCVariant const& value, xUInt32, xUInt32) const
{
    if (value.IsEmpty())
        return false;
    // Copy before the old value goes: the given one may refer into it.
    xCVariant oCopy;
    oCopy.ConstructCopy(value);
    void* const pData = oCopy.GetData();
    xIMetaType const& rType = *oCopy.GetType();
    // Ownership moves to the object here. Data and type are read first because _Forget drops them,
    // and without it the destructor of oCopy would free the value the object now holds.
    oCopy._Forget();
    static_cast<xCVariant*>(object)->Construct(pData, rType, true);
    return true;
}
