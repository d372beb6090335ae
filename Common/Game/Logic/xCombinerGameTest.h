// The combining game test: asks its tests in order and answers their AND or
// their OR, stopping at the first test that decides.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGameTest.h"
#include "Common/Kernel/Containers/xVector.h"

class xCCombinerGameTest : public xIGameTest
{
    xMETA_CLASS(xCCombinerGameTest, xIGameTest, 0x00002019);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCCombinerGameTest() = default;
    xCCombinerGameTest(xCCombinerGameTest const&) = delete;
    xCCombinerGameTest& operator=(xCCombinerGameTest const&) = delete;
    ~xCCombinerGameTest() override;

    // AND of none is true, OR of none false; a test that cannot answer
    // leaves the combiner without an answer.
    bool _Call(bool& answer) override;
    // Appends the test, which joins the combiner's probe (registered at once
    // when the probe is).
    bool TryUse(xIGameTest& test) override;
    void SetProbe(xCGameProbe& probe) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void OnPostGameRegister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source) override;
    // The base part, the tests as owned objects, the mode.
    bool Serialize(xISerializer& serializer) override;
    // "[NOT(]a AND b[)]", "... OR ..."; nothing without a test.
    void BuildShortName(xCTString<char>& name) const override;

    xCTVector<xIGameTest*> const& GetTests() const { return m_vpTests; }
    void ClearTests();

    // True combines with AND, false with OR.
    bool m_bAnd = false;

private:
    xCTVector<xIGameTest*> m_vpTests;
};
