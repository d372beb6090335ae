// The editor memos and the map storage they are made of: both stored forms
// keep every point and pair in order, the 1.0 forms load, and a damaged map
// fails empty.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Game/Levels/xEditorMemo.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using xCNames = std::vector<std::pair<std::string, bool>>;

// Copies the pairs into a vector in the map's own order, so that one comparison covers order,
// duplicates and values.
xCNames Pairs(xCEditorMemoTreeViewStatus::xCStatusMap const& map)
{
    xCNames vPairs;
    for (auto const& rPair : map)
        vPairs.emplace_back(rPair.m_tKey.Sz(), rPair.m_tValue);
    return vPairs;
}

// AddLast appends and gives back the new pair, whose value is then set. The map is not cleared
// first, and a key that is already there gets a second pair.
void Fill(xCEditorMemoTreeViewStatus::xCStatusMap& map, xCNames const& pairs)
{
    for (auto const& rPair : pairs)
        map.AddLast(xCTStr<char>(rPair.first.c_str()))->m_tValue = rPair.second;
}

// The three parts differ in value or sign, so swapped components or points are noticed: Point(2)
// is (2, 2.5, -2).
xCVec3 Point(unsigned i)
{
    return xCVec3(float(i), float(i) + 0.5f, -float(i));
}

// The text form that a 1.0 class table and the given object body make.
std::string TextFixture(char const* memoClass, char const* body)
{
    // The class numbers tie the pieces together: C1 is the memo, the class of the single object,
    // and C2 is the map, which a body names when it stores one. The closing brace follows the body
    // directly, so the body must end with a line break.
    return std::string("//XPROJECT xCTextSaver\n//V1.12\n//FLAGS=0\n*Classes=3\n"
                       "*Class0=xISerializable[1941868](1.0)\n*Class1=") +
           memoClass +
           "(1.0)<[1941868]\n*Class2=xIMapStorage[32651106](1.0)<[1941868]\n*Objects=1\n"
           "*SingleObject0=C1\nSingleObject0=C1\n{\n" +
           body + "}\nObject Vector=C0\n{\nu|Vector.Length=1\nVector[0]=&0\n}\n";
}

// Gives null when the text can't be read and also when it holds an object of another class. The
// caller owns what it gets and destroys it through the meta class.
template <class T>
T* PasteFixture(std::string const& text)
{
    xISerializable* pRead = nullptr;
    if (!xISerializable::PasteFromString(xCTStr<char>(text.c_str()), pRead))
        return nullptr;
    return dynamic_cast<T*>(pRead);
}
} // namespace

TEST(xEditorMemoTest, MemosKeepEveryPointAndPairInOrderInBothForms)
{
    xStartReflectionForTests();
    xCEditorMemoCamera oCamera;
    for (unsigned i = 0; i < xCEditorMemoCamera::c_uPointCount; ++i)
        oCamera.m_avPoints[i] = Point(i + 1);
    // Keys out of order: the map keeps the order it was filled in.
    xCNames const vFirst = {{"zeta", true}, {"alpha", false}, {"mid", true}};
    // The key "b" occurs twice with different values. Both pairs must survive, so a storage that
    // looked up a key before adding it would fail here.
    xCNames const vSecond = {{"b", false}, {"a", true}, {"b", true}};
    xCEditorMemoTreeViewStatus oTree;
    Fill(oTree.m_oFirst, vFirst);
    Fill(oTree.m_oSecond, vSecond);

    xSTestRoundTrip const oCameras = xTestRoundTrip(oCamera);
    xSTestRoundTrip const oTrees = xTestRoundTrip(oTree);
    // All four flags are checked before any copy is touched, because the loops below depend on the
    // loads having worked.
    ASSERT_TRUE(oCameras.m_bText && oCameras.m_bBinary && oTrees.m_bText && oTrees.m_bBinary);
    for (xISerializable* pRead : {oCameras.m_pFromText, oCameras.m_pFromBinary})
    {
        auto const* pCamera = dynamic_cast<xCEditorMemoCamera*>(pRead);
        ASSERT_NE(pCamera, nullptr);
        for (unsigned i = 0; i < xCEditorMemoCamera::c_uPointCount; ++i)
            EXPECT_EQ(pCamera->m_avPoints[i], Point(i + 1)) << i;
    }
    for (xISerializable* pRead : {oTrees.m_pFromText, oTrees.m_pFromBinary})
    {
        auto const* pTree = dynamic_cast<xCEditorMemoTreeViewStatus*>(pRead);
        ASSERT_NE(pTree, nullptr);
        EXPECT_EQ(Pairs(pTree->m_oFirst), vFirst);
        EXPECT_EQ(Pairs(pTree->m_oSecond), vSecond);
    }
    // The loaded copies belong to the test, so they are destroyed here once the comparisons are
    // done.
    xTestDestroyObjects({oCameras.m_pFromText, oCameras.m_pFromBinary, oTrees.m_pFromText, oTrees.m_pFromBinary});

    // Copies hold the same pairs, each map its own.
    xCEditorMemoTreeViewStatus const oCopy(oTree);
    // Clearing the source after the copy shows that the two share no storage: the copy still holds
    // all three pairs.
    oTree.m_oFirst.Clear();
    EXPECT_EQ(Pairs(oCopy.m_oFirst), vFirst);
    EXPECT_EQ(Pairs(oCopy.m_oSecond), vSecond);
    EXPECT_EQ(oCopy.m_oFirst.GetClassId(), 0x01F23762u);
}

TEST(xEditorMemoTest, OlderCameraMemosHoldTwoPointsAndAreWrittenWithEight)
{
    xStartReflectionForTests();
    // The 1.0 text form: two points, nothing after them.
    auto* pRead = PasteFixture<xCEditorMemoCamera>(
        TextFixture("xCEditorMemoCamera[32347560]", "f|=1\nf|=2\nf|=3\nf|=4\nf|=5\nf|=6\n"));
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->m_avPoints[0], xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(pRead->m_avPoints[1], xCVec3(4.0f, 5.0f, 6.0f));
    // A point that the old form does not store keeps the zero it was constructed with.
    EXPECT_EQ(pRead->m_avPoints[7], xCVec3());
    pRead->GetMetaClass()->DestroyObject(pRead);

    // Read into a memo that holds points already: the six others stay.
    xCEditorMemoCamera oCamera;
    // Every point gets a value other than zero, so a load that reset the points it does not read
    // would be noticed.
    for (unsigned i = 0; i < xCEditorMemoCamera::c_uPointCount; ++i)
        oCamera.m_avPoints[i] = Point(i + 1);
    xCTestRecordSerializer oOld(false);
    for (float f : {7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f})
        oOld.AddFloat(f);
    // The version decides how much is read: at 1.0 the six floats make two points, and the record
    // is then at its end.
    oOld.AddLoadedClassInfo(xCEditorMemoCamera::c_u32MetaClassId, "xCEditorMemoCamera"_xs, xSClassInfo(1, 0));
    ASSERT_TRUE(oCamera.Serialize(oOld));
    EXPECT_TRUE(oOld.IsAtEnd());
    EXPECT_EQ(oCamera.m_avPoints[1], xCVec3(10.0f, 11.0f, 12.0f));
    for (unsigned i = 2; i < xCEditorMemoCamera::c_uPointCount; ++i)
        EXPECT_EQ(oCamera.m_avPoints[i], Point(i + 1)) << i;

    xCTestRecordSerializer oSaver(true);
    // Saving writes the current form whatever was loaded: eight points of three floats are 24
    // values.
    ASSERT_TRUE(oCamera.Serialize(oSaver));
    EXPECT_EQ(oSaver.GetValues().size(), 3u * xCEditorMemoCamera::c_uPointCount);
}

// The 1.0 map has numbers as keys, here 5 and 9, while the current maps have strings. Its pairs
// are read to get past them and then dropped, so both maps are empty. In the second text the count
// says 2 but one pair follows, and the whole paste gives null.
TEST(xEditorMemoTest, OlderTreeViewMemosReadTheirNumberedMapAndStayEmpty)
{
    xStartReflectionForTests();
    auto* pRead = PasteFixture<xCEditorMemoTreeViewStatus>(
        TextFixture("xCEditorMemoTreeViewStatus[56978649]",
                    "=C2\n{\nu|=2\nu|Key=5\nb|Value=1\nu|Key=9\nb|Value=0\n}\n"));
    ASSERT_NE(pRead, nullptr);
    EXPECT_TRUE(pRead->m_oFirst.IsEmpty());
    EXPECT_TRUE(pRead->m_oSecond.IsEmpty());
    pRead->GetMetaClass()->DestroyObject(pRead);

    // A 1.0 map that ends early fails the memo.
    EXPECT_EQ(PasteFixture<xCEditorMemoTreeViewStatus>(TextFixture("xCEditorMemoTreeViewStatus[56978649]",
                                                                   "=C2\n{\nu|=2\nu|Key=5\nb|Value=1\n}\n")),
              nullptr);
}

TEST(xEditorMemoTest, AMapWithFewerPairsThanItsCountFailsEmpty)
{
    struct
    {
        char const* m_szCase;
        unsigned m_uCount;
        unsigned m_uPairs;
        bool m_bLoads;
    } const aCases[] = {
        {"count above the pairs", 3, 2, false},
        {"count of the pairs", 2, 2, true},
        {"no pairs", 0, 0, true},
    };
    for (auto const& rCase : aCases)
    {
        xCTestRecordSerializer oData(false);
        // The record starts with the count, and the pairs follow as key and value. In the first
        // case the count of 3 sends the map looking for a third key that is not there.
        oData.AddUInt(rCase.m_uCount);
        for (unsigned i = 0; i < rCase.m_uPairs; ++i)
        {
            oData.AddString(i == 0 ? "first" : "second");
            oData.AddBool(true);
        }
        xCEditorMemoTreeViewStatus::xCStatusMap oMap;
        // The map holds a pair before the load. It must be gone afterwards in every case: a good
        // load of two pairs gives 2 and not 3, and a failed one gives 0, without the two pairs
        // already read.
        Fill(oMap, {{"old", false}});
        EXPECT_EQ(oMap.Serialize(oData), rCase.m_bLoads) << rCase.m_szCase;
        EXPECT_EQ(oMap.GetCount(), rCase.m_bLoads ? rCase.m_uPairs : 0u) << rCase.m_szCase;
    }
}
