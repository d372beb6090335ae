// Whole launcher runs of the real game library in a virtual X server of the
// bench's own: the bundled room against the empty game (empty assets). Each
// run reports the time to the game's first frame (the room's, shaders
// compiled on llvmpipe included) and the launcher's peak resident memory;
// the CPU time of one room frame is the difference of a long and a short run
// over their frame counts (scene step, layer update, GL submission and the
// software rasteriser's threads). Damaged copies of the data start beside
// the pristine one.
#include "Bench/Launcher/xBenchVirtualDisplay.h"
#include "Tests/Launcher/xLauncherDamagedData.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// The launcher's own line: "the game's first frame is shown (after 0.39 s)".
constexpr char c_szFirstFrame[] = "the game's first frame is shown (after ";

struct xSRunFigures
{
    bool m_bOk = false;
    double m_dFirstFrame = 0.0;
    double m_dPeakMiB = 0.0;
    double m_dCpuSeconds = 0.0;
};

std::string TempFolder()
{
    char const* const szTmp = std::getenv("TMPDIR");
    std::string sTemplate = std::string(szTmp && *szTmp ? szTmp : "/tmp") + "/xLauncherRoomBench.XXXXXX";
    return mkdtemp(sTemplate.data()) ? sTemplate : std::string();
}

// One launcher run; its output goes to a file that is read for the first
// frame. Without a damaged-data case, the room or the empty game.
xSRunFigures RunLauncher(bool room, int frames, xSDamagedDataCase const* damaged = nullptr)
{
    xSRunFigures oFigures;
    xCVirtualDisplay const& rDisplay = xCVirtualDisplay::Get();
    std::string const sFolder = TempFolder();
    if (!rDisplay.IsReady() || sFolder.empty())
        return oFigures;
    std::filesystem::create_directories(sFolder + "/assets");
    std::string const sOutput = sFolder + "/output.txt";
    std::vector<std::string> vArguments = {X_LAUNCHER_PATH, "--library", X_GAME_LIBRARY_PATH, "--data",
                                           sFolder + "/data", "--size", "640x360", "--frames", std::to_string(frames)};
    if (damaged)
    {
        std::vector<std::string> const vData = damaged->m_pfMake(sFolder);
        vArguments.insert(vArguments.end(), vData.begin(), vData.end());
    }
    else if (!room)
    {
        vArguments.push_back("--assets");
        vArguments.push_back(sFolder + "/assets");
    }
    // A cooking run straight into the room: the boot's splashes last a tenth of a second.
    if (room)
        vArguments.insert(vArguments.end(), {"--args", "-kmcook -kmsave=Room.xb"});
    struct rusage oUsage = {};
    if (xRunOnVirtualDisplay(rDisplay, vArguments, sOutput, oUsage))
    {
        oFigures.m_dPeakMiB = double(oUsage.ru_maxrss) / 1024.0;
        oFigures.m_dCpuSeconds = double(oUsage.ru_utime.tv_sec + oUsage.ru_stime.tv_sec) +
                                 double(oUsage.ru_utime.tv_usec + oUsage.ru_stime.tv_usec) / 1e6;
        if (std::FILE* const pFile = std::fopen(sOutput.c_str(), "r"))
        {
            char acLine[512];
            while (std::fgets(acLine, sizeof(acLine), pFile))
                if (char const* const szAt = std::strstr(acLine, c_szFirstFrame))
                {
                    oFigures.m_dFirstFrame = std::atof(szAt + sizeof(c_szFirstFrame) - 1);
                    oFigures.m_bOk = true;
                }
            std::fclose(pFile);
        }
    }
    std::error_code oError;
    std::filesystem::remove_all(sFolder, oError);
    return oFigures;
}

// Start-up to the first frame and the peak memory of a one-frame run.
void BM_LauncherFirstFrame(benchmark::State& state, bool room)
{
    double dFirstFrame = 0.0, dPeak = 0.0;
    for (auto _ : state)
    {
        xSRunFigures const oRun = RunLauncher(room, 1);
        if (!oRun.m_bOk)
        {
            state.SkipWithError("the launcher run failed (Xvfb missing, or a failed run)");
            return;
        }
        dFirstFrame += oRun.m_dFirstFrame;
        dPeak = std::max(dPeak, oRun.m_dPeakMiB);
    }
    state.counters["first_frame_s"] = benchmark::Counter(dFirstFrame, benchmark::Counter::kAvgIterations);
    state.counters["peak_MiB"] = dPeak;
}
BENCHMARK_CAPTURE(BM_LauncherFirstFrame, EmptyGame, false)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_LauncherFirstFrame, Room, true)->Unit(benchmark::kMillisecond)->Iterations(5);

// Start-up on damaged copies of the bundled data beside the pristine copy:
// none should take more than twice the pristine start.
void BM_LauncherDamagedStart(benchmark::State& state, std::size_t index)
{
    xSDamagedDataCase const& rCase = xDamagedDataCases()[index];
    double dFirstFrame = 0.0, dPeak = 0.0;
    for (auto _ : state)
    {
        xSRunFigures const oRun = RunLauncher(true, 1, &rCase);
        if (!oRun.m_bOk)
        {
            state.SkipWithError("the launcher run failed (Xvfb missing, or a failed run)");
            return;
        }
        dFirstFrame += oRun.m_dFirstFrame;
        dPeak = std::max(dPeak, oRun.m_dPeakMiB);
    }
    state.SetLabel(rCase.m_szName);
    state.counters["first_frame_s"] = benchmark::Counter(dFirstFrame, benchmark::Counter::kAvgIterations);
    state.counters["peak_MiB"] = dPeak;
}
BENCHMARK_CAPTURE(BM_LauncherDamagedStart, Pristine, 0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LauncherDamagedStart, BlankSettings, 1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LauncherDamagedStart, ZipBomb, 2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LauncherDamagedStart, MacroBomb, 3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LauncherDamagedStart, DeepIf, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

// The CPU time of one frame: a 150-frame run less a 30-frame run, over 120.
void BM_LauncherFrameCpu(benchmark::State& state, bool room)
{
    double dPerFrame = 0.0;
    for (auto _ : state)
    {
        xSRunFigures const oShort = RunLauncher(room, 30);
        xSRunFigures const oLong = RunLauncher(room, 150);
        if (!oShort.m_bOk || !oLong.m_bOk)
        {
            state.SkipWithError("the launcher run failed (Xvfb missing, or a failed run)");
            return;
        }
        dPerFrame += (oLong.m_dCpuSeconds - oShort.m_dCpuSeconds) / 120.0;
    }
    state.counters["cpu_ms_per_frame"] = benchmark::Counter(dPerFrame * 1000.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_LauncherFrameCpu, EmptyGame, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LauncherFrameCpu, Room, true)->Unit(benchmark::kMillisecond)->Iterations(3);

// The room frame, the start and the peak memory against their yardsticks:
// the plain GLES program drawing the room's five lit boxes with the same
// shader text in the same window, and an empty scene of Godot 3's headless
// server. The launcher's room runs at the machine's limit for the frame
// ("MaxFps" 0 in a copy of the bundled settings: the paced loop sleeps
// towards 60 frames a second otherwise) and as bundled for the start and
// the memory.

// A run whose output is read as it comes: the wall time to the first line
// holding the mark and to the end, the peak resident memory and CPU time.
struct xSTimedRun
{
    bool m_bOk = false;
    double m_dToMark = 0.0;
    double m_dWall = 0.0;
    double m_dPeakMiB = 0.0;
    double m_dCpuSeconds = 0.0;
    std::string m_sOutput;
};

xSTimedRun RunTimed(std::vector<std::string> arguments, char const* mark,
                    std::vector<std::pair<std::string, std::string>> const& environment = {})
{
    xSTimedRun oRun;
    xCVirtualDisplay const& rDisplay = xCVirtualDisplay::Get();
    int aiPipe[2];
    if (!rDisplay.IsReady() || pipe(aiPipe) != 0)
        return oRun;
    auto const oStart = std::chrono::steady_clock::now();
    pid_t const iPid = fork();
    if (iPid == 0)
    {
        setenv("DISPLAY", rDisplay.GetName().c_str(), 1);
        for (auto const& rVariable : environment)
            setenv(rVariable.first.c_str(), rVariable.second.c_str(), 1);
        close(aiPipe[0]);
        if (dup2(aiPipe[1], 1) < 0 || dup2(aiPipe[1], 2) < 0)
            _exit(126);
        std::vector<char*> vArgv;
        for (std::string& rArgument : arguments)
            vArgv.push_back(rArgument.data());
        vArgv.push_back(nullptr);
        execvp(vArgv[0], vArgv.data());
        _exit(127);
    }
    close(aiPipe[1]);
    if (iPid < 0)
    {
        close(aiPipe[0]);
        return oRun;
    }
    bool bMarked = false;
    char acBuffer[4096];
    for (ssize_t iRead; (iRead = read(aiPipe[0], acBuffer, sizeof(acBuffer))) != 0;)
    {
        if (iRead < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }
        oRun.m_sOutput.append(acBuffer, std::size_t(iRead));
        if (!bMarked && oRun.m_sOutput.find(mark) != std::string::npos)
        {
            bMarked = true;
            oRun.m_dToMark = std::chrono::duration<double>(std::chrono::steady_clock::now() - oStart).count();
        }
    }
    close(aiPipe[0]);
    int iStatus = 0;
    struct rusage oUsage = {};
    if (wait4(iPid, &iStatus, 0, &oUsage) != iPid)
        return oRun;
    oRun.m_dWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - oStart).count();
    oRun.m_dPeakMiB = double(oUsage.ru_maxrss) / 1024.0;
    oRun.m_dCpuSeconds = double(oUsage.ru_utime.tv_sec + oUsage.ru_stime.tv_sec) +
                         double(oUsage.ru_utime.tv_usec + oUsage.ru_stime.tv_usec) / 1e6;
    oRun.m_bOk = bMarked && WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0;
    return oRun;
}

// A folder of the bench's own for the whole program, removed at its end.
class xCBenchFolder
{
public:
    static xCBenchFolder& Get()
    {
        static xCBenchFolder s_oFolder;
        return s_oFolder;
    }
    std::string const& Path() const { return m_sPath; }
    ~xCBenchFolder()
    {
        std::error_code oError;
        if (!m_sPath.empty())
            std::filesystem::remove_all(m_sPath, oError);
    }

private:
    xCBenchFolder() : m_sPath(TempFolder()) {}
    std::string m_sPath;
};

// A copy of the bundled image whose engine settings lift the frame-rate
// limit: its launcher arguments (empty when it cannot be made).
std::vector<std::string> const& UncappedImageArguments()
{
    static std::vector<std::string> s_vArguments = [] {
        std::string const sFolder = xCBenchFolder::Get().Path() + "/uncapped";
        std::error_code oError;
        std::filesystem::remove_all(sFolder, oError);
        std::filesystem::create_directories(sFolder, oError);
        std::string const sSettings = xCopyBundledImage(sFolder) + "/EngineSettings.ini";
        std::ifstream oIn(sSettings);
        std::string sText((std::istreambuf_iterator<char>(oIn)), std::istreambuf_iterator<char>());
        oIn.close();
        std::string::size_type const uAt = sText.find("[Render]\n");
        if (uAt == std::string::npos)
            return std::vector<std::string>();
        sText.insert(uAt + 9, "MaxFps=0\n");
        std::ofstream(sSettings, std::ios::binary | std::ios::trunc) << sText;
        return xImageArguments(sFolder + "/obb");
    }();
    return s_vArguments;
}

constexpr char c_szPeerFirstFrame[] = "xPlainGlesRoom: first frame shown";
// The frame's two runs: the boot's splashes and the room's load lie well
// within the shorter at the machine's limit, however fast its frames come.
constexpr int c_iShortFrames = 300;
constexpr int c_iLongFrames = 900;

using xTEnvironment = std::vector<std::pair<std::string, std::string>>;

// The room through the launcher (uncapped or as bundled) or the plain
// program (its pipeline's road when asked).
xSTimedRun RunRoom(bool launcher, bool uncapped, int frames, std::string const& screenshot = std::string(),
                   bool pipeline = false, xTEnvironment const& environment = {})
{
    std::string const sFrames = std::to_string(frames);
    if (!launcher)
    {
        std::vector<std::string> vArguments = {X_PLAIN_GLES_ROOM_PATH, "--frames", sFrames, "--size", "640x360"};
        if (!screenshot.empty())
            vArguments.insert(vArguments.end(), {"--screenshot", screenshot});
        if (pipeline)
            vArguments.push_back("--pipeline");
        return RunTimed(vArguments, c_szPeerFirstFrame, environment);
    }
    std::string const sData = xCBenchFolder::Get().Path() + "/data";
    std::vector<std::string> vArguments = {X_LAUNCHER_PATH, "--library", X_GAME_LIBRARY_PATH, "--data", sData,
                                           "--size", "640x360", "--frames", sFrames,
                                           "--args", "-kmcook -kmsave=Room.xb"};
    if (uncapped)
    {
        std::vector<std::string> const& vImage = UncappedImageArguments();
        if (vImage.empty())
            return xSTimedRun();
        vArguments.insert(vArguments.end(), vImage.begin(), vImage.end());
    }
    if (!screenshot.empty())
        vArguments.insert(vArguments.end(), {"--screenshot", screenshot});
    return RunTimed(vArguments, c_szFirstFrame, environment);
}

std::vector<uint8_t> ReadPng(std::string const& path)
{
    png_image oImage{};
    oImage.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> vPixels;
    if (!png_image_begin_read_from_file(&oImage, path.c_str()))
        return vPixels;
    oImage.format = PNG_FORMAT_RGBA;
    vPixels.assign(PNG_IMAGE_SIZE(oImage), 0);
    if (oImage.width != 640 || oImage.height != 360 ||
        !png_image_finish_read(&oImage, nullptr, vPixels.data(), 0, nullptr))
        vPixels.clear();
    return vPixels;
}

// Both sides draw the same room: the floor, the floor below the lamp, the
// side walls, the ceiling and a checker cell of the back wall agree within
// 10 in each channel (what the plain program leaves out, the decal, the
// particles and the halo, lies elsewhere). Empty when they agree.
std::string CompareRooms(bool uncapped, bool pipeline = false)
{
    std::string const sFolder = xCBenchFolder::Get().Path();
    std::string const sRoom = sFolder + "/room.png", sPeer = sFolder + "/peer.png";
    if (!RunRoom(true, uncapped, c_iShortFrames, sRoom).m_bOk ||
        !RunRoom(false, false, c_iShortFrames, sPeer, pipeline).m_bOk)
        return "a room run failed (Xvfb missing, or a failed run)";
    std::vector<uint8_t> const vRoom = ReadPng(sRoom), vPeer = ReadPng(sPeer);
    if (vRoom.empty() || vPeer.empty())
        return "a room screenshot could not be read";
    struct xSProbe
    {
        int m_iX, m_iY;
        char const* m_szSurface;
    };
    constexpr xSProbe c_aProbes[] = {{320, 300, "floor"},     {320, 273, "floor below the lamp"},
                                     {40, 180, "left wall"},  {600, 180, "right wall"},
                                     {320, 40, "ceiling"},    {330, 150, "back wall"}};
    for (xSProbe const& rProbe : c_aProbes)
        for (int c = 0; c < 3; ++c)
        {
            std::size_t const uAt = (std::size_t(rProbe.m_iY) * 640 + std::size_t(rProbe.m_iX)) * 4 + std::size_t(c);
            if (std::abs(int(vRoom[uAt]) - int(vPeer[uAt])) > 10)
                return std::string("the plain program's ") + rProbe.m_szSurface + " differs from the room's: " +
                       std::to_string(vPeer[uAt]) + " against " + std::to_string(vRoom[uAt]);
        }
    return std::string();
}

// The wall time of one frame: a 900-frame run less a 300-frame run, over 600
// (the start, the boot's splashes and the room's load fall in both); the
// plain program also on the pipeline's road, what the off-screen target and
// the game's final copy (anti-aliasing and the old-film look) cost it.
void BM_RoomFrameWall(benchmark::State& state, bool launcher, bool pipeline)
{
    static std::string const s_sDiffers = CompareRooms(true);
    if (!s_sDiffers.empty())
    {
        state.SkipWithError(s_sDiffers.c_str());
        return;
    }
    for (auto _ : state)
    {
        xSTimedRun const oShort = RunRoom(launcher, true, c_iShortFrames, std::string(), pipeline);
        xSTimedRun const oLong = RunRoom(launcher, true, c_iLongFrames, std::string(), pipeline);
        if (!oShort.m_bOk || !oLong.m_bOk)
        {
            state.SkipWithError("a room run failed");
            return;
        }
        state.SetIterationTime(std::max(oLong.m_dWall - oShort.m_dWall, 0.0) / (c_iLongFrames - c_iShortFrames));
    }
}
BENCHMARK_CAPTURE(BM_RoomFrameWall, Launcher, true, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_RoomFrameWall, PlainGles, false, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_RoomFrameWall, PlainGlesPipeline, false, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The CPU time of one frame through the game's pipeline (the room into its
// target, the final copy into the window with anti-aliasing and the old-film
// look) against the plain program taking the same road with the same
// shaders, and the GL calls
// of one frame of each, counted by a preloaded library: a 900-frame run less
// a 300-frame run, over 600. The CPU time holds the software rasteriser's
// threads.
void BM_RoomPipelineCpu(benchmark::State& state, bool launcher)
{
    static std::string const s_sDiffers = CompareRooms(true, true);
    if (!s_sDiffers.empty())
    {
        state.SkipWithError(s_sDiffers.c_str());
        return;
    }
    std::string const sCalls = xCBenchFolder::Get().Path() + "/gl-calls.txt";
    xTEnvironment const oEnvironment = {{"LD_PRELOAD", X_GL_CALL_COUNTER_PATH}, {"X_GL_CALLS_FILE", sCalls}};
    auto const ReadCalls = [&sCalls] {
        unsigned long long uCalls = 0;
        if (std::FILE* const pFile = std::fopen(sCalls.c_str(), "r"))
        {
            if (std::fscanf(pFile, "%llu", &uCalls) != 1)
                uCalls = 0;
            std::fclose(pFile);
        }
        std::remove(sCalls.c_str());
        return double(uCalls);
    };
    double dCalls = 0.0;
    for (auto _ : state)
    {
        xSTimedRun const oShort = RunRoom(launcher, true, c_iShortFrames, std::string(), true, oEnvironment);
        double const dShortCalls = ReadCalls();
        xSTimedRun const oLong = RunRoom(launcher, true, c_iLongFrames, std::string(), true, oEnvironment);
        double const dLongCalls = ReadCalls();
        if (!oShort.m_bOk || !oLong.m_bOk || dShortCalls <= 0.0 || dLongCalls <= 0.0)
        {
            state.SkipWithError("a room run failed, or its GL calls were not counted");
            return;
        }
        state.SetIterationTime(std::max(oLong.m_dCpuSeconds - oShort.m_dCpuSeconds, 0.0) /
                               (c_iLongFrames - c_iShortFrames));
        dCalls += (dLongCalls - dShortCalls) / (c_iLongFrames - c_iShortFrames);
    }
    state.counters["gl_calls_per_frame"] = benchmark::Counter(dCalls, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_RoomPipelineCpu, Launcher, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RoomPipelineCpu, PlainGles, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// An empty scene whose script prints a line in its first frame and quits:
// its project folder, made once.
std::string const& GodotProject()
{
    static std::string const s_sProject = [] {
        std::string const sProject = xCBenchFolder::Get().Path() + "/godot";
        std::error_code oError;
        std::filesystem::create_directories(sProject + "/home", oError);
        std::ofstream(sProject + "/project.godot") << "config_version=4\n\n[application]\nrun/main_scene=\"res://main.tscn\"\n";
        std::ofstream(sProject + "/main.gd") << "extends Node\nvar shown = false\nfunc _process(_delta):\n"
                                                "\tif not shown:\n\t\tshown = true\n\t\tprint(\"first frame\")\n"
                                                "\t\tget_tree().quit()\n";
        std::ofstream(sProject + "/main.tscn") << "[gd_scene load_steps=2 format=2]\n\n"
                                                  "[ext_resource path=\"res://main.gd\" type=\"Script\" id=1]\n\n"
                                                  "[node name=\"Main\" type=\"Node\"]\nscript = ExtResource( 1 )\n";
        return sProject;
    }();
    return s_sProject;
}

// The start's sides: the launcher's room, the empty Godot scene, and the
// plain program (what Mesa's own start costs, which the empty scene does not pay).
enum EStart
{
    StartLauncher,
    StartGodot,
    StartPlainGles
};

xSTimedRun RunStart(EStart side)
{
    if (side != StartGodot)
        return RunRoom(side == StartLauncher, false, 1);
    std::string const& sProject = GodotProject();
    return RunTimed({"godot3-server", "--path", sProject}, "first frame",
                    {{"HOME", sProject + "/home"}, {"XDG_DATA_HOME", sProject + "/home"},
                     {"XDG_CONFIG_HOME", sProject + "/home"}, {"XDG_CACHE_HOME", sProject + "/home"}});
}

// From the program's start to its first frame: the launcher's line of the
// room's first frame against the empty scene's line; one run of each
// before, so both read their files from the page cache.
void BM_StartToFirstFrame(benchmark::State& state, EStart side)
{
    if (!RunStart(side).m_bOk)
    {
        state.SkipWithError(side != StartGodot ? "the room run failed (Xvfb missing, or a failed run)"
                                               : "godot3-server is missing or failed (Debian's godot3-server package)");
        return;
    }
    for (auto _ : state)
    {
        xSTimedRun const oRun = RunStart(side);
        if (!oRun.m_bOk)
        {
            state.SkipWithError("a run failed");
            return;
        }
        state.SetIterationTime(oRun.m_dToMark);
    }
}
BENCHMARK_CAPTURE(BM_StartToFirstFrame, Launcher, StartLauncher)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_StartToFirstFrame, Godot, StartGodot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_StartToFirstFrame, PlainGles, StartPlainGles)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The peak resident memory of the room as bundled over a number of frames
// (60, 120, 600) against the plain program's, in MiB (the counter peak_MiB);
// the plain program also on the pipeline's road, whose target and final
// copy the game's pipeline holds too. The launcher at 60 and 600 frames shows what
// the room grows while it runs.
void BM_RoomPeakMemory(benchmark::State& state, bool launcher, bool pipeline, int frames)
{
    static std::string const s_sDiffers = CompareRooms(false);
    if (!s_sDiffers.empty())
    {
        state.SkipWithError(s_sDiffers.c_str());
        return;
    }
    double dPeak = 0.0;
    for (auto _ : state)
    {
        xSTimedRun const oRun = RunRoom(launcher, false, frames, std::string(), pipeline);
        if (!oRun.m_bOk)
        {
            state.SkipWithError("a room run failed");
            return;
        }
        dPeak = std::max(dPeak, oRun.m_dPeakMiB);
        state.SetIterationTime(oRun.m_dWall);
    }
    state.counters["peak_MiB"] = dPeak;
}
BENCHMARK_CAPTURE(BM_RoomPeakMemory, Launcher, true, false, 120)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_RoomPeakMemory, PlainGles, false, false, 120)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_RoomPeakMemory, PlainGlesPipeline, false, true, 120)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_RoomPeakMemory, Launcher60, true, false, 60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_RoomPeakMemory, Launcher600, true, false, 600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_RoomPeakMemory, PlainGles600, false, false, 600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// The boot to the title page on the wall clock: a cooking run of the bundled
// data on a fixed step of 1/30 s (the house bench's, so that the cooking
// splashes' 0.1 s last so many frames, drawn at the machine's pace, and not
// a wait), ending on the frame the title page is first the top state on,
// against the plain program's first frame. The mark is the launcher's first
// line once that frame is shown: the activity's pause.
constexpr char c_szBootEnd[] = "kestrelmoor: activity onPause";

// A launcher run of the bundled data in a data folder of its own, removed
// after it; the game's arguments and a script given.
xSTimedRun RunBundled(int frames, std::string const& gameArguments, std::string const& script, char const* mark,
                      bool facts = false)
{
    std::string const sFolder = TempFolder();
    if (sFolder.empty())
        return xSTimedRun();
    std::vector<std::string> vArguments = {X_LAUNCHER_PATH,   "--library", X_GAME_LIBRARY_PATH, "--data",
                                           sFolder + "/data", "--size",    "640x360",           "--frames",
                                           std::to_string(frames), "--fixed-fps", "30"};
    std::vector<std::string> const vImage = xImageArguments(X_BUNDLED_DATA_DIR "/obb");
    vArguments.insert(vArguments.end(), vImage.begin(), vImage.end());
    if (!script.empty())
    {
        std::ofstream(sFolder + "/script.txt", std::ios::binary | std::ios::trunc) << script;
        vArguments.insert(vArguments.end(), {"--script", sFolder + "/script.txt"});
    }
    if (facts)
        vArguments.push_back("--facts");
    vArguments.insert(vArguments.end(), {"--args", gameArguments});
    xSTimedRun oRun = RunTimed(vArguments, mark);
    std::error_code oError;
    std::filesystem::remove_all(sFolder, oError);
    return oRun;
}

// The frame the title page is first the top state on in a cooking boot, from
// the game's facts; 0 when none.
unsigned BootTitleFrame()
{
    static unsigned const s_uFrame = [] {
        xSTimedRun const oRun = RunBundled(90, "-kmcook", std::string(), c_szFirstFrame, true);
        std::string::size_type const uAt = oRun.m_sOutput.find(" state xCKmMainMenuGs");
        if (!oRun.m_bOk || uAt == std::string::npos)
            return 0u;
        std::string::size_type const uLine = oRun.m_sOutput.rfind("frame=", uAt);
        return uLine == std::string::npos ? 0u
                                          : unsigned(std::strtoul(oRun.m_sOutput.c_str() + uLine + 6, nullptr, 10));
    }();
    return s_uFrame;
}

void BM_BootToTitleWall(benchmark::State& state, bool launcher)
{
    unsigned const uFrame = launcher ? BootTitleFrame() : 1u;
    if (uFrame == 0 || !(launcher ? RunBundled(int(uFrame), "-kmcook", std::string(), c_szBootEnd)
                                  : RunRoom(false, false, 1))
                            .m_bOk)
    {
        state.SkipWithError("the title page was not reached, or a run failed (Xvfb missing?)");
        return;
    }
    for (auto _ : state)
    {
        xSTimedRun const oRun =
            launcher ? RunBundled(int(uFrame), "-kmcook", std::string(), c_szBootEnd) : RunRoom(false, false, 1);
        if (!oRun.m_bOk)
        {
            state.SkipWithError("a run failed");
            return;
        }
        state.SetIterationTime(oRun.m_dToMark);
    }
    if (launcher)
        state.counters["title_frame"] = double(uFrame);
}
BENCHMARK_CAPTURE(BM_BootToTitleWall, Launcher, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_BootToTitleWall, PlainGles, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The peak resident memory of the README's walk through the house, its first
// part (the whole walk takes 92 s of game time, most of a minute on three
// busy cores): the boot's splashes, the save warning's OK, "PLAY" and
// "NEW_GAME", W held for 3.7 s into the dark half, the match struck, the
// ghost's attack and its death in the light, and the save it asks for; the
// run quits at 32 s, in the keys edition on the fixed step of 1/30 s. Against
// the plain program over 600 frames (the counter peak_MiB).
constexpr char c_szWalkStart[] = "15000 key Return\n"
                                 "17000 tap 158 95\n"
                                 "18500 tap 320 189\n"
                                 "22000 keydown W\n"
                                 "25700 keyup W\n"
                                 "25700 key Return\n"
                                 "32000 quit\n";

void BM_WalkPeakMemory(benchmark::State& state, bool launcher)
{
    double dPeak = 0.0;
    for (auto _ : state)
    {
        xSTimedRun const oRun = launcher ? RunBundled(1200, "-kmsku=Steam", c_szWalkStart, c_szFirstFrame)
                                         : RunRoom(false, false, 600);
        if (!oRun.m_bOk)
        {
            state.SkipWithError("a walk or plain run failed (Xvfb missing, or a failed run)");
            return;
        }
        dPeak = std::max(dPeak, oRun.m_dPeakMiB);
        state.SetIterationTime(oRun.m_dWall);
    }
    state.counters["peak_MiB"] = dPeak;
}
BENCHMARK_CAPTURE(BM_WalkPeakMemory, Launcher, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_WalkPeakMemory, PlainGles, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
