// The toolkit's reflected classes: every class id with its name, decimal
// form, reflected base and abstract mark; the font reference type under its
// composite identity; and the most derived class answered for an object
// seen through its base. Rows of editor widgets whose bodies come with the
// editor tools are pending: absent until then, checked in full once present.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaItemFlags.h"
#include "Common/Basis/Reflection/xMetaTypeFullId.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/UI/Editor/xUIEdit.h"
#include "Common/UI/Editor/xUIScroll.h"
#include "Common/UI/Editor/xUISizeableWindow.h"
#include "Common/UI/Editor/xUISplitterWindow.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// One expected registration. The id is held twice, in hexadecimal and in decimal, so a slip in
// either literal shows up when the two are compared: 0x00001661 must equal 5729.
struct xSRow
{
    char const* m_szName;
    xUInt32 m_u32Id;
    xUInt32 m_u32Decimal;
    // Null for a root class.
    char const* m_szBase;
    // Does two jobs: the first test compares it with the flag of the registered class, and the
    // second uses it to leave out rows from which no object can be made.
    bool m_bAbstract;
    // Excuses a missing class and nothing else. Once the id resolves to a class, the name, base
    // and abstract checks apply to a pending row as to the others.
    bool m_bPending;
};

// clang-format off
xSRow const c_aRows[] = {
    {"xC2dAnimPictureDesc", 0x078C7C2D, 126647341, "xC2dElementDesc", false, false},
    {"xC2dButtonDesc", 0x078947CF, 126437327, "xC2dElementDesc", false, false},
    {"xC2dCheckboxClass", 0x079FA826, 127903782, "xI2dElementClass", false, false},
    {"xC2dElemCoord", 0x00BC5825, 12343333, nullptr, false, false},
    {"xC2dElementDesc", 0x078946CD, 126437069, "xISerializable", false, false},
    {"xC2dElementEditionParam", 0x07832C4D, 126037069, "xISerializable", false, false},
    {"xC2dGraphPanel", 0x06CA56D1, 113923793, "xCUILayoutWindow", false, true},
    {"xC2dLabelDesc", 0x078C551A, 126637338, "xC2dElementDesc", false, false},
    {"xC2dMultiChoiceClass", 0x079FB174, 127906164, "xI2dElementClass", false, false},
    {"xC2dPictureDesc", 0x078C551F, 126637343, "xC2dElementDesc", false, false},
    {"xC2dScrollableClass", 0x085A4E23, 140135971, "xI2dElementClass", false, false},
    {"xC2dScrollBarDesc", 0x0BEF7AA0, 200243872, "xC2dElementDesc", false, false},
    {"xC2dSliderClass", 0x079FAF07, 127905543, "xI2dElementClass", false, false},
    {"xC2dWindowDescGo", 0x078949AB, 126437803, "xIImmaterialGo", false, false},
    {"xC2dWindowDescWindow", 0x078D6DD8, 126709208, "xCUILayoutWindow", false, false},
    {"xCColorPickWindow", 0x00001661, 5729, "xCUIWindow", false, false},
    {"xCTextStyle", 0x0AF82FDA, 184037338, "xI2dElementStyle", false, false},
    {"xCUI2DBoard", 0x0000167D, 5757, "xCUIWindow", false, false},
    {"xCUIAnimPicture", 0x09B59C84, 162897028, "xCUIWindow", false, false},
    {"xCUIButton", 0x0000167F, 5759, "xCUIWindow", false, false},
    {"xCUICheckBox", 0x00001684, 5764, "xCUILayoutWindow", false, false},
    {"xCUICircularGauge", 0x0CEA0095, 216662165, "xCUIWindow", false, false},
    {"xCUICircularGaugeDesc", 0x0CEA0090, 216662160, "xC2dElementDesc", false, false},
    {"xCUIColorCtrl", 0x04A20DCC, 77729228, "xCUIWindow", false, true},
    {"xCUIColorRamp", 0x020D7932, 34437426, "xCUIWindow", false, true},
    {"xCUIColorZoneWindow", 0x0000155B, 5467, "xCUIWindow", false, false},
    {"xCUICommandBar", 0x01A6B009, 27701257, nullptr, false, true},
    {"xCUIDesktop", 0x0221A128, 35758376, "xCUIWindow", false, false},
    {"xCUiDockLayout", 0x05ADB963, 95271267, "xISerializable", false, false},
    {"xCUiDockLayoutDock", 0x05ADB962, 95271266, "xISerializable", false, false},
    {"xCUiDockLayoutTab", 0x05ADB961, 95271265, "xISerializable", false, false},
    {"xCUIDockTabWindow", 0x05ADBB69, 95271785, "xCUILayoutWindow", false, false},
    {"xCUIDropDown", 0x00001680, 5760, "xCUIWindow", false, false},
    {"xCUIEdit", 0x00001689, 5769, "xCUIWindow", false, false},
    {"xCUIFloatRamp", 0x022BC4D5, 36422869, "xCUIWindow", false, true},
    {"xCUIGameInputDisplay", 0x0EB48F44, 246714180, "xCUIWindow", false, false},
    {"xCUIGameInputDisplayDesc", 0x0C69BF03, 208256771, "xC2dElementDesc", false, false},
    {"xCUIGauge", 0x0C69BEA5, 208256677, "xCUIWindow", false, false},
    {"xCUIGaugeDesc", 0x0C69BF08, 208256776, "xC2dElementDesc", false, false},
    {"xCUIGraph", 0x00001687, 5767, "xCUIPicture", false, false},
    {"xCUILabel", 0x00001685, 5765, "xCUIWindow", false, false},
    {"xCUILayoutWindow", 0x00001668, 5736, "xCUIWindow", false, false},
    {"xCUIMemStatWindow", 0x0000175B, 5979, "xCUIWindow", false, true},
    {"xCUIMenu", 0x0150A891, 22063249, "xCUIWindow", false, false},
    {"xCUIOpenCloseWindow", 0x00001688, 5768, "xCUIWindow", false, false},
    {"xCUIOpenCloseWindowPanel", 0x0000179A, 6042, "xCUILayoutWindow", true, false},
    {"xCUIPerformanceWindow", 0x0000175A, 5978, "xCUIWindow", false, true},
    {"xCUIPicture", 0x00001669, 5737, "xCUIWindow", false, false},
    {"xCUIPictureButton", 0x0000167B, 5755, "xCUIWindow", false, false},
    {"xCUIScrollBar", 0x00A114E7, 10556647, "xCUIWindow", false, false},
    {"xCUIScrollWindow", 0x01465FC0, 21389248, "xCUIWindow", false, false},
    {"xCUISizeableWindow", 0x05AD9459, 95261785, "xCUILayoutWindow", false, false},
    {"xCUISlider", 0x00001683, 5763, "xCUIWindow", false, false},
    {"xCUISpinner", 0x0000168A, 5770, "xCUIEdit", false, false},
    {"xCUISplitPicture", 0x0B662A5B, 191244891, "xCUIWindow", false, false},
    {"xCUISplitPictureDesc", 0x0B662C43, 191245379, "xC2dElementDesc", false, false},
    {"xCUISplitPictureStyle", 0x0B662C3A, 191245370, "xI2dElementStyle", false, false},
    {"xCUISplitterWindow", 0x06EE1722, 116266786, "xCUILayoutWindow", false, false},
    {"xCUITreeView", 0x0143E180, 21225856, "xCUIWindow", false, true},
    {"xCUIWindow", 0x0000168B, 5771, nullptr, false, false},
    {"xI2dElementClass", 0x079FA7CD, 127903693, "xISerializable", true, false},
    {"xI2dElementStyle", 0x00C14E35, 12668469, "xISerializable", true, false},
    {"xIUiCommand", 0x014D108D, 21827725, nullptr, true, true},
};
// clang-format on

class xUIToolkitRegistryTest : public testing::Test
{
protected:
    // The lookups below read the class registry, so reflection has to be started before a test
    // body runs. Google Test calls this once per test on a new fixture object, so the call must
    // bear being repeated in one process.
    void SetUp() override { xStartReflectionForTests(); }
};

// Walks the table and finds each class by its id, then checks the other facts against the class
// found. The row count is asserted first, so adding or removing a row means changing the 63 too.
TEST_F(xUIToolkitRegistryTest, EveryClassIdNamesItsClassBaseAndAbstractMark)
{
    // 63 classes here and the font reference type below.
    EXPECT_EQ(63u, sizeof(c_aRows) / sizeof(c_aRows[0]));
    xCMetaClassLister const& rLister = xCMetaClassLister::GrabInstance();
    for (xSRow const& r : c_aRows)
    {
        // Compares two columns of the table with each other and needs no registry, so it covers
        // pending rows as well, whether or not their class is registered.
        EXPECT_EQ(r.m_u32Decimal, r.m_u32Id) << r.m_szName;
        xIMetaClass const* const pClass = rLister.TryFindMetaClass(r.m_u32Id);
        if (r.m_bPending && !pClass)
            continue;
        // An assert and not an expectation, because the lines below dereference the pointer. A
        // class that is missing without being pending therefore ends the test, and the rows after
        // it go unchecked.
        ASSERT_NE(nullptr, pClass) << r.m_szName;
        EXPECT_STREQ(r.m_szName, pClass->GetName().Sz());
        xIMetaClass const* const pBase = pClass->GetSuperClass();
        // A root class has the engine's null class, or nothing, above it.
        if (r.m_szBase)
        {
            ASSERT_NE(nullptr, pBase) << r.m_szName;
            EXPECT_STREQ(r.m_szBase, pBase->GetName().Sz()) << r.m_szName;
        }
        else if (pBase)
        {
            // For a root such as xCUIWindow the row has no base. If the class still reports
            // something above it, that must be the end of the chain, with no superclass of its
            // own.
            EXPECT_EQ(nullptr, pBase->GetSuperClass()) << r.m_szName;
        }
        EXPECT_EQ(r.m_bAbstract, pClass->HasItemFlags(xSMetaItemFlag::eClassAbstract)) << r.m_szName;
        // Compares pointers: the lookup by name must arrive at the very object the lookup by id
        // gave, not merely at one with equal contents.
        EXPECT_EQ(pClass, rLister.FindMetaClassByName(r.m_szName)) << r.m_szName;
    }
}

// Makes one object from every registered, non-abstract row, asks its class what the object is, and
// destroys it again. A descriptor that creates objects of its base would answer with the base here
// and fail.
TEST_F(xUIToolkitRegistryTest, EachConcreteClassMakesObjectsOfItself)
{
    xCMetaClassLister const& rLister = xCMetaClassLister::GrabInstance();
    for (xSRow const& r : c_aRows)
    {
        xIMetaClass const* const pClass = rLister.TryFindMetaClass(r.m_u32Id);
        // A missing class is passed over without a word, whether pending or not; the test above is
        // the one that judges presence.
        if (!pClass || r.m_bAbstract)
            continue;
        ASSERT_TRUE(pClass->CanCreateObjects()) << r.m_szName;
        // The type is lost in the void pointer, so the object must go back to the descriptor that
        // made it, both for the question and for the destruction.
        void* const pObject = pClass->CreateObject();
        ASSERT_NE(nullptr, pObject) << r.m_szName;
        // An expectation and not an assert, so a wrong answer is reported and the object is still
        // destroyed on the next line.
        EXPECT_EQ(pClass, pClass->GetObjectBestMetaType(pObject)) << r.m_szName;
        pClass->DestroyObject(pObject);
    }
}

// This type is not looked up by a single number as the rows above are. Its identity is built from
// the class id 0x00001662 by the reference class, and that full id is the key of the search.
TEST_F(xUIToolkitRegistryTest, FontReferenceHasItsCompositeIdentity)
{
    EXPECT_EQ(0x010CCA91u, xIResourceRefMetaClass::c_u32ClassId);
    xCMetaTypeFullId oId;
    // Fills oId, which starts out empty, so it has to come before the lookup that reads it.
    xIResourceRefMetaClass::AppendIdOf(0x00001662, oId);
    xIMetaClass const* const pClass = xCMetaClassLister::GrabInstance().TryFindMetaClassByFullId(oId);
    ASSERT_NE(nullptr, pClass);
    xIMetaClass const* const pRef = xCMetaClassLister::GrabInstance().TryFindMetaClassByName("xCResourceRef", true);
    ASSERT_NE(nullptr, pRef);
    // Ties the two lookups together: the type found by its composite id must descend from the
    // class registered under the plain name, or be it.
    EXPECT_TRUE(pClass->IsKindOf(*pRef));
}

// Creates each object through its own descriptor but asks a base descriptor what it is. The base
// has to look at the object itself to answer; returning its own class would fail every case.
TEST_F(xUIToolkitRegistryTest, ObjectsSeenThroughTheirBaseAnswerTheirOwnClass)
{
    xIMetaClass const* const pWindowClass = xCTRegisterClass<xCUIWindow>::ms_pMetaClass;
    ASSERT_NE(nullptr, pWindowClass);
    struct xSCase
    {
        xIMetaClass const* m_pClass;
        xIMetaClass const* m_pSeenAs;
    };
    // Filled inside the test body, after SetUp, so the descriptor pointers are read once
    // reflection has started. The spinner appears twice, seen from its direct base xCUIEdit and
    // from xCUIWindow one level further up.
    xSCase const aCases[] = {
        {xCTRegisterClass<xCUISpinner>::ms_pMetaClass, xCTRegisterClass<xCUIEdit>::ms_pMetaClass},
        {xCTRegisterClass<xCUISpinner>::ms_pMetaClass, pWindowClass},
        {xCTRegisterClass<xCUIScrollWindow>::ms_pMetaClass, pWindowClass},
        {xCTRegisterClass<xCUISizeableWindow>::ms_pMetaClass, pWindowClass},
        {xCTRegisterClass<xCUISplitterWindow>::ms_pMetaClass, xCTRegisterClass<xCUILayoutWindow>::ms_pMetaClass},
    };
    for (xSCase const& c : aCases)
    {
        ASSERT_NE(nullptr, c.m_pClass);
        ASSERT_NE(nullptr, c.m_pSeenAs);
        void* const pObject = c.m_pClass->CreateObject();
        ASSERT_NE(nullptr, pObject) << c.m_pClass->GetName().Sz();
        EXPECT_EQ(c.m_pClass, c.m_pSeenAs->GetObjectBestMetaType(pObject)) << c.m_pClass->GetName().Sz();
        // A cast from void adjusts no address. It is right only while the xCUIWindow part of each
        // class lies at the address CreateObject returns, a condition for any class added to the
        // cases.
        xCUIWindow* const pWindow = static_cast<xCUIWindow*>(pObject);
        // The object's own virtual answer must agree with the id of the descriptor that made it,
        // independently of the base's answer above.
        EXPECT_EQ(c.m_pClass->GetId(), pWindow->GetClassId());
        // The window destroys and frees itself here in place of a DestroyObject call on the
        // descriptor, so neither pointer may be used afterwards.
        pWindow->DestroyAndDelete();
    }
}
} // namespace
