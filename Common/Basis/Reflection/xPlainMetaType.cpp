// Plain types: a class used as a value.
#include "Common/Basis/Reflection/xPlainMetaType.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaTypeFullId.h"

xCPlainMetaType::xCPlainMetaType(xIMetaClass const& metaClass, bool isConst) : _xCTWrapperMetaType(c_u32Id, isConst, true, false), m_pClass(&metaClass)
{
    SetName("xCPlainMetaType"_xs);
    SetLabel("Plain meta type"_xs);
}

void xCPlainMetaType::AppendId(xCMetaTypeFullId& fullId) const
{
    fullId.Append(m_pClass->GetId(), IsConst());
}

template <class TChar>
void xCPlainMetaType::_Append(xCTString<TChar>& out, bool label) const
{
    if (label)
        m_pClass->AppendLabel(out);
    else
        m_pClass->AppendName(out);
    if (IsConst())
        out._AddStr(" const"_xs);
}

bool xCPlainMetaType::IsKindOf(xIMetaType const& other) const
{
    xCPlainMetaType const* const pOther = _As(other);
    return pOther && m_pClass->IsKindOf(*pOther->m_pClass);
}

bool xCPlainMetaType::Equals(xIMetaType const& other) const
{
    xCPlainMetaType const* const pOther = _As(other);
    return pOther && pOther->m_pClass == m_pClass;
}

xIMetaType const* xCPlainMetaType::GetObjectBestMetaType(void const* object) const
{
    return m_pClass->GetObjectBestMetaType(object);
}

xIMetaAspect const* xCPlainMetaType::GetDefaultAspect() const
{
    return m_pClass->GetDefaultAspect();
}

xIMetaAdapter const* xCPlainMetaType::FindAdapter(xIMetaClass const& apiClass, xIMetaAspect const& aspect, bool searchSuper) const
{
    return m_pClass->FindAdapter(apiClass, aspect, searchSuper);
}

void* xCPlainMetaType::AllocateObject() const
{
    return m_pClass->AllocateObject();
}

void xCPlainMetaType::DeallocateObject(void* object) const
{
    m_pClass->DeallocateObject(object);
}

void xCPlainMetaType::DefaultConstructObject(void* object) const
{
    m_pClass->DefaultConstructObject(object);
}

void xCPlainMetaType::CopyConstructObject(void* object, void const* source) const
{
    m_pClass->CopyConstructObject(object, source);
}

void xCPlainMetaType::DestructObject(void* object) const
{
    m_pClass->DestructObject(object);
}

bool xCPlainMetaType::CanCreateObjects() const
{
    return m_pClass->CanCreateObjects();
}

xCVersion xCPlainMetaType::GetSerializationVersion() const
{
    return m_pClass->GetVersion();
}

template void xCPlainMetaType::_Append<char>(xCTString<char>&, bool) const;
template void xCPlainMetaType::_Append<wchar_t>(xCTString<wchar_t>&, bool) const;
