// Bound calls: invocation of member and plain functions, the empty call, equality.
#include "Common/Kernel/Application/xCall.h"

#include <gtest/gtest.h>

namespace
{

enum class xEIteration
{
    // Must stay 0: an empty call returns a value-initialised result, which for this enumeration is
    // Continue.
    Continue = 0,
    Stop = 1,
};

class xCBase
{
public:
    virtual ~xCBase() = default;
    virtual int Who() { return 1; }
    void Add(int value) { m_iSum += value; }
    // Same signature as Add, so that two calls on one object can differ in nothing but the
    // function.
    void Other(int value) { m_iSum -= value; }
    int Get() const { return m_iSum; }

    int m_iSum = 0;
};

class xCDerived : public xCBase
{
public:
    int Who() override { return 2; }
};

// A second base sits at an offset in the object, so binding it adjusts the pointer.
class xCSecond
{
public:
    virtual ~xCSecond() = default;
    virtual int Name() { return 10; }
    int m_iSecond = 0;
};

class xCBoth : public xCBase, public xCSecond
{
public:
    // Reads a member of the second base, so a call made with an unadjusted object pointer would
    // not give the expected 20 + 3.
    int Name() override { return 20 + m_iSecond; }
};

class xCRecorder
{
public:
    void Three(int a, char const* b, double c)
    {
        m_iA = a;
        m_pB = b;
        m_dC = c;
    }
    void Bump(int& value) { ++value; }
    xEIteration Visit(int value) { return value > 2 ? xEIteration::Stop : xEIteration::Continue; }

    int m_iA = 0;
    char const* m_pB = nullptr;
    double m_dC = 0.0;
};

// Shared by the plain functions below, which have no object to keep state in. A test that reads it
// has to reset it first.
int g_iPlainCalls = 0;
int PlainMain()
{
    ++g_iPlainCalls;
    return 7;
}
void PlainAdd(int value) { g_iPlainCalls += value; }
void PlainOther(int value) { g_iPlainCalls -= value; }

} // namespace

TEST(xCallTest, MemberFunctionsReceiveTheArgumentsAndReturnTheResult)
{
    xCRecorder oRecorder;
    char const* pText = "b";
    xCTCall3<int, char const*, double> oThree(&oRecorder, &xCRecorder::Three);
    oThree(1, pText, 2.5);
    EXPECT_EQ(oRecorder.m_iA, 1);
    // Compares addresses: the pointer argument must arrive unchanged, not as a copy of the text.
    EXPECT_EQ(oRecorder.m_pB, pText);
    EXPECT_EQ(oRecorder.m_dC, 2.5);

    int iValue = 4;
    // The reference is part of the argument type. If the call passed a copy on, iValue would stay
    // 4.
    xCTCall1<int&> oBump(&oRecorder, &xCRecorder::Bump);
    oBump(iValue);
    EXPECT_EQ(iValue, 5) << "a reference argument reaches the caller's variable";

    xCTCall1<int, xEIteration> oVisit(&oRecorder, &xCRecorder::Visit);
    EXPECT_EQ(oVisit(1), xEIteration::Continue);
    EXPECT_EQ(oVisit(3), xEIteration::Stop);

    xCBase oBase;
    oBase.m_iSum = 9;
    xCTCall0<int> oGet(&oBase, &xCBase::Get);
    EXPECT_EQ(oGet(), 9) << "const member function";
}

TEST(xCallTest, VirtualFunctionReachesTheOverride)
{
    xCDerived oDerived;
    // Bound through the base's function, yet the result is 2: a pointer to a virtual member
    // function looks up the override when it is called.
    xCTCall0<int> oWho(&oDerived, &xCBase::Who);
    EXPECT_EQ(oWho(), 2);

    xCBase* pBase = &oDerived;
    xCTCall0<int> oWhoBase(pBase, &xCBase::Who);
    EXPECT_EQ(oWhoBase(), 2);
    // One call was made from the derived pointer and the other from the base pointer. They must be
    // equal, or a listener could not be removed through a base pointer.
    EXPECT_TRUE(oWho == oWhoBase) << "the same object seen through its base is the same call";

    xCBoth oBoth;
    oBoth.m_iSecond = 3;
    // Name belongs to the second base, so the object pointer is adjusted when bound. The
    // comparison below binds the adjusted pointer directly and has to come out equal.
    xCTCall0<int> oName(&oBoth, &xCSecond::Name);
    EXPECT_EQ(oName(), 23);
    EXPECT_TRUE(oName == xCTCall0<int>(static_cast<xCSecond*>(&oBoth), &xCSecond::Name));
}

TEST(xCallTest, PlainFunctions)
{
    // Reset because the counter is global. PlainMain then adds 1 and PlainAdd adds 5, giving 6.
    g_iPlainCalls = 0;
    xCTCall0<int> oMain(&PlainMain);
    EXPECT_EQ(oMain(), 7);
    xCTCall1<int> oAdd(&PlainAdd);
    oAdd(5);
    EXPECT_EQ(g_iPlainCalls, 6);
}

TEST(xCallTest, EmptyCallDoesNothingAndReturnsDefault)
{
    xCTCall1<bool, void> oEmpty;
    EXPECT_TRUE(oEmpty.IsEmpty());
    // Calling an empty call is allowed and has no effect, so callers need not test IsEmpty first.
    oEmpty(true);

    EXPECT_EQ(xCTCall0<int>()(), 0);
    EXPECT_EQ((xCTCall1<int, xEIteration>()(3)), xEIteration::Continue);

    xCBase oBase;
    // An object without a function still counts as empty, so the call below leaves the sum at 0.
    // The cast gives the null pointer a member function type, which selects the right constructor.
    xCTCall1<int> oNullMethod(&oBase, static_cast<void (xCBase::*)(int)>(nullptr));
    EXPECT_TRUE(oNullMethod.IsEmpty());
    oNullMethod(3);
    EXPECT_EQ(oBase.m_iSum, 0);
    // A null plain function gives an empty call as well; here the cast selects the constructor for
    // plain functions.
    EXPECT_TRUE(xCTCall1<int>(static_cast<void (*)(int)>(nullptr)).IsEmpty());

    EXPECT_FALSE(xCTCall1<int>(&oBase, &xCBase::Add).IsEmpty());
    EXPECT_FALSE(xCTCall1<int>(&PlainAdd).IsEmpty());
}

TEST(xCallTest, EqualityNeedsTheSameObjectAndTheSameFunction)
{
    xCBase oFirst;
    xCBase oSecond;
    using xCCall = xCTCall1<int>;
    xCCall const oAdd(&oFirst, &xCBase::Add);

    struct xSCase
    {
        char const* m_pName;
        xCCall m_oLeft;
        xCCall m_oRight;
        // The expected result for the pair. Two empty calls are equal, while an empty and a bound
        // call differ, as do a plain and a member function.
        bool m_bEqual;
    };
    xSCase const aCases[] = {
        {"copy", oAdd, xCCall(oAdd), true},
        {"same object and function", oAdd, xCCall(&oFirst, &xCBase::Add), true},
        {"other function", oAdd, xCCall(&oFirst, &xCBase::Other), false},
        {"other object", oAdd, xCCall(&oSecond, &xCBase::Add), false},
        {"two empty calls", xCCall(), xCCall(), true},
        {"empty and bound", xCCall(), oAdd, false},
        {"same plain function", xCCall(&PlainAdd), xCCall(&PlainAdd), true},
        {"other plain function", xCCall(&PlainAdd), xCCall(&PlainOther), false},
        {"plain and member", xCCall(&PlainAdd), oAdd, false},
    };
    for (xSCase const& oCase : aCases)
    {
        EXPECT_EQ(oCase.m_oLeft == oCase.m_oRight, oCase.m_bEqual) << oCase.m_pName;
        // The comparison is repeated with the sides swapped, because a pair of different kinds,
        // such as plain and member, could otherwise pass in one direction and fail in the other.
        EXPECT_EQ(oCase.m_oRight == oCase.m_oLeft, oCase.m_bEqual) << oCase.m_pName;
        EXPECT_EQ(oCase.m_oLeft != oCase.m_oRight, !oCase.m_bEqual) << oCase.m_pName;
    }
}
