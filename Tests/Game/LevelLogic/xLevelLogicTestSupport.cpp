// The fixtures of the placed-logic tests.
#include "Tests/Game/LevelLogic/xLevelLogicTestSupport.h"

#include "Common/Game/Logic/xGameProbe.h"
#include "Common/Game/Logic/xGoDelegate.h"

#include <gtest/gtest.h>

// Registers the two fixture classes so that they can be created and loaded through reflection, and
// holds the helpers that go through the engine's own paths. A probe gets its test by reading a
// prepared record, a note call is created by its signal, and a script method runs through a
// delegate that looks its target up by name.
xREGISTER_CLASS(xCNoteCall);
xREGISTER_CLASS(xCFixedAnswerTest);

void xLoadProbeTest(xCGameProbe& probe, xIGameTest* test)
{
    xCTestRecordSerializer oLoader(false);
    ASSERT_TRUE(oLoader.PushLoadInfo());
    oLoader.AddLoadedClassInfo(0x201B, "xCGameProbe"_xs, xSClassInfo(1, 1));
    oLoader.AddPointer(test);
    ASSERT_TRUE(probe.Serialize(oLoader));
}

void xNote(xCGameCallSignal& signal, char const* label)
{
    xISerializableCall0* const pCall = signal.CreateCall(*xCTRegisterClass<xCNoteCall>::MetaClass());
    ASSERT_NE(pCall, nullptr);
    static_cast<xCNoteCall*>(pCall)->m_sLabel = label;
}

std::vector<xCTestRecordSerializer::xSToken> xRecordTokens(std::function<bool(xISerializer&)> const& steps)
{
    xCTestRecordSerializer oSaver(true);
    EXPECT_TRUE(steps(oSaver));
    return oSaver.GetValues();
}

bool xCLevelLogicTest::Invoke(xCGameObject& target, xUInt32 methodId, std::vector<xCVariant> arguments,
                              xCVariant* result)
{
    xCGoDelegate oDelegate;
    oDelegate.Initialize(target);
    // The name has the form level:object, so a target named "dial" is looked up as "level:dial".
    std::string const sName = std::string("level:") + target.GetGoName().Sz();
    oDelegate.GrabTarget().SetTargetName(xCTStr<char>(sName.c_str()));
    oDelegate.SetMethodId(methodId);
    oDelegate.Resolve();
    xCVariant oIgnored;
    // A caller that wants no result still gives TryInvoke a variant to write to.
    return oDelegate.TryInvoke(xCTBuffer<xCVariant>(arguments.data(), unsigned(arguments.size())),
                               result ? result : &oIgnored);
}
