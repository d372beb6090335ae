// What the audio tests share: a fresh FMOD module on the sound stand-in, with
// its engine settings, command line and settings folder written by the test,
// and small WAV files.
#pragma once

#include "Common/Audio/FMod/xFModModule.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Scheduling/xMainScheduler.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Support/xStartReflection.h"
#include "Support/xTestFolder.h"

#include <xHost/xHostFMod.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Gives each audio test its own folder, a reset host clock and channel list, and an archive root
// that points at that folder. SetUp builds this environment. Make then creates and pre-initialises
// a module from the written engine.ini and arguments, and Start also initialises it. TearDown
// terminates the module first and undoes the environment afterwards, so the module never outlives
// the scheduler step or the resource root it ran with.
class xCAudioTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        // The base goes first: m_sRoot is read a few lines below and MakeFile writes into that
        // folder.
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        xHost::ResetFModHost();
        // The same 0.05 as the default delta of Time(), so a test that uses that default advances
        // at the step of the host clock.
        xHost::SetFModClockStep(0.05);
        // The root directory is a global that outlives the test, so its value is kept here and put
        // back in TearDown.
        m_sOldRoot.Assign(g_sArchiveManagerResourceRootDirectory);
        g_sArchiveManagerResourceRootDirectory.Assign(xCTStr<char>(m_sRoot));
        // Notes whether the step was absent, so that TearDown removes it only if this fixture
        // added it.
        m_bStartedPreModules = !_HasPreModulesStep();
        if (m_bStartedPreModules)
            xCMainScheduler::_InitTermPreModulesUpdateStep(true);
    }
    void TearDown() override
    {
        // A test that never called Make has no module to terminate.
        if (m_pModule)
            m_pModule->TerminateModule();
        m_pModule.reset();
        m_pCommandLine.reset();
        if (m_bStartedPreModules)
            xCMainScheduler::_InitTermPreModulesUpdateStep(false);
        g_sArchiveManagerResourceRootDirectory.Assign(m_sOldRoot);
        xHost::ResetFModHost();
        xCTestFolder::TearDown();
    }

    // A new module (the audio singleton) with the engine settings text and arguments; not started.
    xCFModModule& Make(std::string const& engineIni = "", std::vector<char const*> const& arguments = {},
                       bool events = false)
    {
        // On a second call in one test the previous module is terminated here, because the
        // assignment below constructs the new module before it destroys the old one.
        if (m_pModule)
            m_pModule->TerminateModule();
        m_pModule = std::make_unique<xCFModModule>();
        if (events)
            m_pModule->SetRequiresEvents();
        // Rewritten on each call. With the default argument the file exists but is empty.
        MakeFile("engine.ini", engineIni);
        m_oEngineSettings.Open(xCTStr<char>(Path("engine.ini")));
        // By convention the first argument is the program name, so a placeholder holds that slot
        // and the test's own arguments start at index 1.
        std::vector<char const*> vArguments{"game"};
        vArguments.insert(vArguments.end(), arguments.begin(), arguments.end());
        m_pCommandLine = std::make_unique<xCCommandLine>(int(vArguments.size()), vArguments.data());
        m_pModule->PreInitialize(m_oEngineSettings, m_oConfigSignal);
        // The reference is good until the next Make or Start, or until TearDown.
        return *m_pModule;
    }
    // Make followed at once by InitializeModule. A test that has to change the module between the
    // two steps calls Make itself.
    xCFModModule& Start(std::string const& engineIni = "", std::vector<char const*> const& arguments = {},
                        bool events = false)
    {
        xCFModModule& rModule = Make(engineIni, arguments, events);
        rModule.InitializeModule();
        return rModule;
    }

    // A mono 16-bit WAV of the given length at 8 kHz; returns its path.
    std::string MakeWav(std::string const& name, double seconds, int rate = 8000)
    {
        // The fraction of a frame is cut off. Half a second at 8000 Hz gives 4000 frames and 8000
        // data bytes.
        uint32_t const uFrames = uint32_t(seconds * rate);
        uint32_t const uData = uFrames * 2;
        std::string sBytes = "RIFF";
        // Copies the bytes as they lie in memory, which matches the little-endian order of RIFF
        // only on a little-endian host.
        auto add32 = [&sBytes](uint32_t v) { sBytes.append(reinterpret_cast<char const*>(&v), 4); };
        auto add16 = [&sBytes](uint16_t v) { sBytes.append(reinterpret_cast<char const*>(&v), 2); };
        // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk
        // and 8 for the data header make 36. With 8000 data bytes the field holds 8036.
        add32(36 + uData);
        sBytes += "WAVEfmt ";
        add32(16);
        add16(1);
        add16(1);
        add32(uint32_t(rate));
        // Bytes per second: one channel of two bytes per frame, so 16000 at 8000 Hz.
        add32(uint32_t(rate) * 2);
        add16(2);
        add16(16);
        sBytes += "data";
        add32(uData);
        // A square wave with a period of 16 frames, 500 Hz at the default rate. The cast through
        // int16_t keeps the two's complement bits of -8000.
        for (uint32_t i = 0; i < uFrames; ++i)
            add16(uint16_t(int16_t((i % 16) < 8 ? 8000 : -8000)));
        MakeFile(name, sBytes);
        return Path(name);
    }

    xSTime Time(float total, float delta = 0.05f) const
    {
        xSTime oTime{};
        oTime.m_fTotal = total;
        oTime.m_fDelta = delta;
        return oTime;
    }

    // The result points into a static copy of the channel list that the next call overwrites, so
    // read it before calling again. It is null when the channel is not listed.
    static xHost::xSFModChannelInfo const* FindChannel(void* channel)
    {
        static std::vector<xHost::xSFModChannelInfo> s_vChannels;
        s_vChannels = xHost::GetFModChannels();
        for (xHost::xSFModChannelInfo const& oInfo : s_vChannels)
            if (oInfo.m_pChannel == channel)
                return &oInfo;
        return nullptr;
    }

    std::unique_ptr<xCFModModule> m_pModule;
    std::unique_ptr<xCCommandLine> m_pCommandLine;
    xCConfigFile m_oEngineSettings;
    xIEngineModule::xCConfigSignal m_oConfigSignal;

private:
    static bool _HasPreModulesStep()
    {
        return xCMainScheduler::GetInstance()->FindSingleStepByPriorityAndId(
                   xCMainScheduler::c_iPreModulesUpdatePriority, 0) != nullptr;
    }

    xCTString<char> m_sOldRoot;
    bool m_bStartedPreModules = false;
};
