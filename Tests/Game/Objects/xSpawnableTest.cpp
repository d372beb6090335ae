// Spawnables: the spawner's list and tag, despawning at once and on request
// (each spawnable once, whatever the requests), what a spawner frees when it
// goes, copies, and the settings' text files.
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xSpawnable.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The tests spawn objects through a spawner and compare the exact sequence of strings those
// objects leave in one shared list. The test spawnable and the test settings add to it from their
// overrides, so the order of initialising, destroying and freeing can be checked as plain text.
// The fixture hands its settings and a named data object to the spawner, and the settings create
// the spawnable that comes back. The list outlives each test, so it is emptied in SetUp and again
// just before most steps whose events are compared.
std::vector<std::string> g_vEvents;

class xCTestSpawnData : public xCSpawnData
{
public:
    std::string m_sName;
};

// Records its life in the events.
class xCTestSpawnable : public xCSpawnable
{
public:
    using xCSpawnable::xCSpawnable;
    // Logged apart from Destroy, so a test sees both that Destroy ran and that the memory was
    // given back after it. The name is still valid here, since members go only after the
    // destructor's body.
    ~xCTestSpawnable() override { g_vEvents.push_back("free " + m_sName); }
    void Init(xCSpawnData& data) override
    {
        // The cast is unchecked: whatever is spawned from these settings must be given an
        // xCTestSpawnData.
        m_sName = static_cast<xCTestSpawnData&>(data).m_sName;
        // The tag is read during Init, so the event tells whether the spawner had already set it:
        // "a" with tag 7 gives "init a tag 7".
        g_vEvents.push_back("init " + m_sName + " tag " + std::to_string(GetTag()));
    }
    void Destroy() override { g_vEvents.push_back("destroy " + m_sName); }

    std::string m_sName;
};
} // namespace

// Settings with one stored value; the hooks record their calls.
class xCTestSpawnSettings : public xCSpawnableSettings
{
    xMETA_CLASS(xCTestSpawnSettings, xCSpawnableSettings, 0x0A7000A0u);

public:
    bool Serialize(xISerializer& serializer) override
    {
        return xCSpawnableSettings::Serialize(serializer) && serializer.Serialize(m_fValue, nullptr);
    }
    // The settings pass themselves on, which is what GetSettings() is compared with later. The
    // spawner that asked for the object frees it.
    xCSpawnable* NewSpawnable() override { return new xCTestSpawnable(this); }
    void OnGameRegister() override { g_vEvents.push_back("register"); }
    void OnPostGameRegister() override { g_vEvents.push_back("post register"); }
    void OnGameUnregister() override { g_vEvents.push_back("unregister"); }

    float m_fValue = 1.0f;
};
xREGISTER_CLASS(xCTestSpawnSettings);

namespace
{
class xCSpawnerTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        // A spawner member that still owns objects frees them when the fixture goes, after the
        // test's last check, and those events would otherwise open the next test's list.
        g_vEvents.clear();
        m_oSpawner.m_u32Tag = 7;
    }
    xCTestSpawnable& Spawn(char const* name)
    {
        xCTestSpawnData oData;
        oData.m_sName = name;
        // The reference holds only until the object is despawned. The data is a local, so Init has
        // to copy the name out of it.
        return static_cast<xCTestSpawnable&>(*m_oSpawner.SpawnObject(m_oSettings, oData));
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> vNames;
        for (xCSpawnable const& rSpawnable : m_oSpawner.GetSpawned())
            vNames.push_back(static_cast<xCTestSpawnable const&>(rSpawnable).m_sName);
        return vNames;
    }

    xCTestSpawnSettings m_oSettings;
    // Declared after the settings and so destroyed before them: spawnables left at the end of a
    // test go while their settings still exist.
    xCSpawner m_oSpawner;
};
} // namespace

TEST_F(xCSpawnerTest, SpawningPutsTheNewestFirstWithTheSpawnersTag)
{
    xCTestSpawnable& rA = Spawn("a");
    xCTestSpawnable& rB = Spawn("b");
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(rA.GetTag(), 7u);
    EXPECT_EQ(rB.GetSpawner(), &m_oSpawner);
    EXPECT_EQ(rB.GetSettings(), &m_oSettings);
    EXPECT_EQ(m_oSpawner.ComputeSpawned(), 2u);
    EXPECT_EQ(g_vEvents, (std::vector<std::string>{"init a tag 7", "init b tag 7"})) << "the tag is set before Init";

    g_vEvents.clear();
    // Despawning at once both destroys and frees, so rA must not be used below this call.
    m_oSpawner.DespawnObject(&rA);
    EXPECT_EQ(g_vEvents, (std::vector<std::string>{"destroy a", "free a"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"b"}));
}

TEST_F(xCSpawnerTest, RequestsDespawnEachSpawnableOnceWhenProcessed)
{
    xCTestSpawnable& rA = Spawn("a");
    xCTestSpawnable& rB = Spawn("b");
    xCTestSpawnable& rC = Spawn("c");
    rA.Despawn();
    rA.Despawn();
    m_oSpawner.AskDespawn(rC);
    m_oSpawner.AskDespawn(rB);
    m_oSpawner.DespawnObject(&rB); // requested, then despawned at once
    // Drops the init events and those of b's immediate despawn, so that only what the requests
    // cause is compared.
    g_vEvents.clear();
    EXPECT_EQ(m_oSpawner.ComputeSpawned(), 2u) << "nothing happens before processing";

    m_oSpawner.ProcessDespawnRequest();
    // The order is that of the requests, a then c, and not that of the list, which holds c before
    // a. The second request for a and the one for b leave no trace.
    EXPECT_EQ(g_vEvents, (std::vector<std::string>{"destroy a", "free a", "destroy c", "free c"}));
    EXPECT_TRUE(m_oSpawner.IsEmpty());
    EXPECT_EQ(m_oSpawner.GetPendingRequestsCount(), 0u);

    g_vEvents.clear();
    m_oSpawner.ProcessDespawnRequest();
    EXPECT_TRUE(g_vEvents.empty());
}

TEST_F(xCSpawnerTest, DespawnAllFreesEachOnceAndDropsTheRequests)
{
    xCTestSpawnable& rA = Spawn("a");
    Spawn("b");
    rA.Despawn();
    rA.Despawn();
    g_vEvents.clear();
    m_oSpawner.DespawnAll();
    // Here the order is that of the list, newest first, although only a was requested.
    EXPECT_EQ(g_vEvents, (std::vector<std::string>{"destroy b", "free b", "destroy a", "free a"}));
    EXPECT_EQ(m_oSpawner.GetPendingRequestsCount(), 0u);
    g_vEvents.clear();
    m_oSpawner.ProcessDespawnRequest();
    EXPECT_TRUE(g_vEvents.empty());
}

TEST_F(xCSpawnerTest, AnotherSpawnersSpawnableIsLeftAlone)
{
    xCSpawner oOther;
    xCTestSpawnData oData;
    oData.m_sName = "theirs";
    xCSpawnable* const pTheirs = oOther.SpawnObject(m_oSettings, oData);
    g_vEvents.clear();
    m_oSpawner.DespawnObject(pTheirs);
    m_oSpawner.DespawnObject(nullptr);
    m_oSpawner.AskDespawn(*pTheirs);
    m_oSpawner.ProcessDespawnRequest();
    EXPECT_TRUE(g_vEvents.empty());
    EXPECT_EQ(pTheirs->GetSpawner(), &oOther);
    EXPECT_EQ(oOther.ComputeSpawned(), 1u);
}

TEST_F(xCSpawnerTest, ASpawnerFreesWhatItStillOwnsAndACopyIsFree)
{
    {
        xCSpawner oShortLived;
        xCTestSpawnData oData;
        oData.m_sName = "left";
        xCSpawnable& rLeft = *oShortLived.SpawnObject(m_oSettings, oData);
        rLeft.Despawn();

        // The copy is a plain xCSpawnable, so it logs nothing itself, and it goes before the
        // spawner, being declared later in the block.
        xCSpawnable const oCopy(rLeft);
        EXPECT_FALSE(oCopy.IsInList());
        EXPECT_EQ(oCopy.GetSpawner(), nullptr);
        EXPECT_EQ(oCopy.GetTag(), 0u);
        EXPECT_EQ(oShortLived.ComputeSpawned(), 1u);
        // Emptied inside the block, so the events compared below come from the spawner's
        // destructor alone.
        g_vEvents.clear();
    }
    EXPECT_EQ(g_vEvents, (std::vector<std::string>{"destroy left", "free left"}));
}

TEST_F(xCSpawnerTest, SettingsGoThroughTextFilesAndNothingHappensWithoutOne)
{
    m_oSettings.m_fValue = 4.5f;
    std::string const sPath = Path("settings.xt");
    ASSERT_TRUE(m_oSettings.SaveToFile(xCTStr<char>(sPath.c_str())));

    xCTestSpawnSettings oLoaded;
    g_vEvents.clear();
    ASSERT_TRUE(oLoaded.LoadFromFile(xCTStr<char>(sPath.c_str())));
    // 4.5 differs from the default 1.0, so it can only come from the file, and it has an exact
    // binary form, so plain equality is enough.
    EXPECT_EQ(oLoaded.m_fValue, 4.5f);
    EXPECT_EQ(g_vEvents, (std::vector<std::string>{"unregister", "register", "post register"}));

    // No file: nothing read, no hook called. The chooser offers no file here.
    g_vEvents.clear();
    // A value that is neither the default 1.0 nor the stored 4.5, so a reset or a read would both
    // show.
    oLoaded.m_fValue = 2.0f;
    EXPECT_FALSE(oLoaded.LoadFromFile(xCTStr<char>(Path("missing.xt").c_str())));
    oLoaded.UiLoadFromFile();
    oLoaded.UiSaveToFile();
    EXPECT_EQ(oLoaded.m_fValue, 2.0f);
    EXPECT_TRUE(g_vEvents.empty());
    EXPECT_EQ(List(), "settings.xt");
}
