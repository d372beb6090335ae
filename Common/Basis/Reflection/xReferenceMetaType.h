// The type of a reference to another type; always marked constant.
#pragma once

#include "Common/Basis/Reflection/xMetaType.h"
#include "Common/Basis/Reflection/xPointerMetaType.h"

class xCReferenceMetaType : public _xCTWrapperMetaType<xCReferenceMetaType>
{
public:
    static constexpr xSMetaItemType::EType c_eItemType = xSMetaItemType::eReferenceType;
    static constexpr xUInt32 c_u32Id = 8185868;
    // The first entry of a reference's identity.
    static constexpr xUInt32 c_u32ReferenceEntryId = 20;

    explicit xCReferenceMetaType(xIMetaType const& referenced);

    xIMetaType const& GetReferenced() const { return *m_pReferenced; }

    // 20 (constant), then the referenced type's entries.
    void AppendId(xCMetaTypeFullId& fullId) const override;
    // Its name and label are the referenced type's followed by "&".
    bool IsKindOf(xIMetaType const& other) const override;
    bool Equals(xIMetaType const& other) const override;

    // Stored as a pointer.
    xCSizeAlign const& GetObjectSizeAndAlign() const override;
    void DefaultConstructObject(void* object) const override { _xConstructNullPointer(object); }
    void CopyConstructObject(void* object, void const* source) const override { _xCopyPointer(object, source); }
    void DestructObject(void*) const override {}

private:
    friend class _xCTWrapperMetaType<xCReferenceMetaType>;
    template <class TChar>
    void _Append(xCTString<TChar>& out, bool label) const;

    xIMetaType const* m_pReferenced;
};
