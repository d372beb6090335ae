// The classes of buffers and vectors of one element type, and the "Objects"
// property through which their elements are reached as indexed values. A
// vector class derives from the buffer class of the same element type.
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaProperty.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCMetaTypeFullId;
class xIMetaField;

// How a buffer and a vector begin in memory: the element count, then the
// elements. Reflection reads collections of any element type through it.
struct xSBufferView
{
    unsigned m_uCount;
    void* m_pData;
};

class xIBufferMetaClass : public xCMetaClass
{
public:
    static constexpr xUInt32 c_u32ClassId = 17615495;
    // The member id of the "Objects" property.
    static constexpr xUInt32 c_u32ObjectsId = 14683;
    static constexpr xCTStr<char> c_sGenericName = "xCTBuffer<>"_xs;

    // The identity of the buffer class of the element type.
    static void AppendIdOf(xIMetaType const& element, xCMetaTypeFullId& fullId);

    // Named "xCTBuffer<>" and labelled "Buffer" until the final names are
    // built; registers the collection base.
    explicit xIBufferMetaClass(xIMetaType const& element);

    // {17615495, the element's entries}.
    void AppendId(xCMetaTypeFullId& fullId) const override;
    // The collection base becomes the super class, then as any class.
    void Initialize() override;
    // The element's final name first, then "xCTBuffer<element>" and "Buffer of <element label>".
    void BuildFinalName() override;
    void CleanFinalName() override;

    xIMetaType const& GetObjectType() const { return *m_pElementType; }
    // The "Objects" property; null until the start-up step has added it.
    xIMetaField const* GetObjectField() const { return m_pObjectField; }
    void _SetObjectField(xIMetaField* field) { m_pObjectField = field; }

    // Gives every registered buffer class its "Objects" property; a buffer
    // class registered later receives its own at once (AddObjectProperty).
    static void RegisterBufferObjectProperties();
    // Adds the "Objects" property when it is missing and the start-up step has run.
    void _AddObjectPropertyIfStarted();

private:
    void _AddObjectProperty();

    inline static bool ms_bObjectPropertiesRegistered = false;
    xIMetaType const* m_pElementType;
    xIMetaField* m_pObjectField;
    xCTString<char> m_sNameText;
    xCTString<char> m_sLabelText;
};

class xIVectorMetaClass : public xCMetaClass
{
public:
    static constexpr xUInt32 c_u32ClassId = 17615500;
    // The allocator entry of a vector's identity.
    static constexpr xUInt32 c_u32AllocatorId = 8456;
    static constexpr xCTStr<char> c_sGenericName = "xCTVectorr<>"_xs;

    // The identity of the vector class of the element type.
    static void AppendIdOf(xIMetaType const& element, xCMetaTypeFullId& fullId);

    // Named "xCTVectorr<>" and labelled "Vector" until the final names are
    // built. The buffer class of the element type is the super class.
    explicit xIVectorMetaClass(xIBufferMetaClass& buffer);

    // {17615500, 8456, the element's entries}.
    void AppendId(xCMetaTypeFullId& fullId) const override;
    // As the buffer's, with "xCTVector<" and "Vector of ".
    void BuildFinalName() override;
    void CleanFinalName() override;

    xIBufferMetaClass const& GetBufferClass() const { return *m_pBuffer; }
    xIMetaType const& GetObjectType() const { return m_pBuffer->GetObjectType(); }
    xIMetaField const* GetObjectField() const { return m_pBuffer->GetObjectField(); }

private:
    xIBufferMetaClass* m_pBuffer;
    xCTString<char> m_sNameText;
    xCTString<char> m_sLabelText;
};

// The "Objects" property of a buffer class: element i of the buffer (or of
// a vector, which begins the same way) as an indexed value.
class xIBufferObjectMetaProperty : public xIMetaProperty
{
public:
    // The class is a buffer class; the value type becomes its element type.
    void SetClass(xCMetaClass* metaClass) override;

    bool HasGetter() const override { return true; }
    bool HasSetter() const override { return true; }
    bool _IsIndexed() const override { return true; }
    // The element count of the buffer object.
    xUInt32 _GetIndexMax(void const* object) const override;
    // A reference (not owned) to the element; an index at or past the count
    // leaves the value as it was.
    void _GetValue(void* object, xCVariant& value, xUInt32 index, xUInt32 adapterIndex) const override;
    // Destructs the element in place and copy-constructs the value there.
    // False, writing nothing, for an index at or past the count and for a
    // value that is empty or not of the element type.
    bool _SetValue(void* object, xCVariant const& value, xUInt32 index, xUInt32 adapterIndex) const override;

private:
    void* _GetElement(void* object, xUInt32 index) const;
};

// Start-up (3900): with true, RegisterBufferObjectProperties; false does nothing.
void _xRegisterBufferObjectProperties(bool start);
// Start-up (3900): nothing to do on this platform.
void xRegisterCollectionTvAdapter(bool start);
