// The meta classes of typed resource references.
#include "Common/Basis/Resources/xResourceRefMetaClass.h"

namespace
{
xIMetaClass* _GetResourceRefMetaClass()
{
    // While the untyped reference's class is still queued, the pointer can hold a marker instead
    // of a class, so only a built class is handed out and anything else becomes null.
    xCMetaClass* const pMeta = xCTRegisterClass<xCResourceRef>::MetaClass();
    return _xIsMetaClassBuilt(pMeta) ? pMeta : nullptr;
}

// Passed by address to _xInitTargetedRefMetaClass, which thereby gets an object of this family's
// own type with its resource class id already set.
xITargetedRefMetaClass* _MakeResourceRefMetaClass(xUInt32 resourceClassId)
{
    xIResourceRefMetaClass* const pMeta = new xIResourceRefMetaClass();
    xIResourceRefMetaClass::Init(*pMeta, resourceClassId);
    return pMeta;
}
} // namespace

// The entries are matched by position, so their order must follow the members of xSFamily.
xITargetedRefMetaClass::xSFamily const xIResourceRefMetaClass::ms_oFamily = {
    c_u32ClassId,           &_GetResourceRefMetaClass, &xCTRegisterClass<xCResourceRef>::InitializeMetaClass,
    "xCTResourceRef<",      "Reference to ",           "xResourceRefMetaClass",
    "resource class",       "resource reference"};

xIResourceRefMetaClass* _xInitResourceRefMetaClass(xUInt32 resourceClassId, std::type_info const& type, xUInt32 size,
                                                   xUInt32 align, xCMetaClass::xTConstructFunction construct,
                                                   xCMetaClass::xTCopyFunction copy, xCMetaClass::xTDestructFunction destruct)
{
    // The downcast relies on _MakeResourceRefMetaClass creating the family's classes; a null
    // answer passes through it unchanged.
    return static_cast<xIResourceRefMetaClass*>(_xInitTargetedRefMetaClass(xIResourceRefMetaClass::ms_oFamily,
                                                                           &_MakeResourceRefMetaClass, resourceClassId,
                                                                           type, size, align, construct, copy, destruct));
}
