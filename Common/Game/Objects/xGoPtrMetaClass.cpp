// The meta classes of typed object references.
#include "Common/Game/Objects/xGoPtrMetaClass.h"

namespace
{
xIMetaClass* _GetGoPtrMetaClass()
{
    xCMetaClass* const pMeta = xCTRegisterClass<xIGoPtr>::MetaClass();
    // While the class is merely queued, its slot holds a marker instead of a usable object;
    // answering null keeps callers from dereferencing it.
    return _xIsMetaClassBuilt(pMeta) ? pMeta : nullptr;
}

xITargetedRefMetaClass* _MakeGoPtrMetaClass(xUInt32 pointedClassId)
{
    xIGoPtrMetaClass* const pMeta = new xIGoPtrMetaClass();
    // The constructor leaves the pointed class unset, so the id is set here, before the object is
    // handed back.
    xIGoPtrMetaClass::Init(*pMeta, pointedClassId);
    return pMeta;
}
} // namespace

// Entries are positional. The name prefix stays open: a pointed class named Foo yields
// "xCTGoPtr<Foo>".
xITargetedRefMetaClass::xSFamily const xIGoPtrMetaClass::ms_oFamily = {
    c_u32ClassId,     &_GetGoPtrMetaClass,  &xCTRegisterClass<xIGoPtr>::InitializeMetaClass,
    "xCTGoPtr<",      "Pointer to ",        "xGoPtrMetaClass",
    "pointed class",  "object reference"};

xIGoPtrMetaClass::xIGoPtrMetaClass() : xITargetedRefMetaClass(ms_oFamily)
{
    SetName("xCTGoPtrMetaClass"_xs);
    SetLabel("Pointer to game object"_xs);
}

xIGoPtrMetaClass* _xInitGoPtrMetaClass(xUInt32 pointedClassId, std::type_info const& type, xUInt32 size, xUInt32 align,
                                       xCMetaClass::xTConstructFunction construct)
{
    // Only construction depends on T. One destroy hook serves every T because xIGoPtr's destructor
    // is virtual, and the copy hook asks the source for its own copy function. A null result
    // passes through the cast unchanged.
    return static_cast<xIGoPtrMetaClass*>(_xInitTargetedRefMetaClass(xIGoPtrMetaClass::ms_oFamily, &_MakeGoPtrMetaClass,
                                                                     pointedClassId, type, size, align, construct,
                                                                     &_xCopyConstructGoPtr, &_xMetaDestruct<xIGoPtr>));
}
