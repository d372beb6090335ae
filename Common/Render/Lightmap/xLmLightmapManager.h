// The manager side of the light-map baker: placed instances of lumel maps
// become world-space patches, the lighting passes light them on worker
// threads, and the instances are packed into pages written as RGBA pictures.
// Pictures depend on the seed only, never on the thread count.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Lightmap/xLmLights.h"
#include "Common/Render/Lightmap/xLmOctree.h"
#include "Common/Render/Lightmap/xLmPatch.h"
#include "Common/Render/Lightmap/xLmRegion2i.h"
#include "Common/Render/Lightmap/xLmTriangleObject.h"

class xCLmLumelMap;
class xCLmRandom48;
class xCLmSettings;
class xILmRayCaster;
struct xLmIntersectData;

// The patch entry of a valid lumel that was not lit (no finite position or normal).
inline constexpr unsigned c_uLmNoPatch = 0xFFFFFFFFu;

// One placed instance of a lumel map.
class xCLmLightmapCluster
{
public:
    // Top-left lumel of the lumel map in its page.
    int m_iX = 0;
    int m_iY = 0;
    // Not owned.
    xCLmLumelMap* m_pLumelMap = nullptr;
    // Indices of its patches in the manager's list, one per valid lumel in
    // lumel order (c_uLmNoPatch for one skipped).
    xCTVector<unsigned> m_vuPatches;
    xCMatrix4 m_mWorld;
    // Index of its picture; -1 while it is in no page.
    int m_iPage = -1;
    xFloat m_fPageOffsetU = 0.0f;
    xFloat m_fPageOffsetV = 0.0f;
};

// One light-map page while instances are packed into it.
class xCLmLightmap
{
public:
    xCLmLightmap(unsigned width, unsigned height);
    // Places the instance's lumel map in the page; false when there is no room.
    bool AddCluster(xCLmLightmapCluster& instance);

    int m_iWidth;
    int m_iHeight;
    xCLmRegion2i m_oRegion;
    // Not owned.
    xCTVector<xCLmLightmapCluster*> m_vpClusters;
};

// A baked page: pixels row by row from row 0, zero where no lumel lies.
class xCLmPicture
{
public:
    xCLmPicture(unsigned width, unsigned height, unsigned bytesPerPixel);
    ~xCLmPicture();
    xCLmPicture(xCLmPicture const&) = delete;
    xCLmPicture& operator=(xCLmPicture const&) = delete;

    xUInt32 m_uWidth;
    xUInt32 m_uHeight;
    xUInt32 m_uBytesPerPixel;
    xUInt8* m_pPixels;
};

// The byte of a colour component: truncated, clamped to 0 to 255, NaN as 0.
xUInt8 xLmColorByte(xFloat component);

class xCLmLightmapManager
{
public:
    // The phases of a bake, as the progress reports name them.
    enum EPhase
    {
        ePhaseNone,
        ePhaseDirect,
        ePhaseOcclusion,
        ePhaseEmitters,
        ePhaseGlobalIllum,
        ePhasePictures,
    };
    static char const* GetPhaseName(EPhase phase);

    xCLmLightmapManager();
    ~xCLmLightmapManager();
    xCLmLightmapManager(xCLmLightmapManager const&) = delete;
    xCLmLightmapManager& operator=(xCLmLightmapManager const&) = delete;

    // A patch for every valid lumel with finite position and normal (the
    // normal made unit length); other lumels are skipped and counted.
    xCLmLightmapCluster* AddInstance(xCLmLumelMap& map, xCMatrix4 const& world);
    // Lights the patches, packs the instances and appends one picture per page.
    // False when the progress answer stopped it (no picture appended) or when
    // an instance fits no page (that instance keeps page -1).
    bool ComputeLightmaps(xCLmSettings const& settings);
    // Counts the ray; false without a ray caster.
    bool RayCast(xLmIntersectData& d) const;

    // Not owned; null: nothing blocks any ray. Cast from worker threads.
    void SetRayCaster(xILmRayCaster* caster) { m_pRayCaster = caster; }
    // The seed of the patches' random streams (0 by default).
    void SetRandomSeed(xInt32 seed) { m_iRandomSeed = seed; }
    // Worker threads of the passes, at least 1 (the machine's cores by default).
    void SetThreadCount(unsigned count) { m_uThreadCount = count ? count : 1u; }
    unsigned GetThreadCount() const { return m_uThreadCount; }

    xCTVector<xCLmOmniLight>& GetOmniLights() { return m_voOmniLights; }
    xCTVector<xCLmDirectLight>& GetDirectLights() { return m_voDirectLights; }
    xCTVector<xCLmTriangleObject>& GetTriangleObjects() { return m_voTriangleObjects; }
    xCLmOctree& GetOctree() { return m_oOctree; }
    xCTVector<xCLmLightmapCluster*> const& GetInstances() const { return m_vpInstances; }
    xCTVector<xCLmPicture*> const& GetPictures() const { return m_vpPictures; }
    xCTVector<xCLmPatch>& GetPatches() { return m_voPatches; }
    xCTVector<xCLmPatch> const& GetPatches() const { return m_voPatches; }
    xCLmSettings const* GetSettings() const { return m_pSettings; }

    // Rays asked during the last bake (read live while it runs).
    xUInt64 GetRayCount() const { return __atomic_load_n(&m_u64RayCount, __ATOMIC_RELAXED); }
    // Entries of every patch's emitter list.
    xUInt64 GetEmitterCount() const;
    unsigned GetSkippedLumelsCount() const { return m_uSkippedLumels; }
    unsigned GetUnplacedInstancesCount() const { return m_uUnplacedInstances; }
    // The running phase and, for bounces, its pass.
    EPhase GetPhase() const { return EPhase(__atomic_load_n(&m_iPhase, __ATOMIC_RELAXED)); }
    unsigned GetPhasePass() const { return __atomic_load_n(&m_uPhasePass, __ATOMIC_RELAXED); }

    // The lighting passes; each runs its patches on the worker threads and
    // answers false when the progress answer stopped it.
    bool IlluminsPatchs();
    void IlluminPatch(xCLmPatch& p, xCLmRandom48& random, xUInt64& rays) const;
    void Illumin(xCLmPatch& p, xCLmOmniLight const& light, xCLmRandom48& random, xUInt64& rays) const;
    void Illumin(xCLmPatch& p, xCLmDirectLight const& light, xUInt64& rays) const;
    void ComputeAmbientOcclusion(xCLmPatch& p, xCLmRandom48& random, xUInt64& rays) const;
    void ComputeAmbientOcclusion2(xCLmPatch& p) const;
    bool BuildPatchsEmitters();
    void ComputeGlobalIllum(xCLmPatch& p, unsigned pass) const;

    void PlaceClustersToLightMaps(xCTVector<xCLmLightmapCluster*> const& instances,
                                  xCTVector<xCLmLightmap*>& pages) const;
    void BakeLightmapsToPictures(xCTVector<xCLmLightmap*> const& pages, xCTVector<xCLmPicture*>& pictures) const;
    void BakeLightmapCluster(xCLmLightmapCluster const& instance, xCLmPicture& picture) const;

private:
    struct xSPhaseJob;

    // Runs work(first, end) over chunks of [0, count) on the worker threads,
    // reporting progress from this thread; false when asked to stop.
    bool _RunPhase(EPhase phase, unsigned pass, unsigned count, unsigned chunk,
                   void (*work)(xCLmLightmapManager&, unsigned first, unsigned end, xUInt64& rays));
    bool _CastCounted(xLmIntersectData& d, xUInt64& rays) const;
    static void _DirectWork(xCLmLightmapManager& manager, unsigned first, unsigned end, xUInt64& rays);
    static void _OcclusionWork(xCLmLightmapManager& manager, unsigned first, unsigned end, xUInt64& rays);
    static void _EmittersWork(xCLmLightmapManager& manager, unsigned first, unsigned end, xUInt64& rays);
    static void _GlobalIllumWork(xCLmLightmapManager& manager, unsigned first, unsigned end, xUInt64& rays);

    xCTVector<xCLmLightmapCluster*> m_vpInstances;
    xCTVector<xCLmPicture*> m_vpPictures;
    xCTVector<xCLmTriangleObject> m_voTriangleObjects;
    xCTVector<xCLmOmniLight> m_voOmniLights;
    xCTVector<xCLmDirectLight> m_voDirectLights;
    xCTVector<xCLmPatch> m_voPatches;
    xILmRayCaster* m_pRayCaster;
    xCLmSettings const* m_pSettings;
    xCLmOctree m_oOctree;
    mutable xUInt64 m_u64RayCount;

    // One random stream per patch, seeded from the seed and the patch index.
    xCTVector<xCLmRandom48> m_voRandoms;
    // The upper half of each patch's emitters while they are found.
    xCTVector<xCTVector<unsigned>> m_vvuUpperEmitters;
    xInt32 m_iRandomSeed;
    unsigned m_uThreadCount;
    unsigned m_uSkippedLumels;
    unsigned m_uUnplacedInstances;
    int m_iPhase;
    unsigned m_uPhasePass;
};
