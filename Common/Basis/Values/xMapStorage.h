// A map that stores itself: its pairs in the order they were added, seen by
// the serialisers as an xIMapStorage whatever its key and value types.
#pragma once

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Values/xCollection.h"
#include "Common/Kernel/Containers/xMap.h"

// Gives xCTMap copying and serialisation behind the xIMapStorage interface. Copies and reads both
// append pair by pair, so the order of the source is kept. Reading replaces the whole content, and
// writing and reading must visit the count, keys and values in the same order.
template <class K, class V>
class xCTMapStorage : public xCTMap<K, V>, public xIMapStorage
{
public:
    xCTMapStorage() = default;
    // The map base starts empty because _CopyPairs fills it; copying the base as well would add
    // the pairs twice.
    xCTMapStorage(xCTMapStorage const& other) : xCTMap<K, V>(), xIMapStorage(other) { _CopyPairs(other); }
    xCTMapStorage& operator=(xCTMapStorage const& other)
    {
        // Without this test, assigning a map to itself would clear the pairs before they are
        // copied.
        if (this != &other)
        {
            this->Clear();
            _CopyPairs(other);
        }
        return *this;
    }

    xIMetaClass* GetMetaClass() const override { return xCTRegisterClass<xIMapStorage>::MetaClass(); }
    xUInt32 GetClassId() const override { return xIMapStorage::c_u32MetaClassId; }

    // The pair count, then each pair's "Key" and "Value". A failed read
    // leaves the map empty.
    bool Serialize(xISerializer& serializer) override;

private:
    void _CopyPairs(xCTMapStorage const& other)
    {
        for (auto const& rPair : other)
            this->AddLast(rPair.m_tKey)->m_tValue = rPair.m_tValue;
    }
};

template <class K, class V>
bool xCTMapStorage<K, V>::Serialize(xISerializer& serializer)
{
    if (serializer.IsSaving())
    {
        unsigned uCount = this->GetCount();
        if (!serializer.Serialize(uCount, ""))
            return false;
        for (auto& rPair : *this)
            if (!xSTSerialize<K>::Serialize(serializer, rPair.m_tKey, "Key") ||
                !xSTSerialize<V>::Serialize(serializer, rPair.m_tValue, "Value"))
                return false;
        return true;
    }
    // Old pairs go before anything is read, so even a failed count leaves the map empty.
    this->Clear();
    unsigned uCount = 0;
    if (!serializer.Serialize(uCount, ""))
        return false;
    for (unsigned i = 0; i < uCount; ++i)
    {
        // The pair is added with a default key first, so that key and value are read directly into
        // their place in the map.
        auto* const pPair = this->AddLast(K());
        if (!xSTSerialize<K>::Serialize(serializer, pPair->m_tKey, "Key") ||
            !xSTSerialize<V>::Serialize(serializer, pPair->m_tValue, "Value"))
        {
            this->Clear();
            return false;
        }
    }
    return true;
}

// These two are instantiated once, in xMapStorage.cpp; other key and value types are instantiated
// where they are used.
extern template class xCTMapStorage<xCTString<char>, bool>;
extern template class xCTMapStorage<unsigned int, bool>;
