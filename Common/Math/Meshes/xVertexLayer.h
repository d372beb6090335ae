// A vertex layer: a named array of per-vertex values kept beside a triangle
// mesh's vertices (element i belongs to vertex i), and the template that
// implements the array operations once for every element type.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"

#include <cstddef>
#include <cstring>

class xIVertexLayer : public xISerializable
{
    xMETA_CLASS(xIVertexLayer, xISerializable, 0x0D3E6496);

public:
    // The standard layer names (compared exactly).
    static constexpr xCTStr<char> c_sNameUV1 = "uv1"_xs;
    static constexpr xCTStr<char> c_sNameUV2 = "uv2"_xs;
    static constexpr xCTStr<char> c_sNameColor1 = "color1"_xs;
    static constexpr xCTStr<char> c_sNameSkinning = "skinning"_xs;
    static constexpr xCTStr<char> c_sNameBlind0 = "blind0"_xs;
    static constexpr xCTStr<char> c_sNameBinormal = "binormal"_xs;
    static constexpr xCTStr<char> c_sNameTangent = "tangent"_xs;

    // Layers live in engine heap blocks, as the meta classes create them, so
    // a layer made either way is deleted the same way.
    static void* operator new(std::size_t size) { return xCBasicAllocator::Allocate(unsigned(size), 16); }
    static void operator delete(void* block)
    {
        if (block)
            xCBasicAllocator::Deallocate(block);
    }

    xIVertexLayer() = default;
    xIVertexLayer(xIVertexLayer const& other) : xISerializable(other), m_sName(other.m_sName) {}
    ~xIVertexLayer() override = default;

    // The base content, then the name.
    bool Serialize(xISerializer& serializer) override;

    virtual void AddVertices(unsigned count) = 0;
    virtual void SetVerticesCount(unsigned count) = 0;
    // The source must be of the same class.
    virtual void CopyDataFrom(xIVertexLayer const& source) = 0;
    virtual void CopyElementFrom(unsigned to, xIVertexLayer const& source, unsigned from, unsigned count) = 0;
    virtual bool CompareElementsByIndex(unsigned a, unsigned b) const = 0;
    virtual unsigned GetDataElementSize() const = 0;
    virtual void const* GetDataBuffer() const = 0;
    virtual void* GrabDataBuffer() = 0;
    virtual unsigned GetDataCount() const = 0;

    // A new layer of the same class through its meta class, with the same
    // name and, when asked, the same elements; the caller owns it. Null when
    // the class cannot create objects.
    xIVertexLayer* CloneVertexLayer(bool copyData) const;

    xCTString<char> const& GetName() const { return m_sName; }
    void SetName(xCTStr<char> const& name) { m_sName.Assign(name); }

protected:
    xCTString<char> m_sName;
};

// How the elements of a layer compare: bytes for records, floats for vectors.
template <class T>
struct xSTVertexLayerElementCompare
{
    static bool Equal(T const& a, T const& b) { return a == b; }
};

template <class T>
class xCTVertexLayer : public xIVertexLayer
{
public:
    xCTVertexLayer() = default;
    xCTVertexLayer(xCTVertexLayer const& other) : xIVertexLayer(other), m_vData(other.m_vData) {}

    void AddVertices(unsigned count) override { m_vData.InsertN(m_vData.GetCount(), count); }
    void SetVerticesCount(unsigned count) override { m_vData.SetLength(count, true); }
    void CopyDataFrom(xIVertexLayer const& source) override
    {
        m_vData.CopyFrom(static_cast<T const*>(source.GetDataBuffer()), source.GetDataCount());
    }
    void CopyElementFrom(unsigned to, xIVertexLayer const& source, unsigned from, unsigned count) override
    {
        if (count)
            std::memmove(static_cast<void*>(m_vData.GetData() + to),
                         static_cast<T const*>(source.GetDataBuffer()) + from, count * sizeof(T));
    }
    bool CompareElementsByIndex(unsigned a, unsigned b) const override
    {
        return xSTVertexLayerElementCompare<T>::Equal(m_vData[a], m_vData[b]);
    }
    unsigned GetDataElementSize() const override { return unsigned(sizeof(T)); }
    void const* GetDataBuffer() const override { return m_vData.GetData(); }
    void* GrabDataBuffer() override { return m_vData.GetData(); }
    unsigned GetDataCount() const override { return m_vData.GetCount(); }

    xCTVector<T> const& GetData() const { return m_vData; }
    xCTVector<T>& GrabData() { return m_vData; }
    T const& operator[](unsigned i) const { return m_vData[i]; }
    T& operator[](unsigned i) { return m_vData[i]; }

protected:
    xCTVector<T> m_vData;
};
