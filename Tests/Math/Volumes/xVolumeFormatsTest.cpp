// The reflected volumes in stored data: their positional forms through the
// binary and the text formats, read back through their reflected fields, the
// fields' writes, and a failing component.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xCone.h"
#include "Common/Math/Volumes/xCylinder.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Math/Volumes/xSphere.h"
#include "Tests/Math/Values/xMathTestUtils.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

namespace
{
// Holds one of each volume in a single object. In a positional form, a volume that read more or
// fewer components than it wrote would shift the ones stored after it.
class xCVolumesHolder : public xISerializable
{
    xMETA_CLASS(xCVolumesHolder, xISerializable, 70349117);

public:
    bool Serialize(xISerializer& s) override
    {
        // The order of this chain is the stored layout, and the same code serves saving and
        // loading, so moving one call changes what older data means. The first call that returns
        // false ends the chain and leaves the later volumes untouched.
        return xISerializable::Serialize(s) && xSTSerialize<xCBox3>::Serialize(s, m_oBox, "Box") &&
               xSTSerialize<xCOBox3>::Serialize(s, m_oOBox, "OBox") &&
               xSTSerialize<xCSphere>::Serialize(s, m_oSphere, "Sphere") &&
               xSTSerialize<xCCylinder>::Serialize(s, m_oCylinder, "Cylinder") &&
               xSTSerialize<xCCone>::Serialize(s, m_oCone, "Cone");
    }

    void Fill()
    {
        m_oBox = xCBox3(xCVec3(-1.5f, 0, 2), xCVec3(3, 4.25f, 5));
        // The angles are not round, so the matrix gets components with long fractions. They are
        // later compared for exact equality, which requires the text format to keep every float
        // unchanged too.
        m_oOBox.m_m4Transform.SetOrientation(xMathTest::EulerQuaternion(xCVec3(0.3f, 1.1f, -0.4f)), xCVec3(2, 2, 2));
        m_oOBox.m_m4Transform.SetTranslation(xCVec3(10, -3, 7.5f));
        m_oOBox.m_b3Box = xCBox3(xCVec3(-1, -2, -3), xCVec3(1, 2, 3));
        m_oSphere = xCSphere(xCVec3(1, 2, 3), 4);
        // A file may hold a squared radius that does not match the radius.
        m_oSphere.m_fSquareRadius = 15.0f;
        m_oCylinder = xCCylinder(xCVec3(-4, 1, 0.5f), 2.5f, 3, -1);
        m_oCone = xCCone(xCVec3(0, 5, 0), xCVec3(0, -1, 0), 6, 0.4f);
    }

    xCBox3 m_oBox;
    xCOBox3 m_oOBox;
    xCSphere m_oSphere;
    xCCylinder m_oCylinder;
    xCCone m_oCone;
};

// The parameter is true for binary and false for text. The TEST_F tests also use this fixture but
// run without a parameter, so they must not call GetParam().
class xVolumeFormatsTest : public ::testing::TestWithParam<bool>
{
protected:
    // Read and Write look up classes by type, so reflection has to run before the first test. The
    // parameterised and the plain tests form separate suites, so this is called again for the
    // second one.
    static void SetUpTestSuite() { xStartReflectionForTests(); }

    // The field's value, read through the class's reflection.
    template <class TValue, class TObject>
    static TValue Read(TObject& object, xUInt32 memberId)
    {
        // ASSERT_NE cannot be used in a function that returns a value. A missing field is
        // therefore recorded as a failure, and the null check below lets the test go on.
        xIMetaField const* const pField = xTGetMetaClassOf<TObject>()->FindField(memberId, false);
        EXPECT_NE(pField, nullptr) << std::hex << memberId;
        xCVariant oValue;
        if (pField)
            pField->_GetValue(&object, oValue, xCt::uMax, 0);
        // The cast below treats the data as a TValue, so the variant's type must match exactly.
        // When the variant has no data, the result is a default TValue.
        EXPECT_EQ(oValue.GetType(), xTGetMetaClassOf<TValue>());
        return oValue.GetData() ? *static_cast<TValue const*>(oValue.GetData()) : TValue();
    }
    template <class TValue, class TObject>
    static bool Write(TObject& object, xUInt32 memberId, TValue const& value)
    {
        // Unlike Read, a missing field is not reported here. It only makes the result false, the
        // same as a write the field refuses, and the caller decides whether that matters.
        xIMetaField const* const pField = xTGetMetaClassOf<TObject>()->FindField(memberId, false);
        xCVariant oValue;
        oValue.ConstructCopy(value);
        return pField && pField->SetValue(&object, oValue, xCt::uMax, 0);
    }
};

// Saves the object in one format and reads it into another.
bool RoundTrip(xISerializable& saved, xISerializable& read, bool binary)
{
    if (binary)
    {
        xCMemoryBinaryStream oStream;
        if (!xISerializable::SaveContentToBinaryStream(saved, oStream))
            return false;
        // Saving leaves the position behind the last byte written, so loading has to start again
        // from the beginning.
        oStream.SeekToBeginning();
        return xISerializable::LoadContentFromBinaryStream(read, oStream);
    }
    xCMemoryTextStream oStream;
    if (!xISerializable::SaveContentToTextStream(saved, oStream))
        return false;
    xCMemoryTextStream oIn;
    // The text is copied into a fresh stream instead of rewinding the first. The "%s" keeps
    // percent signs in the saved text from being taken as format codes.
    oIn.PrintF("%s", oStream.GetContent().Sz());
    return xISerializable::LoadContentFromTextStream(read, oIn);
}

void ExpectSameMatrix(xCMatrix4 const& a, xCMatrix4 const& b)
{
    // One index walks the four rows of four: i = 6 is row 1, column 2. A failure prints i, which
    // identifies the component.
    for (xUInt i = 0; i < 16; ++i)
        EXPECT_EQ(a.m_aafM[i / 4][i % 4], b.m_aafM[i / 4][i % 4]) << i;
}
} // namespace

xREGISTER_CLASS(xCVolumesHolder);

TEST_P(xVolumeFormatsTest, EveryVolumeRoundTripsAndReadsBackThroughItsReflectedFields)
{
    xCVolumesHolder oSaved;
    oSaved.Fill();
    xCVolumesHolder oRead;
    // Stops the test on failure, since the field checks below mean nothing for an object that was
    // only partly read.
    ASSERT_TRUE(RoundTrip(oSaved, oRead, GetParam()));

    EXPECT_EQ(Read<xCVec3>(oRead.m_oBox, 0x02849913), oSaved.m_oBox.m_v3Min);
    EXPECT_EQ(Read<xCVec3>(oRead.m_oBox, 0x02849914), oSaved.m_oBox.m_v3Max);
    // This field is derived from the corners: 3 - (-1.5) = 4.5, 4.25 - 0 = 4.25 and 5 - 2 = 3.
    EXPECT_EQ(Read<xCVec3>(oRead.m_oBox, 0x02849916), xCVec3(4.5f, 4.25f, 3));
    // The centre on x, halfway between -1.5 and 3: (-1.5 + 3) / 2 = 0.75.
    EXPECT_EQ(Read<xFloat>(oRead.m_oBox, 0x02849939), 0.75f);

    ExpectSameMatrix(Read<xCMatrix4>(oRead.m_oOBox, 0x0820AC05), oSaved.m_oOBox.m_m4Transform);
    EXPECT_EQ(Read<xCBox3>(oRead.m_oOBox, 0x0820ABFE), oSaved.m_oOBox.m_b3Box);

    EXPECT_EQ(Read<xCVec3>(oRead.m_oSphere, 0x001CBACF), oSaved.m_oSphere.m_v3Center);
    EXPECT_EQ(Read<xFloat>(oRead.m_oSphere, 0x001CBAD0), 4.0f);
    // Radius 4 would give 16, so 15 shows that the squared radius is loaded as stored and not
    // computed again from the radius.
    EXPECT_EQ(oRead.m_oSphere.m_fSquareRadius, 15.0f);

    EXPECT_EQ(Read<xCVec3>(oRead.m_oCylinder, 0x0284991D), oSaved.m_oCylinder.m_v3Center);
    EXPECT_EQ(Read<xFloat>(oRead.m_oCylinder, 0x0284991E), 2.5f);
    EXPECT_EQ(Read<xFloat>(oRead.m_oCylinder, 0x0284991F), 3.0f);
    EXPECT_EQ(Read<xFloat>(oRead.m_oCylinder, 0x02849920), -1.0f);

    EXPECT_EQ(Read<xCVec3>(oRead.m_oCone, 0x000003A4), oSaved.m_oCone.m_v3Apex);
    EXPECT_EQ(Read<xCVec3>(oRead.m_oCone, 0x000003A5), xCVec3(0, -1, 0));
    EXPECT_EQ(Read<xFloat>(oRead.m_oCone, 0x000003A6), 6.0f);
    EXPECT_EQ(Read<xFloat>(oRead.m_oCone, 0x000003A7), 0.4f);
}

INSTANTIATE_TEST_SUITE_P(BothFormats, xVolumeFormatsTest, ::testing::Values(true, false),
                         [](::testing::TestParamInfo<bool> const& info) { return info.param ? "Binary" : "Text"; });

TEST_F(xVolumeFormatsTest, ReflectedWritesGoThroughTheSettersAndTheEditorConstraints)
{
    xCBox3 oBox(xCVec3(0, 0, 0), xCVec3(2, 2, 2));
    // Writing the size keeps the centre. The box from 0 to 2 is centred on 1, so size 4 reaches 2
    // to each side and gives -1 to 3.
    ASSERT_TRUE(Write(oBox, 0x02849916, xCVec3(4, 4, 4)));
    EXPECT_EQ(oBox, xCBox3(xCVec3(-1, -1, -1), xCVec3(3, 3, 3)));
    // Writing one centre coordinate moves the box and keeps its size: z goes from -1..3 to 8..12,
    // still 4 long.
    ASSERT_TRUE(Write(oBox, 0x02849958, 10.0f));
    EXPECT_EQ(oBox.GetCenterZ(), 10.0f);
    EXPECT_EQ(oBox.GetExtentZ(), 4.0f);
    // The per-axis properties lose their first flag, the vector ones keep it.
    xCMetaClass const& rBox = *xTGetMetaClassOf<xCBox3>();
    EXPECT_FALSE(rBox.FindField(0x02849958, false)->GetItemFlags() & xSMetaItemFlag::eFirst);
    EXPECT_EQ(rBox.FindField(0x02849916, false)->GetItemFlags() & xSMetaItemFlag::eFirst,
              rBox.FindField(0x02849913, false)->GetItemFlags() & xSMetaItemFlag::eFirst);

    xCSphere oSphere;
    // A write through the field updates the squared radius as well, 3 * 3 = 9, while loading takes
    // the two values separately.
    ASSERT_TRUE(Write(oSphere, 0x001CBAD0, 3.0f));
    EXPECT_EQ(oSphere.m_fSquareRadius, 9.0f);

    xCCone oCone = xCCone::Null;
    ASSERT_TRUE(Write(oCone, 0x000003A5, xCVec3(0, 0, 0)));
    EXPECT_EQ(oCone.m_v3At, xCVec3(0, 0, 1)) << "a zero direction is ignored";
    // The direction is brought to unit length, so (0, 3, 0) is kept as (0, 1, 0).
    ASSERT_TRUE(Write(oCone, 0x000003A5, xCVec3(0, 3, 0)));
    EXPECT_EQ(oCone.m_v3At, xCVec3(0, 1, 0));
    // The results of this write and the next are not checked, only the values they leave. A height
    // below zero becomes 0, and an angle of 2 is held at the upper limit 1.4707963.
    Write(oCone, 0x000003A6, -2.0f);
    EXPECT_EQ(oCone.m_fHeight, 0.0f);
    Write(oCone, 0x000003A7, 2.0f);
    EXPECT_EQ(oCone.m_fHalfAngle, 1.4707963f);
    // The class itself does not clamp.
    oCone.m_fHalfAngle = 2.0f;
    EXPECT_EQ(oCone.m_fHalfAngle, 2.0f);

    xCOBox3 oOBox;
    xCBox3 const oSize(xCVec3(-1, -1, -1), xCVec3(1, 1, 1));
    ASSERT_TRUE(Write(oOBox, 0x0820ABFE, oSize));
    EXPECT_EQ(oOBox.m_b3Box, oSize);
}

TEST_F(xVolumeFormatsTest, TheFirstFailingComponentEndsTheRead)
{
    struct xSCase
    {
        char const* szName;
        unsigned uFloats; // the components the stored form holds
        // The lambdas capture nothing, so they convert to plain function pointers. Each reads into
        // a new local volume, and no state passes from one case to another.
        bool (*pfRead)(xISerializer&);
    };
    // The counts follow from the members: a box is two vectors (6), an oriented box a 4 by 4
    // matrix and a box (16 + 6 = 22), a sphere a centre, radius and squared radius (5). A
    // component added to a stored form must be added here too.
    xSCase const aCases[] = {
        {"box", 6, [](xISerializer& s) { xCBox3 o; return o.Serialize(s, nullptr); }},
        {"oriented box", 22, [](xISerializer& s) { xCOBox3 o; return o.Serialize(s, nullptr); }},
        {"sphere", 5, [](xISerializer& s) { xCSphere o; return o.Serialize(s, nullptr); }},
        {"cylinder", 6, [](xISerializer& s) { xCCylinder o; return o.Serialize(s, nullptr); }},
        {"cone", 8, [](xISerializer& s) { xCCone o; return o.Serialize(s, nullptr); }},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.szName);
        xCTestRecordSerializer oWhole(true);
        for (unsigned i = 0; i < c.uFloats; ++i)
            oWhole.AddFloat(float(i));
        oWhole.StartLoading();
        EXPECT_TRUE(c.pfRead(oWhole));
        // Being at the end shows that the volume read exactly uFloats components, so the count in
        // the table cannot be too high.
        EXPECT_TRUE(oWhole.IsAtEnd());

        xCTestRecordSerializer oShort(true);
        // Adds one component fewer than needed, five for a box. All reads but the last can
        // succeed, so a volume that ignored the result of its last read would be caught here.
        for (unsigned i = 0; i + 1 < c.uFloats; ++i)
            oShort.AddFloat(float(i));
        oShort.StartLoading();
        EXPECT_FALSE(c.pfRead(oShort));
    }
}
