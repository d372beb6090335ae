// The type of a pointer to another type (the pointee), possibly to a constant
// one. Every pointer type is a kind of the untyped pointer class (void*, id 13).
#pragma once

#include "Common/Basis/Reflection/xMetaType.h"
#include "Common/Kernel/Memory/xPlaceHolder.h"

// An object of a pointer-like type is one pointer: built null, copied as it
// is. Null storage is left alone.
void _xConstructNullPointer(void* object);
void _xCopyPointer(void* object, void const* source);

class xCPointerMetaType : public _xCTWrapperMetaType<xCPointerMetaType>
{
public:
    static constexpr xSMetaItemType::EType c_eItemType = xSMetaItemType::ePointerType;
    static constexpr xUInt32 c_u32Id = 8185867;
    // The id of the untyped pointer class, the first entry of a pointer's identity.
    static constexpr xUInt32 c_u32UntypedPointerId = 13;

    xCPointerMetaType(xIMetaType const& pointee, bool isConstPointee);

    xIMetaType const& GetPointee() const { return *m_pPointee; }

    // 13 (constant when the pointee is), then the pointee's entries.
    void AppendId(xCMetaTypeFullId& fullId) const override;
    // Its name and label are the pointee's, " const" when constant, then "*".
    // BuildFinalName, once: the pointee's final name first, then the composed name and the
    // label "Pointer to [constant ]<pointee label>".
    void BuildFinalName() override;

    // Any pointer is a kind of the untyped pointer class; of another pointer
    // type when it points to void or to a type this pointee is a kind of.
    bool IsKindOf(xIMetaType const& other) const override;
    bool Equals(xIMetaType const& other) const override;

    xCSizeAlign const& GetObjectSizeAndAlign() const override { return c_oPointerSizeAlign; }
    // The untyped pointer class's.
    xIMetaAspect const* GetDefaultAspect() const override;
    xIMetaAdapter const* FindAdapter(xIMetaClass const& apiClass, xIMetaAspect const& aspect, bool searchSuper) const override;
    // Null; a copy of the pointer; nothing.
    void DefaultConstructObject(void* object) const override { _xConstructNullPointer(object); }
    void CopyConstructObject(void* object, void const* source) const override { _xCopyPointer(object, source); }
    void DestructObject(void*) const override {}

private:
    friend class _xCTWrapperMetaType<xCPointerMetaType>;
    template <class TChar>
    void _Append(xCTString<TChar>& out, bool label) const;

    xIMetaType const* m_pPointee;
};
