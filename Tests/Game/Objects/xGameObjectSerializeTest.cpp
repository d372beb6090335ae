// The game object's stored form: one hand-made fixture per class version,
// each read back into the members it carries, and round trips of the current
// form through the text and the binary formats.
#include "Common/Basis/Serialization/xSerializer.h"
#include "Tests/Game/Objects/xGameObjectTestSupport.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

namespace
{
// What a fixture of minor version v holds, written in the object's order.
void AddFixture(xCTestRecordSerializer& data, xUInt16 v, bool syncEnabled)
{
    // ASSERT_TRUE needs a function returning void, and a failure leaves just this helper, not the
    // test that called it.
    ASSERT_TRUE(data.PushLoadInfo());
    data.AddLoadedClassInfo(0xB174u, "xIGameAtom", xSClassInfo(1, 1));
    data.AddLoadedClassInfo(836570, "xISynchronizable", xSClassInfo(1, 1));
    // The object's own minor version is the one that varies; both bases stay at 1.1, so their part
    // of the data is the same in every fixture.
    data.AddLoadedClassInfo(0x1792u, "xCGameObject", xSClassInfo(1, v));
    data.AddBool(false); // synchronisation not allowed
    // A ">=" marks a field that stays from that version on, "==" one that existed in a single
    // version. Version 9 thus holds eight values: the synchronisation bool, two strings, four
    // bools and one flags word.
    if (v >= 1)
        data.AddString("stored");
    if (v == 2)
        data.AddBool(false); // the bool of 1.2, dropped
    if (v >= 4)
        data.AddString("unused");
    if (v >= 5)
        data.AddBool(true); // excluded from prefab
    if (v >= 7)
    {
        data.AddBool(false); // visible on start
        data.AddBool(false); // visible in edition
    }
    if (v >= 8)
        data.AddBool(false); // pick allowed
    // Three different numbers tell the paths apart: 0xA5 for 1.9, 0x5A from 1.10 on, and 7, which
    // would turn up in the flags if the ignored word were taken for them.
    if (v == 9)
        data.AddUInt(0xA5u);
    if (v >= 10)
    {
        data.AddUInt(7); // the manager's version word, ignored
        data.AddUInt(0x5Au);
    }
    if (v >= 11)
    {
        data.AddBool(syncEnabled);
        // The number and the parent name follow only a true flag, so a reader has to test the flag
        // before it asks for them.
        if (syncEnabled)
        {
            data.AddInt(2);
            data.AddString("level:parent");
        }
    }
}
} // namespace

TEST(xGameObjectSerializeTest, EachVersionReadsTheFieldsItIntroduced)
{
    xStartReflectionForTests();
    for (xUInt16 v = 0; v <= 11; ++v)
    {
        xCTestRecordSerializer oData(false);
        AddFixture(oData, v, true);
        xCPlacedTestGo oObject("before");
        // The object starts with values that differ from the stored or default ones. A member that
        // the load leaves alone can so be told from one that it reads or resets.
        oObject.SetPickAllowed(false);
        oObject.SetGameFlags(0x1u);
        oObject.SetSyncEnabled(true);
        oObject.GrabParentRef().SetTargetName("level:old"_xs);
        ASSERT_TRUE(oObject.Serialize(oData)) << v;
        EXPECT_TRUE(oData.IsAtEnd()) << v;
        EXPECT_EQ(oObject.GetGoName(), v >= 1 ? "stored"_xs : "before"_xs) << v;
        // 1.2 leaves picking allowed whatever its bool held.
        EXPECT_EQ(oObject.IsPickAllowed(), v == 2) << v;
        // The fixture stores true here and false for the two visibilities below, each the opposite
        // of what an object of an older version ends up with.
        EXPECT_EQ(oObject.IsExcludedFromPrefab(), v >= 5) << v;
        EXPECT_EQ(oObject.IsVisibleOnStart(), v < 7) << v;
        EXPECT_EQ(oObject.IsVisibleInEdition(), v < 7) << v;
        // Versions below 1.9 hold no flags, so the 0x1 set before the load must survive.
        xUInt32 const u32Flags = v == 9 ? 0xA5u : v >= 10 ? 0x5Au : 0x1u;
        EXPECT_EQ(oObject.GetGameFlags(), u32Flags) << v;
        // Below 1.11 synchronisation is off and the parent has the default name.
        EXPECT_EQ(oObject.IsSyncEnabled(), v >= 11) << v;
        EXPECT_EQ(oObject.GetParentRef().GetTargetName(),
                  v >= 11 ? "level:parent"_xs : xCTStr<char>(g_sGoPtrDefaultTargetName))
            << v;
        EXPECT_EQ(oObject.GetParentRef().GetTargetType(), oObject.GetMetaClass()) << v;
    }
}

TEST(xGameObjectSerializeTest, AFailedFieldFailsTheObject)
{
    xStartReflectionForTests();
    // This fixture is never loaded; it just gives the number of stored values.
    xCTestRecordSerializer oFull(false);
    AddFixture(oFull, 11, true);
    unsigned const uFields = unsigned(oFull.GetValues().size());
    for (unsigned uCut = 0; uCut < uFields; ++uCut)
    {
        xCTestRecordSerializer oData(false);
        AddFixture(oData, 11, true);
        // Each turn fails a different value on a fresh object, so a read whose result is ignored
        // shows up under its index.
        oData.FailAt(uCut);
        xCPlacedTestGo oObject;
        EXPECT_FALSE(oObject.Serialize(oData)) << uCut;
    }
}

TEST(xGameObjectSerializeTest, TheCurrentFormRoundTripsThroughBothFormats)
{
    xStartReflectionForTests();
    // Both settings are tried because the parent name is set, and expected back, only with
    // synchronisation on.
    for (bool bSync : {false, true})
    {
        xCPlacedTestGo oObject("crate");
        oObject.SetExcludedFromPrefab(true);
        oObject.SetVisibleOnStart(false);
        oObject.SetPickAllowed(false);
        oObject.SetGameFlags(0xC0FFEEu);
        oObject.SetSyncEnabled(bSync);
        if (bSync)
            oObject.GrabParentRef().SetTargetName("level:model"_xs);
        xSTestRoundTrip const oTrip = xTestRoundTrip(oObject);
        ASSERT_TRUE(oTrip.m_bText) << bSync;
        ASSERT_TRUE(oTrip.m_bBinary) << bSync;
        for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
        {
            xCPlacedTestGo const* const pObject = dynamic_cast<xCPlacedTestGo const*>(pCopy);
            ASSERT_NE(pObject, nullptr);
            EXPECT_EQ(pObject->GetGoName(), "crate"_xs);
            EXPECT_TRUE(pObject->IsExcludedFromPrefab());
            EXPECT_FALSE(pObject->IsVisibleOnStart());
            // Not set above, so this one checks that the default, true, survives the trip next to
            // a changed neighbour.
            EXPECT_TRUE(pObject->IsVisibleInEdition());
            EXPECT_FALSE(pObject->IsPickAllowed());
            EXPECT_EQ(pObject->GetGameFlags(), 0xC0FFEEu);
            EXPECT_EQ(pObject->IsSyncEnabled(), bSync);
            EXPECT_EQ(pObject->GetParentRef().GetTargetName(),
                      bSync ? "level:model"_xs : xCTStr<char>(g_sGoPtrDefaultTargetName));
        }
        // pObject points into these copies, so they are destroyed after the last check.
        xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
    }
}
