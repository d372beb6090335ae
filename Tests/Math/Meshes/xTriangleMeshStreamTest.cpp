// The triangle mesh stream: the exact field sequence, round trips in every
// pair of formats, the packed index and vertex forms, hand-made streams of
// the older versions, and damaged streams.
#include "Common/Math/Meshes/xSkinningVertexLayer.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Meshes/xTriangleMeshStream.h"
#include "Common/Math/Meshes/xVec2VertexLayer.h"
#include "Common/Math/Meshes/xVec3VertexLayer.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xMeshTestSerializer.h"

#include <gtest/gtest.h>

#include <cmath>

using xMeshTest::xCTestReader;
using xMeshTest::xCTestWriter;
// The tests turn plain numbers into these enums, so the values 0, 1 and 2 matter: 0 is the plain
// form in both, and the number is what the stream stores as its format byte.
typedef xSTriangleMeshTriangleSerializationFormat xSTriFormat;
typedef xSTriangleMeshVertexSerializationFormat xSVtxFormat;

namespace
{
// Starts reflection before each test body, and wraps saving and loading so that a test can compare
// traces, bytes and meshes.
class xTriangleMeshStreamTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }

    // A small skinned mesh with three layers and every vertex field set.
    static void FillSample(xSTriangleMesh& mesh, unsigned vertexCount = 7)
    {
        xSVertex* v = mesh.AddVertices(vertexCount);
        for (unsigned i = 0; i < vertexCount; ++i)
        {
            xFloat const f = xFloat(i);
            v[i].m_v3Position = xCVec3(f - 3.0f, f * 0.5f, 2.0f - f * f * 0.1f);
            // Since 0.6² + 0.8² = 1, the vector already has unit length; normalising only takes
            // out rounding. The packed formats are compared against unit normals.
            v[i].m_v3Normal = xCVec3(std::cos(f), std::sin(f) * 0.6f, std::sin(f) * 0.8f).GetNormalized();
            v[i].m_v2TexCoord = xCVec2(f / 8.0f, 1.0f - f / 16.0f);
            // For the vertex counts used here the components stay within 0 and 1, so the packed
            // colour forms do not saturate and can be compared with a small tolerance.
            v[i].m_oColor = xCColor(f / 10.0f, 1.0f, 0.5f, 1.0f - f / 20.0f);
        }
        // The triangles form a strip, so 7 vertices give 5 triangles. Writing i + 2 < vertexCount
        // avoids the wrap-around that vertexCount - 2 would have for counts below 2.
        for (unsigned i = 0; i + 2 < vertexCount; ++i)
            mesh.GrabTriangles().AddCopy(xSTriangle(i, i + 1, i + 2));
        mesh.GrabBoneNames().AddCopy(xCTString<char>("root"));
        mesh.GrabBoneNames().AddCopy(xCTString<char>("spine"));
        // Added after the vertices, so the layers must take on the existing vertex count: they are
        // indexed straight away. The tests rely on the order uv1, tangent, skinning.
        auto* pUV = mesh.AddVertexLayerT<xCVec2VertexLayer>(xIVertexLayer::c_sNameUV1);
        auto* pTangent = mesh.AddVertexLayerT<xCVec3VertexLayer>(xIVertexLayer::c_sNameTangent);
        auto* pSkinning = mesh.AddVertexLayerT<xCSkinningVertexLayer>(xIVertexLayer::c_sNameSkinning);
        for (unsigned i = 0; i < vertexCount; ++i)
        {
            (*pUV)[i] = xCVec2(xFloat(i), -xFloat(i));
            (*pTangent)[i] = xCVec3(1.0f, 0.0f, xFloat(i));
            (*pSkinning)[i].SetRigidX(xUInt8(i % 2));
        }
    }

    // The same Serialize call writes or reads depending on the serializer it is given, so the save
    // and load paths share one field order.
    static bool Save(xSTriangleMesh& mesh, xCTestWriter& writer) { return mesh.Serialize(writer); }
    static bool Load(xSTriangleMesh& mesh, std::vector<xUInt8> const& bytes, bool* atEnd = nullptr)
    {
        xCTestReader oReader(bytes);
        bool const bRead = mesh.Serialize(oReader);
        // Lets a test prove that the reader consumed the whole stream: bytes left over would mean
        // that a field was not read.
        if (atEnd)
            *atEnd = oReader.IsAtEnd();
        return bRead;
    }
    // Uses at(), so a trace shorter than expected throws and fails the test instead of reading
    // past the end.
    static std::string Field(xCTestWriter const& writer, size_t i) { return writer.GetTrace().at(i); }
};

// Appends little-endian values to a hand-made stream.
class xCStreamBuilder
{
public:
    xCStreamBuilder& U8(xUInt8 v) { return Raw(&v, 1); }
    // Copies the value as it lies in memory, so the result is little-endian only on a
    // little-endian machine.
    xCStreamBuilder& U32(xUInt32 v) { return Raw(&v, 4); }
    xCStreamBuilder& F32(xFloat v) { return Raw(&v, 4); }
    // Writes the length and then the characters, without a terminator. An empty string is thus
    // just four zero bytes.
    xCStreamBuilder& Str(char const* s)
    {
        U32(xUInt32(std::strlen(s)));
        return Raw(s, unsigned(std::strlen(s)));
    }
    // The other methods all end up here. Returning the builder lets a test write a stream as one
    // chain in field order.
    xCStreamBuilder& Raw(void const* p, unsigned n)
    {
        m_vBytes.insert(m_vBytes.end(), static_cast<xUInt8 const*>(p), static_cast<xUInt8 const*>(p) + n);
        return *this;
    }
    xCStreamBuilder& Vec(std::initializer_list<xFloat> values)
    {
        for (xFloat f : values)
            F32(f);
        return *this;
    }
    // Refers to the builder's own bytes, so it is valid only while the builder lives. Tests that
    // keep the bytes longer copy them.
    std::vector<xUInt8> const& Bytes() const { return m_vBytes; }

private:
    std::vector<xUInt8> m_vBytes;
};
} // namespace

TEST_F(xTriangleMeshStreamTest, EmptyMeshFieldSequence)
{
    xSTriangleMesh oMesh;
    xCTestWriter oWriter;
    ASSERT_TRUE(Save(oMesh, oWriter));
    // In order: version 3, the triangle format byte and triangles, the vertex format byte and
    // vertices, the bone names, the spare string and the layers. The debug entries show up in the
    // trace but take no bytes in the stream.
    std::vector<std::string> const vExpected = {
        "u32 -=3",
        "u8 -=0", "debug -=typeof(_xCVector)", "u32 Vector.Length=0",
        "u8 -=0", "debug -=typeof(_xCVector)", "u32 Vector.Length=0",
        "debug -=typeof(_xCVector)", "u32 Vector.Length=0",
        "str =",
        "debug -=typeof(_xCVector)", "u32 Vector.Length=0",
    };
    EXPECT_EQ(oWriter.GetTrace(), vExpected);
}

TEST_F(xTriangleMeshStreamTest, PlainFieldSequenceNamesLayersByIndex)
{
    xSTriangleMesh oMesh;
    FillSample(oMesh, 3);
    xCTestWriter oWriter;
    ASSERT_TRUE(Save(oMesh, oWriter));
    std::string const sTrace = oWriter.GetTraceText();
    // A triangle's three indices, a vertex's twelve floats, the bone names, the spare string.
    EXPECT_NE(sTrace.find("u32 Vector.Length=1\nu32 -=0\nu32 -=1\nu32 -=2\nu8 -=0\n"), std::string::npos) << sTrace;
    EXPECT_NE(sTrace.find("u32 Vector.Length=2\nstr Vector[0]=root\nstr Vector[1]=spine\nstr =\n"), std::string::npos);
    // A layer is announced by the class id of its type, under its index in the list. Index 0 is
    // the uv layer and index 2 the skinning layer, as FillSample added them.
    EXPECT_NE(sTrace.find("ptr Vector[0]=" + std::to_string(xCVec2VertexLayer::c_u32MetaClassId)), std::string::npos);
    EXPECT_NE(sTrace.find("ptr Vector[2]=" + std::to_string(xCSkinningVertexLayer::c_u32MetaClassId)),
              std::string::npos);
}

TEST_F(xTriangleMeshStreamTest, RoundTripEveryFormatPair)
{
    struct xSPair
    {
        xSTriFormat::EType m_eTriangles;
        xSVtxFormat::EType m_eVertices;
    };
    // Covers the nine combinations of triangle and vertex format, since the vertex section depends
    // on the triangle section before it.
    for (xUInt8 t = 0; t < 3; ++t)
        for (xUInt8 v = 0; v < 3; ++v)
        {
            SCOPED_TRACE(testing::Message() << "formats " << int(t) << ", " << int(v));
            xSTriangleMesh oMesh;
            FillSample(oMesh);
            oMesh.SetTrianglesSerializationFormat(xSTriFormat::EType(t));
            oMesh.SetVertexSerializationFormat(xSVtxFormat::EType(v));
            xCTestWriter oWriter;
            ASSERT_TRUE(Save(oMesh, oWriter));

            xSTriangleMesh oRead;
            bool bAtEnd = false;
            ASSERT_TRUE(Load(oRead, oWriter.GetBytes(), &bAtEnd));
            EXPECT_TRUE(bAtEnd);
            // Packed vertices need the triangle section's count: without it they are written plain.
            xUInt8 const uWritten = t == 0 ? 0 : v;
            // The formats read from the stream are stored in the mesh, not just used for decoding.
            EXPECT_EQ(oRead.GetTrianglesSerializationFormat(), t);
            EXPECT_EQ(oRead.GetVertexSerializationFormat(), uWritten);
            ASSERT_EQ(oRead.GetNbTriangles(), oMesh.GetNbTriangles());
            for (unsigned i = 0; i < oMesh.GetNbTriangles(); ++i)
                EXPECT_EQ(oRead.GetTriangles()[i], oMesh.GetTriangles()[i]);
            ASSERT_EQ(oRead.GetNbVertices(), oMesh.GetNbVertices());
            for (unsigned i = 0; i < oMesh.GetNbVertices(); ++i)
            {
                xSVertex const& a = oMesh.GetVertices()[i];
                xSVertex const& b = oRead.GetVertices()[i];
                // Plain vertices are written as full floats and must come back equal. The packed
                // forms lose precision, so they are compared within tolerances; for colours that
                // is one step of 1/255.
                if (uWritten == 0)
                {
                    EXPECT_EQ(a, b);
                    continue;
                }
                EXPECT_NEAR((a.m_v3Position - b.m_v3Position).GetNorm(), 0.0f, 1e-3f);
                EXPECT_NEAR((a.m_v3Normal - b.m_v3Normal).GetNorm(), 0.0f, 3e-4f);
                EXPECT_NEAR((a.m_v2TexCoord - b.m_v2TexCoord).GetNorm(), 0.0f, 1e-4f);
                EXPECT_NEAR(a.m_oColor.m_fR, b.m_oColor.m_fR, 1.0f / 255.0f);
                EXPECT_NEAR(a.m_oColor.m_fA, b.m_oColor.m_fA, 1.0f / 255.0f);
                // Only format 2 restores the normal to unit length, hence the much tighter
                // tolerance here than for the single components.
                if (uWritten == 2)
                {
                    EXPECT_NEAR(b.m_v3Normal.GetNorm(), 1.0f, 1e-6f);
                }
            }
            ASSERT_EQ(oRead.GetBoneNames().GetCount(), 2u);
            EXPECT_TRUE(oRead.GetBoneNames()[1].Equals("spine"_xs));
            ASSERT_EQ(oRead.GetNbVertexLayers(), 3u);
            auto const* pSkinning = dynamic_cast<xCSkinningVertexLayer const*>(oRead.FindVeryexLayer("skinning"_xs));
            ASSERT_NE(pSkinning, nullptr);
            // FillSample gives vertex i the bone i % 2, so vertex 3 has bone 1.
            EXPECT_EQ((*pSkinning)[3].m_au8Bones[0], 1);
            auto const* pUV = dynamic_cast<xCVec2VertexLayer const*>(oRead.FindVeryexLayer("uv1"_xs));
            ASSERT_NE(pUV, nullptr);
            EXPECT_EQ((*pUV)[4], xCVec2(4.0f, -4.0f));

            // Written again, the read mesh reproduces its formats.
            xCTestWriter oAgain;
            // Field 0 is the version and field 1 the triangle format byte.
            ASSERT_TRUE(Save(oRead, oAgain));
            EXPECT_EQ(Field(oAgain, 1), "u8 -=" + std::to_string(t));
        }
}

TEST_F(xTriangleMeshStreamTest, SmallestIntegerIndexWidthFollowsTheVertexCount)
{
    struct xSCase
    {
        unsigned m_uVertices;
        unsigned m_uWidth;
    };
    // The width follows the vertex count, not the highest index: with 256 vertices the highest
    // index 255 would still fit in one byte, yet two are used. The same step comes between 65535
    // and 65536.
    for (xSCase const& c : {xSCase{255, 1}, xSCase{256, 2}, xSCase{65535, 2}, xSCase{65536, 4}})
    {
        xSTriangleMesh oMesh;
        oMesh.AddVertices(c.m_uVertices);
        unsigned const uLast = c.m_uVertices - 1;
        // Uses the highest index in different corners, so an index type too narrow for it would
        // show up when reading back.
        oMesh.GrabTriangles().AddCopy(xSTriangle(uLast, 0, uLast - 1));
        oMesh.GrabTriangles().AddCopy(xSTriangle(1, uLast, 2));
        oMesh.SetTrianglesSerializationFormat(xSTriFormat::eSmallestInteger);
        // Packed vertices keep the big meshes quick.
        oMesh.SetVertexSerializationFormat(xSVtxFormat::eP3F16_N3F16_T2F16_C4U8);
        xCTestWriter oWriter;
        ASSERT_TRUE(Save(oMesh, oWriter));
        // Unlike the plain form, this one stores the vertex count before the triangle count. Two
        // triangles have 6 indices, so the block takes 6, 12, 12 and 24 bytes for the four cases.
        EXPECT_EQ(Field(oWriter, 2), "u32 -=" + std::to_string(c.m_uVertices));
        EXPECT_EQ(Field(oWriter, 3), "u32 -=2");
        EXPECT_EQ(Field(oWriter, 4), "raw Tris=" + std::to_string(6 * c.m_uWidth));
        xSTriangleMesh oRead;
        ASSERT_TRUE(Load(oRead, oWriter.GetBytes()));
        ASSERT_EQ(oRead.GetNbTriangles(), 2u);
        EXPECT_EQ(oRead.GetTriangles()[0], xSTriangle(uLast, 0, uLast - 1));
        EXPECT_EQ(oRead.GetTriangles()[1], xSTriangle(1, uLast, 2));
    }
}

TEST_F(xTriangleMeshStreamTest, MinimumBitsPattern)
{
    xSTriangleMesh oMesh;
    // Five vertices need 3 bits per index, so two triangles take 2 * 3 * 3 = 18 bits, rounded up
    // to 3 bytes.
    oMesh.AddVertices(5);
    oMesh.GrabTriangles().AddCopy(xSTriangle(0, 1, 4));
    oMesh.GrabTriangles().AddCopy(xSTriangle(2, 3, 1));
    oMesh.SetTrianglesSerializationFormat(xSTriFormat::eMinimumBits);
    xCTestWriter oWriter;
    ASSERT_TRUE(Save(oMesh, oWriter));
    EXPECT_EQ(Field(oWriter, 2), "u32 -=5");
    EXPECT_EQ(Field(oWriter, 3), "debug -=xCBitsVector");
    EXPECT_EQ(Field(oWriter, 4), "u32 BitsCount=18");
    EXPECT_EQ(Field(oWriter, 5), "raw Bytes=3");
    // version, format, vertex count, bit count, then the three bytes.
    std::vector<xUInt8> const& b = oWriter.GetBytes();
    // The packed bytes start at 4 + 1 + 4 + 4 = 13. The size is asserted first because the next
    // lines index up to byte 15.
    ASSERT_GE(b.size(), 16u);
    EXPECT_EQ(b[13], 0x08); // (0, 1, 4): stream bits 3 and 8
    // Indices are stored lowest bit first. Bit 8 is the top bit of index 4 and gives 0x01; then 2
    // sets stream bit 10 (0x04), 3 sets bits 12 and 13 (0x30) and 1 sets bit 15 (0x80), together
    // 0xB5.
    EXPECT_EQ(b[14], 0xB5); // bit 8, then (2, 3, 1) from stream bit 9
    // Only bits 16 and 17 of the stream fall in this byte; the mask leaves the six unused bits
    // unchecked.
    EXPECT_EQ(b[15] & 0x03, 0x00);

    xSTriangleMesh oRead;
    ASSERT_TRUE(Load(oRead, b));
    // The stream holds no triangle count in this form. The reader gets it from the bit count: 18 /
    // 9 = 2.
    ASSERT_EQ(oRead.GetNbTriangles(), 2u);
    EXPECT_EQ(oRead.GetTriangles()[0], xSTriangle(0, 1, 4));
    EXPECT_EQ(oRead.GetTriangles()[1], xSTriangle(2, 3, 1));
}

TEST_F(xTriangleMeshStreamTest, MinimumBitsWidths)
{
    struct xSCase
    {
        unsigned m_uVertices;
        unsigned m_uBits;
    };
    // The width is the number of bits of the highest index, count - 1: 5 vertices have 4 as the
    // highest and need 3 bits, 65536 need 16 and one more needs 17. Zero or one vertex needs none.
    for (xSCase const& c : {xSCase{0, 0}, xSCase{1, 0}, xSCase{2, 1}, xSCase{3, 2}, xSCase{4, 2}, xSCase{5, 3},
                            xSCase{65536, 16}, xSCase{65537, 17}})
        EXPECT_EQ(_xTriangleMeshIndexBits(c.m_uVertices), c.m_uBits) << c.m_uVertices;

    // A single vertex: no bits and no triangles back.
    xSTriangleMesh oMesh;
    oMesh.AddVertices(1);
    oMesh.GrabTriangles().AddCopy(xSTriangle(0, 0, 0));
    oMesh.SetTrianglesSerializationFormat(xSTriFormat::eMinimumBits);
    xCTestWriter oWriter;
    ASSERT_TRUE(Save(oMesh, oWriter));
    // One triangle takes 1 * 3 * 0 = 0 bits, so no byte block follows and the next field is
    // already the vertex format byte. With zero bits the reader has no triangle to restore, while
    // the vertex itself survives.
    EXPECT_EQ(Field(oWriter, 4), "u32 BitsCount=0");
    EXPECT_EQ(Field(oWriter, 5), "u8 -=0");
    xSTriangleMesh oRead;
    ASSERT_TRUE(Load(oRead, oWriter.GetBytes()));
    EXPECT_EQ(oRead.GetNbTriangles(), 0u);
    EXPECT_EQ(oRead.GetNbVertices(), 1u);
}

TEST_F(xTriangleMeshStreamTest, PackedVertexRecordsAndColourSaturation)
{
    xSTriangleMesh oMesh;
    xSVertex* v = oMesh.AddVertices(3);
    // Red lies above 1 and green below 0, so both ends of the saturation are tested.
    v[0].m_oColor = xCColor(2.0f, -1.0f, 0.5f, 1.0f);
    v[1].m_v3Normal = xCVec3(0.0f, 0.0f, 1.0f);
    v[2].m_v3Position = xCVec3(4.0f, 4.0f, 4.0f);
    oMesh.GrabTriangles().AddCopy(xSTriangle(0, 1, 2));
    // Packed vertices are only written when the triangle section is not plain, so this has to be
    // set for the loop below to test them.
    oMesh.SetTrianglesSerializationFormat(xSTriFormat::eSmallestInteger);
    for (xUInt8 uFormat : {1, 2})
    {
        oMesh.SetVertexSerializationFormat(xSVtxFormat::EType(uFormat));
        xCTestWriter oWriter;
        ASSERT_TRUE(Save(oMesh, oWriter));
        // Three vertices at 20 or 18 bytes make 60 or 54. The vertex block has the same trace name
        // as the triangle block, but that one is only 3 bytes long here, so the size tells them
        // apart.
        std::string const sBlock = "raw Tris=" + std::to_string(uFormat == 1 ? 60 : 54);
        EXPECT_NE(oWriter.GetTraceText().find(sBlock), std::string::npos) << oWriter.GetTraceText();
        xSTriangleMesh oRead;
        ASSERT_TRUE(Load(oRead, oWriter.GetBytes()));
        // Out-of-range colour components saturate to 0 and 1.
        EXPECT_EQ(oRead.GetVertices()[0].m_oColor.m_fR, 1.0f);
        EXPECT_EQ(oRead.GetVertices()[0].m_oColor.m_fG, 0.0f);
        // The positions 0 and 4 are the extremes of this mesh and must come back exactly in both
        // packed forms.
        EXPECT_EQ(oRead.GetVertices()[2].m_v3Position, xCVec3(4.0f, 4.0f, 4.0f));
        EXPECT_EQ(oRead.GetVertices()[0].m_v3Position, xCVec3(0.0f, 0.0f, 0.0f));
        if (uFormat == 1)
        {
            // Per component, not normalised again: the zero normal stays zero.
            EXPECT_EQ(oRead.GetVertices()[0].m_v3Normal, xCVec3(0.0f, 0.0f, 0.0f));
        }
        EXPECT_EQ(oRead.GetVertices()[1].m_v3Normal, xCVec3(0.0f, 0.0f, 1.0f));
    }
}

TEST_F(xTriangleMeshStreamTest, Version2HasNoFormatBytesAndReadsLayers)
{
    xCStreamBuilder oStream;
    // Version, triangle count and indices follow each other directly. From version 3 on, a format
    // byte stands before the triangles and another before the vertices.
    oStream.U32(2).U32(1).U32(0).U32(1).U32(2);
    oStream.U32(3);
    for (int i = 0; i < 3; ++i)
        oStream.Vec({xFloat(i), 0, 0, 0, 1, 0, 0.5f, 0.5f, 1, 1, 1, 1});
    oStream.U32(0).Str("");
    // One layer: its class id and the object header, then name, format byte and entry count, which
    // has to match the three vertices.
    oStream.U32(1).U32(xCVec3VertexLayer::c_u32MetaClassId).U32(1u << 16 | 1).Str("tangent").U8(0).U32(3);
    for (int i = 0; i < 3; ++i)
        oStream.Vec({1, 0, xFloat(i)});
    xSTriangleMesh oMesh;
    bool bAtEnd = false;
    ASSERT_TRUE(Load(oMesh, oStream.Bytes(), &bAtEnd));
    // Reaching the end shows that the older layout was followed to the last byte, not merely
    // accepted.
    EXPECT_TRUE(bAtEnd);
    EXPECT_EQ(oMesh.GetNbVertices(), 3u);
    EXPECT_EQ(oMesh.GetVertices()[2].m_v3Position, xCVec3(2.0f, 0.0f, 0.0f));
    auto const* pTangent = dynamic_cast<xCVec3VertexLayer const*>(oMesh.FindVeryexLayer("tangent"_xs));
    ASSERT_NE(pTangent, nullptr);
    EXPECT_EQ((*pTangent)[2], xCVec3(1.0f, 0.0f, 2.0f));
}

TEST_F(xTriangleMeshStreamTest, Version1And0ReadLegacyVertices)
{
    // Four combinations: the bones decide whether version 1 yields a skinning layer, and version 0
    // must give the same result with and without them.
    for (bool bBones : {true, false})
        for (xUInt32 uVersion : {1u, 0u})
        {
            SCOPED_TRACE(testing::Message() << "version " << uVersion << (bBones ? " with bones" : ""));
            xCStreamBuilder oStream;
            oStream.U32(uVersion).U32(1).U32(0).U32(1).U32(1);
            oStream.U32(2);
            for (int i = 0; i < 2; ++i)
            {
                oStream.Vec({xFloat(i), 1, 2, 0, 1, 0, 0.25f, 0.75f});
                // Four influences, each a bone index byte followed directly by its weight.
                oStream.U8(xUInt8(i + 1)).F32(0.5f).U8(7).F32(0.5f).U8(0).F32(0).U8(0).F32(0);
                // The order is binormal, tangent and colour, as the expected layer values below
                // show.
                oStream.Vec({0, 0, 1}).Vec({1, 0, 0}).Vec({0.1f, 0.2f, 0.3f, 0.4f});
            }
            if (bBones)
                oStream.U32(1).Str("hip");
            else
                oStream.U32(0);
            // These versions end with the spare string; no layer list follows.
            oStream.Str("");
            xSTriangleMesh oMesh;
            bool bAtEnd = false;
            ASSERT_TRUE(Load(oMesh, oStream.Bytes(), &bAtEnd));
            EXPECT_TRUE(bAtEnd);
            ASSERT_EQ(oMesh.GetNbVertices(), 2u);
            xSVertex const& v = oMesh.GetVertices()[1];
            EXPECT_EQ(v.m_v3Position, xCVec3(1.0f, 1.0f, 2.0f));
            EXPECT_EQ(v.m_v2TexCoord, xCVec2(0.25f, 0.75f));
            EXPECT_EQ(v.m_oColor, xCColor(0.1f, 0.2f, 0.3f, 0.4f));
            EXPECT_EQ(oMesh.GetTriangles()[0], xSTriangle(0, 1, 1));
            if (uVersion == 0)
            {
                // Version 0 has the same vertex records, and their extra fields must still be read
                // to stay in step, but they do not become layers.
                EXPECT_EQ(oMesh.GetNbVertexLayers(), 0u);
                continue;
            }
            // Version 1 turns the extra vertex fields into tangent and binormal layers, and adds a
            // skinning layer only if the mesh has bone names: 3 layers or 2.
            EXPECT_EQ(oMesh.GetNbVertexLayers(), bBones ? 3u : 2u);
            auto const* pTangent = dynamic_cast<xCVec3VertexLayer const*>(oMesh.FindVeryexLayer("tangent"_xs));
            auto const* pBinormal = dynamic_cast<xCVec3VertexLayer const*>(oMesh.FindVeryexLayer("binormal"_xs));
            ASSERT_NE(pTangent, nullptr);
            ASSERT_NE(pBinormal, nullptr);
            EXPECT_EQ((*pTangent)[1], xCVec3(1.0f, 0.0f, 0.0f));
            EXPECT_EQ((*pBinormal)[1], xCVec3(0.0f, 0.0f, 1.0f));
            auto const* pSkinning = dynamic_cast<xCSkinningVertexLayer const*>(oMesh.FindVeryexLayer("skinning"_xs));
            EXPECT_EQ(pSkinning != nullptr, bBones);
            // Without bones the pointer is rightly null, so the values are checked only when the
            // layer exists.
            if (pSkinning)
            {
                EXPECT_EQ((*pSkinning)[1].m_au8Bones[0], 2);
                EXPECT_EQ((*pSkinning)[1].m_au8Bones[1], 7);
                EXPECT_EQ((*pSkinning)[1].m_afWeights[1], 0.5f);
            }
        }
}

TEST_F(xTriangleMeshStreamTest, GenericVectorBlockHeaderIsSkipped)
{
    // Version 2, triangles as a versioned block, vertices empty.
    xCStreamBuilder oStream;
    // The begin marker stands where the triangle count is otherwise found. The reader has to
    // recognise it, pass over the header and take the count from behind it.
    oStream.U32(2).U32(xISerializer::ms_uBeginBlock).Str("xCTVector").U32(1).U32(1).Str("xISerializable").U32(1).U32(1);
    oStream.U32(0).U32(xISerializer::ms_uEndBlock);
    // No vertices, no bones, the spare string and no layers. Had the header been skipped by the
    // wrong amount, these fields would be out of step.
    oStream.U32(0).U32(0).Str("").U32(0);
    xSTriangleMesh oMesh;
    bool bAtEnd = false;
    EXPECT_TRUE(Load(oMesh, oStream.Bytes(), &bAtEnd));
    EXPECT_TRUE(bAtEnd);
}

TEST_F(xTriangleMeshStreamTest, DamagedStreamsAreRefusedAndLeaveAnEmptyMesh)
{
    // Writes the version and a plain triangle format byte, so the next value a case adds is the
    // triangle count.
    auto const fnPlainHeader = [](xCStreamBuilder& s, xUInt32 version) { s.U32(version).U8(0); };
    struct xSCase
    {
        char const* m_sWhat;
        std::vector<xUInt8> m_vBytes;
    };
    std::vector<xSCase> voCases;
    {
        xCStreamBuilder s;
        // Apart from the version this is the complete stream of an empty mesh, so the version
        // number alone causes the refusal.
        s.U32(4).U8(0).U32(0).U8(0).U32(0).U32(0).Str("").U32(0);
        voCases.push_back({"version above 3", s.Bytes()});
    }
    {
        xCStreamBuilder s;
        fnPlainHeader(s, 3);
        // Plain triangles come before any vertex count, so the index 3 can only be judged once the
        // vertices have been read. The rest of the stream is complete for that reason.
        s.U32(1).U32(0).U32(1).U32(3); // index 3 of 3 vertices
        s.U8(0).U32(3);
        for (int i = 0; i < 3; ++i)
            s.Vec({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        s.U32(0).Str("").U32(0);
        voCases.push_back({"index beyond the vertices", s.Bytes()});
    }
    {
        xCStreamBuilder s;
        // Packed vertices take their count from the triangle section, and the plain triangle form
        // does not store one.
        s.U32(3).U8(0).U32(0).U8(1); // packed vertices without a vertex count
        voCases.push_back({"packed vertices with plain triangles", s.Bytes()});
    }
    {
        xCStreamBuilder s;
        // Five vertices mean 3 bits per index and 9 per triangle, and 10 is no multiple of 9.
        s.U32(3).U8(2).U32(5).U32(10).Raw("\0\0", 2); // 10 bits are not whole 9-bit triangles
        voCases.push_back({"bit count of no whole triangle", s.Bytes()});
    }
    {
        xCStreamBuilder s;
        // A triangle would take 0 bits here, so no triangle count can be derived from 9 bits. The
        // case has to be caught before dividing by that size.
        s.U32(3).U8(2).U32(1).U32(9).Raw("\0\0", 2); // 1 vertex: 0 bits per index
        voCases.push_back({"bits with zero-bit indices", s.Bytes()});
    }
    {
        xCStreamBuilder s;
        s.U32(3).U8(1).U32(0xFFFFFFFFu);
        voCases.push_back({"vertex count above the limit", s.Bytes()});
    }
    {
        xCStreamBuilder s;
        s.U32(3).U8(1).U32(3).U32(0x40000000u);
        voCases.push_back({"triangle count above the limit", s.Bytes()});
    }
    {
        xCStreamBuilder s;
        fnPlainHeader(s, 3);
        s.U32(2000000);
        voCases.push_back({"vector above a million", s.Bytes()});
    }
    {
        xCStreamBuilder s;
        fnPlainHeader(s, 3);
        // One vertex but a layer with two entries. Accepting it would break the rule that a layer
        // has one entry per vertex.
        s.U32(0).U8(0).U32(1).Vec({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).U32(0).Str("");
        s.U32(1).U32(xCVec3VertexLayer::c_u32MetaClassId).U32(1u << 16 | 1).Str("tangent").U8(0).U32(2);
        s.Vec({1, 0, 0}).Vec({1, 0, 0});
        voCases.push_back({"layer count differs from the vertex count", s.Bytes()});
    }
    {
        xCStreamBuilder s;
        fnPlainHeader(s, 3);
        s.U32(0).U8(0).U32(0).U32(0).Str("");
        // The first layer is valid and the second object has another class, so the refusal comes
        // after a layer has already been read and must be dropped again.
        s.U32(2).U32(xCVec2VertexLayer::c_u32MetaClassId).U32(1u << 16 | 1).Str("uv1").U8(0).U32(0);
        s.U32(xISerializable::c_u32MetaClassId).U32(1u << 16);
        voCases.push_back({"object that is not a layer", s.Bytes()});
    }
    {
        xCStreamBuilder s;
        fnPlainHeader(s, 3);
        s.U32(0).U8(0).U32(0).U32(0).Str("").U32(1).U32(xMeshTest::c_uNullObject);
        voCases.push_back({"null layer", s.Bytes()});
    }
    for (xSCase const& c : voCases)
    {
        xSTriangleMesh oMesh;
        // The mesh is filled beforehand, so the zero counts prove that a failed read also removes
        // the old content and does not merely skip the new.
        FillSample(oMesh, 4);
        EXPECT_FALSE(Load(oMesh, c.m_vBytes)) << c.m_sWhat;
        EXPECT_EQ(oMesh.GetNbVertices(), 0u) << c.m_sWhat;
        EXPECT_EQ(oMesh.GetNbTriangles(), 0u) << c.m_sWhat;
        EXPECT_EQ(oMesh.GetNbVertexLayers(), 0u) << c.m_sWhat;
    }
}

TEST_F(xTriangleMeshStreamTest, EveryTruncationFails)
{
    for (xUInt8 uFormat : {0, 1, 2})
    {
        xSTriangleMesh oMesh;
        FillSample(oMesh, 5);
        // The packed layer formats are chosen so that the cuts below also fall inside them. The
        // casts rely on FillSample having added the layers with these types.
        static_cast<xCSkinningVertexLayer*>(oMesh.FindVeryexLayer("skinning"_xs))
            ->SetSerializationFormat(xSSkinningVertexLayerSerializationFormat::eSmallest);
        static_cast<xCVec2VertexLayer*>(oMesh.FindVeryexLayer("uv1"_xs))
            ->SetSerializationFormat(xSVec2VertexLayerSerializationFormat::eL16);
        // Both sections use the same number, so a packed vertex format never meets plain triangles
        // and really gets written.
        oMesh.SetTrianglesSerializationFormat(xSTriFormat::EType(uFormat));
        oMesh.SetVertexSerializationFormat(xSVtxFormat::EType(uFormat));
        xCTestWriter oWriter;
        ASSERT_TRUE(Save(oMesh, oWriter));
        std::vector<xUInt8> const& vBytes = oWriter.GetBytes();
        // Tries each length from 0 up to one byte short of the whole, so the cuts fall inside
        // counts, strings and blocks as well as between fields. The full length is left out
        // because it loads.
        for (size_t n = 0; n < vBytes.size(); ++n)
        {
            xSTriangleMesh oRead;
            xCTestReader oReader(vBytes.data(), n);
            EXPECT_FALSE(oRead.Serialize(oReader)) << "format " << int(uFormat) << ", " << n << " bytes";
            // Layers come last in the stream, so a late cut happens after some of them were read
            // completely. Those must not stay in the mesh either.
            EXPECT_EQ(oRead.GetNbVertexLayers(), 0u);
        }
    }
}
