// Typed values: ownership, copies and their text form.
#include "Common/Basis/Values/xVariant.h"

#include "Common/Basis/Reflection/xTypedPtr.h"

// Manages the life of a typed value through three fields: type, address and ownership flag. Deep
// copies meet in _ConstructCopy, which has the type allocate and copy-construct the object and
// marks it owned. Destruct destroys and frees owned data only, then clears all three fields
// through _Forget, so a reference is dropped without touching its target.
xUInt32 const xCVariant::EmptyBuffer[2] = {0, 0};

xCVariant::xCVariant(xCTypedPtr const& typedPtr) : m_pType(typedPtr.m_pClass), m_pData(typedPtr.m_pObject), m_bOwned(false) {}

xCVariant::xCVariant(xCVariant const& other) : xCVariant() { *this = other; }

xCVariant& xCVariant::operator=(xCVariant const& other)
{
    if (this == &other)
        return *this;
    Destruct();
    // Destruct has already run, so assigning an empty variant clears this one; a type held without
    // data is not carried over.
    if (other.IsEmpty())
        return *this;
    if (other.m_bOwned)
        _ConstructCopy(other.m_pData, *other.m_pType);
    else
    {
        m_pType = other.m_pType;
        m_pData = other.m_pData;
    }
    return *this;
}

void xCVariant::Construct(void* data, xIMetaType const& type, bool owned)
{
    Destruct();
    m_pType = &type;
    m_pData = data;
    m_bOwned = owned;
}

void xCVariant::ConstructCopy(xCVariant const& source)
{
    if (&source == this)
    {
        // Copying our own value: take it before it is destroyed.
        xCVariant oCopy;
        // The temporary owns its copy, so the assignment below copies deeply again and the
        // temporary can free its own.
        oCopy.ConstructCopy(source);
        *this = oCopy;
        return;
    }
    Destruct();
    _ConstructCopy(source.m_pData, *source.m_pType);
}

void xCVariant::_ConstructCopy(void const* source, xIMetaType const& type)
{
    Destruct();
    void* pData = type.AllocateObject();
    type.CopyConstructObject(pData, source);
    m_pType = &type;
    m_pData = pData;
    m_bOwned = true;
}

void xCVariant::Destruct()
{
    if (m_pData && m_bOwned)
    {
        // Both calls need m_pType, so the fields are cleared only afterwards.
        m_pType->DestructObject(m_pData);
        m_pType->DeallocateObject(m_pData);
    }
    _Forget();
}

void xCVariant::_Forget()
{
    m_pType = nullptr;
    m_pData = nullptr;
    m_bOwned = false;
}

template <class TChar>
static void _xFormatVariant(xIMetaType const* type, void const* data, xCTString<TChar>& out)
{
    // Tested before the type is used, since an empty variant may have no type.
    if (!data)
    {
        out._AddStr("{empty}"_xs);
        return;
    }
    out._AddChar(TChar('{'));
    type->AppendLabel(out);
    out._AddChar(TChar('}'));
}

void xCVariant::FormatTo(xCTString<char>& out) const { _xFormatVariant(m_pType, m_pData, out); }

void xCVariant::FormatTo(xCTString<wchar_t>& out) const { _xFormatVariant(m_pType, m_pData, out); }

void xCVariant::_ConstructPointerCopy(void const* pointer, xIMetaType const& pointee, bool isConstPointee, bool bestType)
{
    xIMetaType const* pPointee = &pointee;
    // pointer is the address of the pointer itself: the pointer gets copied, not the object behind
    // it. A null one keeps the declared pointee type even with bestType.
    void const* const pObject = *static_cast<void const* const*>(pointer);
    if (bestType && pObject)
        if (xIMetaType const* const pBest = pointee.GetObjectBestMetaType(pObject))
            pPointee = pBest;
    _ConstructCopy(pointer, _xGetSharedPointerMetaType(*pPointee, isConstPointee));
}
