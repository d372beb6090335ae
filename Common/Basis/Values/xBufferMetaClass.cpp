// Buffer and vector classes and the "Objects" property of their elements.
#include "Common/Basis/Values/xBufferMetaClass.h"

#include "Common/Basis/Values/xCollectionMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaMember.h"
#include "Common/Basis/Reflection/xMetaMemberRegistration.h"
#include "Common/Basis/Reflection/xMetaTypeFullId.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Application/xGlobalFunction.h"

namespace
{
// Builds the reflected classes of buffers and vectors from their element type, and the indexed
// property that reads and writes elements in place through xSBufferView. Identity and names are
// composed from the element's own, so nested collections work by recursion. A vector class takes
// its buffer class as super class and borrows the element type and the object field from it. Names
// come in two stages: generic ones from the constructor, then element-specific ones from
// BuildFinalName until CleanFinalName. A static flag separates buffer classes met by the start-up
// walk from those that add their property afterwards.
constexpr xCTStr<char> c_sObjectsName = "Objects"_xs;

// "<prefix><element name>>" and "<label prefix><element label>".
void ComposeNames(xIMetaType const& element, xCTStr<char> const& namePrefix, xCTStr<char> const& labelPrefix,
                  xCTString<char>& name, xCTString<char>& label)
{
    // The assignment must come first: it discards text from an earlier build, and the element then
    // appends to it. With an element named "int", the prefix "xCTBuffer<" becomes
    // "xCTBuffer<int>".
    name = namePrefix;
    element.AppendName(name);
    name._AddChar('>');
    label = labelPrefix;
    element.AppendLabel(label);
}

xCGlobalFunction s_oRegisterBufferObjectProperties(&_xRegisterBufferObjectProperties,
                                                   xSGlobalFunctionPriority::eReflectionAdditionalAccess,
                                                   "_xRegisterBufferObjectProperties");
xCGlobalFunction s_oRegisterCollectionTvAdapter(&xRegisterCollectionTvAdapter,
                                                xSGlobalFunctionPriority::eReflectionAdditionalAccess,
                                                "xRegisterCollectionTvAdapter");
} // namespace

// ---------------------------------------------------------------------------
// xIBufferMetaClass

xIBufferMetaClass::xIBufferMetaClass(xIMetaType const& element) : m_pElementType(&element), m_pObjectField(nullptr)
{
    SetName(c_sGenericName);
    SetLabel("Buffer"_xs);
    SetId(c_u32ClassId);
    // The result is dropped because the call is made only to get the base registered; the super
    // class link waits for Initialize.
    _xGrabCollectionBaseMetaClass();
}

void xIBufferMetaClass::AppendIdOf(xIMetaType const& element, xCMetaTypeFullId& fullId)
{
    // The element's entries follow the id, so a buffer of buffers starts with 17615495 twice
    // before the innermost element's entries.
    fullId.Append(c_u32ClassId, false);
    element.AppendId(fullId);
}

void xIBufferMetaClass::AppendId(xCMetaTypeFullId& fullId) const
{
    AppendIdOf(*m_pElementType, fullId);
}

void xIBufferMetaClass::Initialize()
{
    if (IsInitialized())
        return;
    SetSuperClass(_xGrabCollectionBaseMetaClass());
    xCMetaClass::Initialize();
}

void xIBufferMetaClass::BuildFinalName()
{
    // The element goes first because ComposeNames reads its name; otherwise a nested collection
    // would be composed from the inner generic name.
    const_cast<xIMetaType*>(m_pElementType)->BuildFinalName();
    ComposeNames(*m_pElementType, "xCTBuffer<"_xs, "Buffer of "_xs, m_sNameText, m_sLabelText);
    SetName(m_sNameText);
    SetLabel(m_sLabelText);
}

void xIBufferMetaClass::CleanFinalName()
{
    // The base clean-up runs while the texts given to SetName and SetLabel are still intact; they
    // are emptied last.
    xCMetaClass::CleanFinalName();
    const_cast<xIMetaType*>(m_pElementType)->CleanFinalName();
    m_sNameText = xCTStr<char>();
    m_sLabelText = xCTStr<char>();
}

void xIBufferMetaClass::RegisterBufferObjectProperties()
{
    // The flag is raised before the walk, so _AddObjectPropertyIfStarted takes effect from here
    // on. A class reached both ways still gets one property, as _AddObjectProperty checks for it.
    ms_bObjectPropertiesRegistered = true;
    for (xIMetaClass* pClass : xCMetaClassLister::GrabInstance().GetMetaClasses())
    {
        // Vector classes have another id and are passed over; they answer with their buffer
        // class's field.
        if (pClass->GetId() != c_u32ClassId)
            continue;
        // Another class given the buffer id by mistake has no elements to show.
        if (xIBufferMetaClass* const pBuffer = dynamic_cast<xIBufferMetaClass*>(pClass))
            pBuffer->_AddObjectProperty();
    }
}

void xIBufferMetaClass::_AddObjectPropertyIfStarted()
{
    if (ms_bObjectPropertiesRegistered)
        _AddObjectProperty();
}

void xIBufferMetaClass::_AddObjectProperty()
{
    if (m_pObjectField)
        return;
    xIBufferObjectMetaProperty* const pProperty = new xIBufferObjectMetaProperty();
    __xRegisterProperty(0, *this, *pProperty, c_u32ObjectsId, c_sObjectsName, xIMetaMember::mc_sDefaultCategory);
    // Set after registration, so a field stored here is already a registered member.
    m_pObjectField = pProperty;
}

// ---------------------------------------------------------------------------
// xIVectorMetaClass

xIVectorMetaClass::xIVectorMetaClass(xIBufferMetaClass& buffer) : m_pBuffer(&buffer)
{
    SetName(c_sGenericName);
    SetLabel("Vector"_xs);
    SetId(c_u32ClassId);
    // The buffer class already exists, so the link is made here and no Initialize override is
    // needed.
    SetSuperClass(buffer);
}

void xIVectorMetaClass::AppendIdOf(xIMetaType const& element, xCMetaTypeFullId& fullId)
{
    // A vector of buffers of X gives 17615500, 8456, 17615495, then X's entries.
    fullId.Append(c_u32ClassId, false);
    fullId.Append(c_u32AllocatorId, false);
    element.AppendId(fullId);
}

void xIVectorMetaClass::AppendId(xCMetaTypeFullId& fullId) const
{
    AppendIdOf(GetObjectType(), fullId);
}

void xIVectorMetaClass::BuildFinalName()
{
    xIMetaType& rElement = const_cast<xIMetaType&>(GetObjectType());
    // Builds the element's name directly, so the result does not depend on the buffer class having
    // built its own.
    rElement.BuildFinalName();
    ComposeNames(rElement, "xCTVector<"_xs, "Vector of "_xs, m_sNameText, m_sLabelText);
    SetName(m_sNameText);
    SetLabel(m_sLabelText);
}

void xIVectorMetaClass::CleanFinalName()
{
    xCMetaClass::CleanFinalName();
    const_cast<xIMetaType&>(GetObjectType()).CleanFinalName();
    m_sNameText = xCTStr<char>();
    m_sLabelText = xCTStr<char>();
}

// ---------------------------------------------------------------------------
// xIBufferObjectMetaProperty

void xIBufferObjectMetaProperty::SetClass(xCMetaClass* metaClass)
{
    xIMetaProperty::SetClass(metaClass);
    xIBufferMetaClass const* const pBuffer = dynamic_cast<xIBufferMetaClass const*>(metaClass);
    // For a class that is not a buffer class the value type is null, which makes _GetElement
    // return null and so turns reads and writes into no-ops.
    SetValueType(pBuffer ? &pBuffer->GetObjectType() : nullptr);
}

xUInt32 xIBufferObjectMetaProperty::_GetIndexMax(void const* object) const
{
    // This is the count, one more than the last valid index. The object must not be null and must
    // begin like xSBufferView.
    return static_cast<xSBufferView const*>(object)->m_uCount;
}

void* xIBufferObjectMetaProperty::_GetElement(void* object, xUInt32 index) const
{
    xSBufferView const* const pView = static_cast<xSBufferView const*>(object);
    if (!m_pValueType || index >= pView->m_uCount)
        return nullptr;
    // The index is widened to pointer width before multiplying. Element 3 of 12-byte elements lies
    // 36 bytes past the data pointer.
    return static_cast<char*>(pView->m_pData) + xUIntPtr(index) * m_pValueType->GetObjectSizeAndAlign().m_uSize;
}

void xIBufferObjectMetaProperty::_GetValue(void* object, xCVariant& value, xUInt32 index, xUInt32) const
{
    if (void* const pElement = _GetElement(object, index))
        value.Construct(pElement, *m_pValueType, false);
}

bool xIBufferObjectMetaProperty::_SetValue(void* object, xCVariant const& value, xUInt32 index, xUInt32) const
{
    void* const pElement = _GetElement(object, index);
    // Both checks come before the destruct below, so a refused value leaves the element as it was.
    if (!pElement || !_IsValueOfFieldType(value))
        return false;
    // Writing an element onto itself would copy from a destructed object.
    if (value.GetData() == pElement)
        return true;
    // The slot holds a live object, so it is destructed before the copy is constructed over it.
    m_pValueType->DestructObject(pElement);
    m_pValueType->CopyConstructObject(pElement, value.GetData());
    return true;
}

// ---------------------------------------------------------------------------
// Start-up

void _xRegisterBufferObjectProperties(bool start)
{
    if (start)
        xIBufferMetaClass::RegisterBufferObjectProperties();
}

void xRegisterCollectionTvAdapter(bool)
{
}
