// xlightmap: bakes the light maps of a level on the host. Loads the level and
// its geometries without GL, makes one light-map mesh per geometry and one
// instance per static mesh object, one baker light per omni and directional
// light object, bakes, and writes every page and every sub-mesh's chart map
// as PNG with a list of each instance's page and offset.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Game/Graphics/xGoCptGeometry.h"
#include "Common/Game/Graphics/xStaticMeshGO.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Lights/xGoCptLight.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Lightmap/xLmLightmapManager.h"
#include "Common/Render/Lightmap/xLmLumelMap.h"
#include "Common/Render/Lightmap/xLmMesh.h"
#include "Common/Render/Lightmap/xLmRayCaster.h"
#include "Common/Render/Lightmap/xLmSettings.h"
#include "Platform/Host/Launcher/xPngWriter.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr xFloat c_fMinTriangleArea2 = 1e-12f;

struct xSOptions
{
    std::string m_sRoot;
    std::string m_sArchive = "Levels";
    std::string m_sLevel;
    std::string m_sOut = ".";
    xInt32 m_iSeed = 0;
    unsigned m_uThreads = 0;
    bool m_bForceShadows = false;
    xCLmSettings m_oSettings;
};

void PrintUsage(std::FILE* out)
{
    xSOptions const oDefault;
    std::fprintf(out,
                 "usage: xlightmap ROOT LEVEL [--archive NAME] [--out DIR] [--seed N] [--threads N]\n"
                 "                 [--occlusion 0|1] [--gi 0|1] [--passes N] [--rays N] [--shadows]\n"
                 "       xlightmap --help\n"
                 "Bakes the light maps of a level's static meshes into PNG pages.\n"
                 "  ROOT             the resource root (the folder of the archives)\n"
                 "  LEVEL            the level's entry in its archive, e.g. Demo/Room.level.xt\n"
                 "  --archive NAME   the level's archive (default %s)\n"
                 "  --out DIR        the folder the pages are written to (default the current one)\n"
                 "  --seed N         the seed of the random rays and chart jitter: the same seed\n"
                 "                   gives the same pages (default %d)\n"
                 "  --threads N      worker threads (default 0: one per core)\n"
                 "  --occlusion 0|1  ambient occlusion (default %d)\n"
                 "  --gi 0|1         bounced light, global illumination (default %d)\n"
                 "  --passes N       bounces of the bounced light (default %u)\n"
                 "  --rays N         occlusion rays per lumel (default %u)\n"
                 "  --shadows        every light casts shadows, whatever its own setting says\n"
                 "                   (default: each light's own)\n",
                 oDefault.m_sArchive.c_str(), int(oDefault.m_iSeed), oDefault.m_oSettings.m_bAmbientOc ? 1 : 0,
                 oDefault.m_oSettings.m_bGlobalIllum ? 1 : 0, unsigned(oDefault.m_oSettings.m_uGiPassCount),
                 unsigned(oDefault.m_oSettings.m_uAoRaysCount));
}

int Usage()
{
    PrintUsage(stderr);
    return 2;
}

bool ParseUnsigned(char const* text, unsigned& out)
{
    char* pEnd = nullptr;
    unsigned long const ul = std::strtoul(text, &pEnd, 10);
    if (!text[0] || *pEnd || ul > 0xFFFFFFFFul)
        return false;
    out = unsigned(ul);
    return true;
}

bool ParseOptions(int count, char** arguments, xSOptions& options)
{
    if (count < 3)
        return false;
    options.m_sRoot = arguments[1];
    if (options.m_sRoot.back() != '/')
        options.m_sRoot += '/';
    options.m_sLevel = arguments[2];
    for (int i = 3; i < count; ++i)
    {
        std::string const sOption = arguments[i];
        if (sOption == "--shadows")
        {
            options.m_bForceShadows = true;
            continue;
        }
        if (i + 1 >= count)
            return false;
        char const* const szValue = arguments[++i];
        unsigned u = 0;
        if (sOption == "--archive")
            options.m_sArchive = szValue;
        else if (sOption == "--out")
            options.m_sOut = szValue;
        else if (!ParseUnsigned(szValue, u))
            return false;
        else if (sOption == "--seed")
            options.m_iSeed = xInt32(u);
        else if (sOption == "--threads")
            options.m_uThreads = u;
        else if (sOption == "--occlusion")
            options.m_oSettings.m_bAmbientOc = u != 0;
        else if (sOption == "--gi")
            options.m_oSettings.m_bGlobalIllum = u != 0;
        else if (sOption == "--passes")
            options.m_oSettings.m_uGiPassCount = u;
        else if (sOption == "--rays")
            options.m_oSettings.m_uAoRaysCount = u;
        else
            return false;
    }
    return true;
}

// The progress line: at most one a second, on stderr.
struct xSProgress
{
    static inline xCLmLightmapManager const* ms_pManager = nullptr;
    static inline std::chrono::steady_clock::time_point ms_oStart;
    static inline std::chrono::steady_clock::time_point ms_oPhaseStart;
    static inline std::chrono::steady_clock::time_point ms_oLastLine;
    static inline double ms_dTotal = 0.0;
    static inline double ms_dDone = 0.0;

    static int Notify(xPlatform::EProcessMsg::Type message, xSNotifyProcessParam const& param)
    {
        auto const oNow = std::chrono::steady_clock::now();
        if (message == xPlatform::EProcessMsg::Begin)
        {
            ms_dTotal = param.m_fTotal;
            ms_dDone = 0.0;
            ms_oPhaseStart = oNow;
            return 0;
        }
        if (message != xPlatform::EProcessMsg::Update)
            return 0;
        ms_dDone += param.m_fDelta;
        if (oNow - ms_oLastLine < std::chrono::seconds(1))
            return 0;
        ms_oLastLine = oNow;
        double const dElapsed = std::chrono::duration<double>(oNow - ms_oStart).count();
        double const dPhase = std::chrono::duration<double>(oNow - ms_oPhaseStart).count();
        double const dLeft = ms_dDone > 0.0 ? dPhase * (ms_dTotal - ms_dDone) / ms_dDone : 0.0;
        xCLmLightmapManager::EPhase const ePhase = ms_pManager->GetPhase();
        std::string sPhase = xCLmLightmapManager::GetPhaseName(ePhase);
        if (ePhase == xCLmLightmapManager::ePhaseGlobalIllum)
            sPhase += " " + std::to_string(ms_pManager->GetPhasePass() + 1);
        std::fprintf(stderr, "xlightmap: %s %.0f of %.0f, %llu rays, %.1f s, %.1f s left in the phase\n",
                     sPhase.c_str(), ms_dDone, ms_dTotal, (unsigned long long)ms_pManager->GetRayCount(), dElapsed,
                     dLeft);
        return 0;
    }
};

// The light-map mesh of one geometry: one sub-mesh key per geometry part.
std::unique_ptr<xCLmMesh> MakeMesh(xCGeometry const& geometry, std::string const& name, xInt32 seed,
                                   unsigned& dropped)
{
    auto pMesh = std::make_unique<xCLmMesh>();
    pMesh->SetRandomSeed(seed);
    int iKey = 0;
    for (xCTResourcePtr<xCMesh> const& pPart : geometry.GetMeshes())
    {
        xCMeshBuffer const* const pBuffer = pPart.IsNull() ? nullptr : pPart->GetMeshBuffer().Get();
        if (!pBuffer)
        {
            ++iKey;
            continue;
        }
        xSTriangleMesh const& oTriMesh = pBuffer->GetTriMesh();
        unsigned const uBase = pMesh->GetCorners().GetCount();
        for (xSVertex const& oVertex : oTriMesh.GetVertices())
        {
            xCLmCorner oCorner;
            oCorner.m_v3Position = oVertex.m_v3Position;
            oCorner.m_v3Normal = oVertex.m_v3Normal;
            pMesh->AddCorner(oCorner);
        }
        unsigned const uVertices = oTriMesh.GetVertices().GetCount();
        for (xSTriangle const& oTriangle : oTriMesh.GetTriangles())
        {
            if (oTriangle.m_uA >= uVertices || oTriangle.m_uB >= uVertices || oTriangle.m_uC >= uVertices)
            {
                ++dropped;
                continue;
            }
            xCVec3 const& a = oTriMesh.GetVertices()[oTriangle.m_uA].m_v3Position;
            xCVec3 const& b = oTriMesh.GetVertices()[oTriangle.m_uB].m_v3Position;
            xCVec3 const& c = oTriMesh.GetVertices()[oTriangle.m_uC].m_v3Position;
            if (!((b - a).Cross(c - a).GetSquareNorm() > c_fMinTriangleArea2))
            {
                ++dropped;
                continue;
            }
            pMesh->AddTriangle(uBase + oTriangle.m_uA, uBase + oTriangle.m_uB, uBase + oTriangle.m_uC, nullptr);
            pMesh->GetTriangles()[pMesh->GetTriangles().GetCount() - 1].m_iKey = iKey;
        }
        ++iKey;
    }
    if (!pMesh->Build())
        std::fprintf(stderr, "xlightmap: %s: %u sub-meshes fit no lumel map\n", name.c_str(),
                     pMesh->GetUnmappedSubMeshesCount());
    return pMesh;
}

xCMatrix4 ObjectWorld(xCStaticMeshGO const& object)
{
    xCMatrix4 m;
    m.SetOrientation(object.GetInitialRot(), object.GetScale());
    m.SetTranslation(object.GetInitialPos());
    return m;
}

void CopyTerms(xCGoCptLightBase const& component, bool forceShadows, xCLmLightTerms& light)
{
    light.m_cColor = component.GetColor();
    light.m_fConstantTerm = component.GetAmbientIntensity();
    light.m_fCosineFactor = component.GetDiffuseIntensity();
    light.m_bCastShadows = forceShadows || component.GetCastsShadow();
}

void AddLights(xCGameLevel const& level, bool forceShadows, xCLmLightmapManager& manager)
{
    for (xCGameObject* pObject : level.GetGameObjects())
    {
        if (auto* pOmni = dynamic_cast<xCOmniLightGo*>(pObject))
        {
            xCGoCptOmniLight& oCpt = pOmni->GrabLight();
            xCLmOmniLight& oLight = manager.GetOmniLights().Add();
            CopyTerms(oCpt, forceShadows, oLight);
            oLight.m_v3Position = pOmni->GetInitialPos() + oCpt.GetPosOffset();
            oLight.m_fNearRadius = oCpt.GetRadius() - oCpt.GetFalloff();
            oLight.m_fFarRadius = oCpt.GetRadius() + oCpt.GetFalloff();
        }
        else if (auto* pDirectional = dynamic_cast<xCDirectionnalLightGo*>(pObject))
        {
            xCGoCptDirectionnalLight& oCpt = pDirectional->GrabLight();
            xCLmDirectLight& oLight = manager.GetDirectLights().Add();
            CopyTerms(oCpt, forceShadows, oLight);
            // The light travels along the object's -Z, as a camera looks.
            xCMatrix4 m;
            m.SetOrientation(pDirectional->GetInitialRot());
            oLight.m_v3Direction = -m.GetAt();
        }
    }
}

bool WritePng(std::string const& path, unsigned width, unsigned height, xUInt8 const* pixels)
{
    std::string sError;
    if (xLauncher::WritePngRgba(path, width, height, pixels, sError))
        return true;
    std::fprintf(stderr, "xlightmap: cannot write %s: %s\n", path.c_str(), sError.c_str());
    return false;
}

// The chart map of a sub-mesh: each valid lumel in its chart's debug colour.
bool WriteChartMap(std::string const& path, xCLmLumelMap const& map)
{
    if (map.GetWidth() <= 0 || map.GetHeight() <= 0)
        return true;
    std::vector<xUInt8> vPixels(std::size_t(map.GetWidth()) * map.GetHeight() * 4, 0);
    for (int y = 0; y < map.GetHeight(); ++y)
        for (int x = 0; x < map.GetWidth(); ++x)
        {
            xCLmLumel const& oLumel = map.Get(x, y);
            if (!oLumel.m_bValid)
                continue;
            xUInt8* const p = &vPixels[4 * (std::size_t(y) * map.GetWidth() + x)];
            p[0] = xLmColorByte(oLumel.m_cColor.m_fR);
            p[1] = xLmColorByte(oLumel.m_cColor.m_fG);
            p[2] = xLmColorByte(oLumel.m_cColor.m_fB);
            p[3] = 255;
        }
    return WritePng(path, unsigned(map.GetWidth()), unsigned(map.GetHeight()), vPixels.data());
}

long PeakMemoryKb()
{
    std::ifstream oStatus("/proc/self/status");
    std::string sLine;
    while (std::getline(oStatus, sLine))
        if (sLine.rfind("VmHWM:", 0) == 0)
            return std::atol(sLine.c_str() + 6);
    return -1;
}

std::string FileSafe(std::string name)
{
    for (char& c : name)
        if (c == '/' || c == ' ')
            c = '_';
    return name;
}

int Bake(xSOptions const& options, xCCommandLine& commandLine)
{
    // A root without its used-resource cache is scanned as folders.
    if (!std::ifstream(options.m_sRoot + "UsedRscCache.xt.Android"))
        commandLine.Add(xCTStr<char>("-usenocache"));
    g_oArchiveManager.Init(xCTStr<char>(options.m_sRoot.c_str()));
    xCConfigFile oConfig;
    if (!g_oArchiveManager.ScanArchives(oConfig))
    {
        std::fprintf(stderr, "xlightmap: no archive under %s\n", options.m_sRoot.c_str());
        return 1;
    }
    g_oLibraryManager.Init(g_oArchiveManager);
    xCTResourcePtr<xCGameStream> hStream =
        xCGameStream::Request(xCResourceRef(xCTStr<char>(options.m_sArchive.c_str()),
                                            xCTStr<char>(options.m_sLevel.c_str()), nullptr),
                              xCRscRequest::Default);
    xCGameLevel oLevel;
    if (hStream.IsNull() || hStream->IsDefaultContent() || !oLevel.LoadFromGameStream(hStream, nullptr, nullptr))
    {
        std::fprintf(stderr, "xlightmap: cannot load the level %s/%s\n", options.m_sArchive.c_str(),
                     options.m_sLevel.c_str());
        return 1;
    }

    xCLmLightmapManager oManager;
    oManager.SetRandomSeed(options.m_iSeed);
    if (options.m_uThreads)
        oManager.SetThreadCount(options.m_uThreads);
    // One light-map mesh per geometry, shared by every object that shows it.
    std::map<std::string, std::unique_ptr<xCLmMesh>> oMeshes;
    std::vector<xCTResourcePtr<xCGeometry>> vGeometries;
    struct xSInstance
    {
        std::string m_sObject;
        std::string m_sGeometry;
        int m_iSubMesh;
        xCLmLightmapCluster* m_pCluster;
    };
    std::vector<xSInstance> vInstances;
    xCTVector<xCLmTriangleObject> vTriangles;
    unsigned uDropped = 0;
    for (xCGameObject* pObject : oLevel.GetGameObjects())
    {
        auto* pStatic = dynamic_cast<xCStaticMeshGO*>(pObject);
        if (!pStatic)
            continue;
        xCResourceRef const& rGeometry = pStatic->GetGeometryCpt().m_rrGeometry;
        std::string const sGeometry = std::string(rGeometry.GetArchiveName().Sz()) + "/" + rGeometry.GetPath().Sz();
        auto it = oMeshes.find(sGeometry);
        if (it == oMeshes.end())
        {
            xCTResourcePtr<xCGeometry> pGeometry = xCGeometry::Request(rGeometry, xCRscRequest::Default);
            if (pGeometry.IsNull() || pGeometry->IsDefaultContent())
            {
                std::fprintf(stderr, "xlightmap: %s: cannot load the geometry %s\n", pObject->GetGoName().Sz(),
                             sGeometry.c_str());
                continue;
            }
            vGeometries.push_back(pGeometry);
            it = oMeshes.emplace(sGeometry, MakeMesh(*pGeometry, sGeometry, options.m_iSeed, uDropped)).first;
        }
        xCLmMesh const& oMesh = *it->second;
        xCMatrix4 const mWorld = ObjectWorld(*pStatic);
        xLmAppendWorldTriangles(oMesh, mWorld, vTriangles);
        for (unsigned s = 0; s < oMesh.GetSubMeshes().GetCount(); ++s)
            if (xCLmLumelMap* pMap = oMesh.GetSubMeshes()[s]->m_pLumelMap)
                vInstances.push_back({pObject->GetGoName().Sz(), sGeometry, int(s), oManager.AddInstance(*pMap, mWorld)});
    }
    AddLights(oLevel, options.m_bForceShadows, oManager);
    xCLmOctreeRayCaster oCaster(vTriangles);
    oManager.SetRayCaster(&oCaster);
    std::fprintf(stderr, "xlightmap: %zu instances, %u patches, %u triangles, %u omni and %u directional lights, "
                 "%u degenerate triangles dropped, %u lumels skipped, %u threads\n",
                 vInstances.size(), oManager.GetPatches().GetCount(), vTriangles.GetCount(),
                 oManager.GetOmniLights().GetCount(), oManager.GetDirectLights().GetCount(), uDropped,
                 oManager.GetSkippedLumelsCount(), oManager.GetThreadCount());

    // The output folder is made before the bake, so a bad one fails at once.
    std::error_code oError;
    std::filesystem::create_directories(options.m_sOut, oError);
    if (oError || !std::filesystem::is_directory(options.m_sOut))
    {
        std::fprintf(stderr, "xlightmap: cannot make the output folder %s\n", options.m_sOut.c_str());
        return 1;
    }

    xSProgress::ms_pManager = &oManager;
    xSProgress::ms_oStart = std::chrono::steady_clock::now();
    xPlatform::SetNotifyProcessFunction(&xSProgress::Notify);
    bool const bBaked = oManager.ComputeLightmaps(options.m_oSettings);
    xPlatform::SetNotifyProcessFunction(&_xDefaultNotifyProcess);
    double const dSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - xSProgress::ms_oStart).count();

    int iResult = bBaked ? 0 : 1;
    std::string const sList = options.m_sOut + "/lightmaps.txt";
    std::FILE* const pList = std::fopen(sList.c_str(), "w");
    for (unsigned p = 0; p < oManager.GetPictures().GetCount(); ++p)
    {
        xCLmPicture const& oPicture = *oManager.GetPictures()[p];
        if (!WritePng(options.m_sOut + "/page" + std::to_string(p) + ".png", oPicture.m_uWidth, oPicture.m_uHeight,
                      oPicture.m_pPixels))
            iResult = 1;
    }
    for (auto const& [sGeometry, pMesh] : oMeshes)
        for (unsigned s = 0; s < pMesh->GetSubMeshes().GetCount(); ++s)
            if (xCLmLumelMap const* pMap = pMesh->GetSubMeshes()[s]->m_pLumelMap)
                if (!WriteChartMap(options.m_sOut + "/charts_" + FileSafe(sGeometry) + "_" + std::to_string(s) + ".png",
                                   *pMap))
                    iResult = 1;
    if (pList)
    {
        for (xSInstance const& oInstance : vInstances)
            std::fprintf(pList, "%s\t%s\tsub-mesh %d\tpage %d\toffset %g %g\n", oInstance.m_sObject.c_str(),
                         oInstance.m_sGeometry.c_str(), oInstance.m_iSubMesh, oInstance.m_pCluster->m_iPage,
                         oInstance.m_pCluster->m_fPageOffsetU, oInstance.m_pCluster->m_fPageOffsetV);
        std::fclose(pList);
    }
    else
    {
        std::fprintf(stderr, "xlightmap: cannot write %s\n", sList.c_str());
        iResult = 1;
    }
    std::fprintf(stderr, "xlightmap: %s: %u patches, %llu rays, %llu emitters, %u pages, %.2f s, peak memory %ld kB\n",
                 bBaked ? "baked" : "not baked", oManager.GetPatches().GetCount(),
                 (unsigned long long)oManager.GetRayCount(), (unsigned long long)oManager.GetEmitterCount(),
                 oManager.GetPictures().GetCount(), dSeconds, PeakMemoryKb());

    oLevel.Clear();
    hStream.Release();
    vGeometries.clear();
    g_oLibraryManager.FlushPendingResources(true);
    g_oArchiveManager.ShutDown();
    return iResult;
}
} // namespace

int main(int count, char** arguments)
{
    xSOptions oOptions;
    if (count == 2 && (std::strcmp(arguments[1], "--help") == 0 || std::strcmp(arguments[1], "-h") == 0))
    {
        PrintUsage(stdout);
        return 0;
    }
    if (!ParseOptions(count, arguments, oOptions))
        return Usage();
    xCCommandLine oCommandLine(0, arguments);
    xCGlobalFunction::Sort();
    xCGlobalFunction::InvokeAll(true, c_uReflectionFinalNamesPriority,
                                xSGlobalFunctionPriority::eReflectionClasses + 1);
    return Bake(oOptions, oCommandLine);
}
