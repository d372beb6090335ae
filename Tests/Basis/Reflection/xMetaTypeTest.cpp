// The type wrappers (plain, pointer, reference) and object handling through types.
#include "Common/Basis/Reflection/xMetaTypeFullId.h"
#include "Common/Basis/Reflection/xNativeMetaClass.h"
#include "Common/Basis/Reflection/xPlainMetaType.h"
#include "Common/Basis/Reflection/xPointerMetaType.h"
#include "Common/Basis/Reflection/xReferenceMetaType.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Checks how wrapper types derive name, label, identity and kinship from the class they wrap, and
// how objects are created and destroyed through a type. The fixture starts reflection before each
// test, then looks classes up by id. Its helpers turn the Append calls into plain values, which
// keeps text composed on demand apart from the names and labels stored by BuildFinalName.
class xMetaTypeTest : public ::testing::Test
{
protected:
    // Called once for each test, so starting reflection has to tolerate being repeated within a
    // process.
    void SetUp() override { xStartReflectionForTests(); }

    // Dereferences the lookup at once, so the id must belong to a registered class.
    static xIMetaClass& Class(xUInt32 id) { return *xCMetaClassLister::GrabInstance().FindMetaClass(id); }
    static std::string Name(xIMetaType const& type)
    {
        xCTString<char> sName;
        type.AppendName(sName);
        return sName.Sz();
    }
    static std::string Label(xIMetaType const& type)
    {
        xCTString<char> sLabel;
        type.AppendLabel(sLabel);
        return sLabel.Sz();
    }
    static xCMetaTypeFullId Id(xIMetaType const& type)
    {
        xCMetaTypeFullId oId;
        type.AppendId(oId);
        return oId;
    }
};
} // namespace

TEST_F(xMetaTypeTest, ConstantPointerIsNamedAndIdentifiedFromItsPointee)
{
    xCPointerMetaType oPointer(Class(70002), true);
    EXPECT_EQ(oPointer.GetItemType(), xSMetaItemType::ePointerType);
    EXPECT_TRUE(oPointer.IsConst());
    EXPECT_EQ(Name(oPointer), "xCTestCircle const*");
    // Composed from the label "Circle" that the class sets for itself, where the name uses the
    // class name.
    EXPECT_EQ(Label(oPointer), "Circle const*");
    xCMetaTypeFullId oExpected;
    oExpected.Append(13, true).Append(70002, false);
    EXPECT_EQ(Id(oPointer), oExpected);

    // Until BuildFinalName runs, GetName returns only the wrapper's own name, although AppendName
    // already composes the full one.
    EXPECT_EQ(std::string(oPointer.GetName().Sz()), "xCPointerMetaType");
    oPointer.BuildFinalName();
    EXPECT_EQ(std::string(oPointer.GetName().Sz()), "xCTestCircle const*");
    // The stored label is worded as a phrase and differs from the "Circle const*" that AppendLabel
    // gives.
    EXPECT_EQ(std::string(oPointer.GetLabel().Sz()), "Pointer to constant Circle");
}

TEST_F(xMetaTypeTest, PointerToPointerBuildsInnerNameFirstAndOnlyOnce)
{
    xCPointerMetaType oInner(Class(70010), false);
    xCPointerMetaType oOuter(oInner, false);
    // Only the outer type is asked; the inner one must get its name on the way, since the outer
    // name is built on it.
    oOuter.BuildFinalName();
    EXPECT_EQ(std::string(oInner.GetName().Sz()), "xCTestVec*");
    EXPECT_EQ(std::string(oOuter.GetName().Sz()), "xCTestVec**");
    EXPECT_EQ(std::string(oOuter.GetLabel().Sz()), "Pointer to Pointer to xCTestVec");
    // A label that is already there must survive a second build.
    oOuter.SetLabel("Kept"_xs);
    oOuter.BuildFinalName();
    EXPECT_EQ(std::string(oOuter.GetLabel().Sz()), "Kept");
}

TEST_F(xMetaTypeTest, ReferenceIsConstantAndNamedWithAmpersand)
{
    xIMetaClass& rInt = Class(8);
    xCReferenceMetaType oReference(rInt);
    EXPECT_TRUE(oReference.IsConst());
    EXPECT_EQ(Name(oReference), "xInt&");
    xCMetaTypeFullId oExpected;
    oExpected.Append(20, true).Append(8, false);
    // The reference entry 20 carries the constant mark though the wrapped class was given without
    // one.
    EXPECT_EQ(Id(oReference), oExpected);
    EXPECT_TRUE(oReference.Equals(xCReferenceMetaType(rInt)));
    EXPECT_FALSE(oReference.Equals(xCReferenceMetaType(Class(7))));
}

TEST_F(xMetaTypeTest, PointerKinds)
{
    xCPointerMetaType const oToCircle(Class(70002), false);
    xCPointerMetaType const oToShape(Class(70001), false);
    xCPointerMetaType const oToConstShape(Class(70001), true);
    xCPointerMetaType const oToVoid(Class(2), false);
    xCPointerMetaType const oToVec(Class(70010), false);

    // Id 13 is the pointer class itself, so pointers to unrelated classes are both kinds of it.
    EXPECT_TRUE(oToCircle.IsKindOf(Class(13)));
    EXPECT_TRUE(oToVec.IsKindOf(Class(13)));
    // Kinship follows the pointees and runs one way, from derived to base.
    EXPECT_TRUE(oToCircle.IsKindOf(oToShape));
    EXPECT_FALSE(oToShape.IsKindOf(oToCircle));
    // A void pointer accepts a pointee that shares no base with it.
    EXPECT_TRUE(oToVec.IsKindOf(oToVoid));
    EXPECT_FALSE(oToVec.IsKindOf(oToShape));
    // A pointer to a circle is not itself a shape.
    EXPECT_FALSE(oToCircle.IsKindOf(Class(70001)));

    EXPECT_TRUE(oToShape.Equals(xCPointerMetaType(Class(70001), false)));
    // For pointers the constness of the pointee takes part in equality, unlike for the plain types
    // in the next test.
    EXPECT_FALSE(oToShape.Equals(oToConstShape));
    EXPECT_FALSE(oToShape.Equals(oToCircle));
}

TEST_F(xMetaTypeTest, PlainTypesCompareByClassWhateverTheirConstness)
{
    xCPlainMetaType const oCircle(Class(70002), false);
    xCPlainMetaType const oConstCircle(Class(70002), true);
    xCPlainMetaType const oShape(Class(70001), true);
    EXPECT_TRUE(oCircle.Equals(oConstCircle));
    EXPECT_TRUE(oCircle.IsKindOf(oShape));
    EXPECT_FALSE(oShape.IsKindOf(oCircle));
    // The wrapper of the shape class is accepted above, yet the bare class is not: the two sides
    // must be the same sort of type.
    EXPECT_FALSE(oCircle.IsKindOf(Class(70001)));
    EXPECT_EQ(Name(oConstCircle), "xCTestCircle const");
    EXPECT_EQ(Label(oConstCircle), "Circle const");
    xCMetaTypeFullId oExpected;
    oExpected.Append(70002, true);
    EXPECT_EQ(Id(oConstCircle), oExpected);
    // The version comes through from the Version(2, 3) call in the circle's static constructor.
    EXPECT_EQ(oConstCircle.GetSerializationVersion(), xCVersion(2, 3));
    EXPECT_EQ(oCircle.GetDefaultAspect(), Class(70001).GetDefaultAspect());
}

TEST_F(xMetaTypeTest, PointerObjectsHoldAddresses)
{
    xCPointerMetaType const oPointer(Class(70010), false);
    EXPECT_EQ(oPointer.GetObjectSizeAndAlign().m_uSize, sizeof(void*));
    void* const pObject = oPointer.CreateObject();
    ASSERT_NE(pObject, nullptr);
    // A new pointer object starts out null rather than with leftover memory.
    EXPECT_EQ(*static_cast<void**>(pObject), nullptr);
    int iTarget = 0;
    void* const pSource = &iTarget;
    // The object being copied is itself a pointer, so the source is passed as the address of
    // pSource; passing pSource would copy the bytes of iTarget.
    oPointer.CopyConstructObject(pObject, &pSource);
    EXPECT_EQ(*static_cast<void**>(pObject), &iTarget);
    // Ends the stored pointer only; iTarget lives on the stack and must not be touched.
    oPointer.DestroyObject(pObject);
    EXPECT_EQ(oPointer.GetDefaultAspect(), Class(13).GetDefaultAspect());
}

TEST_F(xMetaTypeTest, ObjectsAreCreatedOnlyForConstructibleClasses)
{
    xIMetaClass& rCircle = Class(70002);
    void* const pCircle = rCircle.CreateObject();
    ASSERT_NE(pCircle, nullptr);
    // The void pointer has to go back to the exact class that was created before it converts to
    // the base.
    xCTestShape const* const pShape = static_cast<xCTestCircle*>(pCircle);
    // The default radius of 1 gives 3 * 1 * 1 = 3, which shows that the constructor ran.
    EXPECT_FLOAT_EQ(pShape->GetArea(), 3.0f);
    // Handed over as a shape, the object is still recognised as a circle.
    EXPECT_EQ(rCircle.GetObjectBestMetaType(pShape), &rCircle);
    rCircle.DestroyObject(pCircle);

    // Abstract by pure function, abstract by declaration, and void.
    EXPECT_EQ(Class(70001).CreateObject(), nullptr);
    EXPECT_EQ(Class(70004).CreateObject(), nullptr);
    EXPECT_EQ(Class(2).CreateObject(), nullptr);
}

TEST_F(xMetaTypeTest, TypesJoinTheGlobalListNewestFirst)
{
    unsigned const uBefore = xIMetaType::_GrabList().m_uCount;
    {
        // Joins the list on construction and leaves it at the end of this block, so the list never
        // points to a dead type.
        xCReferenceMetaType const oReference(Class(8));
        EXPECT_EQ(xIMetaType::_GrabList().m_uCount, uBefore + 1);
        EXPECT_EQ(xIMetaType::_GrabList().m_pFirst, &oReference);
    }
    EXPECT_EQ(xIMetaType::_GrabList().m_uCount, uBefore);
}
