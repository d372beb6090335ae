// A class used as a value, possibly constant: the type of a value of that class.
#pragma once

#include "Common/Basis/Reflection/xMetaType.h"

class xIMetaClass;

class xCPlainMetaType : public _xCTWrapperMetaType<xCPlainMetaType>
{
public:
    static constexpr xSMetaItemType::EType c_eItemType = xSMetaItemType::ePlainType;
    static constexpr xUInt32 c_u32Id = 8185866;

    xCPlainMetaType(xIMetaClass const& metaClass, bool isConst);

    xIMetaClass const& GetClass() const { return *m_pClass; }

    // The class id, marked constant when this type is.
    void AppendId(xCMetaTypeFullId& fullId) const override;
    // Its name and label are the class's, then " const" when constant.
    // A kind of another plain type whose class this one's class is a kind of.
    bool IsKindOf(xIMetaType const& other) const override;
    // The same class, constant or not.
    bool Equals(xIMetaType const& other) const override;

    // The class's answers.
    xIMetaType const* GetObjectBestMetaType(void const* object) const override;
    xIMetaAspect const* GetDefaultAspect() const override;
    xIMetaAdapter const* FindAdapter(xIMetaClass const& apiClass, xIMetaAspect const& aspect, bool searchSuper) const override;
    void* AllocateObject() const override;
    void DeallocateObject(void* object) const override;
    void DefaultConstructObject(void* object) const override;
    void CopyConstructObject(void* object, void const* source) const override;
    void DestructObject(void* object) const override;
    bool CanCreateObjects() const override;
    xCVersion GetSerializationVersion() const override;

private:
    friend class _xCTWrapperMetaType<xCPlainMetaType>;
    template <class TChar>
    void _Append(xCTString<TChar>& out, bool label) const;

    xIMetaClass const* m_pClass;
};
