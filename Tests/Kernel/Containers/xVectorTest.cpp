// Growth and shrink rules of xCTVector, element lifetimes, and the byte path
// against the construct-and-destroy path.
#include "Common/Kernel/Containers/xVector.h"

#include "Common/Kernel/Strings/xString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

// A class element that counts its lives and checks that it was moved by
// construction (it points at itself).
class xCCounted
{
public:
    // The constructors add one and the destructor takes one away, while assignment leaves the
    // count alone. Zero after a test therefore means that constructions and destructions balance.
    static int ms_iLive;

    // A default element holds 0, the same as a new int element, so both element types can be
    // checked against the same expected lists.
    xCCounted() : xCCounted(0) {}
    xCCounted(int value) : m_iValue(value), m_pSelf(this) { ++ms_iLive; }
    // The source is read through Get(), so copying from an element that was moved as bytes is
    // reported here. The self pointer takes the new address and is never copied.
    xCCounted(xCCounted const& other) : m_iValue(other.Get()), m_pSelf(this) { ++ms_iLive; }
    ~xCCounted()
    {
        // An element whose bytes were carried to another address still points at the old one, so
        // destroying it there fails this check.
        EXPECT_EQ(m_pSelf, this);
        m_pSelf = nullptr;
        --ms_iLive;
    }
    xCCounted& operator=(xCCounted const& other)
    {
        // Only the value is taken over. Copying m_pSelf as well would make the next Get() fail,
        // since the target stays at its own address.
        m_iValue = other.Get();
        return *this;
    }
    bool operator==(xCCounted const& other) const { return Get() == other.Get(); }

    int Get() const
    {
        EXPECT_EQ(m_pSelf, this) << "moved as bytes or used after destruction";
        return m_iValue;
    }

private:
    int m_iValue;
    xCCounted* m_pSelf;
};
int xCCounted::ms_iLive = 0;

// The two overloads let Values() read either element type. The class overload goes through Get(),
// so comparing contents also checks that the elements were not moved as bytes.
int ValueOf(int value) { return value; }
int ValueOf(xCCounted const& value) { return value.Get(); }

template <class V>
std::vector<int> Values(V const& vector)
{
    std::vector<int> aValues;
    for (auto const& rElement : vector)
        aValues.push_back(ValueOf(rElement));
    return aValues;
}

template <class T>
class xVectorTyped : public ::testing::Test
{
protected:
    // Runs after the test body, when its local vectors and arrays are gone, so a leaked or twice
    // destroyed element shows as a count other than zero.
    void TearDown() override { EXPECT_EQ(xCCounted::ms_iLive, 0); }
};
using xElementTypes = ::testing::Types<int, xCCounted>;
// Every typed test runs once with int, which may be moved as bytes, and once with xCCounted, which
// may not.
TYPED_TEST_SUITE(xVectorTyped, xElementTypes);

} // namespace

TYPED_TEST(xVectorTyped, GrowsFromEightByDoubling)
{
    xCTVector<TypeParam> v;
    EXPECT_EQ(v.GetCapacity(), 0u);
    EXPECT_EQ(v.GetData(), nullptr);
    for (int i = 1; i <= 33; ++i)
    {
        // The temporary dies at the end of the statement, so the vector has to hold a copy of its
        // own.
        v.AddCopy(TypeParam(i));
        // A full vector grows only when one more element arrives: count 8 still fits in 8, 9 needs
        // 16, 17 needs 32 and 33 needs 64.
        unsigned const uExpected = i <= 8 ? 8 : i <= 16 ? 16 : i <= 32 ? 32 : 64;
        ASSERT_EQ(v.GetCapacity(), uExpected) << "count " << i;
    }
    std::vector<int> aExpected;
    for (int i = 1; i <= 33; ++i)
        aExpected.push_back(i);
    EXPECT_EQ(Values(v), aExpected);
}

TYPED_TEST(xVectorTyped, CapacityOfTwentyGrowsToForty)
{
    xCTVector<TypeParam> v;
    // With true the capacity is exactly the length, 20 and not 32. The Add() below then finds the
    // storage full and doubles what is there, giving 40.
    v.SetLength(20, true);
    EXPECT_EQ(v.GetCapacity(), 20u);
    v.Add();
    EXPECT_EQ(v.GetCapacity(), 40u);
    EXPECT_EQ(v.GetCount(), 21u);
}

// 40 elements in 64: the capacity halves only once half of it holds the count,
// never goes below 8, and the last removal frees the storage.
TYPED_TEST(xVectorTyped, ShrinksByHalvesFromTheBackAndTheFront)
{
    for (bool bFront : {false, true})
    {
        xCTVector<TypeParam> v;
        for (int i = 0; i < 40; ++i)
            v.AddCopy(TypeParam(i));
        ASSERT_EQ(v.GetCapacity(), 64u);
        // The value expected in element 0. Removing from the front raises it by one each time;
        // removing from the back leaves it at 0.
        int iFirst = 0;
        while (v.GetCount() > 0)
        {
            if (bFront)
            {
                v.Remove(0);
                ++iFirst;
            }
            else
                v.RemoveLast();
            unsigned const n = v.GetCount();
            // At 33 elements the capacity is still 64 and at 32 it drops to 32. The next steps
            // come at 16 and 8, and counts 7 to 1 stay at 8.
            unsigned const uExpected = n == 0 ? 0 : n > 32 ? 64 : n > 16 ? 32 : n > 8 ? 16 : 8;
            ASSERT_EQ(v.GetCapacity(), uExpected) << "count " << n << (bFront ? " front" : " back");
            if (n)
            {
                ASSERT_EQ(ValueOf(v[0]), iFirst);
            }
        }
        EXPECT_EQ(v.GetData(), nullptr);
    }
}

TYPED_TEST(xVectorTyped, InsertsMoveLaterElementsUp)
{
    xCTVector<TypeParam> v;
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8})
        v.AddCopy(TypeParam(i));
    // The eight elements fill the storage, so this insert has to grow to 16 and open the gap at
    // the front in one step.
    v.InsertCopy(0, TypeParam(0));
    TypeParam const aRange[] = {TypeParam(20), TypeParam(21)};
    v.InsertCopyRange(3, aRange, 2);
    // An index equal to the count is valid and appends. The new element is 0, the last one in the
    // expected list.
    v.Insert(v.GetCount());
    // Two zero elements go in before index 1. The count is now 9 + 2 + 1 + 2 = 14, which still
    // fits in 16.
    v.InsertN(1, 2);
    EXPECT_EQ(Values(v), (std::vector<int>{0, 0, 0, 1, 2, 20, 21, 3, 4, 5, 6, 7, 8, 0}));
    EXPECT_EQ(v.GetCapacity(), 16u);

    // The raw slots of _Insert are the caller's to construct.
    TypeParam* pSlot = v._Insert(2, 1);
    // The slot already counts as an element, so it must be constructed before the vector reads or
    // destroys it. The 0 that was at index 2 is now at index 3.
    EXPECT_EQ(pSlot, v.GetData() + 2);
    ::new (static_cast<void*>(pSlot)) TypeParam(9);
    EXPECT_EQ(ValueOf(v[2]), 9);
    EXPECT_EQ(ValueOf(v[3]), 0);
    EXPECT_EQ(v.GetCount(), 15u);
}

TYPED_TEST(xVectorTyped, CopiesOfItsOwnElementsSurviveGrowth)
{
    xCTVector<TypeParam> v;
    for (int i = 0; i < 8; ++i)
        v.AddCopy(TypeParam(i));
    // The storage is full at 8, so this call reallocates while its argument refers to the old
    // block. The value 3 must be copied before that block is lost.
    v.AddCopy(v[3]);
    // Nine elements fit in 16, so nothing is reallocated here, but opening the gap at 0 moves the
    // very element being copied.
    v.InsertCopy(0, v[8]);
    // Ten elements plus seven exceed 16, so the source range lies in the block that growth
    // replaces.
    v.AddCopyRange(v.GetData(), 7);
    EXPECT_EQ(Values(v), (std::vector<int>{3, 0, 1, 2, 3, 4, 5, 6, 7, 3, 3, 0, 1, 2, 3, 4, 5}));
    // The source is the range at the insert position, so it moves up by two itself. The copies
    // must still be 0 and 1, with the old 0 following at index 3.
    v.InsertCopyRange(1, v.GetData() + 1, 2);
    EXPECT_EQ(ValueOf(v[1]), 0);
    EXPECT_EQ(ValueOf(v[2]), 1);
    EXPECT_EQ(ValueOf(v[3]), 0);
    EXPECT_EQ(v.GetCount(), 19u);
}

TYPED_TEST(xVectorTyped, CopyFromAssignsThenConstructsOrDestroys)
{
    TypeParam const aSource[] = {TypeParam(10), TypeParam(11), TypeParam(12), TypeParam(13),
                                 TypeParam(14), TypeParam(15), TypeParam(16)};
    xCTVector<TypeParam> v;
    v.CopyFrom(aSource, 5);
    EXPECT_EQ(v.GetCapacity(), 8u);
    // Three elements over five: the first three are assigned and the last two destroyed, within
    // the same capacity.
    v.CopyFrom(aSource + 4, 3);
    EXPECT_EQ(Values(v), (std::vector<int>{14, 15, 16}));
    EXPECT_EQ(v.GetCapacity(), 8u);
    // Seven over three: three are assigned and four constructed, still inside the capacity of 8.
    v.CopyFrom(aSource, 7);
    EXPECT_EQ(Values(v), (std::vector<int>{10, 11, 12, 13, 14, 15, 16}));
    if constexpr (std::is_same_v<TypeParam, xCCounted>)
    {
        // Seven elements in aSource and seven in the vector. A higher count would mean that the
        // shrinking copy had left elements alive.
        EXPECT_EQ(xCCounted::ms_iLive, 14);
    }
    v.CopyFrom(aSource, 0);
    EXPECT_EQ(v.GetData(), nullptr);

    xCTVector<TypeParam> oOther;
    oOther.CopyFrom(aSource, 2);
    xCTVector<TypeParam> oCopy(oOther);
    EXPECT_EQ(Values(oCopy), (std::vector<int>{10, 11}));
    // Through a reference: the self-assignment is meant.
    xCTVector<TypeParam> const& rSelf = oCopy;
    // Self-assignment must not clear the target first, because the target is also the source.
    oCopy = rSelf;
    EXPECT_EQ(Values(oCopy), (std::vector<int>{10, 11}));
}

TYPED_TEST(xVectorTyped, TransferFromTakesTheStorage)
{
    xCTVector<TypeParam> oSource;
    for (int i = 0; i < 9; ++i)
        oSource.AddCopy(TypeParam(i));
    TypeParam const* pData = oSource.GetData();
    xCTVector<TypeParam> oTarget;
    oTarget.AddCopy(TypeParam(99));
    // The target's own element 99 has to be destroyed before the storage is taken over. The source
    // is left empty and without storage, so the block has one owner.
    oTarget.TransferFrom(oSource);
    EXPECT_EQ(oSource.GetCount(), 0u);
    EXPECT_EQ(oSource.GetData(), nullptr);
    EXPECT_EQ(oSource.GetCapacity(), 0u);
    EXPECT_EQ(oTarget.GetData(), pData);
    EXPECT_EQ(oTarget.GetCount(), 9u);
    EXPECT_EQ(oTarget.GetCapacity(), 16u);
    if constexpr (std::is_same_v<TypeParam, xCCounted>)
    {
        // Nine live elements show that none was copied and that 99 is gone.
        EXPECT_EQ(xCCounted::ms_iLive, 9);
    }
}

TYPED_TEST(xVectorTyped, SetLength)
{
    xCTVector<TypeParam> v;
    v.SetLength(10, true);
    EXPECT_EQ(v.GetCapacity(), 10u);
    EXPECT_EQ(Values(v), std::vector<int>(10, 0));
    v[9] = TypeParam(9);
    // An exact shrink reallocates to 4, below the 8 at which the other mode stops.
    v.SetLength(4, true);
    EXPECT_EQ(v.GetCapacity(), 4u);
    v.SetLength(0, true);
    EXPECT_EQ(v.GetCapacity(), 0u);
    EXPECT_EQ(v.GetData(), nullptr);

    // With false the capacity follows the doubling and halving steps: 17 needs 32, 16 fits in half
    // of that, and 3 stops at 8.
    v.SetLength(17, false);
    EXPECT_EQ(v.GetCapacity(), 32u);
    v.SetLength(16, false);
    EXPECT_EQ(v.GetCapacity(), 16u);
    v.SetLength(3, false);
    EXPECT_EQ(v.GetCapacity(), 8u);
    EXPECT_EQ(v.GetCount(), 3u);

    // Exact growth reallocates only storage that is too small.
    v.SetLength(6, true);
    EXPECT_EQ(v.GetCapacity(), 8u);
    v.SetLength(9, true);
    EXPECT_EQ(v.GetCapacity(), 9u);
    EXPECT_EQ(v.GetCount(), 9u);
}

TEST(xVectorTest, NewElementsAreZeroedBytes)
{
    xCTVector<unsigned char> v;
    v.AddCopy(7);
    v.AddCopy(8);
    // Dirty the spare capacity, so zeroes cannot come from fresh memory.
    v.SetLength(8, false);
    for (unsigned i = 2; i < 8; ++i)
        v[i] = 0xAB;
    // The capacity stays at 8, so the 0xAB bytes remain behind the two elements. InsertN and the
    // longer SetLength below must overwrite them with zeroes.
    v.SetLength(2, false);
    v.InsertN(1, 3);
    EXPECT_EQ(Values(v), (std::vector<int>{7, 0, 0, 0, 8}));
    v.SetLength(8, false);
    EXPECT_EQ(Values(v), (std::vector<int>{7, 0, 0, 0, 8, 0, 0, 0}));
    EXPECT_EQ(v.Add(), 0);
}

TEST(xVectorTest, FindAndAddCopyIfNotFound)
{
    xCTVector<int> v;
    int const aValues[] = {4, 5, 4};
    v.AddCopyRange(aValues, 3);
    EXPECT_EQ(v.Find(4), 0u);
    // xCt::uMax is the answer for a value that is not there. For the duplicate 4 above, the first
    // index is returned.
    EXPECT_EQ(v.Find(6), xCt::uMax);
    // A value already present adds nothing, and the reference returned is to the existing element.
    EXPECT_EQ(&v.AddCopyIfNotFound(5), &v[1]);
    v.AddCopyIfNotFound(6);
    EXPECT_EQ(Values(v), (std::vector<int>{4, 5, 4, 6}));
}

TEST(xVectorTest, RemovingTheOnlyElementFreesTheStorage)
{
    xCTVector<xCCounted> v;
    v.AddCopy(xCCounted(1));
    v.Remove(0);
    EXPECT_EQ(v.GetData(), nullptr);
    EXPECT_EQ(v.GetCapacity(), 0u);
    EXPECT_EQ(xCCounted::ms_iLive, 0);
}

// A vector refilled every frame: emptied, it keeps its storage, so the
// refill to the same length allocates nothing.
TEST(xVectorTest, ClearingWhileKeepingTheStorageDestroysTheElementsOnly)
{
    xCTVector<xCCounted> v;
    for (int i = 0; i < 40; ++i)
        v.AddCopy(xCCounted(i));
    xCCounted const* const pData = v.GetData();
    unsigned const uCapacity = v.GetCapacity();
    v.ClearKeepingStorage();
    EXPECT_EQ(v.GetCount(), 0u);
    EXPECT_EQ(xCCounted::ms_iLive, 0);
    EXPECT_EQ(v.GetData(), pData);
    EXPECT_EQ(v.GetCapacity(), uCapacity);
    for (int i = 0; i < 40; ++i)
        v.AddCopy(xCCounted(i));
    EXPECT_EQ(v.GetData(), pData) << "the refill stays in place";
    EXPECT_EQ(v[39].Get(), 39);
    // Clear(), unlike ClearKeepingStorage(), gives the storage back too.
    v.Clear();
    EXPECT_EQ(v.GetData(), nullptr);
}

TEST(xVectorTest, AlignedElementsStayAligned)
{
    struct xSMatrix
    {
        float m_afValues[16];
    };
    // The struct itself needs only the alignment of a float; the 16 comes from the vector's third
    // argument. It must hold for each new block, so the address is checked while growing and while
    // shrinking.
    xCTVector<xSMatrix, xCBasicAllocator, 16> v;
    for (int i = 0; i < 40; ++i)
    {
        v.Add().m_afValues[0] = float(i);
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(v.GetData()) % 16, 0u);
    }
    while (v.GetCount() > 1)
    {
        v.Remove(0);
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(v.GetData()) % 16, 0u);
    }
    EXPECT_EQ(v[0].m_afValues[0], 39.0f);
}

TEST(xVectorTest, BufferViews)
{
    xCTVector<int*> v;
    int a = 1, b = 2;
    v.AddCopy(&a);
    v.AddCopy(&b);
    // A const vector gives a view whose pointers cannot be replaced, though the ints behind them
    // can still be changed. The view shares the vector's storage and must not outlive it.
    xCTBuffer<int* const> oView = static_cast<xCTVector<int*> const&>(v);
    EXPECT_EQ(oView.GetCount(), 2u);
    EXPECT_EQ(oView.GetData(), v.GetData());
    EXPECT_EQ(*oView[1], 2);
    xCTBuffer<int*> oMutable = v;
    xCTBuffer<int* const> oConst = oMutable;
    EXPECT_EQ(oConst.GetData(), v.GetData());
    EXPECT_TRUE(xCTBuffer<int>().IsEmpty());
}

TEST(xVectorTest, StringElements)
{
    using xCString = xCTString<char>;
    xCString const aSource[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta", "iota"};
    xCTVector<xCString> v;
    v.CopyFrom(aSource, 5);
    // "eta", "theta" and "iota" are assigned over the first three strings, and "delta" and
    // "epsilon" are destroyed.
    v.CopyFrom(aSource + 6, 3);
    EXPECT_EQ(v.GetCount(), 3u);
    EXPECT_EQ(v.GetCapacity(), 8u);
    EXPECT_TRUE(v[0].Equals("eta"));
    EXPECT_TRUE(v[2].Equals("iota"));

    // Growing and removing move the strings; each keeps its own text.
    v.AddCopyRange(aSource, 9);
    EXPECT_EQ(v.GetCapacity(), 16u);
    v.Remove(0);
    // After the removal v[5] is "delta". It moves up when the gap at 1 opens, yet its text must
    // arrive intact.
    v.InsertCopy(1, v[5]);
    EXPECT_TRUE(v.Add().IsEmpty());
    char const* aszExpected[] = {"theta", "delta", "iota", "alpha", "beta", "gamma", "delta",
                                 "epsilon", "zeta", "eta", "theta", "iota", ""};
    ASSERT_EQ(v.GetCount(), 13u);
    for (unsigned i = 0; i < 13; ++i)
        EXPECT_TRUE(v[i].Equals(aszExpected[i])) << i << ": " << v[i].Sz();
    EXPECT_EQ(v.Find(xCString("zeta")), 8u);
}

// A block larger than a 32-bit size would wrap to a short block and be overrun.
TEST(xVectorDeathTest, BlocksBeyondThirtyTwoBitsStop)
{
    char const* szStop = "xAndroidInterrupt @ unsigned int _xVectorBlockSize\\(xUInt64, unsigned int\\) "
                         "Common/Kernel/Containers/xVector\\.h";
    // 0x40000000 ints of four bytes make 0x100000000 bytes, which is 0 in 32 bits.
    EXPECT_DEATH(
        {
            xCTVector<int> v;
            v._Grow(0x40000000u);
        },
        szStop);
    // The bytes alone would fit in 32 bits, but doubling from 8 reaches 0x80000000, one too few,
    // and the next step is 0x100000000.
    EXPECT_DEATH(
        {
            xCTVector<char> v;
            v._Grow(0x80000001u);
        },
        szStop);
}
