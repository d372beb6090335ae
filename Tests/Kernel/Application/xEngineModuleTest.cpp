// The engine-module registry: the global list, the configuration hand-over and
// dynamic modules.
#include "Common/Kernel/Application/xEngineModule.h"

#include "Common/Kernel/Streams/xConfigFile.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A test module enters the global list when it is constructed and leaves it when it is destroyed,
// so the scopes in the tests decide what is registered. Walk joins the listed names into one
// string, which is compared with a baseline taken before the test added its modules. For the
// configuration, PreInitialize gives a module the file and ties it to the engine's signal, and
// Notify then reaches its callbacks and ConfigFileModified. Both write to a log that the modules
// of a test share, which makes the order visible.
class xCTestModule : public xIEngineModule
{
public:
    explicit xCTestModule(char const* name, std::string* log = nullptr) : m_szName(name), m_pLog(log) {}

    xCTStr<char> GetName() const override { return xCTStr<char>(m_szName); }
    void ConfigFileModified() override { _Log("modified"); }

    void AddCallback() { m_oConfigCallbacks.Add(xCConfigSignal::xCCall(this, &xCTestModule::OnConfig)); }
    void OnConfig(xCConfigFile const&) { _Log("callback"); }

private:
    void _Log(char const* what)
    {
        if (!m_pLog)
            return;
        *m_pLog += m_szName;
        *m_pLog += ':';
        *m_pLog += what;
        *m_pLog += ' ';
    }

    char const* m_szName;
    std::string* m_pLog;
};

// The names of the modules of the list from its first to its last.
std::string Walk()
{
    std::string sNames;
    xIEngineModule::xSList const* pList = xIEngineModule::GetGlobalList();
    // No list at all is a state of its own: the list is gone once its last module has left.
    if (!pList)
        return "(none)";
    // The end of the list is marked by GetEnd, so the loop compares with that and not with null.
    for (xIEngineModule* pModule = pList->m_pFirst; pModule != xIEngineModule::GetEnd(); pModule = pModule->GetNext())
        sNames += pModule->GetName().Sz();
    return sNames;
}

// The engine's own global modules (linked into this program) stay listed
// behind the tests' modules.
std::string WalkAfter(std::string const& baseline)
{
    // "(none)" is only a marker from Walk. Appended as it is, it would turn the expected "A" into
    // "A(none)".
    return baseline == "(none)" ? std::string() : baseline;
}
} // namespace

TEST(xEngineModuleTest, TheNewestModuleIsWalkedFirstAndTheLastToLeaveUnbuildsTheList)
{
    std::string const sBaseline = Walk();
    std::string const sRest = WalkAfter(sBaseline);
    unsigned const uGlobal = xIEngineModule::GetGlobalList() ? xIEngineModule::GetGlobalList()->m_uCount : 0u;
    {
        xCTestModule oA("A");
        EXPECT_EQ(Walk(), "A" + sRest);
        {
            xCTestModule oB("B");
            EXPECT_EQ(Walk(), "BA" + sRest);
            EXPECT_EQ(xIEngineModule::GetGlobalList()->m_uCount, uGlobal + 2u);
            EXPECT_FALSE(oB._HackLoadAfter());
        }
        EXPECT_EQ(Walk(), "A" + sRest);
    }
    if (uGlobal == 0)
        EXPECT_EQ(xIEngineModule::GetGlobalList(), nullptr);
    else
        EXPECT_EQ(Walk(), sBaseline);
}

TEST(xEngineModuleTest, TheEnginesSignalReachesCallbacksThenConfigFileModified)
{
    std::string sLog;
    // The file and the signal are declared before the modules, so they are destroyed after them.
    xCConfigFile oFile;
    xIEngineModule::xCConfigSignal oEngineSignal;
    xCTestModule oA("A", &sLog);
    xCTestModule oB("B", &sLog);
    oB.AddCallback();
    oB.AddCallback();

    EXPECT_EQ(oA.GetConfigFile(), nullptr);
    oA.PreInitialize(oFile, oEngineSignal);
    oB.PreInitialize(oFile, oEngineSignal);
    EXPECT_EQ(oA.GetConfigFile(), &oFile);
    // One connection per module: the two callbacks of oB are held in its own signal and do not
    // count here.
    EXPECT_EQ(oEngineSignal.GetCount(), 2u);

    oEngineSignal.Notify(oFile);
    // Modules are notified in the order of their PreInitialize calls, A before B, although the
    // list is walked from B to A.
    EXPECT_EQ(sLog, "A:modified B:callback B:callback B:modified ");
}

TEST(xEngineModuleTest, AMissingDynamicModuleDoesNotLoad)
{
    std::string const sRest = WalkAfter(Walk());
    xCTestModule oA("A");
    EXPECT_FALSE(xIEngineModule::LoadDefaultDynamicModule("xNoSuchEngineModule"_xs));
    EXPECT_EQ(Walk(), "A" + sRest);
}
