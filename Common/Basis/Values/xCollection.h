// Serialisable collection bases: xICollection, the reflected interface of
// collections, and xIMapStorage, the base of the serialisable map storages.
// Both reconcile data written before they were inserted into the chain.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"

class xCVariant;
class xIMetaClass;
class xIMetaType;

class xICollection : public xISerializable
{
    xMETA_ABSTRACT_CLASS(xICollection, xISerializable, 6728412);

public:
    static void StaticConstructor(xCMetaClass& meta);

    virtual int GetCollectionLength() const { return 0; }
    virtual xIMetaClass const* TryGetCollectionElementClass() const { return nullptr; }
    virtual xIMetaType const* GetCollectionElementType() const { return nullptr; }
    virtual void GetCollectionElement(int, xCVariant&) const {}

    // Data from before this class existed records "xISerializable" 1.0 in its place.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
};

class xIMapStorage : public xISerializable
{
    xMETA_CLASS(xIMapStorage, xISerializable, 32651106);

public:
    // Whatever is recorded in its place is taken for this class.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
};
