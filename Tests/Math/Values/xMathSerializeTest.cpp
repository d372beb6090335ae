// The stored forms of the math value types: the fields each writes (names,
// kinds, order), failure at a component, and round trips through the binary
// and the text formats.
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Math/Values/xCylindrical.h"
#include "Common/Math/Volumes/xExtentUnion.h"
#include "Common/Math/Values/xFloatInterval.h"
#include "Common/Math/Values/xFloatRect.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xIntRect.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Curves/xRamp.h"
#include "Common/Math/Values/xSpherical.h"
#include "Common/Math/Curves/xTimeCurve.h"
#include "Common/Math/Values/xTriBool.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Math/Values/xUIntRect.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Values/xVec3f.h"
#include "Common/Math/Values/xVec4.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using xCRec = xCTestRecordSerializer;

// Saves the value and returns the tokens, debug tags left out.
template <class T>
std::vector<xCRec::xSToken> Fields(T value, char const* name = "given")
{
    // Constructed with true, the recorder saves; the tests that put tokens in by hand to be read
    // construct it with false.
    xCRec oSaver(true);
    EXPECT_TRUE(xSTSerialize<T>::Serialize(oSaver, value, name));
    std::vector<xCRec::xSToken> aTokens;
    for (xCRec::xSToken const& rToken : oSaver.GetTokens())
        if (rToken.m_eKind != xCRec::eDebug)
            aTokens.push_back(rToken);
    return aTokens;
}

// Saves the value, turns the same recorder round and reads into a value-initialised object, so a
// component that the read skips shows its default in the caller's comparison. Both passes use a
// null name.
template <class T>
T RoundTrip(T value)
{
    xCRec oRec(true);
    EXPECT_TRUE(xSTSerialize<T>::Serialize(oRec, value, nullptr));
    oRec.StartLoading();
    T oRead{};
    EXPECT_TRUE(xSTSerialize<T>::Serialize(oRec, oRead, nullptr));
    // Tokens left over would mean that reading consumes less than saving wrote, which would shift
    // whatever follows the value in a real file.
    EXPECT_TRUE(oRec.IsAtEnd());
    return oRead;
}

// "kind:name kind:name ..." for a compact comparison.
std::string Layout(std::vector<xCRec::xSToken> const& tokens)
{
    // Indexed by m_eKind, so the entries must stay in the order of the recorder's kind
    // enumeration; a kind inserted there needs its text at the same index here.
    static char const* const s_apKinds[] = {"ptr", "obj", "i", "u", "i64", "u64", "f", "b", "uc", "s", "ws", "c", "wc", "bytes", "dbg"};
    std::string sOut;
    for (xCRec::xSToken const& rToken : tokens)
        sOut += std::string(sOut.empty() ? "" : " ") + s_apKinds[rToken.m_eKind] + ":" + rToken.m_sName;
    return sOut;
}

// Joins copies with single spaces, the separator Layout uses, so the two strings compare directly:
// "i:a" with a count of 2 gives "i:a i:a". A count of 0 gives an empty string.
std::string Repeat(char const* item, unsigned count)
{
    std::string sOut;
    for (unsigned i = 0; i < count; ++i)
        sOut += std::string(i ? " " : "") + item;
    return sOut;
}
} // namespace

// Fields passes the name "given" unless told otherwise, so a type that forwarded its caller's name
// to a component would show "given" in the layout and fail.
TEST(xMathSerialize, FieldLayoutsIgnoreTheGivenName)
{
    EXPECT_EQ(Layout(Fields(xCVec2(1, 2))), "f:<null> f:<null>");
    EXPECT_EQ(Layout(Fields(xCVec3(1, 2, 3))), "f:<null> f:<null> f:<null>");
    // Four numbers go into the constructor but three fields are stored.
    EXPECT_EQ(Layout(Fields(xCVec3f(1, 2, 3, 4))), "f:m_fX f:m_fY f:m_fZ");
    EXPECT_EQ(Layout(Fields(xCVec4(1, 2, 3, 4))), Repeat("f:<null>", 4));
    EXPECT_EQ(Layout(Fields(xCInt2(-1, 2))), "i:<null> i:<null>");
    EXPECT_EQ(Layout(Fields(xCUInt2(1, 2))), "u:<null> u:<null>");
    EXPECT_EQ(Layout(Fields(xCQuaternion(0, 0, 0, 1))), Repeat("f:<null>", 4));
    EXPECT_EQ(Layout(Fields(xCMatrix4::Identity)), Repeat("f:value[]", 16));
    EXPECT_EQ(Layout(Fields(xCFloatInterval(1, 2))), "f:<null> f:<null>");
    EXPECT_EQ(Layout(Fields(xCSpherical(1, 0.5f, 2))), Repeat("f:<null>", 3));
    EXPECT_EQ(Layout(Fields(xCCylindrical(1, 0.5f, 2))), Repeat("f:<null>", 3));
    // The one type that keeps the caller's name.
    EXPECT_EQ(Layout(Fields(xCTriBool(true), "Override")), "u:Override");
    // Both integer rectangles store signed pairs.
    EXPECT_EQ(Layout(Fields(xCIntRect(1, 2, 3, 4))), Repeat("i:<null>", 4));
    EXPECT_EQ(Layout(Fields(xCUIntRect(1, 2, 3, 4))), Repeat("i:<null>", 4));
    EXPECT_EQ(Layout(Fields(xCFloatRect(xCVec2(1, 2), xCVec2(3, 4)))), Repeat("f:<null>", 4));
}

// Each entry holds 4 * row + column, so the tokens must count 0, 1, 2 and so on. Storing by
// columns would put 4 in the second token, where 1 is expected.
TEST(xMathSerialize, MatrixIsStoredRowByRowAndW3IsNotWritten)
{
    xCMatrix4 m;
    for (xUInt i = 0; i < 16; ++i)
        m.m_aafM[i / 4][i % 4] = static_cast<xFloat>(i);
    std::vector<xCRec::xSToken> const aTokens = Fields(m);
    ASSERT_EQ(aTokens.size(), 16u);
    for (xUInt i = 0; i < 16; ++i)
        EXPECT_EQ(aTokens[i].m_dValue, static_cast<double>(i));

    // The fourth number, 4, must leave no token, which makes 3 the last value stored.
    std::vector<xCRec::xSToken> const aVec3f = Fields(xCVec3f(1, 2, 3, 4));
    ASSERT_EQ(aVec3f.size(), 3u);
    EXPECT_EQ(aVec3f[2].m_dValue, 3.0);
}

TEST(xMathSerialize, RectanglesTagTheirType)
{
    // The number selects which rectangle is saved: 0, 1 or 2. The first entry spells out std::pair
    // so that the element type can be deduced; the braced entries after it take that type.
    for (auto const& [sExpected, bIntRect] : {std::pair{"typeof(xCIntRect)", 0}, {"typeof(xCUIntRect)", 1}, {"typeof(xCFloatRect)", 2}})
    {
        xCRec oSaver(true);
        xCIntRect oI(1, 2, 3, 4);
        xCUIntRect oU(1, 2, 3, 4);
        xCFloatRect oF(xCVec2(1, 2), xCVec2(3, 4));
        if (bIntRect == 0)
            oI.Serialize(oSaver, nullptr);
        else if (bIntRect == 1)
            oU.Serialize(oSaver, nullptr);
        else
            oF.Serialize(oSaver, nullptr);
        // The tokens are read straight from the recorder, since Fields would drop the debug tag.
        // The check for emptiness must stop the test before index 0 is used.
        ASSERT_FALSE(oSaver.GetTokens().empty());
        EXPECT_EQ(oSaver.GetTokens()[0].m_eKind, xCRec::eDebug);
        EXPECT_EQ(oSaver.GetTokens()[0].m_sText, sExpected);
    }
}

TEST(xMathSerialize, ValuesRoundTrip)
{
    EXPECT_EQ(RoundTrip(xCVec2(1.5f, -2)), xCVec2(1.5f, -2));
    EXPECT_EQ(RoundTrip(xCVec3(1, -2.5f, 3)), xCVec3(1, -2.5f, 3));
    // The fourth number, 9, is not stored, so components are compared instead of whole vectors.
    xCVec3f const v3f = RoundTrip(xCVec3f(1, 2, 3, 9));
    EXPECT_EQ(v3f.m_fX, 1.0f);
    EXPECT_EQ(v3f.m_fZ, 3.0f);
    EXPECT_EQ(RoundTrip(xCVec4(1, 2, 3, 4)), xCVec4(1, 2, 3, 4));
    EXPECT_EQ(RoundTrip(xCInt2(-7, 2147483647)), xCInt2(-7, 2147483647));
    EXPECT_EQ(RoundTrip(xCUInt2(4000000000u, 5)), xCUInt2(4000000000u, 5));
    xCQuaternion const q = RoundTrip(xCQuaternion(0.1f, 0.2f, 0.3f, 0.9f));
    EXPECT_EQ(q.m_fY, 0.2f);
    EXPECT_EQ(q.m_fW, 0.9f);
    EXPECT_EQ(RoundTrip(xCFloatInterval(-1, 4)), xCFloatInterval(-1, 4));
    EXPECT_EQ(RoundTrip(xCTriBool(false)), xCTriBool(false));
    // Large unsigned values survive the signed stored pairs.
    EXPECT_EQ(RoundTrip(xCUIntRect(4000000000u, 1, 2, 3)), xCUIntRect(4000000000u, 1, 2, 3));
    EXPECT_EQ(RoundTrip(xCIntRect(-5, 6, 7, 8)), xCIntRect(-5, 6, 7, 8));
    EXPECT_EQ(RoundTrip(xCFloatRect(xCVec2(0.5f, 1), xCVec2(2, 3))), xCFloatRect(xCVec2(0.5f, 1), xCVec2(2, 3)));
    xCMatrix4 m;
    // The rotation fills the matrix with fractional entries, and the line after it puts a value
    // into the last row. The loop compares exactly, so storing may not round an entry.
    m.SetRotation(xCVec3(0.3f, -0.2f, 1.1f));
    m.m_aafM[3][0] = 5.0f;
    xCMatrix4 const r = RoundTrip(m);
    for (xUInt i = 0; i < 16; ++i)
        EXPECT_EQ(r.m_aafM[i / 4][i % 4], m.m_aafM[i / 4][i % 4]);
}

// The read succeeds although 7 is not a valid state, and the number is kept instead of being
// replaced. Code that loads such a value has to ask IsValidValue, because the result of Serialize
// does not tell.
TEST(xMathSerialize, TriBoolKeepsAnInvalidStoredValue)
{
    xCRec oRec(false);
    oRec.AddUInt(7);
    xCTriBool b;
    ASSERT_TRUE(b.Serialize(oRec, "x"));
    EXPECT_FALSE(b.IsValidValue());
    EXPECT_EQ(xUInt(b.GetValue()), 7u);
}

// A failing component ends the read: the components before it are taken, the later ones untouched.
TEST(xMathSerialize, StopsAtTheFirstFailingComponent)
{
    xCRec oRec(true);
    xCVec4 v(1, 2, 3, 4);
    ASSERT_TRUE(v.Serialize(oRec, nullptr));
    oRec.StartLoading();
    // Components count from 0: 0 and 1 are read, 2 fails. The nines set beforehand then show which
    // components the read left alone.
    oRec.FailAt(2);
    xCVec4 oRead(9, 9, 9, 9);
    EXPECT_FALSE(oRead.Serialize(oRec, nullptr));
    EXPECT_EQ(oRead, xCVec4(1, 2, 9, 9));

    xCRec oSaver(true);
    // The same rule when saving: entries 0 to 4 are recorded, entry 5 fails, and no later entry is
    // tried, so five tokens remain.
    oSaver.FailAt(5);
    xCMatrix4 m = xCMatrix4::Identity;
    EXPECT_FALSE(m.Serialize(oSaver, nullptr));
    EXPECT_EQ(oSaver.GetTokens().size(), 5u);
}

TEST(xMathSerialize, RampsStoreVersionRangeAndKeys)
{
    xCColorRamp oRamp;
    oRamp.SetValidRange(0.0f, 2.0f);
    oRamp.SetOrInsertAt(0.0f, xCColor(1, 0, 0, 1));
    oRamp.SetOrInsertAt(2.0f, xCColor(0, 0, 1, 0.5f));
    std::vector<xCRec::xSToken> const aTokens = Fields(oRamp);
    // The header is the version, both ends of the range and the key count. Ten floats follow: two
    // keys, each with a time and four colour components.
    EXPECT_EQ(Layout(aTokens), "u:<null> f:<null> f:<null> u:Vector.Length " + Repeat("f:<null>", 10));

    xCColorRamp const oRead = RoundTrip(oRamp);
    ASSERT_EQ(oRead.GetKeysCount(), 2u);
    EXPECT_EQ(oRead.GetValidRangeMin(), 0.0f);
    EXPECT_EQ(oRead.GetValidRangeMax(), 2.0f);
    // Time 1 is halfway between the keys at 0 and 2, so red is (1 + 0) / 2 = 0.5 and alpha is (1 +
    // 0.5) / 2 = 0.75.
    xCColor const c = oRead.EvalAt(1.0f);
    EXPECT_FLOAT_EQ(c.m_fR, 0.5f);
    EXPECT_FLOAT_EQ(c.m_fA, 0.75f);
    // The evaluator was chosen again for the keys read.
    EXPECT_EQ(oRead._GetEvalFunction(), oRead._ComputeEvalFunction());
}

// A read that stops within the keys leaves the ramp evaluating the keys it
// holds: at every truncation the evaluator is chosen again, so that a ramp
// that had two keys and now has none does not read keys it lost.
TEST(xMathSerialize, ARampReadCutShortEvaluatesTheKeysItHolds)
{
    xCFloatRamp oSource;
    oSource.SetValidRange(0.0f, 1.0f);
    for (float const fTime : {0.0f, 0.5f, 1.0f})
        oSource.SetOrInsertAt(fTime, 2.0f * fTime + 1.0f);
    std::vector<xCRec::xSToken> const aTokens = Fields(oSource);
    // uCut stops one token short of the full list, because the whole list would be a successful
    // read and the loop expects each read to fail.
    for (size_t uCut = 0; uCut < aTokens.size(); ++uCut)
    {
        xCRec oRec(false);
        for (size_t i = 0; i < uCut; ++i)
            oRec.Add(aTokens[i]);
        xCFloatRamp oRamp;
        // The target starts with two keys of its own, so an evaluator chosen for them would still
        // be in place if a broken read did not choose again.
        oRamp.SetOrInsertAt(0.0f, 4.0f);
        oRamp.SetOrInsertAt(1.0f, 8.0f);
        EXPECT_FALSE(oRamp.Serialize(oRec, nullptr)) << uCut;
        // Compares the evaluator the ramp holds with the one its present keys call for; they must
        // agree even though Serialize returned false.
        EXPECT_EQ(oRamp._GetEvalFunction(), oRamp._ComputeEvalFunction()) << uCut;
    }
}

namespace
{
// A reader of files written before 1.12.
class xCOldFileRecord : public xCRec
{
public:
    using xCRec::xCRec;
    // The reported version is the sole difference from the base recorder, and it is what leads a
    // ramp to read the old layout.
    xCVersion GetFileVersion() const override { return xCVersion(1, 11); }
};
} // namespace

TEST(xMathSerialize, RampsReadTheOldKeyMap)
{
    xCOldFileRecord oRec(false);
    // The old layout is an object token, a count, then a time and a value for each key. It has no
    // version number and no range.
    oRec.Add(xCRec::xSToken{xCRec::eObject, ""});
    oRec.AddUInt(3);
    // Out of order in the file: each is inserted at its place.
    for (auto [fTime, fValue] : {std::pair{2.0f, 20.0f}, {0.0f, 0.0f}, {1.0f, 30.0f}})
    {
        oRec.AddFloat(fTime);
        oRec.AddFloat(fValue);
    }
    xCFloatRamp oRamp;
    // This range must not survive the read: the old map stores none, so the ramp ends up with
    // -FLT_MAX to FLT_MAX, as checked below.
    oRamp.SetValidRange(0.0f, 1.0f);
    ASSERT_TRUE(oRamp.Serialize(oRec, nullptr));
    EXPECT_TRUE(oRec.IsAtEnd());
    ASSERT_EQ(oRamp.GetKeysCount(), 3u);
    // The file gave the times as 2, 0, 1; the ramp must hold them in rising order, with 0 first
    // and 2 last.
    EXPECT_EQ(oRamp.GetData()[0].m_tKey, 0.0f);
    EXPECT_EQ(oRamp.GetData()[2].m_tKey, 2.0f);
    EXPECT_EQ(oRamp.GetValidRangeMin(), -FLT_MAX);
    EXPECT_EQ(oRamp.GetValidRangeMax(), FLT_MAX);
    // 1.5 lies midway between the key at 1 with 30 and the key at 2 with 20, which gives 25.
    EXPECT_FLOAT_EQ(oRamp.EvalAt(1.5f), 25.0f);

    // A damaged map leaves the ramp as it was.
    xCOldFileRecord oBad(false);
    oBad.Add(xCRec::xSToken{xCRec::eObject, ""});
    // Two keys are announced but a single time follows, so the read runs out inside the first key.
    // The ramp must still hold its three earlier keys.
    oBad.AddUInt(2);
    oBad.AddFloat(5.0f);
    EXPECT_FALSE(oRamp.Serialize(oBad, nullptr));
    EXPECT_EQ(oRamp.GetKeysCount(), 3u);
}

TEST(xMathSerialize, TimeCurveStoresKeysAndRebuildsTheBox)
{
    xCTimeCurve oCurve;
    oCurve.AddKey(0.5f, xCVec3(1, 2, 3));
    oCurve.AddKey(0.25f, xCVec3(-1, 5, 0));
    // Each key stores its time and three position components, so two keys make eight floats. The
    // box has no token of its own.
    EXPECT_EQ(Layout(Fields(oCurve)), "u:Vector.Length " + Repeat("f:<null>", 8));
    xCTimeCurve const oRead = RoundTrip(oCurve);
    ASSERT_EQ(oRead.GetKeys().GetCount(), 2u);
    // Keys stay in the order they were added: 0.25 came second and remains second, unlike the keys
    // of a ramp, which are sorted by time.
    EXPECT_EQ(oRead.GetKeys()[1].m_fTime, 0.25f);
    EXPECT_EQ(oRead.GetKeys()[1].m_v3Position, xCVec3(-1, 5, 0));
    // As the box is not stored, it has to come from the positions read: the smaller and the larger
    // of each component of (1, 2, 3) and (-1, 5, 0).
    EXPECT_EQ(oRead.GetWorldBBox().m_v3Min, xCVec3(-1, 2, 0));
    EXPECT_EQ(oRead.GetWorldBBox().m_v3Max, xCVec3(1, 5, 3));

    // A count above the limit is refused.
    xCRec oBad(false);
    oBad.AddUInt(1000001);
    xCTimeCurve oTarget;
    EXPECT_FALSE(oTarget.Serialize(oBad, nullptr));
}

// ---------------------------------------------------------------------------
// Through the real formats.

namespace
{
// Holds one member of each value type under test, so that a single save and load takes them all
// through a real format. Fill sets the values and ExpectEqual compares them; a new member has to
// be added to both and to Serialize, or it goes untested.
class xCMathValuesHolder : public xISerializable
{
    xMETA_CLASS(xCMathValuesHolder, xISerializable, 70309001);

public:
    // One chain serves saving and loading, so the order of the calls is the stored order, with the
    // base class first. The && stops at the first failure, and the members after it are not
    // touched.
    bool Serialize(xISerializer& s) override
    {
        return xISerializable::Serialize(s) && xSTSerialize<xCVec2>::Serialize(s, m_v2, "V2") &&
               xSTSerialize<xCVec3>::Serialize(s, m_v3, "V3") && xSTSerialize<xCVec3f>::Serialize(s, m_v3f, "V3f") &&
               xSTSerialize<xCVec4>::Serialize(s, m_v4, "V4") && xSTSerialize<xCInt2>::Serialize(s, m_i2, "I2") &&
               xSTSerialize<xCUInt2>::Serialize(s, m_u2, "U2") && xSTSerialize<xCMatrix4>::Serialize(s, m_m4, "M4") &&
               xSTSerialize<xCQuaternion>::Serialize(s, m_q, "Q") &&
               xSTSerialize<xCFloatInterval>::Serialize(s, m_oInterval, "Interval") &&
               xSTSerialize<xCTriBool>::Serialize(s, m_oTriBool, "TriBool") &&
               xSTSerialize<xCIntRect>::Serialize(s, m_oIntRect, "IntRect") &&
               xSTSerialize<xCUIntRect>::Serialize(s, m_oUIntRect, "UIntRect") &&
               xSTSerialize<xCFloatRect>::Serialize(s, m_oFloatRect, "FloatRect") &&
               xSTSerialize<xCSpherical>::Serialize(s, m_oSpherical, "Spherical") &&
               xSTSerialize<xCCylindrical>::Serialize(s, m_oCylindrical, "Cylindrical") &&
               xSTSerialize<xCFloatRamp>::Serialize(s, m_oFloatRamp, "FloatRamp") &&
               xSTSerialize<xCColorRamp>::Serialize(s, m_oColorRamp, "ColorRamp") &&
               xSTSerialize<xCTimeCurve>::Serialize(s, m_oCurve, "Curve") &&
               xSTSerialize<xCExtentUnion>::Serialize(s, m_oExtent, "Extent");
    }

    void Fill()
    {
        m_v2.Set(1.5f, -2.0f);
        // A tiny number and the lowest finite float: a text form with too few digits or without an
        // exponent would lose them.
        m_v3.Set(0.1f, 1e-30f, -3.4028235e38f);
        m_v3f = xCVec3f(4, 5, 6, 0);
        m_v4 = xCVec4(1, 2, 3, 4);
        // Written as a subtraction because 2147483648 does not fit an int: negating that literal
        // would give a value of a wider type.
        m_i2 = xCInt2(-2147483647 - 1, 7);
        m_u2 = xCUInt2(4294967295u, 0);
        m_m4.SetRotation(xCVec3(0.3f, 0.7f, -0.2f));
        m_m4.m_aafM[3][1] = -12.5f;
        m_q.SetFromEuler(xCVec3(0.1f, 0.2f, 0.3f));
        m_oInterval = xCFloatInterval(-1, 3);
        m_oTriBool = xCTriBool(true);
        m_oIntRect = xCIntRect(-10, 20, 640, 480);
        // Above the signed maximum of 2147483647, so it passes through the signed stored pair as a
        // negative number, 3000000000 - 2^32 = -1294967296, and must come back unchanged.
        m_oUIntRect = xCUIntRect(3000000000u, 2, 3, 4);
        m_oFloatRect = xCFloatRect(xCVec2(0.25f, 0.5f), xCVec2(0.125f, 1));
        m_oSpherical = xCSpherical(1.0f, 0.5f, 3.0f);
        m_oCylindrical = xCCylindrical(2.0f, -1.0f, 4.0f);
        m_oFloatRamp.SetOrInsertAt(0.0f, 1.0f);
        m_oFloatRamp.SetOrInsertAt(1.0f, 3.0f);
        m_oFloatRamp.SetOrInsertAt(4.0f, -2.0f);
        m_oColorRamp.SetOrInsertAt(0.5f, xCColor(0.1f, 0.2f, 0.3f, 0.4f));
        m_oCurve.AddKey(1.0f, xCVec3(1, 2, 3));
        m_oCurve.AddKey(0.5f, xCVec3(-4, 0, 8));
        m_oExtent.SetBox(xCVec3(1, 2, 3));
    }

    // Called on the filled object with the loaded one as argument. Some types are compared by a
    // few chosen components only. A failed ASSERT returns from this method, not from the test that
    // called it.
    void ExpectEqual(xCMathValuesHolder const& o) const
    {
        EXPECT_EQ(o.m_v2, m_v2);
        EXPECT_EQ(o.m_v3, m_v3);
        // Compared by component, since the fourth one is not stored.
        EXPECT_EQ(o.m_v3f.m_fX, m_v3f.m_fX);
        EXPECT_EQ(o.m_v3f.m_fY, m_v3f.m_fY);
        EXPECT_EQ(o.m_v3f.m_fZ, m_v3f.m_fZ);
        EXPECT_EQ(o.m_v4, m_v4);
        EXPECT_EQ(o.m_i2, m_i2);
        EXPECT_EQ(o.m_u2, m_u2);
        for (xUInt i = 0; i < 16; ++i)
            EXPECT_EQ(o.m_m4.m_aafM[i / 4][i % 4], m_m4.m_aafM[i / 4][i % 4]) << i;
        EXPECT_EQ(o.m_q.m_fX, m_q.m_fX);
        EXPECT_EQ(o.m_q.m_fW, m_q.m_fW);
        EXPECT_EQ(o.m_oInterval, m_oInterval);
        EXPECT_EQ(o.m_oTriBool, m_oTriBool);
        EXPECT_EQ(o.m_oIntRect, m_oIntRect);
        EXPECT_EQ(o.m_oUIntRect, m_oUIntRect);
        EXPECT_EQ(o.m_oFloatRect, m_oFloatRect);
        EXPECT_EQ(o.m_oSpherical.m_fLatitude, m_oSpherical.m_fLatitude);
        EXPECT_EQ(o.m_oCylindrical.m_fHeight, m_oCylindrical.m_fHeight);
        // The count must match before the ramps are evaluated; for the colour ramp and the curve
        // below, the same check protects the indexed access and the box.
        ASSERT_EQ(o.m_oFloatRamp.GetKeysCount(), 3u);
        // 2.5 is midway between the keys at 1 and 4, so the result depends on both neighbours and
        // on the evaluator chosen after loading.
        EXPECT_EQ(o.m_oFloatRamp.EvalAt(2.5f), m_oFloatRamp.EvalAt(2.5f));
        ASSERT_EQ(o.m_oColorRamp.GetKeysCount(), 1u);
        // This value and the box below are written out as constants, so they must be changed
        // together with Fill.
        EXPECT_EQ(o.m_oColorRamp.GetData()[0].m_tValue.m_fB, 0.3f);
        ASSERT_EQ(o.m_oCurve.GetKeys().GetCount(), 2u);
        // The component-wise minimum of (1, 2, 3) and (-4, 0, 8).
        EXPECT_EQ(o.m_oCurve.GetWorldBBox().m_v3Min, xCVec3(-4, 0, 3));
        EXPECT_EQ(o.m_oExtent.GetKind(), m_oExtent.GetKind());
    }

    xCVec2 m_v2;
    xCVec3 m_v3;
    xCVec3f m_v3f;
    xCVec4 m_v4;
    xCInt2 m_i2;
    xCUInt2 m_u2;
    xCMatrix4 m_m4;
    xCQuaternion m_q;
    xCFloatInterval m_oInterval;
    xCTriBool m_oTriBool;
    xCIntRect m_oIntRect;
    xCUIntRect m_oUIntRect;
    xCFloatRect m_oFloatRect;
    xCSpherical m_oSpherical;
    xCCylindrical m_oCylindrical;
    xCFloatRamp m_oFloatRamp;
    xCColorRamp m_oColorRamp;
    xCTimeCurve m_oCurve;
    xCExtentUnion m_oExtent;
};

// gtest runs SetUpTestSuite once, ahead of the first test of the suite, so reflection is running
// before a holder is saved or loaded.
class xMathFormatsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        xStartReflectionForTests();
    }
};
} // namespace

xREGISTER_CLASS(xCMathValuesHolder);

TEST_F(xMathFormatsTest, EveryValueRoundTripsThroughTheBinaryFormat)
{
    xCMathValuesHolder oSaved;
    oSaved.Fill();
    xCMemoryBinaryStream oStream;
    ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(oSaved, oStream));
    // Saving leaves the position at the end of the data; without going back, the load would have
    // nothing to read.
    oStream.SeekToBeginning();
    xCMathValuesHolder oRead;
    ASSERT_TRUE(xISerializable::LoadContentFromBinaryStream(oRead, oStream));
    oSaved.ExpectEqual(oRead);
}

TEST_F(xMathFormatsTest, EveryValueRoundTripsThroughTheTextFormat)
{
    xCMathValuesHolder oSaved;
    oSaved.Fill();
    xCMemoryTextStream oStream;
    ASSERT_TRUE(xISerializable::SaveContentToTextStream(oSaved, oStream));
    // The text is copied out and printed into a second stream, so the load depends on the text
    // alone and not on any state of the stream that wrote it.
    std::string const sText = oStream.GetContent().Sz();
    xCMemoryTextStream oIn;
    // Passing the text as an argument of "%s" keeps a percent sign in it from being taken as a
    // format.
    oIn.PrintF("%s", sText.c_str());
    xCMathValuesHolder oRead;
    ASSERT_TRUE(xISerializable::LoadContentFromTextStream(oRead, oIn)) << sText;
    oSaved.ExpectEqual(oRead);
    // The named fields of xCVec3f and the matrix show in the text.
    EXPECT_NE(sText.find("m_fY"), std::string::npos);
    EXPECT_NE(sText.find("value[]"), std::string::npos);
}
