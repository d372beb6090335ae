// The light-map manager: instances and their patches, the worker threads of
// the passes with their progress, page packing and pictures.
#include "Common/Render/Lightmap/xLmLightmapManager.h"

#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Threads/xThread.h"
#include "Common/Kernel/Threads/xThreadObject.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xIntRect.h"
#include "Common/Render/Lightmap/xLmIntersectData.h"
#include "Common/Render/Lightmap/xLmLumelMap.h"
#include "Common/Render/Lightmap/xLmRandom48.h"
#include "Common/Render/Lightmap/xLmRayCaster.h"
#include "Common/Render/Lightmap/xLmSettings.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// Turns lumel maps placed in the world into lit patches and then into packed pictures. AddInstance
// makes the patches and has to come before ComputeLightmaps, which lights them, places the
// instances on pages and bakes one picture per page. _RunPhase lets worker threads claim index
// ranges while the calling thread reports progress and listens for a stop. An instance's patch
// list follows its map's valid lumels one to one, and the baking relies on that. Instances and
// pictures belong to the manager; the lumel maps do not and must outlive their use here.
constexpr char const* c_szLogTag = "xLmLightmapManager";
constexpr xFloat c_fMinRayLength = 1e-6f;
// The calling thread looks at the workers this often and reports at most
// this often.
constexpr long long c_llPollMicroseconds = 20000;
constexpr std::chrono::milliseconds c_oReportInterval(250);
// The answer of a progress call that ends the bake.
constexpr int c_iStopAnswer = 2;

bool IsFinite(xCVec3 const& v)
{
    return std::isfinite(v.m_fX) && std::isfinite(v.m_fY) && std::isfinite(v.m_fZ);
}

// The library may return 0 when it cannot tell the number of cores; with 0 threads _RunPhase would
// do no work and still report success.
unsigned DefaultThreadCount()
{
    unsigned const uCores = std::thread::hardware_concurrency();
    return uCores ? uCores : 1u;
}
} // namespace

// Truncates instead of rounding: 0.5 gives 127.5 and so 127. The negated comparison sends NaN to
// 0, and both ends are cut off before the cast because converting a float outside the integer's
// range is undefined.
xUInt8 xLmColorByte(xFloat component)
{
    xFloat const f = component * 255.0f;
    if (!(f > 0.0f))
        return 0;
    if (f >= 255.0f)
        return 255;
    return xUInt8(f);
}

xCLmLightmap::xCLmLightmap(unsigned width, unsigned height) : m_iWidth(int(width)), m_iHeight(int(height))
{
    // The region tracks the free space, at first the whole page.
    m_oRegion.SetBounds(xCIntRect(0, 0, m_iWidth, m_iHeight));
}

// Without room, neither the page nor the instance is changed, so the caller can try another page.
// The page borrows the instance and does not own it. The offsets are fractions of the page: x 64
// on a page 256 wide gives 0.25.
bool xCLmLightmap::AddCluster(xCLmLightmapCluster& instance)
{
    int const iW = instance.m_pLumelMap->GetWidth();
    int const iH = instance.m_pLumelMap->GetHeight();
    xCInt2 oPlace;
    if (!m_oRegion.FindPlace(iW, iH, oPlace))
        return false;
    instance.m_iX = oPlace.m_iX;
    instance.m_iY = oPlace.m_iY;
    m_oRegion.ExcludeRect(xCIntRect(oPlace.m_iX, oPlace.m_iY, iW, iH));
    instance.m_fPageOffsetU = xFloat(oPlace.m_iX) / xFloat(m_iWidth);
    instance.m_fPageOffsetV = xFloat(oPlace.m_iY) / xFloat(m_iHeight);
    m_vpClusters.AddCopy(&instance);
    return true;
}

// The pixels start at zero, which is what places without a lit lumel keep. The product is formed
// in std::size_t from its first factor on, as plain unsigned arithmetic could wrap for large
// pictures.
xCLmPicture::xCLmPicture(unsigned width, unsigned height, unsigned bytesPerPixel)
    : m_uWidth(width), m_uHeight(height), m_uBytesPerPixel(bytesPerPixel),
      m_pPixels(new xUInt8[std::size_t(width) * height * bytesPerPixel]())
{
}

xCLmPicture::~xCLmPicture()
{
    delete[] m_pPixels;
}

char const* xCLmLightmapManager::GetPhaseName(EPhase phase)
{
    switch (phase)
    {
    case ePhaseDirect:
        return "direct light";
    case ePhaseOcclusion:
        return "occlusion";
    case ePhaseEmitters:
        return "emitters";
    case ePhaseGlobalIllum:
        return "bounces";
    case ePhasePictures:
        return "pictures";
    case ePhaseNone:
        break;
    }
    return "none";
}

xCLmLightmapManager::xCLmLightmapManager()
    : m_pRayCaster(nullptr), m_pSettings(nullptr), m_u64RayCount(0), m_iRandomSeed(0),
      m_uThreadCount(DefaultThreadCount()), m_uSkippedLumels(0), m_uUnplacedInstances(0), m_iPhase(ePhaseNone),
      m_uPhasePass(0)
{
}

xCLmLightmapManager::~xCLmLightmapManager()
{
    for (xCLmLightmapCluster* pInstance : m_vpInstances)
        delete pInstance;
    for (xCLmPicture* pPicture : m_vpPictures)
        delete pPicture;
}

xCLmLightmapCluster* xCLmLightmapManager::AddInstance(xCLmLumelMap& map, xCMatrix4 const& world)
{
    xCLmLightmapCluster* const pInstance = new xCLmLightmapCluster;
    pInstance->m_pLumelMap = &map;
    pInstance->m_mWorld = world;
    m_vpInstances.AddCopy(pInstance);
    xCMatrix4 mNormal;
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling; it
    // does not keep their length, hence the normalisation below.
    mNormal.InvertTranspose3x3(world);
    unsigned uSkipped = 0;
    for (xCLmLumel const& oLumel : map.m_voLumels)
    {
        if (!oLumel.m_bValid)
            continue;
        xCVec3 const v3Position = world.TransformPoint(oLumel.m_v3Position);
        xCVec3 const v3Normal = mNormal.TransformVector(oLumel.m_v3Normal);
        xFloat const fSquare = v3Normal.GetSquareNorm();
        if (!IsFinite(v3Position) || !std::isfinite(fSquare) || !(fSquare > 1e-12f))
        {
            // The placeholder keeps the list in step with the valid lumels; without it each later
            // lumel of this instance would get its neighbour's colour.
            pInstance->m_vuPatches.AddCopy(c_uLmNoPatch);
            ++uSkipped;
            continue;
        }
        // The count before Add is the index the new patch will get, so this line has to come
        // first.
        pInstance->m_vuPatches.AddCopy(m_voPatches.GetCount());
        xCLmPatch& oPatch = m_voPatches.Add();
        oPatch.m_v3Position = v3Position;
        oPatch.m_v3Normal = v3Normal / std::sqrt(fSquare);
        oPatch.m_fPlaneOffset = oPatch.m_v3Normal.Dot(v3Position);
        oPatch.m_iTriangle = oLumel.m_iTriangle;
    }
    if (uSkipped)
        xLog(xSLogLevel::Warn, c_szLogTag, "%u lumels without a finite position or normal are not lit", uSkipped);
    m_uSkippedLumels += uSkipped;
    return pInstance;
}

// For casts outside the phases. It updates the shared ray count at once, while the workers gather
// theirs per chunk in a local variable and so touch the shared counter less often.
bool xCLmLightmapManager::RayCast(xLmIntersectData& d) const
{
    xUInt64 uRays = 0;
    bool const bHit = _CastCounted(d, uRays);
    __atomic_fetch_add(&m_u64RayCount, uRays, __ATOMIC_RELAXED);
    return bHit;
}

bool xCLmLightmapManager::_CastCounted(xLmIntersectData& d, xUInt64& rays) const
{
    ++rays;
    // Without a ray caster nothing is ever hit, so every patch counts as unshadowed. Segments that
    // are too short or have a NaN length are misses too, yet they are counted as rays.
    if (!m_pRayCaster || !(d.m_fLength > c_fMinRayLength))
        return false;
    return m_pRayCaster->RayCast(d);
}

xUInt64 xCLmLightmapManager::GetEmitterCount() const
{
    xUInt64 u64Count = 0;
    for (xCLmPatch const& oPatch : m_voPatches)
        u64Count += oPatch.m_vuEmitters.GetCount();
    return u64Count;
}

// The state shared by the threads of one phase. It lives on the stack of _RunPhase, which
// therefore must not return before the threads are done with it.
struct xCLmLightmapManager::xSPhaseJob
{
    xCLmLightmapManager* m_pManager;
    void (*m_pfWork)(xCLmLightmapManager&, unsigned, unsigned, xUInt64&);
    unsigned m_uCount;
    unsigned m_uChunk;
    // The first index not yet claimed; it may run past m_uCount, as each thread adds a chunk once
    // more before it sees the end.
    unsigned m_uNext;
    unsigned m_uDone;
    unsigned m_uRunning;
    bool m_bStop;

    static void Body(void* job)
    {
        xSPhaseJob& oJob = *static_cast<xSPhaseJob*>(job);
        for (;;)
        {
            // A stop is noticed only between chunks, so a chunk once claimed is always finished.
            if (__atomic_load_n(&oJob.m_bStop, __ATOMIC_RELAXED))
                break;
            // The atomic add gives each thread a range of its own, which is why the work functions
            // can write to their patches without locks.
            unsigned const uFirst = __atomic_fetch_add(&oJob.m_uNext, oJob.m_uChunk, __ATOMIC_RELAXED);
            if (uFirst >= oJob.m_uCount)
                break;
            // Comparing what is left avoids an overflow in uFirst + chunk. With count 100 and
            // chunk 16 the last claim starts at 96, has 4 left and ends at 100.
            unsigned const uEnd = oJob.m_uCount - uFirst < oJob.m_uChunk ? oJob.m_uCount : uFirst + oJob.m_uChunk;
            xUInt64 uRays = 0;
            oJob.m_pfWork(*oJob.m_pManager, uFirst, uEnd, uRays);
            __atomic_fetch_add(&oJob.m_pManager->m_u64RayCount, uRays, __ATOMIC_RELAXED);
            __atomic_fetch_add(&oJob.m_uDone, uEnd - uFirst, __ATOMIC_RELEASE);
        }
        // The release pairs with the acquire in the waiting loop of _RunPhase, so that once the
        // count reads 0 the results of the work are visible there.
        __atomic_fetch_sub(&oJob.m_uRunning, 1u, __ATOMIC_RELEASE);
    }
};

// Runs work over the indices 0 to count - 1 and returns false if a progress call asked to stop,
// even when that was the last call and all the work was done. The pass and phase are stored before
// any thread starts, since _GlobalIllumWork reads the pass.
bool xCLmLightmapManager::_RunPhase(EPhase phase, unsigned pass, unsigned count, unsigned chunk,
                                    void (*work)(xCLmLightmapManager&, unsigned, unsigned, xUInt64&))
{
    __atomic_store_n(&m_uPhasePass, pass, __ATOMIC_RELAXED);
    __atomic_store_n(&m_iPhase, int(phase), __ATOMIC_RELAXED);
    xSPhaseJob oJob = {this, work, count, chunk, 0, 0, 0, false};
    bool bStopped = xPlatform::NotifyProcessBegin(xFloat(count)) == c_iStopAnswer;
    // Rounded up, so 100 items in chunks of 16 make 7 chunks, and no more threads than chunks are
    // started. A count of 0 starts none and succeeds.
    unsigned const uChunks = (count + chunk - 1) / chunk;
    unsigned const uThreads = m_uThreadCount < uChunks ? m_uThreadCount : uChunks;
    std::vector<std::unique_ptr<xCProcThread>> vThreads;
    if (!bStopped && uThreads)
    {
        xCThreadStart const oStart("xLmBake", 256 * 1024, xThreadPriority::eNormal, false, true);
        // Set before the first start: a thread that finished early would otherwise take the count
        // below zero and wrap it.
        oJob.m_uRunning = uThreads;
        for (unsigned i = 0; i < uThreads; ++i)
        {
            vThreads.push_back(std::make_unique<xCProcThread>(&xSPhaseJob::Body, &oJob));
            if (!vThreads.back()->Start(oStart))
            {
                // The calling thread does the work of a thread that did not start.
                xLog(xSLogLevel::Warn, c_szLogTag, "a bake thread did not start");
                // Body also takes the missing thread off m_uRunning; without that the loop below
                // would wait for ever.
                xSPhaseJob::Body(&oJob);
            }
        }
        unsigned uReported = 0;
        auto oLast = std::chrono::steady_clock::now();
        while (__atomic_load_n(&oJob.m_uRunning, __ATOMIC_ACQUIRE) != 0)
        {
            xThread::LocalSleep(c_llPollMicroseconds);
            auto const oNow = std::chrono::steady_clock::now();
            if (oNow - oLast < c_oReportInterval)
                continue;
            oLast = oNow;
            unsigned const uDone = __atomic_load_n(&oJob.m_uDone, __ATOMIC_ACQUIRE);
            // Progress is reported as the increase since the last call, not as a total.
            if (xPlatform::NotifyProcessUpdate(xFloat(uDone - uReported)) == c_iStopAnswer)
                __atomic_store_n(&oJob.m_bStop, true, __ATOMIC_RELAXED);
            uReported = uDone;
        }
        for (std::unique_ptr<xCProcThread> const& pThread : vThreads)
            if (pThread->IsStarted())
                pThread->Join();
        bStopped = __atomic_load_n(&oJob.m_bStop, __ATOMIC_RELAXED);
        // Reports what was finished since the last update, so that the increments of a completed
        // phase add up to count.
        if (!bStopped && uReported != count)
            bStopped = xPlatform::NotifyProcessUpdate(xFloat(count - uReported)) == c_iStopAnswer;
    }
    xPlatform::NotifyProcessEnd();
    __atomic_store_n(&m_iPhase, int(ePhaseNone), __ATOMIC_RELAXED);
    return !bStopped;
}

// Returns true only if the bake was not stopped and every instance found a place. With unplaced
// instances it returns false, but the pictures of the others are kept.
bool xCLmLightmapManager::ComputeLightmaps(xCLmSettings const& settings)
{
    __atomic_store_n(&m_u64RayCount, xUInt64(0), __ATOMIC_RELAXED);
    // The lighting and placing methods read the settings through this pointer, so the object must
    // live through the whole bake.
    m_pSettings = &settings;
    unsigned const uCount = m_voPatches.GetCount();
    m_voRandoms.Clear();
    m_voRandoms.SetLength(uCount, true);
    // One generator per patch makes the result independent of the number of threads. The sum is
    // formed unsigned because it may wrap, which would be undefined for a signed seed.
    for (unsigned i = 0; i < uCount; ++i)
        m_voRandoms[i].Seed(xInt32(xUInt32(m_iRandomSeed) + i));
    bool const bLit = IlluminsPatchs();
    m_voRandoms.Clear();
    if (!bLit)
    {
        xLog(xSLogLevel::Info, c_szLogTag, "the bake was stopped");
        return false;
    }
    // Pictures are made on this thread into a list of their own, appended
    // only when the bake is not stopped.
    __atomic_store_n(&m_iPhase, int(ePhasePictures), __ATOMIC_RELAXED);
    bool bStopped = xPlatform::NotifyProcessBegin(xFloat(m_vpInstances.GetCount())) == c_iStopAnswer;
    xCTVector<xCLmPicture*> vPictures;
    if (!bStopped)
    {
        // The earlier pictures come first in the new list, so an index taken in it stays right
        // when it becomes m_vpPictures.
        for (xCLmPicture* pPicture : m_vpPictures)
            vPictures.AddCopy(pPicture);
        xCTVector<xCLmLightmap*> vPages;
        PlaceClustersToLightMaps(m_vpInstances, vPages);
        BakeLightmapsToPictures(vPages, vPictures);
        for (xCLmLightmap* pPage : vPages)
            delete pPage;
        bStopped = xPlatform::NotifyProcessUpdate(xFloat(m_vpInstances.GetCount())) == c_iStopAnswer;
    }
    xPlatform::NotifyProcessEnd();
    __atomic_store_n(&m_iPhase, int(ePhaseNone), __ATOMIC_RELAXED);
    if (bStopped)
    {
        // Only pictures made by this bake are deleted; the ones before them still belong to
        // m_vpPictures.
        for (unsigned i = m_vpPictures.GetCount(); i < vPictures.GetCount(); ++i)
            delete vPictures[i];
        // The pages set during the baking would point at pictures just deleted.
        for (xCLmLightmapCluster* pInstance : m_vpInstances)
            pInstance->m_iPage = -1;
        xLog(xSLogLevel::Info, c_szLogTag, "the bake was stopped");
        return false;
    }
    m_vpPictures.TransferFrom(vPictures);
    unsigned uUnplaced = 0;
    for (xCLmLightmapCluster const* pInstance : m_vpInstances)
        if (pInstance->m_iPage < 0)
            ++uUnplaced;
    m_uUnplacedInstances = uUnplaced;
    if (uUnplaced)
        xLog(xSLogLevel::Error, c_szLogTag, "%u instances fit no page of %u x %u lumels and are not baked", uUnplaced,
             unsigned(settings.m_uPageWidth), unsigned(settings.m_uPageHeight));
    return uUnplaced == 0;
}

// Places each instance on the first page with room, in the order given, and opens a new page when
// none has any. The caller has to delete the pages.
void xCLmLightmapManager::PlaceClustersToLightMaps(xCTVector<xCLmLightmapCluster*> const& instances,
                                                   xCTVector<xCLmLightmap*>& pages) const
{
    int const iPageWidth = int(m_pSettings->m_uPageWidth);
    int const iPageHeight = int(m_pSettings->m_uPageHeight);
    for (xCLmLightmapCluster* pInstance : instances)
    {
        // Clears the result of an earlier bake. The -1 stays on instances that get no page, and
        // ComputeLightmaps counts them by it.
        pInstance->m_iPage = -1;
        pInstance->m_iX = 0;
        pInstance->m_iY = 0;
        pInstance->m_fPageOffsetU = 0.0f;
        pInstance->m_fPageOffsetV = 0.0f;
        // Too large for an empty page: no page is made for it.
        if (pInstance->m_pLumelMap->GetWidth() > iPageWidth || pInstance->m_pLumelMap->GetHeight() > iPageHeight)
            continue;
        bool bPlaced = false;
        for (xCLmLightmap* pPage : pages)
            if ((bPlaced = pPage->AddCluster(*pInstance)))
                break;
        if (bPlaced)
            continue;
        xCLmLightmap* const pPage = new xCLmLightmap(m_pSettings->m_uPageWidth, m_pSettings->m_uPageHeight);
        pages.AddCopy(pPage);
        pPage->AddCluster(*pInstance);
    }
}

void xCLmLightmapManager::BakeLightmapsToPictures(xCTVector<xCLmLightmap*> const& pages,
                                                  xCTVector<xCLmPicture*>& pictures) const
{
    for (xCLmLightmap const* pPage : pages)
    {
        xCLmPicture* const pPicture = new xCLmPicture(unsigned(pPage->m_iWidth), unsigned(pPage->m_iHeight), 4);
        pictures.AddCopy(pPicture);
        for (xCLmLightmapCluster* pInstance : pPage->m_vpClusters)
        {
            // The picture was just added, so its index is the count less one; earlier bakes'
            // pictures are included in it.
            pInstance->m_iPage = int(pictures.GetCount() - 1);
            BakeLightmapCluster(*pInstance, *pPicture);
        }
    }
}

// k counts valid lumels only and moves on for placeholders too, so the walk over rows must meet
// the valid lumels in the order in which AddInstance listed them.
void xCLmLightmapManager::BakeLightmapCluster(xCLmLightmapCluster const& instance, xCLmPicture& picture) const
{
    xCLmLumelMap const& oMap = *instance.m_pLumelMap;
    unsigned k = 0;
    for (int y = 0; y < oMap.GetHeight(); ++y)
        for (int x = 0; x < oMap.GetWidth(); ++x)
        {
            if (!oMap.Get(x, y).m_bValid || k >= instance.m_vuPatches.GetCount())
                continue;
            unsigned const uPatch = instance.m_vuPatches[k++];
            if (uPatch == c_uLmNoPatch)
                continue;
            xCColor const& c = m_voPatches[uPatch].m_cColor;
            xUInt8* const pPixel =
                picture.m_pPixels +
                4 * (std::size_t(x + instance.m_iX) + std::size_t(y + instance.m_iY) * picture.m_uWidth);
            xFloat const afComponents[4] = {c.m_fR, c.m_fG, c.m_fB, c.m_fA};
            for (unsigned b = 0; b < picture.m_uBytesPerPixel && b < 4; ++b)
                pPixel[b] = xLmColorByte(afComponents[b]);
            // Replaces the alpha byte written by the loop, so lit pixels are opaque although the
            // lighting also adds to and scales the alpha component.
            pPixel[3] = 255;
        }
}
