// Capturing a state save of 200 mono-state stores of 20 targets each in a
// scene of 5,000 objects of one streamed level.
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xGameLevelIdentifier.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameLevelLinks.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Game/Saves/xMonoStateStoreGo.h"
#include "Common/Game/Saves/xStateSave.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <string>

// The state this bench has captured for one target: a single integer. StaticConstructor sets a
// version and adds no member to the meta class.
class xCSaveBenchState : public xIGoState
{
    xMETA_CLASS(xCSaveBenchState, xIGoState, 0x5BE70101u);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }
    int m_iValue = 0;
};
xREGISTER_CLASS(xCSaveBenchState);

// A minimal target object. Its two overrides pair it with xCSaveBenchState: one names the state's
// type, the other copies the value into it.
class xCSaveBenchGo : public xCGameObject
{
    xMETA_CLASS(xCSaveBenchGo, xCGameObject, 0x5BE70102u);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }
    xIMetaType const* GetGoStateType() const override { return xCTRegisterClass<xCSaveBenchState>::MetaClass(); }
    // The cast is unchecked and holds only while GetGoStateType names this same state class, so
    // the two change together.
    void SaveGoState(xIGoState& state) const override { static_cast<xCSaveBenchState&>(state).m_iValue = m_iValue; }
    int m_iValue = 0;
};
xREGISTER_CLASS(xCSaveBenchGo);

namespace
{
constexpr unsigned c_uStores = 200;
constexpr unsigned c_uTargets = 20;
// Counts the stores as well: 4,800 plain objects and 200 stores make the 5,000.
constexpr unsigned c_uObjects = 5000;

void BM_StateSaveCapture(benchmark::State& state)
{
    xStartReflectionForTests();
    xCGameLevel oSource;
    for (unsigned i = 0; i + c_uStores < c_uObjects; ++i)
    {
        xCSaveBenchGo* const pObject = new xCSaveBenchGo();
        pObject->SetGoName(xCTStr<char>(("go" + std::to_string(i)).c_str()));
        oSource.AddGameObject(*pObject);
    }
    for (unsigned s = 0; s < c_uStores; ++s)
    {
        xCMonoStateStoreGo* const pStore = new xCMonoStateStoreGo();
        pStore->SetGoName(xCTStr<char>(("store" + std::to_string(s)).c_str()));
        // Store s takes its own run of 20 names: store 3 gets go60 to go79, and store 199 ends at
        // go3999, below the last object, go4799. The "yard:" prefix is the short id given to the
        // level below.
        for (unsigned t = 0; t < c_uTargets; ++t)
            pStore->AddEntry(xCTStr<char>(("yard:go" + std::to_string(s * c_uTargets + t)).c_str()));
        oSource.AddGameObject(*pStore);
    }
    xCGameLevelIdentifier oIdentifier;
    oIdentifier.UiSetLevelShortId("yard"_xs);
    xCGameLevelLinks oLinks;
    xCMemoryBinaryStream oStream;
    // The level goes through a stream because the scene takes it from its streamer, as a streamed
    // level, and not as the object built here.
    if (!oSource.SaveToBinaryStream(oStream, false, &oIdentifier, &oLinks))
        return state.SkipWithError("the level cannot be written");
    oSource.Clear();
    // Writing left the position at the end; reading has to start from the first byte.
    oStream.SeekToBeginning();
    xCGameScene oScene;
    xCStreamedGameLevel* pLevel = nullptr;
    if (!oScene.GrabStreamer().AddInternalMasterLevel(xCResourceRef("Maps"_xs, "yard.level.xt"_xs, nullptr), oStream,
                                                      pLevel))
        return state.SkipWithError("the level cannot be read");
    xCStateSave oSave(&oScene);
    // The entries are matched with the scene once, outside the timing; the loop then measures only
    // the capture of values.
    oSave.SynchroEntriesWithScene();
    for (auto _ : state)
        oSave.SynchroValuesFromScene(xCTStr<char>());
    state.SetItemsProcessed(state.iterations() * c_uStores * c_uTargets);
    // The save is emptied while the scene's objects still exist, and the level is removed after
    // it.
    oSave.Clear();
    oScene.GrabStreamer().RemoveAllMasterLevels();
}
BENCHMARK(BM_StateSaveCapture)->Unit(benchmark::kMillisecond);
} // namespace
