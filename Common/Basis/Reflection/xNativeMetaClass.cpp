// The native types' meta classes: void, the refusal log, and the queueing of
// every native type at load.
#include "Common/Basis/Reflection/xNativeMetaClass.h"

#include "Common/Basis/Reflection/xMetaClassLister.h"

xCMetaClass* _xInitializeVoidMetaClass()
{
    xCMetaClassLister& rLister = xCMetaClassLister::GrabInstance();
    if (xIMetaClass* const pFound = rLister.FindMetaClassByName("void"))
        if (xCMetaClass* const pVoid = dynamic_cast<xCMetaClass*>(pFound))
            return pVoid;
    xCMetaClass* const pVoid = new xCMetaClass();
    pVoid->SetName("void"_xs);
    pVoid->SetId(2);
    pVoid->SetVersion(xCVersion(1, 0));
    pVoid->SetItemFlags(xSMetaItemFlag::eClassNative, true);
    pVoid->SetObjectSizeAndAlign(0, 0);
    pVoid->_SetTypeInfo(&typeid(void));
    if (!rLister.RegisterMetaClass(*pVoid, nullptr))
    {
        delete pVoid;
        return nullptr;
    }
    return pVoid;
}

bool _xQueueMetaClassInitOnce(xUInt8& guard, xCMetaClass*& metaClass, void (*init)())
{
    if (guard & 1u)
        return false;
    xCMetaClassLister::GrabInstance().RegisterMetaClassInit(init);
    metaClass = _xGetQueuedMetaClassMarker();
    guard = 1;
    return true;
}

xCNativeClassForceUse::xCNativeClassForceUse()
{
    xCTRegisterNativeClass<xCNullClass, 1>::_RegisterOnce();
    xCTRegisterNativeClass<void, 2>::_RegisterOnce();
    xCTRegisterNativeClass<double, 16>::_RegisterOnce();
    xCTRegisterNativeClass<float, 15>::_RegisterOnce();
    xCTRegisterNativeClass<signed char, 4>::_RegisterOnce();
    xCTRegisterNativeClass<unsigned char, 3>::_RegisterOnce();
    xCTRegisterNativeClass<short, 6>::_RegisterOnce();
    xCTRegisterNativeClass<unsigned short, 5>::_RegisterOnce();
    xCTRegisterNativeClass<int, 8>::_RegisterOnce();
    xCTRegisterNativeClass<unsigned int, 7>::_RegisterOnce();
    xCTRegisterNativeClass<long long, 23>::_RegisterOnce();
    xCTRegisterNativeClass<unsigned long long, 22>::_RegisterOnce();
    xCTRegisterNativeClass<bool, 9>::_RegisterOnce();
    xCTRegisterNativeClass<char, 10>::_RegisterOnce();
    xCTRegisterNativeClass<wchar_t, 21>::_RegisterOnce();
    xCTRegisterNativeClass<char const*, 11>::_RegisterOnce();
    xCTRegisterNativeClass<wchar_t const*, 12>::_RegisterOnce();
    xCTRegisterNativeClass<void*, 13>::_RegisterOnce();
}

xCNativeClassForceUse g_oNativeClassForceUse;
