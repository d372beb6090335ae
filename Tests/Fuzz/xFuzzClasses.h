// The creatable engine classes the class fuzz target loads into, and the
// layout of its inputs: a class key (4 bytes, little-endian), a format byte
// (bit 0 set: ".xt", else ".xb"), then the file. The key picks the first
// class, sorted by id, whose id is at least the key (wrapping round), so a
// seed keeps its class when classes are added.
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace xFuzzClasses
{
// Classes whose objects need a running engine or device to be made, loaded
// or destroyed: their failures would be the fuzzer's set-up, not the input.
// None at present: every creatable class loads, saves and frees without an
// engine object, a device or GL.
struct xSExcluded
{
    char const* m_szName;
    char const* m_szReason;
};
inline constexpr std::array<xSExcluded, 0> c_aoExcluded{};

inline bool IsExcluded(xIMetaClass const& meta)
{
    for (xSExcluded const& oExcluded : c_aoExcluded)
        if (meta.GetName().Equals(oExcluded.m_szName))
            return true;
    return false;
}

// A fixed list of classes in the order PickClass needs: by id.
inline std::vector<xIMetaClass*> SortedById(std::vector<xIMetaClass*> classes)
{
    std::sort(classes.begin(), classes.end(),
              [](xIMetaClass const* a, xIMetaClass const* b) { return a->GetId() < b->GetId(); });
    return classes;
}

// Every serialisable class the registry can make, sorted by id.
inline std::vector<xIMetaClass*> const& GetClasses()
{
    static std::vector<xIMetaClass*> const s_vpClasses = [] {
        std::vector<xIMetaClass*> vpClasses;
        xIMetaClass const* const pSerializable = xCTRegisterClass<xISerializable>::MetaClass();
        for (xIMetaClass* pMeta : xCMetaClassLister::GrabInstance().GetMetaClasses())
            if (!pMeta->IsAbstract() && pMeta->CanCreateObjects() && pMeta->IsChildOfClass(*pSerializable) &&
                !IsExcluded(*pMeta))
                vpClasses.push_back(pMeta);
        std::sort(vpClasses.begin(), vpClasses.end(), [](xIMetaClass const* a, xIMetaClass const* b) {
            return a->GetId() != b->GetId() ? a->GetId() < b->GetId()
                                            : std::strcmp(a->GetName().Sz(), b->GetName().Sz()) < 0;
        });
        return vpClasses;
    }();
    return s_vpClasses;
}

inline constexpr std::size_t c_uHeaderSize = 5;
inline constexpr std::uint8_t c_u8Text = 1;

// The first class of the list (sorted by id) whose id is at least the key, wrapping round.
inline xIMetaClass* PickClass(std::vector<xIMetaClass*> const& vpClasses, std::uint32_t key)
{
    if (vpClasses.empty())
        return nullptr;
    auto const it = std::lower_bound(vpClasses.begin(), vpClasses.end(), key,
                                     [](xIMetaClass const* meta, std::uint32_t k) { return meta->GetId() < k; });
    return it == vpClasses.end() ? vpClasses.front() : *it;
}

inline xIMetaClass* PickClass(std::uint32_t key) { return PickClass(GetClasses(), key); }

inline std::string MakeInput(std::uint32_t classId, std::uint8_t format, void const* file, std::size_t size)
{
    std::string sInput;
    for (int i = 0; i < 4; ++i)
        sInput += char((classId >> (8 * i)) & 0xFF);
    sInput += char(format);
    sInput.append(static_cast<char const*>(file), size);
    return sInput;
}
} // namespace xFuzzClasses
