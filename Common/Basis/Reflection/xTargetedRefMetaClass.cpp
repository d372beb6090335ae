// The meta classes of typed reference families.
#include "Common/Basis/Reflection/xTargetedRefMetaClass.h"

#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaTypeFullId.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Strings/xString.h"

// Builds the meta classes of typed references from a family record and a target class id.
// _xInitTargetedRefMetaClass returns the class already registered under that pair of ids, or
// builds the base, makes a new object, fills it in and registers it. Naming is left to the static
// constructor handed to the registry, since it has to find the target class by id. Questions about
// super class, kind, aspect and adapters fetch the family's base anew on each call, so they cope
// with a base that is still null.
void xITargetedRefMetaClass::_SetTargetClassId(xUInt32 targetClassId)
{
    SetId(m_pFamily->m_u32ClassId);
    m_u32TargetClassId = targetClassId;
}

void xITargetedRefMetaClass::NameAfterTarget()
{
    m_pTargetClass = xCMetaClassLister::GrabInstance().FindMetaClass(m_u32TargetClassId);
    if (!m_pTargetClass)
    {
        xLog(xSLogLevel::Error, m_pFamily->m_szLogTag, "no %s %u for a typed %s", m_pFamily->m_szMissingTarget,
             unsigned(m_u32TargetClassId), m_pFamily->m_szFamilyName);
        return;
    }
    // With the prefix "Ref<" and a target named xCDoor the name becomes "Ref<xCDoor>". The label
    // is built in the same string afterwards, from its own prefix, and gets no closing bracket.
    xCTString<char> sText(m_pFamily->m_szNamePrefix);
    sText._AddStr(m_pTargetClass->GetName());
    sText._AddChar('>');
    SetName(sText);
    sText = m_pFamily->m_szLabelPrefix;
    sText._AddStr(m_pTargetClass->GetLabel());
    SetLabel(sText);
}

void xITargetedRefMetaClass::_RegistryStaticConstructor(xIMetaClass& metaClass)
{
    if (xITargetedRefMetaClass* const pMeta = dynamic_cast<xITargetedRefMetaClass*>(&metaClass))
        pMeta->NameAfterTarget();
}

void xITargetedRefMetaClass::AppendIdOf(xSFamily const& family, xUInt32 targetClassId, xCMetaTypeFullId& fullId)
{
    // The order is part of the identity: family 50 with target 7 gives 50, 7. Both the lookup
    // before creation and AppendId go through here, so the two cannot drift apart.
    fullId.Append(family.m_u32ClassId, false);
    fullId.Append(targetClassId, false);
}

void xITargetedRefMetaClass::AppendId(xCMetaTypeFullId& fullId) const
{
    AppendIdOf(*m_pFamily, m_u32TargetClassId, fullId);
}

xIMetaClass* xITargetedRefMetaClass::GetSuperClass() const
{
    return m_pFamily->m_pGetBase();
}

bool xITargetedRefMetaClass::IsKindOf(xIMetaType const& other) const
{
    // Tested before the base is fetched, so a class is a kind of itself even while the base is
    // null.
    if (&other == this)
        return true;
    xIMetaClass const* const pBase = m_pFamily->m_pGetBase();
    return pBase && pBase->IsKindOf(other);
}

xIMetaAspect const* xITargetedRefMetaClass::GetDefaultAspect() const
{
    xIMetaClass const* const pBase = m_pFamily->m_pGetBase();
    return pBase ? pBase->GetDefaultAspect() : nullptr;
}

xIMetaAdapter const* xITargetedRefMetaClass::FindAdapter(xIMetaClass const& apiClass, xIMetaAspect const& aspect,
                                                         bool searchSuper) const
{
    xIMetaClass const* const pBase = m_pFamily->m_pGetBase();
    return pBase ? pBase->FindAdapter(apiClass, aspect, searchSuper) : nullptr;
}

xITargetedRefMetaClass* _xInitTargetedRefMetaClass(xITargetedRefMetaClass::xSFamily const& family,
                                                   xITargetedRefMetaClass* (*make)(xUInt32 targetClassId),
                                                   xUInt32 targetClassId, std::type_info const& type, xUInt32 size,
                                                   xUInt32 align, xCMetaClass::xTConstructFunction construct,
                                                   xCMetaClass::xTCopyFunction copy,
                                                   xCMetaClass::xTDestructFunction destruct)
{
    xCMetaClassLister& rLister = xCMetaClassLister::GrabInstance();
    xCMetaTypeFullId oFullId;
    xITargetedRefMetaClass::AppendIdOf(family, targetClassId, oFullId);
    if (xIMetaClass* const pFound = rLister.TryFindMetaClassByFullId(oFullId))
    {
        std::type_info const* const pType = pFound->GetTypeInfo();
        // The id pair alone is not enough: the C++ type must match as well. The family is then
        // compared by address, so all calls for one family must pass the same xSFamily object.
        xITargetedRefMetaClass* const pSame =
            pType && *pType == type ? dynamic_cast<xITargetedRefMetaClass*>(pFound) : nullptr;
        if (!pSame || &pSame->GetFamily() != &family)
        {
            xCTString<char> sFamily(family.m_szNamePrefix);
            sFamily._AddChar('>');
            _xLogMetaClassClash(sFamily, family.m_u32ClassId, pFound->GetName());
            return nullptr;
        }
        return pSame;
    }

    family.m_pBuildBase();
    xITargetedRefMetaClass* const pMeta = make(targetClassId);
    pMeta->SetObjectSizeAndAlign(size, align);
    pMeta->SetConstructFunctions(construct, copy, destruct);
    pMeta->_SetTypeInfo(&type);
    // Until the registry accepts it, the new object belongs to this function, which deletes it on
    // refusal. The size, functions and type info are set beforehand, so the registry receives a
    // filled-in class.
    if (!rLister.RegisterMetaClass(*pMeta, &xITargetedRefMetaClass::_RegistryStaticConstructor))
    {
        delete pMeta;
        return nullptr;
    }
    pMeta->Initialize();
    return pMeta;
}
