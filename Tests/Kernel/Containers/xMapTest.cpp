// xCTMap: elements kept in key order by the insertion rule, found and removed by key.
#include "Common/Kernel/Containers/xMap.h"

#include "Common/Kernel/Strings/xString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Lists the pairs in iteration order, so one vector comparison checks order, keys and values
// together.
template <class K, class V>
std::vector<std::pair<K, V>> Contents(xCTMap<K, V> const& map)
{
    std::vector<std::pair<K, V>> aContents;
    for (auto const& rPair : map)
        aContents.emplace_back(rPair.m_tKey, rPair.m_tValue);
    return aContents;
}

// Names in the order their objects were destroyed. Temporaries log here too, so the log has to be
// cleared just before each step being measured.
std::vector<std::string> g_aDestroyed;

// Keeps the bare pointer, so a name must outlive the object; the tests use literals. Comparison is
// by text. Construction and copying log nothing, the destructor alone does.
class xCNamed
{
public:
    xCNamed() : m_szName("") {}
    xCNamed(char const* name) : m_szName(name) {}
    ~xCNamed() { g_aDestroyed.push_back(m_szName); }
    bool operator==(xCNamed const& other) const { return std::string(m_szName) == other.m_szName; }
    bool operator<(xCNamed const& other) const { return std::string(m_szName) < other.m_szName; }
    char const* m_szName;
};

} // namespace

TEST(xMapTest, AddPlacesKeysInOrderAndEqualKeysAfterTheirPeers)
{
    xCTMap<int, int> oMap;
    // _Add sets the key and returns the new element; the caller fills in the value afterwards.
    oMap._Add(1)->m_tValue = 10;
    oMap._Add(3)->m_tValue = 30;
    xCTPair<int, int>* pTwo = oMap._Add(2);
    // The value starts as zero, not as whatever the memory held.
    EXPECT_EQ(pTwo->m_tValue, 0);
    pTwo->m_tValue = 20;
    // A second key 3 goes behind the first, so 30 comes before 31 in the result.
    oMap._Add(3)->m_tValue = 31;
    oMap._Add(0)->m_tValue = 0;
    EXPECT_EQ(Contents(oMap), (std::vector<std::pair<int, int>>{{0, 0}, {1, 10}, {2, 20}, {3, 30}, {3, 31}}));
    EXPECT_EQ(oMap.GetCount(), 5u);

    // Random keys with repeats, against a stable sort of the same sequence.
    xCTMap<int, int> oRandomMap;
    std::vector<std::pair<int, int>> aExpected;
    std::mt19937 oRandom(3);
    for (int i = 0; i < 200; ++i)
    {
        // 200 draws from 30 possible keys are bound to repeat. The value i records the insertion
        // order, which tells equal keys apart.
        int const iKey = int(oRandom() % 30);
        oRandomMap._Add(iKey)->m_tValue = i;
        aExpected.emplace_back(iKey, i);
    }
    // Comparing keys alone leaves equal keys in insertion order, the same rule the map has to
    // follow.
    std::stable_sort(aExpected.begin(), aExpected.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    EXPECT_EQ(Contents(oRandomMap), aExpected);
}

TEST(xMapTest, FindAndRemoveByKey)
{
    xCTMap<unsigned, int> oMap;
    EXPECT_EQ(oMap.Find(1), nullptr);
    EXPECT_FALSE(oMap.Remove(1));
    for (unsigned uKey : {4u, 8u, 6u})
        oMap._Add(uKey)->m_tValue = int(uKey) * 10;
    ASSERT_NE(oMap.Find(6), nullptr);
    EXPECT_EQ(oMap.Find(6)->m_tValue, 60);
    xCTMap<unsigned, int> const& rConstMap = oMap;
    EXPECT_EQ(rConstMap.Find(8)->m_tKey, 8u);
    // Removes the first element and then the last, which leaves the middle one.
    EXPECT_TRUE(oMap.Remove(4));
    EXPECT_EQ(oMap.Find(4), nullptr);
    EXPECT_TRUE(oMap.Remove(8));
    EXPECT_EQ(Contents(oMap), (std::vector<std::pair<unsigned, int>>{{6, 60}}));

    // A recycled element comes back with an empty value.
    EXPECT_EQ(oMap._Add(7)->m_tValue, 0);
}

TEST(xMapTest, PointerKeysOrderByAddress)
{
    // Addresses within one array rise with the index, so the expected order is 0, 1, 2 although
    // the keys are added as 2, 0, 1.
    int aTargets[3] = {};
    xCTMap<int*, int> oMap;
    for (int i : {2, 0, 1})
        oMap._Add(&aTargets[i])->m_tValue = i;
    EXPECT_EQ(Contents(oMap), (std::vector<std::pair<int*, int>>{{&aTargets[0], 0}, {&aTargets[1], 1}, {&aTargets[2], 2}}));
}

TEST(xMapTest, DeletingAnElementDestroysTheValueThenTheKey)
{
    g_aDestroyed.clear();
    {
        xCTMap<xCNamed, xCNamed> oMap;
        oMap._Add(xCNamed("b"))->m_tValue.m_szName = "B";
        g_aDestroyed.clear(); // the argument's temporary
        oMap._Add(xCNamed("a"))->m_tValue.m_szName = "A";
        g_aDestroyed.clear();
        EXPECT_TRUE(oMap.Remove(xCNamed("b")));
        // The value "B" goes first and then its key "b". The second "b" is the temporary passed to
        // Remove, which dies at the end of that statement.
        EXPECT_EQ(g_aDestroyed, (std::vector<std::string>{"B", "b", "b"}));
        g_aDestroyed.clear();
    }
    // The map's own destruction follows the same order for the element still in it, and logs
    // nothing more for the one removed earlier.
    EXPECT_EQ(g_aDestroyed, (std::vector<std::string>{"A", "a"}));
    g_aDestroyed.clear();
}

// Text keys order by their characters, whatever their addresses, and are found by text.
TEST(xMapTest, StringKeysOrderAndMatchByText)
{
    using xCString = xCTString<char>;
    xCTMap<xCString, int> oMap;
    char const* aszKeys[] = {"pear", "apple", "pea", "zucchini", "Apple", "peach"};
    for (int i = 0; i < 6; ++i)
        oMap._Add(xCString(aszKeys[i]))->m_tValue = i;
    std::vector<std::string> aOrder;
    for (auto const& rPair : oMap)
        aOrder.emplace_back(rPair.m_tKey.Sz());
    // Capitals come before small letters, and a text comes before a longer one that begins with
    // it, so "pea" precedes "peach".
    EXPECT_EQ(aOrder, (std::vector<std::string>{"Apple", "apple", "pea", "peach", "pear", "zucchini"}));

    // Built up character by character, so the key equals the stored "pear" in text without sharing
    // its source literal.
    xCString oKey("pea");
    oKey.AddChar('r');
    ASSERT_NE(oMap.Find(oKey), nullptr);
    EXPECT_EQ(oMap.Find(oKey)->m_tValue, 0);
    // A stored key that is merely the beginning of the searched text is no match.
    EXPECT_EQ(oMap.Find(xCString("pearl")), nullptr);
    EXPECT_TRUE(oMap.Remove(xCString("apple")));
    EXPECT_EQ(oMap.GetCount(), 5u);

    xCTMap<xCTString<wchar_t>, int> oWideMap;
    oWideMap._Add(xCTString<wchar_t>(L"\u00e9t\u00e9"));
    oWideMap._Add(xCTString<wchar_t>(L"ete"));
    // The accented letter has code 0xE9, above the 0x65 of a plain e, so "ete" moves to the front
    // although it was added second.
    EXPECT_TRUE(oWideMap.begin()->m_tKey.Equals(L"ete"));
}
