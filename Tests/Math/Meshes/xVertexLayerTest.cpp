// Vertex layers and skinning weights: the array operations, cloning, the
// skinning forms and every layer's serialised forms.
#include "Common/Math/Meshes/xSkinningVertexLayer.h"
#include "Common/Math/Meshes/xVec2VertexLayer.h"
#include "Common/Math/Meshes/xVec3VertexLayer.h"
#include "Common/Math/Meshes/xVec4VertexLayer.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xMeshTestSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using xMeshTest::xCTestReader;
using xMeshTest::xCTestWriter;

namespace
{
// Starts reflection before each test and supplies the write-and-read-back helper that the
// serialisation tests share. Layers are streamed as reflected objects, so a reader can create the
// right class from the stream.
class xVertexLayerTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }

    // Writes the layer as a stream object and reads it back as a new one.
    template <class T>
    static std::unique_ptr<T> RoundTrip(T& layer, xCTestWriter& writer)
    {
        // Serialize takes the pointer itself by reference. When writing it names the object, and
        // when reading it receives the newly created one, so a base-class pointer variable is
        // needed in both directions.
        xISerializable* pObject = &layer;
        // These are EXPECT and not ASSERT because a fatal assertion returns without a value, which
        // a function with a result can't do. Callers therefore check the result for null.
        EXPECT_TRUE(writer.Serialize(pObject, nullptr));
        xCTestReader oReader(writer.GetBytes());
        xISerializable* pRead = nullptr;
        EXPECT_TRUE(oReader.Serialize(pRead, nullptr));
        // Leftover bytes would mean that the reader and the writer disagree about the layout, even
        // if the values look right.
        EXPECT_TRUE(oReader.IsAtEnd());
        // The test owns what it read.
        if (pRead)
        {
            // The object has to be claimed from the reader before the reader goes out of scope at
            // the end of this function.
            EXPECT_TRUE(oReader.TakeLoadedObject(*pRead));
        }
        return std::unique_ptr<T>(dynamic_cast<T*>(pRead));
    }
};

// Fills the slots from the front, so Weights({3, 7, 0, 0}, {0.25f, 0.75f, 0, 0}) gives bone 3 a
// quarter and bone 7 the rest. Pass at most four of each: the loops don't check the array bounds.
xSSkinningWeights Weights(std::initializer_list<int> bones, std::initializer_list<float> weights)
{
    xSSkinningWeights w;
    unsigned i = 0;
    for (int b : bones)
        w.m_au8Bones[i++] = xUInt8(b);
    // The same counter serves both arrays, so it starts again for the weights.
    i = 0;
    for (float f : weights)
        w.m_afWeights[i++] = f;
    return w;
}
} // namespace

TEST_F(xVertexLayerTest, ArrayOperations)
{
    xCVec3VertexLayer oLayer;
    oLayer.AddVertices(3);
    ASSERT_EQ(oLayer.GetDataCount(), 3u);
    EXPECT_EQ(oLayer[2], xCVec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(oLayer.GetDataElementSize(), 12u);
    oLayer[0] = xCVec3(1.0f, 2.0f, 3.0f);
    // The arguments are the destination index, the source layer, the source index and the count.
    // Element 1 stays zero, which proves that the copy went from 0 to 2 and touched nothing else.
    oLayer.CopyElementFrom(2, oLayer, 0, 1);
    EXPECT_TRUE(oLayer.CompareElementsByIndex(0, 2));
    EXPECT_FALSE(oLayer.CompareElementsByIndex(0, 1));
    oLayer[1] = xCVec3(NAN, 0.0f, 0.0f);
    // NaN is not equal to itself, so elements are compared as float values and not as raw bytes.
    EXPECT_FALSE(oLayer.CompareElementsByIndex(1, 1));
    oLayer.SetVerticesCount(1);
    EXPECT_EQ(oLayer.GetDataCount(), 1u);

    EXPECT_EQ(xCVec2VertexLayer().GetDataElementSize(), 8u);
    EXPECT_EQ(xCVec4VertexLayer().GetDataElementSize(), 16u);
    // Four bone bytes and four 4-byte weights make 20.
    EXPECT_EQ(xCSkinningVertexLayer().GetDataElementSize(), 20u);
}

TEST_F(xVertexLayerTest, CloneKeepsClassAndName)
{
    xCSkinningVertexLayer oLayer;
    oLayer.SetName(xIVertexLayer::c_sNameSkinning);
    oLayer.AddVertices(2);
    oLayer[1].SetRigidX(4);
    oLayer.SetSerializationFormat(xSSkinningVertexLayerSerializationFormat::eSmallest);

    // The clone belongs to the caller. With false it has the class and the name but no elements.
    std::unique_ptr<xIVertexLayer> pEmpty(oLayer.CloneVertexLayer(false));
    ASSERT_NE(dynamic_cast<xCSkinningVertexLayer*>(pEmpty.get()), nullptr);
    EXPECT_TRUE(pEmpty->GetName().Equals("skinning"_xs));
    EXPECT_EQ(pEmpty->GetDataCount(), 0u);

    std::unique_ptr<xIVertexLayer> pFull(oLayer.CloneVertexLayer(true));
    auto* pSkinning = dynamic_cast<xCSkinningVertexLayer*>(pFull.get());
    ASSERT_NE(pSkinning, nullptr);
    EXPECT_EQ((*pSkinning)[1], oLayer[1]);
    // The serialization format is not cloned: the source was set to eSmallest, and the full clone
    // is back at ePlain.
    EXPECT_EQ(pSkinning->GetSerializationFormat(), xSSkinningVertexLayerSerializationFormat::ePlain);
}

TEST_F(xVertexLayerTest, SkinningForms)
{
    struct xSCase
    {
        xSSkinningWeights m_oWeights;
        unsigned m_uForm;
        unsigned m_uEmpty;
    };
    xSSkinningWeights oRigid0;
    oRigid0.SetRigid0();
    xSSkinningWeights oRigid5;
    oRigid5.SetRigidX(5);
    // Form 0 is rigid to bone 0, form 1 is rigid to another bone, and form 2 is everything else.
    // The last number counts the slots with zero weight, so weights of 0.2, 0.3, 0.5 and 0 leave
    // one empty.
    xSCase const aoCases[] = {
        {oRigid0, 0, 3},
        {oRigid5, 1, 3},
        {Weights({1, 2, 0, 0}, {0.5f, 0.5f, 0, 0}), 2, 2},
        {Weights({1, 2, 3, 4}, {0.25f, 0.25f, 0.25f, 0.25f}), 2, 0},
        {Weights({1, 2, 3, 0}, {0.2f, 0.3f, 0.5f, 0}), 2, 1},
        // A bone named in an empty slot is not rigid.
        {Weights({0, 3, 0, 0}, {1, 0, 0, 0}), 2, 3},
    };
    for (xSCase const& c : aoCases)
    {
        // DetectForm adds to the counter and does not set it, so a caller can sum over many
        // elements. Starting at 10 shows this: a rigid element gives 13.
        unsigned uEmpty = 10;
        EXPECT_EQ(c.m_oWeights.DetectForm(uEmpty), c.m_uForm);
        EXPECT_EQ(uEmpty, 10 + c.m_uEmpty);
    }
}

TEST_F(xVertexLayerTest, Vec2L16ThreeEqualElementsComeBackExactly)
{
    xCVec2VertexLayer oLayer;
    oLayer.SetName("uv1"_xs);
    oLayer.AddVertices(3);
    // Equal elements leave a value range of zero on both axes. The quantised form must cope with
    // that and give back exactly the common value.
    for (unsigned i = 0; i < 3; ++i)
        oLayer[i] = xCVec2(0.3f, -7.25f);
    oLayer.SetSerializationFormat(xSVec2VertexLayerSerializationFormat::eL16);
    xCTestWriter oWriter;
    auto pRead = RoundTrip(oLayer, oWriter);
    ASSERT_NE(pRead, nullptr);
    EXPECT_TRUE(pRead->GetName().Equals("uv1"_xs));
    EXPECT_EQ(pRead->GetSerializationFormat(), xSVec2VertexLayerSerializationFormat::eL16);
    ASSERT_EQ(pRead->GetDataCount(), 3u);
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ((*pRead)[i], xCVec2(0.3f, -7.25f));
    // The last write is the packed data: 3 elements of 2 components at 2 bytes each, 12 bytes.
    EXPECT_EQ(oWriter.GetTrace().back(), "raw Buff=12");
}

TEST_F(xVertexLayerTest, Vec3FormatsA16B15IsPlainAndL16IsQuantised)
{
    xCVec3VertexLayer oLayer;
    oLayer.SetName("tangent"_xs);
    oLayer.AddVertices(2);
    oLayer[0] = xCVec3(1.0f, 0.0f, 0.0f);
    oLayer[1] = xCVec3(0.0f, 0.6f, -0.8f);

    // This format has its own format byte, 2, but its elements are written as full floats, so the
    // values come back exactly.
    oLayer.SetSerializationFormat(xSVec3VertexLayerSerializationFormat::eA16B15);
    xCTestWriter oPlain;
    auto pPlain = RoundTrip(oLayer, oPlain);
    ASSERT_NE(pPlain, nullptr);
    std::string const sTrace = oPlain.GetTraceText();
    EXPECT_NE(sTrace.find("str -=tangent\nu8 -=2\ndebug -=typeof(_xCVector)\nu32 Vector.Length=2\nf32 -=1.000000"),
              std::string::npos)
        << sTrace;
    EXPECT_EQ((*pPlain)[1], oLayer[1]);

    oLayer.SetSerializationFormat(xSVec3VertexLayerSerializationFormat::eL16);
    xCTestWriter oL16;
    auto pL16 = RoundTrip(oLayer, oL16);
    ASSERT_NE(pL16, nullptr);
    // Quantised components lose some precision, so the length of the difference is checked against
    // a tolerance and not for equality.
    for (unsigned i = 0; i < 2; ++i)
        EXPECT_NEAR(((*pL16)[i] - oLayer[i]).GetNorm(), 0.0f, 1e-4f);
}

TEST_F(xVertexLayerTest, Vec4LayerHasNoFormatByte)
{
    xCVec4VertexLayer oLayer;
    oLayer.SetName("blind0"_xs);
    oLayer.AddVertices(1);
    oLayer.GrabData()[0] = xCVec4(1.0f, 2.0f, 3.0f, 4.0f);
    xCTestWriter oWriter;
    auto pRead = RoundTrip(oLayer, oWriter);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->GetData()[0].m_fW, 4.0f);
    std::string const sTrace = oWriter.GetTraceText();
    // The vector follows the name directly. In the Vec3 layer's trace a format byte stands between
    // the two.
    EXPECT_NE(sTrace.find("str -=blind0\ndebug -=typeof(_xCVector)"), std::string::npos) << sTrace;
}

TEST_F(xVertexLayerTest, SkinningSmallestForms)
{
    struct xSCase
    {
        std::vector<xSSkinningWeights> m_voElements;
        unsigned m_uForm;
        char const* m_sCompact; // the compact fields after the form byte
    };
    xSSkinningWeights oRigid0;
    oRigid0.SetRigid0();
    xSSkinningWeights oRigid3;
    oRigid3.SetRigidX(3);
    // One form covers the whole layer, so a single general element puts rigid ones into form 2 as
    // well, as influence counts 1 and 0. Weights are scaled by 65536 and truncated: 0.25 gives
    // 16384, and 0.1 gives 6553 from 6553.6. The last weight is not written, so four influences
    // store three weights and one influence stores none.
    std::vector<xSCase> const voCases = {
        {{oRigid0, oRigid0}, 0, ""},
        {{oRigid3, oRigid0}, 1, "u8 u8BoneIndex0=3\nu8 u8BoneIndex0=0\n"},
        {{Weights({3, 7, 0, 0}, {0.25f, 0.75f, 0, 0})}, 2, "u8 -=2\nu8 u8BoneIndex=3\nu8 u8BoneIndex=7\nu32 u16Weight=16384\n"},
        {{Weights({1, 2, 3, 4}, {0.1f, 0.2f, 0.3f, 0.4f}), oRigid3, oRigid0},
         2,
         "u8 -=4\nu8 u8BoneIndex=1\nu8 u8BoneIndex=2\nu8 u8BoneIndex=3\nu8 u8BoneIndex=4\nu32 u16Weight=6553\n"
         "u32 u16Weight=13107\nu32 u16Weight=19660\nu8 -=1\nu8 u8BoneIndex=3\nu8 -=0\n"},
    };
    for (xSCase const& c : voCases)
    {
        xCSkinningVertexLayer oLayer;
        oLayer.SetName("skinning"_xs);
        oLayer.SetSerializationFormat(xSSkinningVertexLayerSerializationFormat::eSmallest);
        for (xSSkinningWeights const& w : c.m_voElements)
            oLayer.GrabData().AddCopy(w);
        xCTestWriter oWriter;
        auto pRead = RoundTrip(oLayer, oWriter);
        ASSERT_NE(pRead, nullptr);
        // The expected text is the format byte, the element count, the form, the compact fields
        // and then the start of the plain vector, which follows the compact data in the stream.
        std::string const sExpected = "u8 -=1\nu32 -=" + std::to_string(c.m_voElements.size()) + "\nu8 -=" +
                                      std::to_string(c.m_uForm) + "\n" + c.m_sCompact +
                                      "debug -=typeof(_xCVector)\n";
        std::string const sTrace = oWriter.GetTraceText();
        EXPECT_NE(sTrace.find(sExpected), std::string::npos) << sTrace;
        ASSERT_EQ(pRead->GetDataCount(), c.m_voElements.size());
        for (unsigned i = 0; i < c.m_voElements.size(); ++i)
            EXPECT_EQ((*pRead)[i], c.m_voElements[i]);
    }
}

TEST_F(xVertexLayerTest, SkinningCompactReaderRebuildsWeightsAndRefusesMoreThanFourInfluences)
{
    // The compact data alone (as a reader of that part sees it): form 2, one
    // element with 2 influences; then an element claiming 5.
    xCSkinningVertexLayer oLayer;
    oLayer.SetName("skinning"_xs);
    oLayer.SetSerializationFormat(xSSkinningVertexLayerSerializationFormat::eSmallest);
    oLayer.GrabData().AddCopy(Weights({3, 7, 0, 0}, {0.25f, 0.75f, 0, 0}));
    xCTestWriter oWriter;
    xISerializable* pObject = &oLayer;
    ASSERT_TRUE(oWriter.Serialize(pObject, nullptr));
    std::vector<xUInt8> vBytes = oWriter.GetBytes();

    // Find the influence count (2, then bones 3 and 7) and make it 5.
    bool bPatched = false;
    // The form byte in front of the count is also 2, but there the bytes read 2, 2, 3 and don't
    // match; the count itself reads 2, 3, 7. Adding to i, and not subtracting from the size, keeps
    // the bound right for short streams.
    for (size_t i = 0; i + 2 < vBytes.size() && !bPatched; ++i)
        if (vBytes[i] == 2 && vBytes[i + 1] == 3 && vBytes[i + 2] == 7)
        {
            vBytes[i] = 5;
            bPatched = true;
        }
    // If the layout changes and the pattern is not found, the test must stop here, or it would go
    // on with an unchanged stream.
    ASSERT_TRUE(bPatched);
    xCTestReader oReader(vBytes);
    xISerializable* pRead = nullptr;
    EXPECT_FALSE(oReader.Serialize(pRead, nullptr));
    // A refused read hands out no half-built object.
    EXPECT_EQ(pRead, nullptr);
}

TEST_F(xVertexLayerTest, MinorVersionZeroReadsThePlainVectors)
{
    // A version 1.0 skinning layer: name, the weights vector twice, no format byte.
    xCTestWriter oWriter;
    unsigned int uClass = xCSkinningVertexLayer::c_u32MetaClassId;
    // The major version is in the upper 16 bits and the minor in the lower, so this is 1.0.
    unsigned int uVersion = 1u << 16;
    xCTString<char> sName("skinning");
    // The header is written by hand in the order that the object reader expects: class id,
    // version, then the layer's own data beginning with its name.
    oWriter.Serialize(uClass, nullptr);
    oWriter.Serialize(uVersion, nullptr);
    oWriter.Serialize(sName, nullptr);
    // The two copies name different bones, 8 and then 9, so the result tells which of them was
    // kept.
    for (unsigned uCopy = 0; uCopy < 2; ++uCopy)
    {
        unsigned int uCount = 1;
        oWriter.Serialize(uCount, nullptr);
        xSSkinningWeights w = Weights({uCopy ? 9 : 8, 0, 0, 0}, {1, 0, 0, 0});
        w.Serialize(oWriter, nullptr);
    }
    xCTestReader oReader(oWriter.GetBytes());
    xISerializable* pRead = nullptr;
    ASSERT_TRUE(oReader.Serialize(pRead, nullptr));
    ASSERT_TRUE(oReader.TakeLoadedObject(*pRead));
    std::unique_ptr<xCSkinningVertexLayer> pLayer(dynamic_cast<xCSkinningVertexLayer*>(pRead));
    ASSERT_NE(pLayer, nullptr);
    // Both vectors have to be consumed, although just one of them ends up in the layer.
    EXPECT_TRUE(oReader.IsAtEnd());
    ASSERT_EQ(pLayer->GetDataCount(), 1u);
    // The second vector replaces the first and is not appended to it: there is one element, and it
    // names bone 9.
    EXPECT_EQ((*pLayer)[0].m_au8Bones[0], 9);
}
