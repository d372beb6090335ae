// The triangle mesh's versioned stream: written as version 3 in the mesh's
// triangle and vertex formats, read from versions 0 to 3. Everything read is
// checked before the mesh is used: counts against fixed bounds, indices
// against the vertex count, layers against the vertex count.
#include "Common/Math/Meshes/xTriangleMeshStream.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Kernel/Values/xColor4u.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Meshes/xA16B15NormalQuantizer.h"
#include "Common/Math/Meshes/xLinearQuantizer.h"
#include "Common/Math/Meshes/xMeshVectorForm.h"
#include "Common/Math/Meshes/xSkinningVertexLayer.h"
#include "Common/Math/Meshes/xVec3VertexLayer.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <bit>
#include <cstdio>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the packed blocks are stored in the host's byte order");

namespace
{
typedef xSTriangleMeshTriangleSerializationFormat xSTriFormat;
typedef xSTriangleMeshVertexSerializationFormat xSVtxFormat;

// The text is cut to the buffer if it is too long.
void _xLogMeshError(char const* what, unsigned value)
{
    char acText[160];
    std::snprintf(acText, sizeof(acText), "Triangle mesh stream: %s (%u)", what, value);
    xLogText(xSLogLevel::Error, "xTriangleMeshStream", acText);
}

bool _xSerializeTrianglesVector(xISerializer& serializer, xCTVector<xSTriangle>& triangles)
{
    return xSerializeVectorWith(serializer, triangles,
                                [](xISerializer& s, xSTriangle& t, char const* name) { return t.Serialize(s, name); });
}

bool _xSerializeVerticesVector(xISerializer& serializer, xCTVector<xSVertex>& vertices)
{
    return xSerializeVectorWith(serializer, vertices,
                                [](xISerializer& s, xSVertex& v, char const* name) { return v.Serialize(s, name); });
}

// A raw block of a computed size; false when the size does not fit 32 bits.
class xCMeshBlock
{
public:
    // Takes the size in 64 bits, so a product of a count and a record size arrives without
    // wrapping. A size beyond 32 bits allocates nothing and marks the block as not valid.
    xCMeshBlock(xUInt64 size) : m_oGuard(size <= xCt::uMax ? unsigned(size) : 0u, 4), m_bValid(size <= xCt::uMax) {}
    // An empty block is valid without memory; any other needs its allocation to have succeeded.
    bool IsValid() const { return m_bValid && (m_oGuard.GetSize() == 0 || m_oGuard.GetBlock()); }
    xUInt8* GetBytes() const { return static_cast<xUInt8*>(m_oGuard.GetBlock()); }
    unsigned GetSize() const { return m_oGuard.GetSize(); }
    bool Serialize(xISerializer& serializer, char const* name)
    {
        return IsValid() && serializer.Serialize(static_cast<void*>(GetBytes()), GetSize(), name);
    }

private:
    xCBasicAllocator::xCGuard m_oGuard;
    bool m_bValid;
};

// Copied by bytes because the offsets in a record need not suit a 16-bit access. Only the low 16
// bits of the value are kept.
inline void _xPut16(xUInt8* out, xUInt value)
{
    xUInt16 const u = xUInt16(value);
    std::memcpy(out, &u, 2);
}
inline xUInt _xGet16(xUInt8 const* in)
{
    xUInt16 u;
    std::memcpy(&u, in, 2);
    return u;
}

// Every vertex has to be added before the quantizers are set, since their ranges cover the whole
// mesh. 65535 is the largest step that _xPut16 can store.
void _xCalibrate(xCTVector<xSVertex> const& vertices, xCVec3LinearQuantizer& position, xCVec2LinearQuantizer& texture)
{
    xCVec3LinearQuantizerCalibration oPosition;
    xCVec2LinearQuantizerCalibration oTexture;
    oPosition.Reset();
    oTexture.Reset();
    for (xSVertex const& v : vertices)
    {
        oPosition.Add(v.m_v3Position);
        oTexture.Add(v.m_v2TexCoord);
    }
    position.Set(oPosition, 65535u);
    texture.Set(oTexture, 65535u);
}

// The triangle section of version 3; uVertexCount receives the count of formats 1 and 2.
bool _xSerializeTriangleSection(xISerializer& serializer, xSTriangleMesh& mesh, xSTriFormat::EType& format,
                                unsigned& vertexCount, bool& hasVertexCount)
{
    // The format travels as one byte. Saving writes the one passed in, loading replaces it with
    // the one from the stream.
    unsigned char uFormat = format;
    if (!serializer.Serialize(uFormat, nullptr))
        return false;
    format = xSTriFormat::EType(uFormat);
    xCTVector<xSTriangle>& rTriangles = mesh.GrabTriangles();
    // Only these two formats store the vertex count, which the packed vertex formats need later.
    // Any other byte is treated as the plain list.
    hasVertexCount = format == xSTriFormat::eSmallestInteger || format == xSTriFormat::eMinimumBits;
    if (!hasVertexCount)
        return _xSerializeTrianglesVector(serializer, rTriangles);

    // When saving this is the count to write; when loading the stream's value replaces it.
    unsigned int uCount = mesh.GetNbVertices();
    if (!serializer.Serialize(uCount, nullptr))
        return false;
    // Checked before the count is used to choose an index width or to size a vertex block.
    if (uCount > c_uMeshVectorMaxCount)
    {
        _xLogMeshError("vertex count above the limit", uCount);
        return false;
    }
    vertexCount = uCount;
    if (format == xSTriFormat::eSmallestInteger)
    {
        // The width is not stored: writer and reader both derive it from the vertex count, so
        // these bounds belong to the format. Ten triangles take 30 bytes in a mesh of 200 vertices
        // and 60 bytes in one of 300.
        if (uCount <= 255)
            return __xSerializeTriangles<xUInt8>(serializer, rTriangles);
        if (uCount <= 65535)
            return __xSerializeTriangles<xUInt16>(serializer, rTriangles);
        return __xSerializeTriangles<xUInt32>(serializer, rTriangles);
    }

    // Minimum bits: every index in B bits, low bit first, one after another.
    unsigned const uBits = _xTriangleMeshIndexBits(uCount);
    serializer.AddDebug("xCBitsVector");
    if (serializer.IsSaving())
    {
        // Multiplied in 64 bits, since the stream holds the bit count in 32 and a larger one has
        // to be refused instead of cut.
        xUInt64 const uBitsCount = xUInt64(rTriangles.GetCount()) * 3 * uBits;
        if (uBitsCount > xCt::uMax)
            return false;
        unsigned int uStored = unsigned(uBitsCount);
        if (!serializer.Serialize(uStored, "BitsCount"))
            return false;
        // A count of zero ends the section without a byte block, and the loading branch stops at
        // the same place.
        if (uStored == 0)
            return true;
        // Rounds up to whole bytes: two triangles at 7 bits are 42 bits and take 6 bytes.
        xCMeshBlock oBlock((uBitsCount + 7) / 8);
        if (!oBlock.IsValid())
            return false;
        xUInt8* pOut = oBlock.GetBytes();
        xUInt64 uAccumulator = 0;
        unsigned uPending = 0;
        for (xSTriangle const& t : rTriangles)
            for (unsigned k = 0; k < 3; ++k)
            {
                // Puts each index above the bits still waiting and then moves out full bytes. With
                // 3 bits, the indices 1, 2 and 3 add up to 1 + 16 + 192 = 209, which is the first
                // byte, and one bit stays for the next. Fewer than 8 bits wait at this point, so
                // the 64-bit accumulator has room for the widest index.
                uAccumulator |= (xUInt64(t[k]) & ((xUInt64(1) << uBits) - 1)) << uPending;
                uPending += uBits;
                for (; uPending >= 8; uPending -= 8, uAccumulator >>= 8)
                    *pOut++ = xUInt8(uAccumulator);
            }
        // The last byte may be filled only in part; its upper bits are zero.
        if (uPending)
            *pOut = xUInt8(uAccumulator);
        return oBlock.Serialize(serializer, "Bytes");
    }

    unsigned int uStored = 0;
    if (!serializer.Serialize(uStored, "BitsCount"))
        return false;
    // Cleared before the early return, so an empty section leaves no earlier triangles behind.
    rTriangles.Clear();
    if (uStored == 0)
        return true;
    // The bit count must describe whole triangles of B-bit indices.
    xUInt64 const uTriangleBits = xUInt64(3) * uBits;
    // Testing uBits first keeps the remainder from dividing by zero. At 7 bits a triangle takes
    // 21: a stored count of 42 means two triangles, and 40 is refused.
    if (uBits == 0 || uStored % uTriangleBits != 0 || uStored / uTriangleBits > c_uMeshVectorMaxCount)
    {
        _xLogMeshError("bit count that is not whole triangles", uStored);
        return false;
    }
    xCMeshBlock oBlock((xUInt64(uStored) + 7) / 8);
    // The bytes are read before the list is sized, so a failed read leaves it empty.
    if (!oBlock.Serialize(serializer, "Bytes"))
        return false;
    unsigned const uTriangles = unsigned(uStored / uTriangleBits);
    rTriangles.SetLength(uTriangles, true);
    xUInt8 const* pIn = oBlock.GetBytes();
    xUInt8 const* const pEnd = pIn + oBlock.GetSize();
    xUInt64 uAccumulator = 0;
    unsigned uAvailable = 0;
    xUInt64 const uMask = (xUInt64(1) << uBits) - 1;
    for (xSTriangle& t : rTriangles)
        for (unsigned k = 0; k < 3; ++k)
        {
            // Takes bytes only until one index is complete; bits left over belong to the next
            // index. The end test keeps the loop inside the block.
            while (uAvailable < uBits && pIn < pEnd)
            {
                uAccumulator |= xUInt64(*pIn++) << uAvailable;
                uAvailable += 8;
            }
            // The mask bounds the index by its bits, not by the vertex count. For 100 vertices, 7
            // bits can still hold 127, which _CheckLoaded refuses later.
            t[k] = xUInt32(uAccumulator & uMask);
            uAccumulator >>= uBits;
            uAvailable -= uBits;
        }
    return true;
}

bool _xSerializeVertexSection(xISerializer& serializer, xSTriangleMesh& mesh, xSVtxFormat::EType& format,
                              unsigned vertexCount, bool hasVertexCount)
{
    unsigned char uFormat = format;
    // The packed formats need the triangle section's vertex count.
    if (serializer.IsSaving() && !hasVertexCount &&
        (format == xSVtxFormat::eP3F16_N3F16_T2F16_C4U8 || format == xSVtxFormat::eP3F16_NA16B15_T2F16_C4U8))
        uFormat = xSVtxFormat::ePlain;
    if (!serializer.Serialize(uFormat, nullptr))
        return false;
    if (!serializer.IsSaving())
        format = xSVtxFormat::EType(uFormat);
    xCTVector<xSVertex>& rVertices = mesh.GrabVertices();
    // Any byte that names neither packed format is read as the plain list, which carries its own
    // length.
    if (uFormat != xSVtxFormat::eP3F16_N3F16_T2F16_C4U8 && uFormat != xSVtxFormat::eP3F16_NA16B15_T2F16_C4U8)
        return _xSerializeVerticesVector(serializer, rVertices);
    // Saving has already fallen back to the plain format in this case, so only a loaded stream can
    // arrive here. Without the count the block's size is unknown.
    if (!hasVertexCount)
    {
        _xLogMeshError("packed vertex format without a vertex count", uFormat);
        return false;
    }
    if (uFormat == xSVtxFormat::eP3F16_N3F16_T2F16_C4U8)
        return xSVertex_P3F16_N3F16_T2F16_C4U8::Serialize(serializer, rVertices, vertexCount);
    return xSVertex_P3F16_NA16B15_T2F16_C4U8::Serialize(serializer, rVertices, vertexCount);
}

bool _xSerializeBoneNames(xISerializer& serializer, xCTVector<xCTString<char>>& names)
{
    return xSerializeVectorWith(serializer, names,
                                [](xISerializer& s, xCTString<char>& n, char const* name) { return s.Serialize(n, name); });
}
} // namespace

// ---------------------------------------------------------------------------
// Element forms.

bool xSTriangle::Serialize(xISerializer& serializer, char const*)
{
    // The indices go through locals and are set together, so a failed read leaves the triangle as
    // it was.
    unsigned int a = m_uA, b = m_uB, c = m_uC;
    if (!serializer.Serialize(a, nullptr) || !serializer.Serialize(b, nullptr) || !serializer.Serialize(c, nullptr))
        return false;
    Set(a, b, c);
    return true;
}

bool xSVertex::Serialize(xISerializer& serializer, char const*)
{
    // The order of the fields is the stored layout, and the chain stops at the first one that
    // fails.
    return xSerializeMeshValue(serializer, m_v3Position) && xSerializeMeshValue(serializer, m_v3Normal) &&
           xSerializeMeshValue(serializer, m_v2TexCoord) && xSerializeMeshValue(serializer, m_oColor);
}

// The vertex of versions 0 and 1, which held its skinning, binormal and tangent itself. _Load
// moves them into layers or drops them. The order of the fields has to stay as those streams have
// it.
bool xSVertex_V0::Serialize(xISerializer& serializer, char const*)
{
    if (!xSerializeMeshValue(serializer, m_v3Position) || !xSerializeMeshValue(serializer, m_v3Normal) ||
        !xSerializeMeshValue(serializer, m_v2TexCoord))
        return false;
    // Bone and weight alternate, four pairs in a row.
    for (unsigned i = 0; i < 4; ++i)
    {
        unsigned char uBone = m_au8Bones[i];
        if (!serializer.Serialize(uBone, nullptr) || !serializer.Serialize(m_afWeights[i], nullptr))
            return false;
        m_au8Bones[i] = uBone;
    }
    return xSerializeMeshValue(serializer, m_v3Binormal) && xSerializeMeshValue(serializer, m_v3Tangent) &&
           xSerializeMeshValue(serializer, m_oColor);
}

// Bits needed for the largest index, vertexCount - 1: 2 vertices need 1 bit, 100 and 128 need 7,
// and 129 need 8. Counts of 0 and 1 are handled apart, as 0 - 1 would wrap to the largest number.
// Writer and reader both call this, so the result is part of the format.
unsigned _xTriangleMeshIndexBits(unsigned vertexCount)
{
    return vertexCount <= 1 ? 0u : unsigned(32 - std::countl_zero(xUInt32(vertexCount - 1)));
}

template <class T>
bool __xSerializeTriangles(xISerializer& serializer, xCTVector<xSTriangle>& triangles)
{
    // T is the stored width of an index. The caller chooses it from the vertex count, so an index
    // below that count fits without loss.
    unsigned int uCount = triangles.GetCount();
    if (!serializer.Serialize(uCount, nullptr))
        return false;
    // A count from the stream is checked before memory is allocated for it.
    if (!serializer.IsSaving() && uCount > c_uMeshVectorMaxCount)
    {
        _xLogMeshError("triangle count above the limit", uCount);
        return false;
    }
    xCMeshBlock oBlock(xUInt64(uCount) * 3 * sizeof(T));
    if (!oBlock.IsValid())
        return false;
    xUInt8* const pBytes = oBlock.GetBytes();
    if (serializer.IsSaving())
    {
        for (unsigned i = 0; i < uCount; ++i)
            for (unsigned k = 0; k < 3; ++k)
            {
                T const uIndex = T(triangles[i][k]);
                std::memcpy(pBytes + (i * 3 + k) * sizeof(T), &uIndex, sizeof(T));
            }
        // No block is written for an empty list, and the loading branch below does not expect one.
        return uCount == 0 || oBlock.Serialize(serializer, "Tris");
    }
    // The old triangles go first and the new length is set only after the bytes have arrived, so a
    // failed read leaves an empty list.
    triangles.Clear();
    if (uCount == 0)
        return true;
    if (!oBlock.Serialize(serializer, "Tris"))
        return false;
    triangles.SetLength(uCount, true);
    for (unsigned i = 0; i < uCount; ++i)
        for (unsigned k = 0; k < 3; ++k)
        {
            T uIndex;
            std::memcpy(&uIndex, pBytes + (i * 3 + k) * sizeof(T), sizeof(T));
            triangles[i][k] = xUInt32(uIndex);
        }
    return true;
}

// The template's body is in this source file, so these three widths are the ones other source
// files can link to.
template bool __xSerializeTriangles<xUInt8>(xISerializer&, xCTVector<xSTriangle>&);
template bool __xSerializeTriangles<xUInt16>(xISerializer&, xCTVector<xSTriangle>&);
template bool __xSerializeTriangles<xUInt32>(xISerializer&, xCTVector<xSTriangle>&);

// Stores each vertex in 20 bytes: colour at 0, position at 4, normal at 10 and texture coordinates
// at 16. Position and texture values are 16-bit steps within the mesh's own range, so a larger
// mesh is stored more coarsely.
bool xSVertex_P3F16_N3F16_T2F16_C4U8::Serialize(xISerializer& serializer, xCTVector<xSVertex>& vertices,
                                                unsigned count)
{
    bool const bSaving = serializer.IsSaving();
    xCVec3LinearQuantizer oPosition;
    xCVec2LinearQuantizer oTexture;
    // Saving takes the ranges from the vertices. Loading reads them from the stream further down
    // and only makes room here.
    if (bSaving)
        _xCalibrate(vertices, oPosition, oTexture);
    else
        vertices.SetLength(count, true);
    xCMeshBlock oBlock(xUInt64(count) * c_uSize);
    if (!oBlock.IsValid())
        return false;
    xUInt8* const pBytes = oBlock.GetBytes();
    // Normals use a fixed quantizer, so no range is stored for them.
    xCFloatQuantizer const& rNormal = xCFloatQuantizer::SignedNorm16;
    if (bSaving)
        for (unsigned i = 0; i < count; ++i)
        {
            xSVertex const& v = vertices[i];
            xUInt8* const p = pBytes + i * c_uSize;
            xCColor4u const oColor(v.m_oColor);
            std::memcpy(p, &oColor, 4);
            for (unsigned k = 0; k < 3; ++k)
            {
                _xPut16(p + 4 + 2 * k, oPosition.GetAxis(k).Quantize(v.m_v3Position[k]));
                _xPut16(p + 10 + 2 * k, rNormal.Quantize(v.m_v3Normal[k]));
            }
            _xPut16(p + 16, oTexture.GetAxis(0).Quantize(v.m_v2TexCoord.m_fX));
            _xPut16(p + 18, oTexture.GetAxis(1).Quantize(v.m_v2TexCoord.m_fY));
        }
    // Both directions pass here. The ranges stand ahead of the block, so they are known when the
    // vertices are decoded; when saving, the block has been filled above.
    if (!oPosition.Serialize(serializer, nullptr) || !oTexture.Serialize(serializer, nullptr) ||
        !oBlock.Serialize(serializer, "Tris"))
        return false;
    if (bSaving)
        return true;
    // Uses the same offsets as the writing loop, and the two have to change together.
    for (unsigned i = 0; i < count; ++i)
    {
        xSVertex& v = vertices[i];
        xUInt8 const* const p = pBytes + i * c_uSize;
        v.m_oColor.Set(xCColor4u(p));
        for (unsigned k = 0; k < 3; ++k)
        {
            v.m_v3Position[k] = oPosition.GetAxis(k).Dequantize(_xGet16(p + 4 + 2 * k));
            v.m_v3Normal[k] = rNormal.Dequantize(_xGet16(p + 10 + 2 * k));
        }
        v.m_v2TexCoord.m_fX = oTexture.GetAxis(0).Dequantize(_xGet16(p + 16));
        v.m_v2TexCoord.m_fY = oTexture.GetAxis(1).Dequantize(_xGet16(p + 18));
    }
    return true;
}

// Stores each vertex in 18 bytes: position at 0, normal at 6, texture coordinates at 10 and colour
// at 14. The normal takes two 16-bit values instead of three, which makes 1000 vertices 18000
// bytes instead of 20000. The field order differs from the 20-byte form.
bool xSVertex_P3F16_NA16B15_T2F16_C4U8::Serialize(xISerializer& serializer, xCTVector<xSVertex>& vertices,
                                                  unsigned count)
{
    bool const bSaving = serializer.IsSaving();
    xCVec3LinearQuantizer oPosition;
    xCVec2LinearQuantizer oTexture;
    xCA16B15NormalQuantizer oNormal;
    if (bSaving)
    {
        _xCalibrate(vertices, oPosition, oTexture);
        // The normal quantizer is fitted to this mesh too, so all normals have to be summed before
        // the first one is quantized.
        xCA16B15NormalQuantizerCalibration oSums;
        for (xSVertex const& v : vertices)
            oSums.Add(v.m_v3Normal);
        oNormal.Set(oSums);
    }
    else
        vertices.SetLength(count, true);
    xCMeshBlock oBlock(xUInt64(count) * c_uSize);
    if (!oBlock.IsValid())
        return false;
    xUInt8* const pBytes = oBlock.GetBytes();
    if (bSaving)
        for (unsigned i = 0; i < count; ++i)
        {
            xSVertex const& v = vertices[i];
            xUInt8* const p = pBytes + i * c_uSize;
            for (unsigned k = 0; k < 3; ++k)
                _xPut16(p + 2 * k, oPosition.GetAxis(k).Quantize(v.m_v3Position[k]));
            xUInt16 auNormal[2];
            // The quantizer returns both parts of the normal at once, and they are stored side by
            // side at offsets 6 and 8.
            oNormal.Quantize(v.m_v3Normal, auNormal);
            std::memcpy(p + 6, auNormal, 4);
            _xPut16(p + 10, oTexture.GetAxis(0).Quantize(v.m_v2TexCoord.m_fX));
            _xPut16(p + 12, oTexture.GetAxis(1).Quantize(v.m_v2TexCoord.m_fY));
            xCColor4u const oColor(v.m_oColor);
            std::memcpy(p + 14, &oColor, 4);
        }
    // The normal quantizer stands between the position and texture ranges. This order is part of
    // the format, and loading needs all three before it can decode the block.
    if (!oPosition.Serialize(serializer, nullptr) || !oNormal.Serialize(serializer, nullptr) ||
        !oTexture.Serialize(serializer, nullptr) || !oBlock.Serialize(serializer, "Tris"))
        return false;
    if (bSaving)
        return true;
    for (unsigned i = 0; i < count; ++i)
    {
        xSVertex& v = vertices[i];
        xUInt8 const* const p = pBytes + i * c_uSize;
        for (unsigned k = 0; k < 3; ++k)
            v.m_v3Position[k] = oPosition.GetAxis(k).Dequantize(_xGet16(p + 2 * k));
        // Read through _xGet16 in the order in which they were stored, since the quantizer needs
        // both parts together.
        xUInt16 const auNormal[2] = {xUInt16(_xGet16(p + 6)), xUInt16(_xGet16(p + 8))};
        oNormal.Dequantize(auNormal, v.m_v3Normal);
        v.m_v2TexCoord.m_fX = oTexture.GetAxis(0).Dequantize(_xGet16(p + 10));
        v.m_v2TexCoord.m_fY = oTexture.GetAxis(1).Dequantize(_xGet16(p + 12));
        v.m_oColor.Set(xCColor4u(p + 14));
    }
    return true;
}

// ---------------------------------------------------------------------------
// The mesh stream.

char const* xSTriangleMeshTriangleSerializationFormat::GetName(unsigned value)
{
    // The value is the position in the table, so a new name belongs at the end. Values from 3 on
    // give null.
    static char const* const s_apNames[] = {"Plain", "SmallestInteger", "MinimumBits"};
    return value < 3 ? s_apNames[value] : nullptr;
}

char const* xSTriangleMeshVertexSerializationFormat::GetName(unsigned value)
{
    // As with the triangle formats, the value is the position in the table, and values from 3 on
    // give null.
    static char const* const s_apNames[] = {"Plain", "P3F16_N3F16_T2F16_C4U8", "P3F16_NA16B15_T2F16_C4U8"};
    return value < 3 ? s_apNames[value] : nullptr;
}

// Loading counts as done only when the content has been read and its indices and layers fit the
// vertices. After any failure the mesh is cleared, so the load steps may stop halfway without
// tidying up.
bool xSTriangleMesh::Serialize(xISerializer& serializer)
{
    if (serializer.IsSaving())
        return _Save(serializer);
    if (_Load(serializer) && _CheckLoaded())
        return true;
    ClearContent();
    return false;
}

// The order of the calls is the order in the stream: version, triangles, vertices, bone names, a
// spare string and the layers. _Load has to follow the same order.
bool xSTriangleMesh::_Save(xISerializer& serializer)
{
    unsigned int uVersion = c_uTriangleMeshStreamVersion;
    unsigned uVertexCount = 0;
    bool bHasVertexCount = false;
    // The sections take the formats by reference, so saving hands them copies and leaves the
    // mesh's own settings alone.
    xSTriFormat::EType eTriangles = m_eTrianglesFormat;
    xSVtxFormat::EType eVertices = m_eVertexFormat;
    if (!serializer.Serialize(uVersion, nullptr) ||
        !_xSerializeTriangleSection(serializer, *this, eTriangles, uVertexCount, bHasVertexCount) ||
        !_xSerializeVertexSection(serializer, *this, eVertices, uVertexCount, bHasVertexCount) ||
        !_xSerializeBoneNames(serializer, m_vsBoneNames))
        return false;
    // Keeps the place of a string that _Load reads and drops. Without it the layers would start
    // too early for the reader.
    xCTString<char> sSpare;
    if (!serializer.Serialize(sSpare, ""))
        return false;
    return xSerializeVectorWith(
        serializer, m_vpVertexLayers,
        [](xISerializer& s, xIVertexLayer*& pLayer, char const* name) {
            // Layers are written through their serializable base, and _Load finds out with a cast
            // whether an object is a layer.
            xISerializable* pObject = pLayer;
            return s.Serialize(pObject, name);
        });
}

bool xSTriangleMesh::_Load(xISerializer& serializer)
{
    m_bStripKept = false;
    // The stream defines the whole content: layers of a previous content would
    // no longer match the vertices.
    DeleteAllVertexLayers();
    unsigned int uVersion = 0;
    if (!serializer.Serialize(uVersion, nullptr))
        return false;
    // A newer version is refused before anything else is read, as its layout is not known here.
    if (uVersion > c_uTriangleMeshStreamVersion)
    {
        _xLogMeshError("unknown version", uVersion);
        return false;
    }

    unsigned uVertexCount = 0;
    bool bHasVertexCount = false;
    // Streams before version 3 have no format byte and no vertex count here, just the plain
    // triangle list.
    if (uVersion < 3)
    {
        if (!_xSerializeTrianglesVector(serializer, m_voTriangles))
            return false;
    }
    else if (!_xSerializeTriangleSection(serializer, *this, m_eTrianglesFormat, uVertexCount, bHasVertexCount))
        return false;

    // Filled only for versions 0 and 1. It lives to the end of the load because version 1 needs
    // its skinning and tangents once the bone names are known.
    xCTVector<xSVertex_V0> voLegacy;
    if (uVersion == 3)
    {
        if (!_xSerializeVertexSection(serializer, *this, m_eVertexFormat, uVertexCount, bHasVertexCount))
            return false;
    }
    else if (uVersion == 2)
    {
        if (!_xSerializeVerticesVector(serializer, m_voVertices))
            return false;
    }
    else
    {
        if (!xSerializeVectorWith(serializer, voLegacy,
                                  [](xISerializer& s, xSVertex_V0& v, char const* name) { return v.Serialize(s, name); }))
            return false;
        // Only the fields that the current vertex still has are copied here.
        m_voVertices.SetLength(voLegacy.GetCount(), true);
        for (unsigned i = 0; i < voLegacy.GetCount(); ++i)
        {
            xSVertex& v = m_voVertices[i];
            v.m_v3Position = voLegacy[i].m_v3Position;
            v.m_v3Normal = voLegacy[i].m_v3Normal;
            v.m_v2TexCoord = voLegacy[i].m_v2TexCoord;
            v.m_oColor = voLegacy[i].m_oColor;
        }
    }

    if (!_xSerializeBoneNames(serializer, m_vsBoneNames))
        return false;

    // Version 1 turns the extra vertex fields into layers. Version 0 has the same fields in its
    // vertices, but they are read and then dropped.
    if (uVersion == 1)
    {
        unsigned const uCount = GetNbVertices();
        // Bone indices mean nothing without names, so a mesh without bones gets no skinning layer.
        if (!m_vsBoneNames.IsEmpty())
        {
            xCSkinningVertexLayer* const pSkinning = FindOrAddVertexLayerT<xCSkinningVertexLayer>(
                xIVertexLayer::c_sNameSkinning);
            // The layer has to be sized before its entries are written; _CheckLoaded later
            // compares the same count.
            pSkinning->SetVerticesCount(uCount);
            for (unsigned i = 0; i < uCount; ++i)
            {
                xSSkinningWeights& w = (*pSkinning)[i];
                std::memcpy(w.m_au8Bones, voLegacy[i].m_au8Bones, 4);
                std::memcpy(w.m_afWeights, voLegacy[i].m_afWeights, sizeof(w.m_afWeights));
            }
        }
        xCVec3VertexLayer* const pTangent = FindOrAddVertexLayerT<xCVec3VertexLayer>(xIVertexLayer::c_sNameTangent);
        pTangent->SetVerticesCount(uCount);
        xCVec3VertexLayer* const pBinormal = FindOrAddVertexLayerT<xCVec3VertexLayer>(xIVertexLayer::c_sNameBinormal);
        pBinormal->SetVerticesCount(uCount);
        for (unsigned i = 0; i < uCount; ++i)
        {
            (*pTangent)[i] = voLegacy[i].m_v3Tangent;
            (*pBinormal)[i] = voLegacy[i].m_v3Binormal;
        }
    }

    xCTString<char> sSpare;
    if (!serializer.Serialize(sSpare, ""))
        return false;
    // The layer list begins with version 2, so older streams end at the spare string.
    if (uVersion < 2)
        return true;

    // Read as general objects, since the stream may name a type that is not a vertex layer.
    xCTVector<xISerializable*> vpObjects;
    bool const bRead = xSerializeVectorWith(
        serializer, vpObjects,
        [](xISerializer& s, xISerializable*& pObject, char const* name) { return s.Serialize(pObject, name); });
    // The mesh owns the layers it keeps; what it does not keep stays with the
    // loader, which frees it as the load fails.
    bool bLayers = bRead;
    // Runs even if the list broke off and goes on after a bad entry, so that ownership is settled
    // for each object that was read.
    for (unsigned i = 0; i < vpObjects.GetCount(); ++i)
    {
        xISerializable* const pObject = vpObjects[i];
        // Find returns the first position, so a repeated object shows a smaller index than its
        // own: in A, B, A the third entry finds 0. Keeping it twice would make the mesh own one
        // layer two times.
        if (!pObject || vpObjects.Find(pObject) != i)
        {
            bLayers = false;
            continue;
        }
        xIVertexLayer* const pLayer = dynamic_cast<xIVertexLayer*>(pObject);
        // The cast comes first, so only a real layer is taken over from the serializer. It joins
        // the mesh only if the serializer gives it up.
        if (pLayer && serializer.TakeLoadedObject(*pObject))
            m_vpVertexLayers.AddCopy(pLayer);
        else
            bLayers = false;
    }
    // A list that could not be read at all fails without this message, which is about the objects
    // in it.
    if (bRead && !bLayers)
        _xLogMeshError("vertex layer list with an object that is not a layer", vpObjects.GetCount());
    return bLayers;
}

// Methods such as GenerateNormals index the vertices without a test of their own, so a loaded mesh
// must pass here first. A mesh without vertices passes only if it has no triangles and its layers
// are empty.
bool xSTriangleMesh::_CheckLoaded() const
{
    unsigned const uCount = GetNbVertices();
    for (xSTriangle const& t : m_voTriangles)
        if (t.m_uA >= uCount || t.m_uB >= uCount || t.m_uC >= uCount)
        {
            _xLogMeshError("triangle index beyond the vertices", uCount);
            return false;
        }
    // Layers are indexed by vertex number, so a shorter one would be read past its end and a
    // longer one would not match the vertices.
    for (xIVertexLayer const* pLayer : m_vpVertexLayers)
        if (pLayer->GetDataCount() != uCount)
        {
            _xLogMeshError("vertex layer whose count differs from the vertex count", pLayer->GetDataCount());
            return false;
        }
    return true;
}
