// The meta classes of typed resource references.
#include "Common/Basis/Resources/xResourceRefMetaClass.h"

#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaTypeFullId.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Diagnostics/xLog.h"

namespace
{
xIMetaClass* _GetResourceRefMetaClass()
{
    xCMetaClass* const pMeta = xCTRegisterClass<xCResourceRef>::MetaClass();
    return _xIsMetaClassBuilt(pMeta) ? pMeta : nullptr;
}
} // namespace

xIResourceRefMetaClass::xIResourceRefMetaClass() : m_pResourceClass(nullptr), m_u32ResourceClassId(0) {}

void xIResourceRefMetaClass::Init(xIResourceRefMetaClass& metaClass, unsigned int resourceClassId)
{
    metaClass.SetId(c_u32ClassId);
    metaClass.m_u32ResourceClassId = resourceClassId;
}

void xIResourceRefMetaClass::StaticConstructor(xIResourceRefMetaClass& metaClass)
{
    metaClass.m_pResourceClass = xCMetaClassLister::GrabInstance().FindMetaClass(metaClass.m_u32ResourceClassId);
    if (!metaClass.m_pResourceClass)
    {
        xLog(xSLogLevel::Error, "xResourceRefMetaClass", "no resource class %u for a typed resource reference",
             unsigned(metaClass.m_u32ResourceClassId));
        return;
    }
    xCTString<char> sText("xCTResourceRef<");
    sText._AddStr(metaClass.m_pResourceClass->GetName());
    sText._AddChar('>');
    metaClass.SetName(sText);
    sText = "Reference to ";
    sText._AddStr(metaClass.m_pResourceClass->GetLabel());
    metaClass.SetLabel(sText);
}

void xIResourceRefMetaClass::_RegistryStaticConstructor(xIMetaClass& metaClass)
{
    if (xIResourceRefMetaClass* const pMeta = dynamic_cast<xIResourceRefMetaClass*>(&metaClass))
        StaticConstructor(*pMeta);
}

void xIResourceRefMetaClass::AppendIdOf(xUInt32 resourceClassId, xCMetaTypeFullId& fullId)
{
    fullId.Append(c_u32ClassId, false);
    fullId.Append(resourceClassId, false);
}

void xIResourceRefMetaClass::AppendId(xCMetaTypeFullId& fullId) const
{
    AppendIdOf(m_u32ResourceClassId, fullId);
}

xIMetaClass* xIResourceRefMetaClass::GetSuperClass() const
{
    return _GetResourceRefMetaClass();
}

bool xIResourceRefMetaClass::IsKindOf(xIMetaType const& other) const
{
    if (&other == this)
        return true;
    xIMetaClass const* const pBase = _GetResourceRefMetaClass();
    return pBase && pBase->IsKindOf(other);
}

xIMetaAspect const* xIResourceRefMetaClass::GetDefaultAspect() const
{
    xIMetaClass const* const pBase = _GetResourceRefMetaClass();
    return pBase ? pBase->GetDefaultAspect() : nullptr;
}

xIMetaAdapter const* xIResourceRefMetaClass::FindAdapter(xIMetaClass const& apiClass, xIMetaAspect const& aspect,
                                                         bool searchSuper) const
{
    xIMetaClass const* const pBase = _GetResourceRefMetaClass();
    return pBase ? pBase->FindAdapter(apiClass, aspect, searchSuper) : nullptr;
}

xIResourceRefMetaClass* _xInitResourceRefMetaClass(xUInt32 resourceClassId, std::type_info const& type, xUInt32 size,
                                                   xUInt32 align, xCMetaClass::xTConstructFunction construct,
                                                   xCMetaClass::xTCopyFunction copy, xCMetaClass::xTDestructFunction destruct)
{
    xCMetaClassLister& rLister = xCMetaClassLister::GrabInstance();
    xCMetaTypeFullId oFullId;
    xIResourceRefMetaClass::AppendIdOf(resourceClassId, oFullId);
    if (xIMetaClass* const pFound = rLister.TryFindMetaClassByFullId(oFullId))
    {
        std::type_info const* const pType = pFound->GetTypeInfo();
        xIResourceRefMetaClass* const pSame =
            pType && *pType == type ? dynamic_cast<xIResourceRefMetaClass*>(pFound) : nullptr;
        if (!pSame)
            _xLogMetaClassClash("xCTResourceRef<>"_xs, xIResourceRefMetaClass::c_u32ClassId, pFound->GetName());
        return pSame;
    }

    // The super class first, so that Initialize sees it and gives no aspect of its own.
    xCTRegisterClass<xCResourceRef>::InitializeMetaClass();
    xIResourceRefMetaClass* const pMeta = new xIResourceRefMetaClass();
    xIResourceRefMetaClass::Init(*pMeta, resourceClassId);
    pMeta->SetObjectSizeAndAlign(size, align);
    pMeta->SetConstructFunctions(construct, copy, destruct);
    pMeta->_SetTypeInfo(&type);
    if (!rLister.RegisterMetaClass(*pMeta, &xIResourceRefMetaClass::_RegistryStaticConstructor))
    {
        delete pMeta;
        return nullptr;
    }
    pMeta->Initialize();
    return pMeta;
}
