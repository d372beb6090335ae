// The pieces of the triangle mesh's stream: the packed vertex records, the
// legacy vertex of versions 0 and 1, and the index block of triangle format 1.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Meshes/xTriangleMesh.h"

class xISerializer;

// The mesh stream version the writer produces; readers accept 0 to this.
inline constexpr xUInt32 c_uTriangleMeshStreamVersion = 3;

// 20 bytes: colour bytes, position, normal (SignedNorm16 per component), texture.
struct xSVertex_P3F16_N3F16_T2F16_C4U8
{
    static constexpr unsigned c_uSize = 20;
    // Writes or reads the quantisers and the block of count records.
    static bool Serialize(xISerializer& serializer, xCTVector<xSVertex>& vertices, unsigned count);
};

// 18 bytes: position, A16B15 normal, texture, colour bytes.
struct xSVertex_P3F16_NA16B15_T2F16_C4U8
{
    static constexpr unsigned c_uSize = 18;
    static bool Serialize(xISerializer& serializer, xCTVector<xSVertex>& vertices, unsigned count);
};

// The vertex of versions 0 and 1, read only.
struct xSVertex_V0
{
    // Position, normal, texture, four (bone, weight) pairs, binormal, tangent, colour.
    bool Serialize(xISerializer& serializer, char const* name);

    xCVec3 m_v3Position;
    xCVec3 m_v3Normal;
    xCVec2 m_v2TexCoord;
    xUInt8 m_au8Bones[4];
    xFloat m_afWeights[4];
    xCVec3 m_v3Binormal;
    xCVec3 m_v3Tangent;
    xCColor m_oColor;
};

// The index block of triangle format 1: 32-bit triangle count, then the raw
// block "Tris" of indices T wide (when the count is not 0).
template <class T>
bool __xSerializeTriangles(xISerializer& serializer, xCTVector<xSTriangle>& triangles);

// Bits per index of triangle format 2: those of the largest index.
unsigned _xTriangleMeshIndexBits(unsigned vertexCount);
