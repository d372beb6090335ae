// The meta classes of typed object references.
#include "Common/Game/Objects/xGoPtrMetaClass.h"

#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaTypeFullId.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Strings/xString.h"

namespace
{
xIMetaClass* _GetGoPtrMetaClass()
{
    xCMetaClass* const pMeta = xCTRegisterClass<xIGoPtr>::MetaClass();
    return _xIsMetaClassBuilt(pMeta) ? pMeta : nullptr;
}
} // namespace

xIGoPtrMetaClass::xIGoPtrMetaClass() : m_pPointedClass(nullptr), m_u32PointedClassId(0)
{
    SetName("xCTGoPtrMetaClass"_xs);
    SetLabel("Pointer to game object"_xs);
}

void xIGoPtrMetaClass::Init(xIGoPtrMetaClass& metaClass, xUInt32 pointedClassId)
{
    metaClass.SetId(c_u32ClassId);
    metaClass.m_u32PointedClassId = pointedClassId;
}

void xIGoPtrMetaClass::StaticConstructor(xIGoPtrMetaClass& metaClass)
{
    metaClass.m_pPointedClass = xCMetaClassLister::GrabInstance().FindMetaClass(metaClass.m_u32PointedClassId);
    if (!metaClass.m_pPointedClass)
    {
        xLog(xSLogLevel::Error, "xGoPtrMetaClass", "no pointed class %u for a typed object reference",
             unsigned(metaClass.m_u32PointedClassId));
        return;
    }
    xCTString<char> sText("xCTGoPtr<");
    sText._AddStr(metaClass.m_pPointedClass->GetName());
    sText._AddChar('>');
    metaClass.SetName(sText);
    sText = "Pointer to ";
    sText._AddStr(metaClass.m_pPointedClass->GetLabel());
    metaClass.SetLabel(sText);
}

void xIGoPtrMetaClass::_RegistryStaticConstructor(xIMetaClass& metaClass)
{
    if (xIGoPtrMetaClass* const pMeta = dynamic_cast<xIGoPtrMetaClass*>(&metaClass))
        StaticConstructor(*pMeta);
}

void xIGoPtrMetaClass::AppendIdOf(xUInt32 pointedClassId, xCMetaTypeFullId& fullId)
{
    fullId.Append(c_u32ClassId, false);
    fullId.Append(pointedClassId, false);
}

void xIGoPtrMetaClass::AppendId(xCMetaTypeFullId& fullId) const
{
    AppendIdOf(m_u32PointedClassId, fullId);
}

xIMetaClass* xIGoPtrMetaClass::GetSuperClass() const
{
    return _GetGoPtrMetaClass();
}

bool xIGoPtrMetaClass::IsKindOf(xIMetaType const& other) const
{
    if (&other == this)
        return true;
    xIMetaClass const* const pBase = _GetGoPtrMetaClass();
    return pBase && pBase->IsKindOf(other);
}

xIMetaAspect const* xIGoPtrMetaClass::GetDefaultAspect() const
{
    xIMetaClass const* const pBase = _GetGoPtrMetaClass();
    return pBase ? pBase->GetDefaultAspect() : nullptr;
}

xIMetaAdapter const* xIGoPtrMetaClass::FindAdapter(xIMetaClass const& apiClass, xIMetaAspect const& aspect,
                                                   bool searchSuper) const
{
    xIMetaClass const* const pBase = _GetGoPtrMetaClass();
    return pBase ? pBase->FindAdapter(apiClass, aspect, searchSuper) : nullptr;
}

xIGoPtrMetaClass* _xInitGoPtrMetaClass(xUInt32 pointedClassId, std::type_info const& type, xUInt32 size, xUInt32 align,
                                       xCMetaClass::xTConstructFunction construct)
{
    xCMetaClassLister& rLister = xCMetaClassLister::GrabInstance();
    xCMetaTypeFullId oFullId;
    xIGoPtrMetaClass::AppendIdOf(pointedClassId, oFullId);
    if (xIMetaClass* const pFound = rLister.TryFindMetaClassByFullId(oFullId))
    {
        std::type_info const* const pType = pFound->GetTypeInfo();
        xIGoPtrMetaClass* const pSame = pType && *pType == type ? dynamic_cast<xIGoPtrMetaClass*>(pFound) : nullptr;
        if (!pSame)
            _xLogMetaClassClash("xCTGoPtr<>"_xs, xIGoPtrMetaClass::c_u32ClassId, pFound->GetName());
        return pSame;
    }

    // The super class first, so that Initialize sees it and gives no aspect of its own.
    xCTRegisterClass<xIGoPtr>::InitializeMetaClass();
    xIGoPtrMetaClass* const pMeta = new xIGoPtrMetaClass();
    xIGoPtrMetaClass::Init(*pMeta, pointedClassId);
    pMeta->SetObjectSizeAndAlign(size, align);
    pMeta->SetConstructFunctions(construct, &_xCopyConstructGoPtr, &_xMetaDestruct<xIGoPtr>);
    pMeta->_SetTypeInfo(&type);
    if (!rLister.RegisterMetaClass(*pMeta, &xIGoPtrMetaClass::_RegistryStaticConstructor))
    {
        delete pMeta;
        return nullptr;
    }
    pMeta->Initialize();
    return pMeta;
}
