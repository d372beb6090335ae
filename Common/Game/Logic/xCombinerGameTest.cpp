// The combining game test.
#include "Common/Game/Logic/xCombinerGameTest.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Logic/xGameProbe.h"
#include "Common/Game/Logic/xOwnedObjects.h"

// Folds a list of owned tests into one answer and keeps those tests in step with itself. The
// probe, registration and the start check are passed on to each non-null test, while a test added
// later is brought up to the combiner's state by TryUse(). Destruction frees the tests through
// ClearTests().
xREGISTER_CLASS(xCCombinerGameTest);

void xCCombinerGameTest::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Combine"_xs).Version(1, 0).Icon(xIcons::Script);
}

xCCombinerGameTest::~xCCombinerGameTest() { ClearTests(); }

void xCCombinerGameTest::ClearTests() { xDestroyOwnedObjects(m_vpTests); }

bool xCCombinerGameTest::_Call(bool& answer)
{
    for (xIGameTest* pTest : m_vpTests)
    {
        bool bAnswer = false;
        // A null entry counts as a test without an answer, but only if the loop gets that far: OR
        // over true, null has already answered true.
        if (!pTest || !pTest->Call(bAnswer))
            return false;
        // One comparison serves both modes, because m_bAnd is also the answer that doesn't decide.
        // With AND, the tests true, false, true stop at the second, since false differs from true,
        // and the answer is false.
        if (bAnswer != m_bAnd)
        {
            answer = bAnswer;
            return true;
        }
    }
    answer = m_bAnd;
    return true;
}

bool xCCombinerGameTest::TryUse(xIGameTest& test)
{
    if (xCGameProbe* const pProbe = GetProbe())
    {
        // The probe is set before registration, the order an added test can rely on. Without a
        // probe yet, SetProbe() hands it over later.
        test.SetProbe(*pProbe);
        if (pProbe->IsGameRegistered())
            test.OnGameRegister();
    }
    m_vpTests.AddCopy(&test);
    return true;
}

void xCCombinerGameTest::SetProbe(xCGameProbe& probe)
{
    xIGameTest::SetProbe(probe);
    for (xIGameTest* pTest : m_vpTests)
        if (pTest)
            pTest->SetProbe(probe);
}

void xCCombinerGameTest::OnGameRegister()
{
    for (xIGameTest* pTest : m_vpTests)
        if (pTest)
            pTest->OnGameRegister();
}

void xCCombinerGameTest::OnGameUnregister()
{
    for (xIGameTest* pTest : m_vpTests)
        if (pTest)
            pTest->OnGameUnregister();
}

void xCCombinerGameTest::OnPostGameRegister()
{
    for (xIGameTest* pTest : m_vpTests)
        if (pTest)
            pTest->OnPostGameRegister();
}

void xCCombinerGameTest::GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source)
{
    if (kind != xSGameCheck::ePreStart)
        return;
    for (xIGameTest* pTest : m_vpTests)
        if (pTest)
            pTest->GameCheck(kind, report, source);
}

bool xCCombinerGameTest::Serialize(xISerializer& serializer)
{
    return xIGameTest::Serialize(serializer) && xSerializeOwnedObjects(serializer, m_vpTests, "", false) &&
           serializer.Serialize(m_bAnd, "");
}

void xCCombinerGameTest::BuildShortName(xCTString<char>& name) const
{
    name = xCTStr<char>();
    if (m_vpTests.IsEmpty())
        return;
    if (m_bNegate)
        name.AddStr("NOT("_xs);
    for (unsigned i = 0; i < m_vpTests.GetCount(); ++i)
    {
        if (i > 0)
            name.AddStr(m_bAnd ? " AND "_xs : " OR "_xs);
        // Each test gets a fresh string because BuildShortName() may replace its argument, as this
        // one does, which would wipe the text built so far. A null test adds nothing but keeps its
        // separator.
        xCTString<char> sPart;
        if (m_vpTests[i])
            m_vpTests[i]->BuildShortName(sPart);
        name.AddStr(sPart);
    }
    if (m_bNegate)
        name.AddChar(')');
}
