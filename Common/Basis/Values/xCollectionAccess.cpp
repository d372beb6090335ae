// The collection API: handler dispatch, default labels, and the buffer and
// vector forms.
#include "Common/Basis/Values/xCollectionAccess.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xBufferMetaClass.h"
#include "Common/Basis/Values/xRecSubject.h"

// Forwards editor operations on a collection to the function pointers in m_oHandlers, and reads
// buffers and vectors through the layout they share. Without a handler an operation does nothing,
// while the two label calls fall back to built-in text. For reading, GetLength takes the count
// from the view, GetObjectField finds the property through the variant's type, and
// _xGetCollectionObject makes a variant that refers to one element.
xREGISTER_CLASS(xICollectionAccess);

namespace
{
xSBufferView const* ViewOf(xCVariant const& collection)
{
    // The cast is unchecked: the variant must hold an object that begins like xSBufferView. Null
    // data passes through, and the callers test for it.
    return static_cast<xSBufferView const*>(collection.GetData());
}
} // namespace

// ---------------------------------------------------------------------------
// xICollectionAccess

void xICollectionAccess::GetObjectLabel(xCRecSubject const& subject, unsigned int index, xCTString<char>& out) const
{
    if (m_oHandlers.m_pfGetObjectLabel)
        m_oHandlers.m_pfGetObjectLabel(subject, index, out);
    else
        GetDefaultObjectLabel(index, out);
}

void xICollectionAccess::GetObjectExtraIcons(xCRecSubject const& subject, unsigned int index,
                                             xCCollectionAccessExtraIconInfoVector& out) const
{
    // Without a handler the vector is left as it was, not cleared, so earlier icons stay in it.
    if (m_oHandlers.m_pfGetObjectExtraIcons)
        m_oHandlers.m_pfGetObjectExtraIcons(subject, index, out);
}

// A missing handler would be a call through a null pointer: nothing happens.
void xICollectionAccess::SetLength(xCRecSubject const& subject, unsigned int length) const
{
    if (m_oHandlers.m_pfSetLength)
        m_oHandlers.m_pfSetLength(subject, length);
}

void xICollectionAccess::AddObject(xCRecSubject const& subject) const
{
    if (m_oHandlers.m_pfAddObject)
        m_oHandlers.m_pfAddObject(subject);
}

void xICollectionAccess::RemoveIndexedObject(xCRecSubject const& subject, unsigned int index) const
{
    if (m_oHandlers.m_pfRemoveIndexedObject)
        m_oHandlers.m_pfRemoveIndexedObject(subject, index);
}

void xICollectionAccess::CopyIndexedObject(xCRecSubject const& subject, unsigned int index, xCTString<char>& out,
                                           bool asText) const
{
    // Without a handler the text in out stays unchanged; CanCopyIndexedObject tells beforehand
    // whether the call will do anything.
    if (m_oHandlers.m_pfCopyIndexedObject)
        m_oHandlers.m_pfCopyIndexedObject(subject, index, out, asText);
}

void xICollectionAccess::CloneIndexedObject(xCRecSubject const& subject, unsigned int index) const
{
    if (m_oHandlers.m_pfCloneIndexedObject)
        m_oHandlers.m_pfCloneIndexedObject(subject, index);
}

void xICollectionAccess::SwapIndexedObjects(xCRecSubject const& subject, unsigned int first, unsigned int second) const
{
    if (m_oHandlers.m_pfSwapIndexedObjects)
        m_oHandlers.m_pfSwapIndexedObjects(subject, first, second);
}

void xICollectionAccess::PasteValuesIndexedObject(xCRecSubject const& subject, unsigned int index,
                                                  xCTString<char>& text) const
{
    if (m_oHandlers.m_pfPasteValuesIndexedObject)
        m_oHandlers.m_pfPasteValuesIndexedObject(subject, index, text);
}

void xICollectionAccess::PasteObjectAsNew(xCRecSubject const& subject, xCTStr<char> const& text) const
{
    if (m_oHandlers.m_pfPasteObjectAsNew)
        m_oHandlers.m_pfPasteObjectAsNew(subject, text);
}

void xICollectionAccess::GetAddObjectLabel(xCRecSubject const& subject, xCTString<char>& out) const
{
    if (m_oHandlers.m_pfGetAddObjectLabel)
    {
        m_oHandlers.m_pfGetAddObjectLabel(subject, out);
        return;
    }
    // Assignment replaces whatever out held, then the label is appended: a subject labelled
    // "Points" gives "Add new item to Points".
    out = "Add new item to "_xs;
    out._AddStr(subject.GetLabel());
}

void xICollectionAccess::GetDefaultObjectLabel(unsigned int index, xCTString<char>& out)
{
    // The space flag puts a blank before a non-negative number, so 5 and 12 both print with two
    // spaces after "Item". That flag works on signed conversions, hence %d and the cast.
    out.Print("Item % 2d", int(index));
}

// ---------------------------------------------------------------------------
// Buffers and vectors

unsigned int xIBufferCollectionAccess::GetLength(xCVariant const& collection) const
{
    xSBufferView const* const pView = ViewOf(collection);
    return pView ? pView->m_uCount : 0;
}

xIMetaField const* xIBufferCollectionAccess::GetObjectField(xCVariant const& collection) const
{
    // xIVectorMetaClass is not a C++ subclass of xIBufferMetaClass, although its reflected super
    // class is one. The cast therefore gives null for a vector's type, and vectors need their own
    // override.
    xIBufferMetaClass const* const pClass = dynamic_cast<xIBufferMetaClass const*>(collection.GetType());
    return pClass ? pClass->GetObjectField() : nullptr;
}

unsigned int xIVectorCollectionAccess::GetLength(xCVariant const& collection) const
{
    xSBufferView const* const pView = ViewOf(collection);
    return pView ? pView->m_uCount : 0;
}

xIMetaField const* xIVectorCollectionAccess::GetObjectField(xCVariant const& collection) const
{
    xIVectorMetaClass const* const pClass = dynamic_cast<xIVectorMetaClass const*>(collection.GetType());
    return pClass ? pClass->GetObjectField() : nullptr;
}

void _xGetCollectionObject(xCVariant const& collection, unsigned int index, xIMetaType const* element, xCVariant& out)
{
    // Emptied first so that the early return leaves no old element behind. The collection is read
    // after this, so out must not be the same variant.
    out.Destruct();
    xSBufferView const* const pView = ViewOf(collection);
    // The editors bound their indices; a reference past the end would let them write anywhere.
    if (!pView || !element || index >= pView->m_uCount)
        return;
    // The step is the size of the element type passed in, which must be the collection's real one:
    // index 2 with 8-byte elements is 16 bytes in.
    void* const pElement = static_cast<char*>(pView->m_pData) + xUIntPtr(index) * element->GetObjectSizeAndAlign().m_uSize;
    // The variant refers to the element's own memory, so it must not be used after the collection
    // frees or moves its data.
    out.Construct(pElement, *element, false);
}
