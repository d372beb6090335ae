// Reflected types: the base behaviour every kind of type starts from.
#include "Common/Basis/Reflection/xMetaType.h"

#include "Common/Basis/Editing/xMetaAdapter.h"
#include "Common/Basis/Reflection/xMetaTypeFullId.h"
#include "Common/Kernel/Memory/xBasicAllocator.h"

#include <cstring>

namespace
{
constexpr xCSizeAlign c_oNoSizeAlign = {0, 0};
}

xIMetaType::xIMetaType(xUInt32 id, bool isConst, bool first, bool second) : xIMetaItem(first, second, id)
{
    SetItemFlags(xSMetaItemFlag::eConst, isConst);
}

void xIMetaType::AppendId(xCMetaTypeFullId& fullId) const
{
    fullId.Append(m_u32Id, false);
}

void xIMetaType::AppendName(xCTString<char>& out) const
{
    out._AddStr(m_sName);
}

void xIMetaType::AppendName(xCTString<wchar_t>& out) const
{
    out._AddStr(m_sName);
}

void xIMetaType::AppendLabel(xCTString<char>& out) const
{
    out._AddStr(GetLabel());
}

void xIMetaType::AppendLabel(xCTString<wchar_t>& out) const
{
    out._AddStr(GetLabel());
}

void xIMetaType::CleanFinalName()
{
    SetName(xCTStr<char>());
    SetLabel(xCTStr<char>());
}

xCSizeAlign const& xIMetaType::GetObjectSizeAndAlign() const
{
    return c_oNoSizeAlign;
}

xIMetaAspect const* xIMetaType::GetDefaultAspect() const
{
    return nullptr;
}

xIMetaAdapter const* xIMetaType::FindAdapter(xIMetaClass const&, xIMetaAspect const&, bool) const
{
    return nullptr;
}

xIMetaType const* xIMetaType::GetObjectBestMetaType(void const*) const
{
    return this;
}

void* xIMetaType::AllocateObject() const
{
    xCSizeAlign const& oSizeAlign = GetObjectSizeAndAlign();
    return xCBasicAllocator::Allocate(oSizeAlign.m_uSize, oSizeAlign.m_uAlignment ? oSizeAlign.m_uAlignment : 1u);
}

void xIMetaType::DeallocateObject(void* object) const
{
    if (object)
        xCBasicAllocator::Deallocate(object);
}

void xIMetaType::DefaultConstructObject(void*) const
{
}

void xIMetaType::CopyConstructObject(void*, void const*) const
{
}

void xIMetaType::DestructObject(void*) const
{
}

bool xIMetaType::TestObjectsEquality(void const* a, void const* b) const
{
    return std::memcmp(a, b, GetObjectSizeAndAlign().m_uSize) == 0;
}

void* xIMetaType::CreateObject() const
{
    if (!CanCreateObjects())
        return nullptr;
    void* const pObject = AllocateObject();
    if (pObject)
        DefaultConstructObject(pObject);
    return pObject;
}

void xIMetaType::DestroyObject(void* object) const
{
    if (!object)
        return;
    DestructObject(object);
    DeallocateObject(object);
}

void* xIMetaType::FindAdaptedApi(xIMetaClass const& apiClass, xIMetaAspect const& aspect, bool searchSuper) const
{
    xIMetaAdapter const* const pAdapter = FindAdapter(apiClass, aspect, searchSuper);
    return pAdapter ? pAdapter->GetApiPtr() : nullptr;
}
