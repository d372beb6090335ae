// The reflection clipboard and the value suppliers, over the fields of a
// ruler: lengths in centimetres and metres, a duration, a number without unit
// and a read-only length.
#include "Common/Basis/Editing/xReflectionClipboard.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xMetaValueSupplier.h"
#include "Common/Basis/Values/xRecSubject.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The ids run from 1 without a gap, because the fixture uses them as array positions: column f
// holds the field with id f + 1, so c_u32RulerS = 3 sits in column 2. A new field takes the next
// number, and c_uFields grows with it.
enum : xUInt32
{
    c_u32RulerCm = 1,
    c_u32RulerM = 2,
    c_u32RulerS = 3,
    c_u32RulerPlain = 4,
    c_u32RulerLocked = 5,
    c_u32RulerOn = 6,
};
} // namespace

class xCTestRuler
{
    xMETA_CLASS(xCTestRuler, xCNullClass, 70510);

public:
    static void StaticConstructor(xCMetaClass& meta);

    float m_fCm = 0.0f;
    float m_fM = 0.0f;
    float m_fS = 0.0f;
    float m_fPlain = 0.0f;
    float m_fLocked = 0.0f;
    bool m_bOn = false;
};

xREGISTER_CLASS(xCTestRuler);

void xCTestRuler::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // First part of the label chain "Ruler / Cm" that the copy test expects. The fields get no
    // label here, yet the chain still names the field "Cm".
    oClass.Label("Ruler"_xs);
    xMETA_ATTRIBUTE(oClass, c_u32RulerCm, m_fCm).SetUnit(xCUnit::CM);
    xMETA_ATTRIBUTE(oClass, c_u32RulerM, m_fM).SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, c_u32RulerS, m_fS).SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, c_u32RulerPlain, m_fPlain);
    auto& rLocked = xMETA_ATTRIBUTE(oClass, c_u32RulerLocked, m_fLocked);
    rLocked.SetUnit(xCUnit::M);
    // This flag alone keeps a paste out of the field: its unit is metres, the same as the source's
    // in the selection test, so units give no reason to skip it.
    rLocked.SetReadOnly(true);
    xMETA_ATTRIBUTE(oClass, c_u32RulerOn, m_bOn);
}

namespace
{
// A root subject on each of three rulers, with one child per field.
class xReflectionClipboardTest : public ::testing::Test
{
protected:
    // Must equal the number of c_u32Ruler ids. If it is smaller, Field() indexes past the row for
    // the last ids.
    static constexpr unsigned c_uFields = 6;

    void SetUp() override
    {
        xStartReflectionForTests();
        xCMetaClass const* pClass = xTGetMetaClassOf<xCTestRuler>();
        for (unsigned r = 0; r < 3; ++r)
        {
            // The root has to be set before the inner loop, since BuildFieldChild derives each
            // child from it.
            m_aRoots[r].Set(&m_aRulers[r], *pClass, nullptr, 0, nullptr, xCt::uMax);
            for (unsigned f = 0; f < c_uFields; ++f)
            {
                // The child starts with an empty variant and knows only its field. BuildFieldChild
                // then connects it to the ruler of its root.
                m_aFields[r][f].Set(xCVariant(), nullptr, 0, pClass->FindField(f + 1, false), xCt::uMax);
                m_aRoots[r].BuildFieldChild(m_aFields[r][f]);
            }
        }
    }
    // Valid for ids 1 to 6. An id of 0 would wrap around in the unsigned subtraction and index far
    // outside the row.
    xCRecSubject& Field(unsigned ruler, xUInt32 id) { return m_aFields[ruler][id - 1]; }
    // Another subject for the field of a ruler, under that ruler's root.
    void Attach(xCRecSubject& subject, unsigned ruler, xUInt32 id)
    {
        subject.Set(xCVariant(), nullptr, 0, Field(ruler, id).GetField(), xCt::uMax);
        m_aRoots[ruler].BuildFieldChild(subject);
    }

    // Declared before the subjects that refer to them, so the rulers are destroyed last.
    xCTestRuler m_aRulers[3];
    xCRecSubject m_aRoots[3];
    xCRecSubject m_aFields[3][c_uFields];
};
} // namespace

TEST_F(xReflectionClipboardTest, CopyTakesTheLabelChainAnOwnedValueAndTheFieldUnits)
{
    m_aRulers[0].m_fCm = 150.0f;
    xCReflectionClipboard oClipboard;
    oClipboard.Copy(Field(0, c_u32RulerCm));
    EXPECT_EQ(std::string(oClipboard.GetLabel().Sz()), "Ruler / Cm");
    ASSERT_FALSE(oClipboard.IsEmpty());
    EXPECT_TRUE(oClipboard.GetValue().IsOwned());
    // Changing the ruler after the copy proves that the clipboard holds its own value: it still
    // reads 150, not 1.
    m_aRulers[0].m_fCm = 1.0f;
    EXPECT_EQ(*oClipboard.GetValue().GetPtr<float>(), 150.0f);
    EXPECT_EQ(oClipboard.GetUnits().GetComputeUnit(), &xCUnit::CM);

    // A root has no field and so no unit. The centimetres of the previous copy must not linger, or
    // a later paste would convert by them.
    oClipboard.Copy(m_aRoots[0]);
    EXPECT_EQ(oClipboard.GetUnits().GetComputeUnit(), nullptr);
    oClipboard.Clear();
    EXPECT_TRUE(oClipboard.IsEmpty());
    EXPECT_TRUE(oClipboard.GetLabel().IsEmpty());
}

TEST_F(xReflectionClipboardTest, PasteConvertsFloatsBetweenUnitsOfOneQuantityOnly)
{
    struct xSCase
    {
        char const* szWhat;
        xCUnit const* pFrom; // the clipboard's unit, null for none
        xUInt32 u32Target;
        float fExpected;
    };
    // A number is converted only when both sides have units of one quantity: 150 cm becomes 1.5 m,
    // and 150 m becomes 15000 cm. Between a length and a duration, or when either side has no
    // unit, the 150 passes through unchanged.
    xSCase const aCases[] = {
        {"cm to m", &xCUnit::CM, c_u32RulerM, 1.5f},
        {"m to cm", &xCUnit::M, c_u32RulerCm, 15000.0f},
        {"cm to cm", &xCUnit::CM, c_u32RulerCm, 150.0f},
        {"cm to s", &xCUnit::CM, c_u32RulerS, 150.0f},
        {"cm to no unit", &xCUnit::CM, c_u32RulerPlain, 150.0f},
        {"no unit to m", nullptr, c_u32RulerM, 150.0f},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.szWhat);
        float fValue = 150.0f;
        xCVariant oValue;
        oValue.Construct(&fValue, *xTGetMetaClassOf<float>(), false);
        xCReflectionClipboard oClipboard;
        // This overload takes label, value and unit directly, so the source unit can vary without
        // a ruler field for every case.
        oClipboard.Copy("Length"_xs, oValue, c.pFrom);
        // The result counts the fields written. It is 1 even where no conversion applies, because
        // the plain number is still pasted.
        EXPECT_EQ(oClipboard.Paste(Field(0, c.u32Target)), 1u);
        xCVariant oRead;
        Field(0, c.u32Target).GetValue(oRead);
        EXPECT_FLOAT_EQ(*oRead.GetPtr<float>(), c.fExpected);
        // The conversion must work on a copy. If it changed the stored value, a second paste would
        // convert an already converted number.
        EXPECT_EQ(*oClipboard.GetValue().GetPtr<float>(), 150.0f);
    }
}

TEST_F(xReflectionClipboardTest, PasteIntoASelectionSkipsReadOnlyFields)
{
    m_aRulers[0].m_fM = 2.0f;
    xCReflectionClipboard oClipboard;
    oClipboard.Copy(Field(0, c_u32RulerM));
    xCRecSubject aTargets[3];
    // The targets span two rulers, and the read-only one stands in the middle, so the test also
    // shows that skipping it does not stop the paste before the third. Two of three are written.
    Attach(aTargets[0], 1, c_u32RulerM);
    Attach(aTargets[1], 2, c_u32RulerLocked);
    Attach(aTargets[2], 2, c_u32RulerM);
    EXPECT_EQ(oClipboard.Paste(xCTBuffer<xCRecSubject const>(aTargets, 3)), 2u);
    EXPECT_EQ(m_aRulers[1].m_fM, 2.0f);
    EXPECT_EQ(m_aRulers[2].m_fM, 2.0f);
    EXPECT_EQ(m_aRulers[2].m_fLocked, 0.0f);
}

TEST_F(xReflectionClipboardTest, SuppliersReadTheirSource)
{
    m_aRulers[0].m_fM = 3.0f;
    // The argument is the start value. It does not count as a source, so CanGetValue stays false
    // until a field is set.
    xCTMetaValueSupplier<float> oSupplier(-1.0f);
    EXPECT_FALSE(oSupplier.CanGetValue());
    oSupplier._SetField(*Field(0, c_u32RulerM).GetField(), xCt::uMax, 0);
    ASSERT_TRUE(oSupplier.CanGetValue());
    EXPECT_EQ(oSupplier.GetValue(Field(0, c_u32RulerM)), 3.0f);
    // A field of another type reads as the start value, never reinterpreted.
    xCTMetaValueSupplier<xCTestRuler> oWrongType;
    oWrongType._SetField(*Field(0, c_u32RulerOn).GetField(), xCt::uMax, 0);
    EXPECT_EQ(oWrongType.GetValue(Field(0, c_u32RulerOn)).m_fM, 0.0f);

    // The getter takes the place of the field: the answer is 8, not the 3.0 stored in the ruler.
    // The fixture sets its subjects with index xCt::uMax, which picks the 8.
    oSupplier.SetGetter([](xCRecSubject const& subject) { return float(subject.GetIndex() == xCt::uMax ? 8 : 9); });
    EXPECT_EQ(oSupplier.GetValue(Field(0, c_u32RulerM)), 8.0f);
    // An output function edits the start value in place, and it replaces the getter instead of
    // running after it: -1 * 2 = -2, where chaining would give 8 * 2 = 16.
    oSupplier.SetOutput([](xCRecSubject const&, float& out) { out *= 2.0f; });
    EXPECT_EQ(oSupplier.GetValue(Field(0, c_u32RulerM)), -2.0f);
    // The constant in turn replaces the output function, since 4 comes back undoubled.
    oSupplier.SetConstant(4.0f);
    EXPECT_EQ(oSupplier.GetValue(Field(0, c_u32RulerM)), 4.0f);

    xCColorMetaValueSupplier oColour;
    // The function writes only alpha, so the red of 1.0 checked below comes from the supplier's
    // start colour.
    oColour.SetOutput([](xCRecSubject const&, xCColor& out) { out.m_fA = 0.5f; });
    xCColor const oRead = oColour.GetValue(m_aRoots[0]);
    EXPECT_EQ(oRead.m_fR, 1.0f);
    EXPECT_EQ(oRead.m_fA, 0.5f);
    EXPECT_EQ(std::string(xCStringMetaValueSupplier("fixed"_xs).GetValue(m_aRoots[0]).Sz()), "fixed");
}

TEST_F(xReflectionClipboardTest, BoolSupplierComparesWithTheExpectedValue)
{
    xCBoolMetaValueSupplier oIsOn;
    oIsOn._SetField(*Field(0, c_u32RulerOn).GetField(), xCt::uMax, 0);
    xCRecSubject aOn[3];
    // With a count of 0 both questions are true, as no subject contradicts either. The subjects in
    // aOn are not attached yet.
    EXPECT_TRUE(oIsOn.AreAllTrue(xCTBuffer<xCRecSubject const>(aOn, 0)));
    EXPECT_TRUE(oIsOn.AreAllFalse(xCTBuffer<xCRecSubject const>(aOn, 0)));

    for (unsigned r = 0; r < 3; ++r)
        Attach(aOn[r], r, c_u32RulerOn);
    xCTBuffer<xCRecSubject const> const oAll(aOn, 3);
    EXPECT_FALSE(oIsOn.AreAllTrue(oAll));
    EXPECT_TRUE(oIsOn.AreAllFalse(oAll));
    // With one ruler on and two off, both answers are false, so AreAllFalse is not simply the
    // opposite of AreAllTrue.
    m_aRulers[0].m_bOn = true;
    EXPECT_FALSE(oIsOn.AreAllTrue(oAll));
    EXPECT_FALSE(oIsOn.AreAllFalse(oAll));
    m_aRulers[1].m_bOn = m_aRulers[2].m_bOn = true;
    EXPECT_TRUE(oIsOn.AreAllTrue(oAll));

    // This supplier expects false, so it is true where the field is off. All three rulers are on
    // at this point, so it is false for each of them.
    xCBoolMetaValueSupplier oIsOff(false);
    oIsOff._SetField(*Field(0, c_u32RulerOn).GetField(), xCt::uMax, 0);
    EXPECT_TRUE(oIsOff.AreAllFalse(oAll));
}
