// Method references, readers and the tests and probes that use them: what
// can be invoked, the level-check texts, the answers of the combining and
// method tests with their bounds.
#include "Tests/Game/Scene/xGameSceneTestSupport.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Reflection/xSharedMetaTypes.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Logic/xCombinerGameTest.h"
#include "Common/Game/Logic/xGameProbe.h"
#include "Common/Game/Logic/xGoDelegate.h"
#include "Common/Game/Logic/xGoDelegateGameTest.h"
#include "Common/Game/Logic/xGoReader.h"

#include <cmath>
#include <string>
#include <vector>

// A target whose methods answer what the test sets.
class xCAnswerGo : public xCGameObject
{
    xMETA_CLASS(xCAnswerGo, xCGameObject, 0x7E570E41u);

public:
    // Registers three methods and one field under fixed ids. The tests address the members by
    // these numbers, so an id changed here must change in every test that uses it.
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder oClass(meta);
        oClass.Version(1, 0);
        xMETA_METHOD(oClass, 0x7E570E42u, Sc_IsOpen);
        xMETA_METHOD(oClass, 0x7E570E43u, Sc_GetLevelValue);
        xMETA_METHOD(oClass, 0x7E570E44u, Sc_GetCount);
        xMETA_ATTRIBUTE(oClass, 0x7E570E45u, m_iField);
    }

    // The default name lets the class be constructed without arguments; the tests pass a name
    // because references find the object by it.
    explicit xCAnswerGo(char const* name = "") { SetGoName(xCTStr<char>(name)); }

    bool Sc_IsOpen() { return m_bOpen; }
    float Sc_GetLevelValue() { return m_fValue; }
    int Sc_GetCount() { return m_iCount; }

    // The methods read these values when they run, so a test may change them after a reference has
    // been resolved and the next invocation returns the new value.
    bool m_bOpen = true;
    float m_fValue = 0.0f;
    int m_iCount = 0;
    // Not zero, so a read that yields 17 cannot be mistaken for a default value.
    int m_iField = 17;
};
xREGISTER_CLASS(xCAnswerGo);

// A test that answers what it is told, or nothing, and counts its questions.
class xCCountedGameTest : public xIGameTest
{
    xMETA_CLASS(xCCountedGameTest, xIGameTest, 0x7E570E46u);

public:
    xCCountedGameTest() = default;
    // Keeps the name pointer without copying the text, so the name must outlive the test object;
    // string literals do.
    xCCountedGameTest(bool answers, bool answer, char const* name) : m_bAnswers(answers), m_bAnswer(answer), m_szName(name) {}
    // The return value says whether there is an answer at all, and the parameter carries the
    // answer itself. The count goes up in both cases, so a test that cannot answer still shows
    // that it was asked.
    bool _Call(bool& answer) override
    {
        ++m_iAsked;
        answer = m_bAnswer;
        return m_bAnswers;
    }
    void BuildShortName(xCTString<char>& name) const override { name = xCTStr<char>(m_szName); }

    bool m_bAnswers = true;
    bool m_bAnswer = true;
    char const* m_szName = "t";
    int m_iAsked = 0;
};
xREGISTER_CLASS(xCCountedGameTest);

namespace
{
// Scene with one level that holds two objects: "owner", from which references are resolved, and
// "door", at which they point.
class xCGoDelegateTest : public xCGameSceneTest
{
protected:
    void SetUp() override
    {
        xCGameSceneTest::SetUp();
        xCGameLevel& rLevel = MakeLevel({"owner"});
        m_pTarget = new xCAnswerGo("door");
        // Added after the level was made with "owner", so index 0 below is still the owner.
        rLevel.AddGameObject(*m_pTarget);
        Scene().AddLevel(rLevel, false);
        m_pOwner = &Object(rLevel, 0);
    }
    // Copies the entry texts into standard strings, in report order, so that a whole report can be
    // compared with one expected vector.
    std::vector<std::string> Texts(xCGameReport const& report) const
    {
        std::vector<std::string> vTexts;
        for (xCGameReportEntry const* pEntry : report.GetEntries())
            vTexts.push_back(pEntry->GetText().Sz());
        return vTexts;
    }
    // Sets a reference up completely. The order matters: the owner, the name and the method id
    // must be in place before Resolve looks the target and the method up. It may be called again
    // on a terminated reference, as it initialises first.
    void Point(xCGoDelegate& delegate, char const* target, xUInt32 method)
    {
        delegate.Initialize(*m_pOwner);
        delegate.GrabTarget().SetTargetName(xCTStr<char>(target));
        delegate.SetMethodId(method);
        delegate.Resolve();
    }

    // Plain pointers into the level's objects; the fixture does not delete them.
    xCLoggingGo* m_pOwner = nullptr;
    xCAnswerGo* m_pTarget = nullptr;
};
} // namespace

TEST_F(xCGoDelegateTest, AReferenceInvokesOnlyWhatItFinds)
{
    xCGoDelegate oDelegate;
    Point(oDelegate, "scene:door", 0x7E570E44u);
    // Set after the reference was resolved: the 9 expected below proves that the method runs at
    // the time of the call and that Resolve stored no result.
    m_pTarget->m_iCount = 9;
    xCVariant oResult;
    // The empty buffer stands for a call without arguments.
    ASSERT_TRUE(oDelegate.TryInvoke(xCTBuffer<xCVariant>(), &oResult));
    EXPECT_EQ(*oResult.GetPtr<int>(), 9);
    xCTString<char> sLabel;
    oDelegate.BuildLabel(sLabel);
    // The label drops the "Sc_" prefix of the C++ method name.
    EXPECT_EQ(sLabel, "scene:door.GetCount"_xs);

    // A sub-object the target does not have.
    oDelegate.Unresolve();
    // The id is changed between Unresolve and Resolve, so that the lookup runs again with the new
    // id. The method itself still exists on the door; the missing sub-object alone makes the
    // reference unusable.
    oDelegate.SetSubObjectId(5);
    oDelegate.Resolve();
    EXPECT_FALSE(oDelegate.CanInvoke());
    EXPECT_FALSE(oDelegate.TryInvoke(xCTBuffer<xCVariant>(), &oResult));
    xCGameReport oReport;
    oDelegate.GameCheck(xSGameCheck::ePreStart, oReport, nullptr, "Pre"_xs);
    sLabel = xCTStr<char>();
    oDelegate.BuildLabel(sLabel);
    // Comparing the whole vector also proves that there is just one entry: no second complaint
    // about the method follows the sub-object one.
    EXPECT_EQ(Texts(oReport), (std::vector<std::string>{std::string("Pre ") + sLabel.Sz() + " Sub Object Invalid"}));

    // An empty target, with no method.
    xCGoDelegate oEmpty;
    oEmpty.Initialize(*m_pOwner);
    // Only the scope prefix with no object name after it, which counts as an empty target.
    oEmpty.GrabTarget().SetTargetName("level:"_xs);
    xCGameReport oEmptyReport;
    oEmpty.GameCheck(xSGameCheck::ePreStart, oEmptyReport, nullptr, "Pre"_xs);
    std::vector<std::string> const vTexts = Texts(oEmptyReport);
    // Both problems are reported, the target first and the method second. The assertion guards the
    // two indexed reads below.
    ASSERT_EQ(vTexts.size(), 2u);
    EXPECT_NE(vTexts[0].find(" target error: Pointer ("), std::string::npos) << vTexts[0];
    // The 9 is the length of " is empty", so this compares the end of the text; the part in the
    // middle is left open here.
    EXPECT_EQ(vTexts[0].substr(vTexts[0].size() - 9), " is empty");
    sLabel = xCTStr<char>();
    oEmpty.BuildLabel(sLabel);
    EXPECT_EQ(vTexts[1], std::string("Pre ") + sLabel.Sz() + " method not set");
}

// Terminated, a reference forgets its target, its member and its owner, and
// resolves nothing until it is initialised again.
TEST_F(xCGoDelegateTest, TerminateForgetsTheTargetTheMemberAndTheOwner)
{
    xCGoDelegate oDelegate;
    Point(oDelegate, "scene:door", 0x7E570E44u);
    // Shows that the reference worked before, otherwise the negative checks after Terminate would
    // prove nothing.
    ASSERT_TRUE(oDelegate.CanInvoke());
    oDelegate.Terminate();
    EXPECT_EQ(oDelegate.GetTarget().GetTarget(), nullptr);
    EXPECT_EQ(oDelegate.GetTarget().GetOwner(), nullptr);
    EXPECT_FALSE(oDelegate.GetTarget().IsResolvingEnabled());
    EXPECT_FALSE(oDelegate.CanInvoke());
    // The name survives Terminate; what goes is the resolved target and the link to the owner.
    EXPECT_EQ(oDelegate.GetTarget().GetTargetName(), "scene:door"_xs);

    Point(oDelegate, "scene:door", 0x7E570E44u);
    EXPECT_TRUE(oDelegate.CanInvoke());
}

TEST_F(xCGoDelegateTest, EveryScriptMethodOfAGameObjectIsReachableByItsId)
{
    xCMetaClass const* const pClass = dynamic_cast<xCMetaClass const*>(m_pTarget->GetMetaClass());
    ASSERT_NE(pClass, nullptr);
    // The last three ids are registered by xCAnswerGo; the nine before them are not, so the lookup
    // has to reach the methods inherited from its base classes.
    for (xUInt32 u32Id : {0x0013701Eu, 0x015671AEu, 0x015671ADu, 0x02997808u, 0x02997809u, 0x031BF6D7u, 0x02997B1Cu,
                          0x02997D98u, 0x0299B035u, 0x7E570E42u, 0x7E570E43u, 0x7E570E44u})
    {
        // A new reference for each id, so that no resolved method carries over from the previous
        // one.
        xCGoDelegate oDelegate;
        Point(oDelegate, "scene:door", u32Id);
        EXPECT_TRUE(oDelegate.CanInvoke()) << std::hex << u32Id;
    }
    xCGoDelegate oName;
    Point(oName, "scene:door", 0x0013701Eu);
    xCVariant oResult;
    ASSERT_TRUE(oName.TryInvoke(xCTBuffer<xCVariant>(), &oResult));
    // The method returns a character pointer, so the texts are compared and not the addresses.
    EXPECT_STREQ(*oResult.GetPtr<char const*>(), "door");
}

TEST_F(xCGoDelegateTest, AReaderReadsAFieldOrAMethodsResult)
{
    xCGoReader oReader;
    // Unlike a delegate, a reader is also told the value type that it has to deliver, here int.
    oReader.Initialize(*m_pOwner, *xTGetValueMetaTypeOf<int>());
    oReader.GrabTarget().SetTargetName("scene:door"_xs);
    xCVariant oValue;
    // The target is named but no member is set, so there is nothing to read.
    EXPECT_FALSE(oReader.TryRead(oValue));
    // A reader takes field ids and method ids through the same setter: this one is the field, the
    // one set further down is GetCount.
    oReader.SetMemberId(0x7E570E45u);
    oReader.Resolve();
    ASSERT_TRUE(oReader.TryRead(oValue));
    EXPECT_EQ(*oValue.GetPtr<int>(), 17);
    oReader.Unresolve();
    m_pTarget->m_iCount = 4;
    oReader.SetMemberId(0x7E570E44u);
    oReader.Resolve();
    // A fresh variant, so the 17 read before cannot pass for the method's result.
    xCVariant oResult;
    ASSERT_TRUE(oReader.TryRead(oResult));
    EXPECT_EQ(*oResult.GetPtr<int>(), 4);
}

// The text forms name the target by the reference's text, "name(type)".
TEST_F(xCGoDelegateTest, TextFormsNameTheTargetReferenceAndTheMember)
{
    // Generic, so that the same formatting serves delegates and readers.
    auto const Text = [](auto const& value) {
        xCTString<char> sText;
        xStringBlindFormat(sText, "{0}", value);
        return std::string(sText.Sz());
    };
    xCGoDelegate oDelegate;
    // Id 0 means that no member is chosen and prints as "<None>". An id that is set but unknown to
    // the target, as in the next step, prints as "<not found>".
    Point(oDelegate, "scene:door", 0u);
    EXPECT_EQ(Text(oDelegate), "scene:door(xCGameObject).<None>");
    oDelegate.Unresolve();
    oDelegate.SetMethodId(0x7E570EFFu);
    oDelegate.Resolve();
    EXPECT_EQ(Text(oDelegate), "scene:door(xCGameObject).<not found>");
    oDelegate.Unresolve();
    oDelegate.SetMethodId(0x7E570E44u);
    oDelegate.Resolve();
    EXPECT_EQ(Text(oDelegate), "scene:door(xCGameObject).GetCount");
    xCTString<wchar_t> sWide;
    xStringBlindFormat(sWide, L"{0}", oDelegate);
    EXPECT_EQ(std::wstring(sWide.Sz()), L"scene:door(xCGameObject).GetCount");

    xCGoReader oReader;
    oReader.Initialize(*m_pOwner, *xTGetValueMetaTypeOf<int>());
    oReader.GrabTarget().SetTargetName("scene:door"_xs);
    // Resolve has not been called on this reader yet; its text needs only the target name and the
    // type.
    EXPECT_EQ(Text(oReader), "scene:door(xCGameObject).<None>");
    oReader.SetMemberId(0x7E570EFFu);
    oReader.Resolve();
    EXPECT_EQ(Text(oReader), "scene:door(xCGameObject).<not found>");
    oReader.Unresolve();
    oReader.SetMemberId(0x7E570E44u);
    oReader.Resolve();
    EXPECT_EQ(Text(oReader), "scene:door(xCGameObject).GetCount");
    sWide = xCTStr<wchar_t>();
    xStringBlindFormat(sWide, L"{0}", oReader);
    EXPECT_EQ(std::wstring(sWide.Sz()), L"scene:door(xCGameObject).GetCount");

    // The empty-reference warning ends with the reference's text too.
    xCGoDelegate oEmpty;
    oEmpty.Initialize(*m_pOwner);
    oEmpty.GrabTarget().SetTargetName("level:"_xs);
    xCGameReport oReport;
    oEmpty.GameCheck(xSGameCheck::ePreStart, oReport, nullptr, "Pre"_xs);
    ASSERT_FALSE(Texts(oReport).empty());
    std::string const sWarning = Texts(oReport)[0];
    // The search text starts with the closing bracket of the pointer description, which ties the
    // reference's text to its place right after it.
    EXPECT_NE(sWarning.find("): level:(xCGameObject) is empty"), std::string::npos) << sWarning;
}

TEST_F(xCGoDelegateTest, CombinersStopAtTheFirstTestThatDecides)
{
    // One combination: the tests to combine, whether the combiner can answer, the answer it should
    // give, and how often the last test should have been asked.
    struct xSCase
    {
        bool m_bAnd;
        std::vector<xCCountedGameTest> m_voTests;
        bool m_bAnswers, m_bAnswer;
        int m_iAskedLast;
    };
    // Without tests, AND answers true and OR answers false. In the third case b is false, which
    // settles AND before c. In the fourth, a cannot answer, so the whole OR gives no answer and b
    // is not asked, although its true would have decided. In the last, a is false and leaves OR
    // open, so b is asked once and decides.
    std::vector<xSCase> const vCases = {
        {true, {}, true, true, 0},
        {false, {}, true, false, 0},
        // The third, which cannot answer, is never asked.
        {true, {{true, true, "a"}, {true, false, "b"}, {false, false, "c"}}, true, false, 0},
        {false, {{false, true, "a"}, {true, true, "b"}}, false, false, 0},
        {false, {{true, false, "a"}, {true, true, "b"}}, true, true, 1},
    };
    for (xSCase const& rCase : vCases)
    {
        // Declared before the combiner that is given it, so it is destroyed after the combiner.
        xCGameProbe oProbe(*m_pOwner);
        xCCombinerGameTest oCombiner;
        oCombiner.m_bAnd = rCase.m_bAnd;
        oCombiner.SetProbe(oProbe);
        std::vector<xCCountedGameTest*> vpTests;
        for (xCCountedGameTest const& rTest : rCase.m_voTests)
        {
            // The table is const and serves only as a pattern. The pointers to the new tests are
            // kept so that their counters can be read after the call.
            vpTests.push_back(new xCCountedGameTest(rTest.m_bAnswers, rTest.m_bAnswer, rTest.m_szName));
            oCombiner.TryUse(*vpTests.back());
        }
        // Starts as the opposite of the expected answer, so a combiner that leaves it unwritten
        // fails the check.
        bool bAnswer = !rCase.m_bAnswer;
        EXPECT_EQ(oCombiner.Call(bAnswer), rCase.m_bAnswers);
        // Without an answer the value of bAnswer means nothing and is not compared.
        if (rCase.m_bAnswers)
        {
            EXPECT_EQ(bAnswer, rCase.m_bAnswer);
        }
        if (!vpTests.empty())
        {
            EXPECT_EQ(vpTests.back()->m_iAsked, rCase.m_iAskedLast);
        }
    }
    xCCombinerGameTest oNamed;
    oNamed.m_bAnd = true;
    // Filled beforehand to show that BuildShortName replaces the text. Without tests the result is
    // empty even when negated: no "NOT()" remains.
    xCTString<char> sName = "x"_xs;
    oNamed.m_bNegate = true;
    oNamed.BuildShortName(sName);
    EXPECT_EQ(sName, ""_xs);
    oNamed.TryUse(*new xCCountedGameTest(true, true, "a"));
    oNamed.TryUse(*new xCCountedGameTest(true, true, "b"));
    oNamed.BuildShortName(sName);
    EXPECT_EQ(sName, "NOT(a AND b)"_xs);

    // With no test in the probe, Ask gives true for either argument, while Call reports that there
    // is no answer.
    xCGameProbe oEmpty(*m_pOwner);
    bool bAnswer = false;
    EXPECT_TRUE(oEmpty.Ask(true));
    EXPECT_TRUE(oEmpty.Ask(false));
    EXPECT_FALSE(oEmpty.Call(bAnswer));
}

TEST_F(xCGoDelegateTest, RangeTestsAnswerWithinTheirBounds)
{
    xCFloatGoDelegateGameTest oFloat;
    Point(oFloat.m_oDelegate, "scene:door", 0x7E570E43u);
    struct xSCase
    {
        float m_fValue;
        bool m_bInside;
    };
    // The cases fit default bounds of 0 and 1, both inclusive. Negative zero compares equal to 0
    // and is inside. NaN is outside, yet still counts as an answer, since Call has to return true.
    for (xSCase const& rCase : {xSCase{1.0f, true}, xSCase{-0.0f, true}, xSCase{1.0001f, false},
                                xSCase{std::nanf(""), false}, xSCase{-0.5f, false}})
    {
        m_pTarget->m_fValue = rCase.m_fValue;
        bool bAnswer = !rCase.m_bInside;
        ASSERT_TRUE(oFloat.Call(bAnswer));
        EXPECT_EQ(bAnswer, rCase.m_bInside) << rCase.m_fValue;
    }
    // With min 5 above max 2 no value fits: 1 is below min, 3 is below min and above max, and 6 is
    // above max. The bounds are not swapped, and the test goes on answering.
    oFloat.m_fMin = 5.0f;
    oFloat.m_fMax = 2.0f;
    for (float fValue : {1.0f, 3.0f, 6.0f})
    {
        m_pTarget->m_fValue = fValue;
        bool bAnswer = true;
        ASSERT_TRUE(oFloat.Call(bAnswer));
        EXPECT_FALSE(bAnswer) << fValue;
    }
    xCGameReport oReport;
    oFloat.GameCheck(xSGameCheck::ePreStart, oReport, nullptr);
    ASSERT_FALSE(oReport.GetEntries().IsEmpty());
    // Only the last entry is compared, so entries that come before the bounds warning do not
    // matter.
    EXPECT_EQ(std::string(oReport.GetEntries()[oReport.GetEntries().GetCount() - 1]->GetText().Sz()), "Min (5) is greater than max (2)");

    xCIntGoDelegateGameTest oInt;
    Point(oInt.m_oDelegate, "scene:door", 0x7E570E44u);
    // With the lower bound switched off only the upper one counts, so -7 passes because it is not
    // above 3.
    oInt.m_bUseMin = false;
    oInt.m_iMax = 3;
    m_pTarget->m_iCount = -7;
    bool bAnswer = false;
    ASSERT_TRUE(oInt.Call(bAnswer));
    EXPECT_TRUE(bAnswer);

    // A method that cannot be invoked gives no answer.
    xCBoolGoDelegateGameTest oBool;
    Point(oBool.m_oDelegate, "scene:nobody", 0x7E570E42u);
    EXPECT_FALSE(oBool.Call(bAnswer));
    Point(oBool.m_oDelegate, "scene:door", 0x7E570E42u);
    m_pTarget->m_bOpen = false;
    // The closed door answers false and the negation turns it into true. The unresolvable target
    // above gave no answer at all, which is a different outcome.
    oBool.m_bNegate = true;
    ASSERT_TRUE(oBool.Call(bAnswer));
    EXPECT_TRUE(bAnswer);
}

// The save-game check names the tested object by its reference's text; an
// object that a store saves, or a test with no target, gives no entry.
TEST_F(xCGoDelegateTest, TheSaveGameCheckWarnsOfATestedObjectThatIsNotSaved)
{
    struct xSCase
    {
        // Points at one of the three local tests below, so a single loop can run them through
        // their common base.
        xCGoDelegateGameTestBase* m_pTest;
        char const* m_szText;
    };
    xCBoolGoDelegateGameTest oBool;
    xCFloatGoDelegateGameTest oFloat;
    xCIntGoDelegateGameTest oInt;
    for (xSCase const& rCase : {xSCase{&oBool, "Bool Game Test : scene:door(xCGameObject) is tested but not saved"},
                                xSCase{&oFloat, "Float Game Test : scene:door(xCGameObject) is tested but not saved"},
                                xSCase{&oInt, "Int Game Test : scene:door(xCGameObject) is tested but not saved"}})
    {
        // All three tests get the bool method, even those for float and int. This check still
        // gives one entry each, as it concerns the target and not the method's result type.
        Point(rCase.m_pTest->m_oDelegate, "scene:door", 0x7E570E42u);
        xCGameReport oReport;
        rCase.m_pTest->GameCheck(xSGameCheck::eSaveGame, oReport, nullptr);
        EXPECT_EQ(Texts(oReport), (std::vector<std::string>{rCase.m_szText}));
    }
    xCBoolGoDelegateGameTest oNoTarget;
    // Initialised with an owner but given no target name, so there is no object whose saving could
    // be questioned.
    oNoTarget.m_oDelegate.Initialize(*m_pOwner);
    xCGameReport oReport;
    oNoTarget.GameCheck(xSGameCheck::eSaveGame, oReport, nullptr);
    EXPECT_TRUE(Texts(oReport).empty());
}

// The editor offers a test only the script methods without argument that
// return its result type.
TEST_F(xCGoDelegateTest, EachTestOffersOnlyScriptMethodsOfItsResultType)
{
    xCMetaClass const* const pClass = dynamic_cast<xCMetaClass const*>(m_pTarget->GetMetaClass());
    ASSERT_NE(pClass, nullptr);
    xIMetaMethod const* const pBool = pClass->FindMethod(0x7E570E42u, true);
    xIMetaMethod const* const pFloat = pClass->FindMethod(0x7E570E43u, true);
    xIMetaMethod const* const pInt = pClass->FindMethod(0x7E570E44u, true);
    ASSERT_TRUE(pBool && pFloat && pInt);
    EXPECT_TRUE(pBool->HasItemFlags(xSMetaItemFlag::eScriptMethod));
    // Each selector is tried on its own type and on one of the others, so one that accepted
    // everything would fail.
    EXPECT_TRUE(_xGameTestBoolMethodSelector(*pBool));
    EXPECT_FALSE(_xGameTestBoolMethodSelector(*pFloat));
    EXPECT_TRUE(_xGameTestFloatMethodSelector(*pFloat));
    EXPECT_FALSE(_xGameTestFloatMethodSelector(*pInt));
    EXPECT_TRUE(_xGameTestIntMethodSelector(*pInt));
    EXPECT_FALSE(_xGameTestIntMethodSelector(*pBool));
    EXPECT_TRUE(_xIsValidIntGameTestReturnType(*xTGetValueMetaTypeOf<int>()));
    // The result type has to match exactly: unsigned is refused where int is expected.
    EXPECT_FALSE(_xIsValidIntGameTestReturnType(*xTGetValueMetaTypeOf<unsigned>()));
    EXPECT_TRUE(_xIsValidBoolGameTestReturnType(*xTGetValueMetaTypeOf<bool>()));
    EXPECT_TRUE(_xIsValidFloatGameTestReturnType(*xTGetValueMetaTypeOf<float>()));

    // A method of the game object that is not a script method, and one with an argument.
    xCMetaClass const* const pObject = dynamic_cast<xCMetaClass const*>(xTGetMetaClassOf<xCGameObject>());
    ASSERT_NE(pObject, nullptr);
    for (xIMetaMethod const* pMethod : pObject->GetMethods())
    {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        bool const bScript = std::string(pMethod->GetName().Sz()).rfind("Sc_", 0) == 0;
        // Compares both ways: a method with the prefix must carry the flag, and one without it
        // must not.
        EXPECT_EQ(pMethod->HasItemFlags(xSMetaItemFlag::eScriptMethod), bScript) << pMethod->GetName().Sz();
        // An argument rules a method out for all three selectors, whatever it returns.
        if (pMethod->GetArgumentCount() > 0)
        {
            EXPECT_FALSE(_xGameTestBoolMethodSelector(*pMethod) || _xGameTestIntMethodSelector(*pMethod) ||
                         _xGameTestFloatMethodSelector(*pMethod))
                << pMethod->GetName().Sz();
        }
    }
}

// A target renamed from another reference forgets a method of the former
// target's own class; a method of the game object stays good for any target.
TEST_F(xCGoDelegateTest, AnAssignedTargetKeepsOnlyTheGameObjectsMethods)
{
    // Of the same class as the door, so it does have a GetCount of its own; the reference drops
    // the method all the same.
    xCAnswerGo* const pWindow = new xCAnswerGo("window");
    m_pTarget->GetLevel()->AddGameObject(*pWindow);
    // Holds only a name, with no owner and nothing resolved.
    xCTGoPtr<xCGameObject> oWindow;
    oWindow.SetTargetName("scene:window"_xs);

    xCGoDelegate oOwn;
    Point(oOwn, "scene:door", 0x7E570E44u);
    ASSERT_TRUE(oOwn.CanInvoke());
    // Assigning through GrabTarget is enough to find the new object; no Resolve follows.
    oOwn.GrabTarget() = oWindow;
    EXPECT_EQ(oOwn.GetTarget().GetTarget(), pWindow);
    EXPECT_EQ(oOwn.GetResolvedMethod(), nullptr);
    EXPECT_FALSE(oOwn.CanInvoke());

    xCGoDelegate oBase;
    // This id belongs to a method inherited from the game object, so it stays resolved and the
    // next call runs on the window.
    Point(oBase, "scene:door", 0x0013701Eu);
    ASSERT_TRUE(oBase.CanInvoke());
    oBase.GrabTarget() = oWindow;
    xCVariant oResult;
    ASSERT_TRUE(oBase.TryInvoke(xCTBuffer<xCVariant>(), &oResult));
    EXPECT_STREQ(*oResult.GetPtr<char const*>(), "window");

    xCGoReader oReader;
    oReader.Initialize(*m_pOwner, *xTGetValueMetaTypeOf<int>());
    oReader.GrabTarget().SetTargetName("scene:door"_xs);
    // The id of a field that xCAnswerGo registers itself; the reader drops it on assignment just
    // as the delegate drops the method.
    oReader.SetMemberId(0x7E570E45u);
    oReader.Resolve();
    ASSERT_TRUE(oReader.CanRead());
    oReader.GrabTarget() = oWindow;
    EXPECT_FALSE(oReader.CanRead());
}
