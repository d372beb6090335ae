// Level structure in play: the occlusion set-up of one view and culling
// against its volumes (yardstick: the frustum culler), the pivots' step over
// dirty objects (yardstick: the same arithmetic in a plain loop), a level
// loaded through a prefab (yardstick: the level's own load), and external
// values applied over two parents (yardstick: one flat set).
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xGameLevelIdentifier.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Game/Graphics/xOcclusionSceneContext.h"
#include "Common/Game/Graphics/xQuadOccluderGo.h"
#include "Common/Game/Levels/xGameLevelLinks.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Levels/xMultiGameObject.h"
#include "Common/Game/Objects/xDynPosRotGo.h"
#include "Common/Game/Objects/xExternalValuesGo.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Objects/xLocalTransformGo.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Volumes/xFrustum.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// A pivot's target; outside an unnamed namespace so its virtual calls stay calls.
class xCLevelBenchTargetGo : public xCDynPosRotGo
{
public:
    // Both setters only store the value, so a caller pays for the virtual call and a copy, with no
    // placement work behind it.
    void SetPos(xCVec3 const& pos) override { m_vPos = pos; }
    void SetRot(xCQuaternion const& rot) override { m_qRot = rot; }
    xCVec3 m_vPos;
    xCQuaternion m_qRot;
};

// A placed object of a prefab's level.
class xCLevelBenchPlacedGo : public xCDynPosRotGo
{
    xMETA_CLASS(xCLevelBenchPlacedGo, xCDynPosRotGo, 0x0A7003A0u);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }
};

// Fifty float fields that external values write.
class xCLevelBenchValuesGo : public xCGameObject
{
    xMETA_CLASS(xCLevelBenchValuesGo, xCGameObject, 0x0A7003A1u);

public:
    static constexpr unsigned c_uFields = 50;
    // Fields take consecutive ids from here, 0x0A7003B0 to 0x0A7003E1 for fifty, clear of the two
    // class ids above. AddValue finds a field by the same sum.
    static constexpr xUInt32 c_u32FirstField = 0x0A7003B0u;
    static void StaticConstructor(xCMetaClass& meta)
    {
        // Static, so the character pointers handed to the builder still point at live strings
        // after this function returns.
        static std::array<std::string, c_uFields> s_asNames;
        xCMetaClassBuilder oClass(meta);
        oClass.Version(1, 0);
        for (unsigned i = 0; i < c_uFields; ++i)
        {
            s_asNames[i] = "m_fValue" + std::to_string(i);
            // Each array element is registered as a float field of its own. Element 3 gets id
            // 0x0A7003B3 and an offset 12 bytes past the start of m_afValues.
            oClass.TypedAttribute<float>(c_u32FirstField + i, xCTStr<char>(s_asNames[i].c_str()),
                                         xMETA_OFFSET(m_afValues) + xUInt32(i * sizeof(float)));
        }
    }
    float m_afValues[c_uFields] = {};
};

xREGISTER_CLASS(xCLevelBenchPlacedGo);
xREGISTER_CLASS(xCLevelBenchValuesGo);

namespace
{
// An eye at z = 10 looking down -z, as a view layer sets its culler up.
struct xSBenchView
{
    // The camera is placed and aimed first, because the view matrix and the frustum are both
    // computed from its pose.
    xSBenchView()
    {
        m_oCamera.SetPos(xCVec3(0.0f, 0.0f, 10.0f));
        m_oCamera.SetLookAt(xCVec3::Null, true);
        m_oCamera.ComputeViewMatrix(m_m4View);
        m_oCamera.ComputeFrustum(m_oFrustum, xCUInt2(800, 600));
    }
    // Gives any culler the same inputs, so the occlusion and frustum benchmarks look at the boxes
    // from the same eye, and repeated calls repeat the same work.
    void Setup(xIRenderCuller& culler) const
    {
        culler.Setup(m_m4View, m_oFrustum, m_oCamera.GetPos(), m_oCamera.GetNear(), m_oCamera.GetFar());
    }

    xCCamera m_oCamera;
    xCMatrix4 m_m4View;
    xCFrustum m_oFrustum;
};

// Count occluders side by side in rows at growing depths, none hiding another.
std::vector<std::unique_ptr<xCQuadOccluderGo>> MakeOccluders(xCOcclusionSceneContext& context, unsigned count)
{
    std::vector<std::unique_ptr<xCQuadOccluderGo>> vOccluders;
    for (unsigned i = 0; i < count; ++i)
    {
        auto pOccluder = std::make_unique<xCQuadOccluderGo>();
        pOccluder->m_v2HalfSize = xCVec2(0.2f, 0.2f);
        // The cast to int comes before the subtraction; in unsigned arithmetic, columns 0 to 4
        // would wrap to huge values. Occluder 137 is in column 7, row 3 and layer 1, so it stands
        // at (1.6, -1.6, -0.5).
        float const fX = float(int(i % 10) - 5) * 0.8f;
        float const fY = float(int((i / 10) % 10) - 5) * 0.8f;
        pOccluder->SetInitialPos(xCVec3(fX, fY, -float(i / 100) * 0.5f));
        // The context is given the object itself, while ownership stays with the returned vector.
        // Whoever calls this must call ForgetOccluders before that vector goes.
        context.RegisterQuadOccluderGo(*pOccluder);
        vOccluders.push_back(std::move(pOccluder));
    }
    return vOccluders;
}

// Must run while context and occluders are both alive. In the benchmarks the vector is declared
// after the context and dies first, which would leave the context with destroyed occluders still
// registered.
void ForgetOccluders(xCOcclusionSceneContext& context, std::vector<std::unique_ptr<xCQuadOccluderGo>>& occluders)
{
    for (auto& pOccluder : occluders)
        context.UnregisterQuadOccluderGo(*pOccluder);
}

void BM_OcclusionSetup(benchmark::State& state)
{
    xStartReflectionForTests();
    xSBenchView const oView;
    xCOcclusionSceneContext oContext;
    auto vOccluders = MakeOccluders(oContext, unsigned(state.range(0)));
    // A first set-up outside the timing, so memory that is needed only once does not count in the
    // bytes per setup.
    oView.Setup(oContext.GrabCuller());
    xUInt32 const u32Before = g_sTotalAlloc;
    for (auto _ : state)
    {
        oView.Setup(oContext.GrabCuller());
        benchmark::ClobberMemory();
    }
    // The growth of the engine's allocation counter over the whole loop, averaged over the
    // iterations.
    state.counters["engine bytes/setup"] = double(g_sTotalAlloc - u32Before) / double(state.iterations());
    state.counters["volumes"] = double(oContext.GrabCuller().GetPlaneSetCount());
    ForgetOccluders(oContext, vOccluders);
}
BENCHMARK(BM_OcclusionSetup)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// A grid of 40 columns by 50 rows, each cell used once, with depths cycling through seven values
// from -2 to -8. Box 85 is in column 5, row 2 and centred at (-4.5, -6.9, -3). The nearest face is
// at z = -1.9, behind the 50 occluders, which stand at z = 0.
std::vector<xCBox3> MakeBoxes()
{
    std::vector<xCBox3> vBoxes;
    for (unsigned i = 0; i < 2000; ++i)
    {
        xCVec3 const vCentre(float(int(i % 40) - 20) * 0.3f, float(int((i / 40) % 50) - 25) * 0.3f,
                             -2.0f - float(i % 7));
        vBoxes.emplace_back(vCentre - xCVec3(0.1f, 0.1f, 0.1f), vCentre + xCVec3(0.1f, 0.1f, 0.1f));
    }
    return vBoxes;
}

template <class TCuller>
void CullBoxes(benchmark::State& state, xIRenderCuller const& culler)
{
    std::vector<xCBox3> const vBoxes = MakeBoxes();
    unsigned uCulled = 0;
    for (auto _ : state)
    {
        // Reset for each pass, so the reported count is that of one pass over the boxes and not a
        // sum that depends on the iterations.
        uCulled = 0;
        for (xCBox3 const& rBox : vBoxes)
            uCulled += culler.IsBoxCulled(rBox) ? 1u : 0u;
        benchmark::DoNotOptimize(uCulled);
    }
    state.counters["culled"] = double(uCulled);
    state.SetItemsProcessed(state.iterations() * int64_t(vBoxes.size()));
}

void BM_CullBoxesAgainstFiftyVolumes(benchmark::State& state)
{
    xStartReflectionForTests();
    xSBenchView const oView;
    xCOcclusionSceneContext oContext;
    auto vOccluders = MakeOccluders(oContext, 50);
    // Set up once, outside the timed loop: only the box tests are measured here, and the set-up
    // has its own benchmark above.
    oView.Setup(oContext.GrabCuller());
    CullBoxes<xCPlanesetsRenderCuller>(state, oContext.GrabCuller());
    ForgetOccluders(oContext, vOccluders);
}
BENCHMARK(BM_CullBoxesAgainstFiftyVolumes);

void BM_CullBoxesAgainstTheFrustum(benchmark::State& state)
{
    xSBenchView const oView;
    xCFrustumRenderCuller oCuller;
    oView.Setup(oCuller);
    CullBoxes<xCFrustumRenderCuller>(state, oCuller);
}
BENCHMARK(BM_CullBoxesAgainstTheFrustum);

// Shared by the scene version and the plain loop, so that both report the same number of items per
// iteration.
constexpr unsigned c_uPivots = 1000;

void BM_LocalTransformStep(benchmark::State& state)
{
    xStartReflectionForTests();
    xCGameScene oScene;
    xCGameLevel oLevel;
    std::vector<xCLocalTransformGo*> vPivots;
    for (unsigned i = 0; i < c_uPivots; ++i)
    {
        xCLevelBenchTargetGo* const pTarget = new xCLevelBenchTargetGo();
        // Pivots refer to their targets by name, so each pair needs a name of its own, T0 to T999.
        std::string const sName = "T" + std::to_string(i);
        pTarget->SetGoName(xCTStr<char>(sName.c_str()));
        oLevel.AddGameObject(*pTarget);
        xCLocalTransformGo* const pPivot = new xCLocalTransformGo();
        pPivot->SetInitialPos(xCVec3(float(i), 0.0f, 0.0f));
        // Sine and cosine of 22.5 degrees: a unit quaternion that, with w last, turns 45 degrees
        // about y. The plain loop uses the same one.
        pPivot->SetInitialRot(xCQuaternion(0.0f, 0.38268343f, 0.0f, 0.92387953f));
        pPivot->m_pLocalTransformedGo.SetTargetName(xCTStr<char>(sName.c_str()));
        pPivot->m_bActiveOnStart = true;
        oLevel.AddGameObject(*pPivot);
        vPivots.push_back(pPivot);
    }
    oScene.AddLevel(oLevel, true);
    oScene.GameStart();
    // The pivots' step is fetched from the scheduler and run on its own, so other steps of the
    // scene do not enter the time.
    xIScheduleStep* const pStep = oScene.GrabScheduler().FindSingleStepByPriorityAndId(
        xGameAtomSteps::LocalTransformGo.m_iPriority, xGameAtomSteps::LocalTransformGo.m_u32Id);
    xSTime oTime;
    float fOffset = 0.0f;
    for (auto _ : state)
    {
        // The offset grows every iteration, so the setters bring a new value each time and the
        // step has changed pivots to work on. The setters are inside the timing, as their
        // counterparts are in the plain loop.
        fOffset += 0.001f;
        for (xCLocalTransformGo* pPivot : vPivots)
        {
            pPivot->Sc_SetLocalTranslationY(fOffset);
            pPivot->Sc_SetLocalRotationY(fOffset);
        }
        pStep->StepRun(oTime);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * c_uPivots);
    // The game stops and the level leaves the scene before the locals unwind; oLevel is declared
    // after oScene and would otherwise be destroyed while still in it.
    oScene.GameStop();
    oScene.RemoveLevel(oLevel);
}
BENCHMARK(BM_LocalTransformStep)->Unit(benchmark::kMicrosecond);

// The same arithmetic, on plain records.
void BM_LocalTransformPlainLoop(benchmark::State& state)
{
    // Pivot, local offset and target lie together in one record, so this loop has no virtual calls
    // and no pointers to follow.
    struct xSPivot
    {
        xCVec3 m_vPos;
        xCQuaternion m_qRot;
        xCVec3 m_vLocal;
        xCQuaternion m_qLocal;
        xCVec3 m_vTargetPos;
        xCQuaternion m_qTargetRot;
    };
    std::vector<xSPivot> vPivots(c_uPivots);
    for (unsigned i = 0; i < c_uPivots; ++i)
    {
        vPivots[i].m_vPos = xCVec3(float(i), 0.0f, 0.0f);
        vPivots[i].m_qRot = xCQuaternion(0.0f, 0.38268343f, 0.0f, 0.92387953f);
    }
    float fOffset = 0.0f;
    for (auto _ : state)
    {
        fOffset += 0.001f;
        for (xSPivot& rPivot : vPivots)
        {
            rPivot.m_vLocal.m_fY = fOffset;
            // Setting one angle means taking the quaternion apart into Euler angles, replacing y,
            // converted from degrees to radians, and building it again.
            xCVec3 vEuler = rPivot.m_qLocal.ComputeEuler();
            vEuler.m_fY = fOffset * xCLocalTransformGo::c_fDegToRad;
            rPivot.m_qLocal.SetFromEuler(vEuler);
        }
        // A second pass, since in the scene version too all setters run before the step.
        for (xSPivot& rPivot : vPivots)
        {
            // The local offset is turned by the pivot's rotation and added to its position. For
            // pivot 3 with an offset of 0.001 along y, a turn about y changes nothing and the
            // target lands at (3, 0.001, 0).
            rPivot.m_vTargetPos = rPivot.m_vPos + rPivot.m_qRot.TransformVector(rPivot.m_vLocal);
            rPivot.m_qTargetRot = rPivot.m_qRot * rPivot.m_qLocal;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * c_uPivots);
}
BENCHMARK(BM_LocalTransformPlainLoop)->Unit(benchmark::kMicrosecond);

// A resource root with one level file of 500 placed objects.
class xCBenchLevelRoot
{
public:
    // Writes the level file first and opens the archives on its directory afterwards, so the scan
    // finds the file. The process id in the directory name keeps benchmarks running at the same
    // time apart.
    xCBenchLevelRoot()
        : m_oRoot(std::filesystem::temp_directory_path() / ("xLevelStructBench." + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_oRoot / "Maps");
        // Directory and file name must match the path the level is saved to below, or the request
        // at the end would ask for another file.
        m_oRef = xCResourceRef("Maps"_xs, "room.level.xt"_xs, xCTRegisterClass<xCGameStream>::MetaClass());
        {
            // The inner scope destroys the source level once it is saved; what the benchmarks load
            // comes from the file.
            xCGameLevel oLevel;
            for (unsigned i = 0; i < 500; ++i)
            {
                xCLevelBenchPlacedGo* const pObject = new xCLevelBenchPlacedGo();
                // Rows of 20 along x, 25 of them along z: object 137 stands at (17, 0, 6).
                pObject->SetInitialPos(xCVec3(float(i % 20), 0.0f, float(i / 20)));
                oLevel.AddGameObject(*pObject);
            }
            xCGameLevelIdentifier oIdentifier;
            oIdentifier.m_oIdentifier.SetupNew(m_oRef);
            xCGameLevelLinks oLinks;
            std::string const sPath = (m_oRoot / "Maps" / "room.level.xt").string();
            oLevel.SaveToTextFile(xCTStr<char>(sPath.c_str()), false, &oIdentifier, &oLinks);
        }
        std::string const sRoot = m_oRoot.string() + "/";
        g_oArchiveManager.Init(xCTStr<char>(sRoot.c_str()));
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
        // The library manager is initialised on the archive manager, so it comes after the scan,
        // and the stream is requested only when both are up.
        g_oLibraryManager.Init(g_oArchiveManager);
        m_hStream = xCGameStream::Request(m_oRef, xCRscRequest::Default);
    }
    // Takes things down in reverse: first the handle, then the stream library and pending
    // resources, then the archives, and the directory last. The error_code overload of remove_all
    // reports a failed deletion there instead of throwing out of the destructor.
    ~xCBenchLevelRoot()
    {
        m_hStream.Release();
        g_oGameStreamLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        g_oArchiveManager.ShutDown();
        std::error_code oError;
        std::filesystem::remove_all(m_oRoot, oError);
    }

    std::filesystem::path m_oRoot;
    xCResourceRef m_oRef;
    xCTResourcePtr<xCGameStream> m_hStream;
};

void BM_PrefabLoadsItsLevel(benchmark::State& state)
{
    xStartReflectionForTests();
    xCBenchLevelRoot oRoot;
    xCMultiGameObject oPrefab;
    // The prefab is declared after oRoot, so it is destroyed while the archives and the stream are
    // still up.
    oPrefab.SetLevelRef(oRoot.m_oRef);
    oPrefab.SetInitialPos(xCVec3(10.0f, 0.0f, 0.0f));
    oPrefab.SetInitialRot(xCQuaternion(0.0f, 0.70710678f, 0.0f, 0.70710678f));
    // The stream is loaded before the timing, so the loop measures building the sub-level and
    // unloading it again.
    oPrefab.LoadGameStream();
    for (auto _ : state)
    {
        oPrefab.LoadLevel();
        benchmark::DoNotOptimize(oPrefab.GetSubLevel().GetGameObjects().GetCount());
        oPrefab.UnloadLevel(true);
    }
    // 500 is the number of objects xCBenchLevelRoot writes; the two must change together.
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_PrefabLoadsItsLevel)->Unit(benchmark::kMillisecond);

void BM_LevelLoadFromGameStream(benchmark::State& state)
{
    xStartReflectionForTests();
    xCBenchLevelRoot oRoot;
    xCGameLevel oLevel;
    for (auto _ : state)
    {
        oLevel.LoadFromGameStream(oRoot.m_hStream, nullptr, nullptr);
        benchmark::DoNotOptimize(oLevel.GetGameObjects().GetCount());
        // Emptied inside the timing, as the prefab version unloads there, so every load starts
        // from an empty level.
        oLevel.Clear();
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_LevelLoadFromGameStream)->Unit(benchmark::kMillisecond);

// Creates a value through its meta class, binds it to one field, fills it from a variant and hands
// it to the set. The result of FindField is dereferenced at once, so field must be below
// c_uFields.
void AddValue(xCExternalValueSet& set, unsigned field, float value)
{
    xCExternalValue* const pValue =
        static_cast<xCExternalValue*>(xCTRegisterClass<xCExternalValue>::MetaClass()->CreateObject());
    pValue->SetMetaField(
        *xCTRegisterClass<xCLevelBenchValuesGo>::MetaClass()->FindField(xCLevelBenchValuesGo::c_u32FirstField + field, true),
        false);
    xCVariant oValue;
    oValue.ConstructCopy(value);
    pValue->SetValue(oValue);
    set._AddValue(*pValue);
}

// The fifty values spread over the object's set and two parents.
void BM_ExternalValuesApplyOverTwoParents(benchmark::State& state)
{
    xStartReflectionForTests();
    xCGameScene oScene;
    xCGameLevel oLevel;
    xCLevelBenchValuesGo* const pTarget = new xCLevelBenchValuesGo();
    pTarget->SetGoName("Target"_xs);
    oLevel.AddGameObject(*pTarget);
    xCExternalValuesGo* apSets[3];
    char const* const aszNames[3] = {"Values", "ParentA", "ParentB"};
    for (unsigned i = 0; i < 3; ++i)
    {
        apSets[i] = new xCExternalValuesGo();
        apSets[i]->SetGoName(xCTStr<char>(aszNames[i]));
        // Each set is told the class whose fields it will hold before AddValue puts any values
        // into it.
        apSets[i]->m_oValueSet.SetTargetMetaClassId(xCLevelBenchValuesGo::c_u32MetaClassId);
        oLevel.AddGameObject(*apSets[i]);
    }
    // Deals the fields out in turn: the object's own set gets 0, 3, 6 and so on, 17 values,
    // ParentA also 17 and ParentB 16. No field is in two sets, so no value overrides another.
    for (unsigned i = 0; i < xCLevelBenchValuesGo::c_uFields; ++i)
        AddValue(apSets[i % 3]->m_oValueSet, i, float(i));
    oScene.AddLevel(oLevel, true);
    // Parents and target are named only now, with the level in the scene, where the objects of
    // those names can be found.
    xCExternalValuesGo::xTParents vParents;
    vParents.Add().SetTargetName("ParentA"_xs);
    vParents.Add().SetTargetName("ParentB"_xs);
    apSets[0]->_Ui_SetParents(vParents);
    xCTGoPtrImpl<xCGameObject> oTarget;
    oTarget.SetTargetName("Target"_xs);
    apSets[0]->_Ui_SetTargetPtr(oTarget);
    for (auto _ : state)
    {
        // Only the first set is applied; the 33 values of the parents reach the target through it.
        apSets[0]->Apply();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * xCLevelBenchValuesGo::c_uFields);
    oScene.RemoveLevel(oLevel);
}
BENCHMARK(BM_ExternalValuesApplyOverTwoParents)->Unit(benchmark::kMicrosecond);

void BM_ExternalValuesApplyValuesFlat(benchmark::State& state)
{
    // No scene, names or parents here: the same fifty values sit in one set and are written
    // straight to an object passed by pointer. The difference from the benchmark above is the cost
    // of the parents and of finding objects.
    xStartReflectionForTests();
    xCLevelBenchValuesGo oTarget;
    xCExternalValueSet oSet;
    oSet.SetTargetMetaClassId(xCLevelBenchValuesGo::c_u32MetaClassId);
    for (unsigned i = 0; i < xCLevelBenchValuesGo::c_uFields; ++i)
        AddValue(oSet, i, float(i));
    for (auto _ : state)
    {
        oSet.ApplyValues(&oTarget);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * xCLevelBenchValuesGo::c_uFields);
    oSet.Clear();
}
BENCHMARK(BM_ExternalValuesApplyValuesFlat)->Unit(benchmark::kMicrosecond);
} // namespace
