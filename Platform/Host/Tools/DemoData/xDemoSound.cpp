// The demo data's sound: the FMOD module's settings, the WAV files written
// here from code (a looping wind of band-passed noise, a click, a low hum and
// a loop of chords, the wall effect's tone burst), the event project in the sound stand-in's text format,
// and the room's sound objects: a looping sound, the music, the wind event
// with its group preloader, the ambience category object and a mix that a
// timer applies 5 s after the start and unapplies 5 s later, and the timer
// that plays the start effect (whose click follows half a second later).
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"
#include "Platform/Host/Tools/DemoData/xDemoSound.h"

#include "Common/Audio/Game/xBasicSoundGo.h"
#include "Common/Audio/Game/xFModEventCall.h"
#include "Common/Audio/Game/xFModEventCategoryGo.h"
#include "Common/Audio/Game/xFModEventGo.h"
#include "Common/Audio/Game/xGoCptSoundDelay.h"
#include "Common/Audio/xSound.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Effects/Game/xFxGo.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Logic/xGoDelegateCall.h"
#include "Common/Game/Logic/xTimerGo.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace xDemoData
{
namespace
{
constexpr char c_szTag[] = "xDemoSound";
constexpr double c_dPi = 3.14159265358979323846;

// The event and method ids the timers call.
constexpr xUInt32 c_u32FxPlay = 0x02B8006Cu;
constexpr xUInt32 c_u32MixApply = 0x07800257u;
constexpr xUInt32 c_u32MixUnapply = 0x07800258u;

constexpr char c_szProjectText[] = R"(project Demo
category music
category sfx
category amb
reverb Hall
group MENU
  event Menu_Select id=1 mode=2d sounds=Sounds/click.wav category=sfx maxplaybacks=4
end
group AMB
  event Wind id=2 mode=3d min=2 max=30 sounds=Sounds/amb_wind~L.wav loop=1 fadeout=500 category=amb maxplaybacks=4
  param Intensity 0 10
end
group GHOST
  event Drone id=3 mode=3d min=1 max=12 sounds=Sounds/ghost_drone~L.wav loop=1 fadeout=300 category=sfx maxplaybacks=4
end
)";

// A fixed generator: the same bytes on every run and every machine.
class xCNoise
{
public:
    // Uniform in [-1, 1).
    double Next()
    {
        m_u32State = m_u32State * 1664525u + 1013904223u;
        return double(m_u32State >> 8) / double(1u << 23) - 1.0;
    }

private:
    std::uint32_t m_u32State = 0x12345678u;
};

void PutLe(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFFu));
}

// A mono 16-bit PCM WAV of the samples (clamped to [-1, 1]).
std::string MakeWav(std::vector<double> const& samples)
{
    std::uint32_t const u32Data = std::uint32_t(samples.size() * 2);
    std::string sWav = "RIFF";
    PutLe(sWav, 36 + u32Data, 4);
    sWav += "WAVEfmt ";
    PutLe(sWav, 16, 4);
    PutLe(sWav, 1, 2);
    PutLe(sWav, 1, 2);
    PutLe(sWav, c_uDemoSoundRate, 4);
    PutLe(sWav, c_uDemoSoundRate * 2, 4);
    PutLe(sWav, 2, 2);
    PutLe(sWav, 16, 2);
    sWav += "data";
    PutLe(sWav, u32Data, 4);
    for (double dSample : samples)
    {
        long const lValue = std::lround(std::clamp(dSample, -1.0, 1.0) * 32767.0);
        PutLe(sWav, std::uint32_t(std::int16_t(lValue)) & 0xFFFFu, 2);
    }
    return sWav;
}

// Noise band-passed to about 1.5 to 6 kHz at a steady level: two one-pole
// low-passes, their difference. The loop starts and ends in the settled filter.
std::vector<double> Wind()
{
    xCNoise oNoise;
    double const dRate = c_uDemoSoundRate;
    double const dHigh = 1.0 - std::exp(-2.0 * c_dPi * 6000.0 / dRate);
    double const dLow = 1.0 - std::exp(-2.0 * c_dPi * 1500.0 / dRate);
    double dA = 0.0, dB = 0.0;
    std::size_t const uCount = std::size_t(dRate * 2.0);
    std::vector<double> vOut;
    vOut.reserve(uCount);
    for (std::size_t i = 0; i < uCount + c_uDemoSoundRate / 10; ++i)
    {
        double const dIn = oNoise.Next();
        dA += dHigh * (dIn - dA);
        dB += dLow * (dIn - dB);
        if (i >= c_uDemoSoundRate / 10)
            vOut.push_back(dA - dB);
    }
    double dSquares = 0.0;
    for (double d : vOut)
        dSquares += d * d;
    double const dGain = c_dDemoWindRms / std::sqrt(dSquares / double(vOut.size()));
    for (double& d : vOut)
        d *= dGain;
    return vOut;
}

// 30 ms of a 3 kHz tone and noise falling off in 4 ms.
std::vector<double> Click()
{
    xCNoise oNoise;
    std::size_t const uCount = c_uDemoSoundRate * 3 / 100;
    std::vector<double> vOut(uCount);
    for (std::size_t i = 0; i < uCount; ++i)
    {
        double const dT = double(i) / c_uDemoSoundRate;
        vOut[i] = 0.9 * std::exp(-dT / 0.004) * (0.6 * std::sin(2.0 * c_dPi * 3000.0 * dT) + 0.4 * oNoise.Next());
    }
    return vOut;
}

// Whole periods of the wall effect's tone, in and out over 5 ms raised-cosine
// edges: no click of its own in the wind's band.
std::vector<double> VfxTone()
{
    std::size_t const uCount = std::size_t(c_dDemoVfxToneSeconds * c_uDemoSoundRate);
    std::size_t const uEdge = c_uDemoSoundRate / 200;
    std::vector<double> vOut(uCount);
    for (std::size_t i = 0; i < uCount; ++i)
    {
        double const dT = double(i) / c_uDemoSoundRate;
        std::size_t const uFromEdge = std::min(i, uCount - i);
        double const dEnvelope = uFromEdge < uEdge ? 0.5 - 0.5 * std::cos(c_dPi * double(uFromEdge) / double(uEdge)) : 1.0;
        vOut[i] = c_dDemoVfxToneAmplitude * dEnvelope * std::sin(2.0 * c_dPi * c_dDemoVfxToneHz * dT);
    }
    return vOut;
}

// Sines of whole periods per loop, so that the loop closes smoothly.
std::vector<double> Tones(double seconds, std::vector<std::vector<double>> const& chords, double amplitude)
{
    std::size_t const uCount = std::size_t(seconds * c_uDemoSoundRate);
    std::size_t const uPerChord = uCount / chords.size();
    std::size_t const uFade = c_uDemoSoundRate / 20;
    std::vector<double> vOut(uCount, 0.0);
    for (std::size_t c = 0; c < chords.size(); ++c)
        for (std::size_t k = 0; k < uPerChord; ++k)
        {
            std::size_t const i = c * uPerChord + k;
            double const dT = double(i) / c_uDemoSoundRate;
            // Raised-cosine edges: no step between the chords.
            double dEnvelope = 1.0;
            if (chords.size() > 1 && k < uFade)
                dEnvelope = 0.5 - 0.5 * std::cos(c_dPi * double(k) / double(uFade));
            else if (chords.size() > 1 && k + uFade > uPerChord)
                dEnvelope = 0.5 - 0.5 * std::cos(c_dPi * double(uPerChord - k) / double(uFade));
            double dSum = 0.0;
            for (double dFrequency : chords[c])
                dSum += std::sin(2.0 * c_dPi * dFrequency * dT);
            vOut[i] = amplitude * dEnvelope * dSum / double(chords[c].size());
        }
    return vOut;
}

struct xSWav
{
    char const* m_szName;
    std::vector<double> (*m_pfMake)();
};

xSWav const c_aWavs[] = {
    {c_szDemoWindWav, &Wind},
    {c_szDemoClickWav, &Click},
    // A low drone, whole periods of 55 and 110 Hz in a second.
    {c_szDemoHumWav, [] { return Tones(1.0, {{55.0, 110.0}}, 0.25); }},
    // C, A minor, F and G in the octave below middle C, half a second each.
    {c_szDemoMusicWav,
     [] {
         return Tones(2.0, {{130.81, 164.81, 196.0}, {110.0, 130.81, 164.81}, {87.31, 110.0, 130.81}, {98.0, 123.47, 146.83}},
                      0.3);
     }},
    {c_szDemoVfxToneWav, &VfxTone},
    // Whole periods of 40, 60 and 83 Hz in a second: a beating, uneasy low loop.
    {c_szDemoGhostDroneWav, [] { return Tones(1.0, {{40.0, 60.0, 83.0}}, 0.3); }},
};

xCResourceRef SoundRef(char const* path) { return xCResourceRef(xCTStr<char>(c_szDemoSounds), xCTStr<char>(path), nullptr); }

xCResourceRef ProjectRef() { return SoundRef(c_szDemoProject); }

// A timer begun at the start that runs one loop of the duration.
xCTimerGo& AddTimer(xCGameLevel& level, char const* name, float seconds)
{
    xCTimerGo* const pTimer = new xCTimerGo();
    pTimer->SetGoName(xCTStr<char>(name));
    pTimer->m_fLoopDuration = seconds;
    pTimer->m_uLoopsCount = 1;
    pTimer->m_bBeginOnGameStart = true;
    level.AddGameObject(*pTimer);
    return *pTimer;
}

// At the timer's end, the target's method.
void CallOnEnd(xCTimerGo& timer, char const* target, xUInt32 method)
{
    auto* const pCall = static_cast<xCGoDelegateCall*>(
        timer.m_oAllLoopsEndSignal.CreateCall(*xCTRegisterClass<xCGoDelegateCall>::MetaClass()));
    pCall->m_oDelegate.GrabTarget().SetTargetName(xCTStr<char>(target));
    pCall->m_oDelegate.SetMethodId(method);
}
} // namespace

void AddSoundEntries(xCDemoDataTree& tree)
{
    // The project is read as it stands, never cooked.
    tree.AddEntry(c_szDemoSounds, c_szDemoProject, "");
    for (xSWav const& rWav : c_aWavs)
        tree.AddEntry(c_szDemoSounds, rWav.m_szName);
}

bool WriteSounds(xCDemoDataTree& tree)
{
    if (!tree.WriteFile("xFMod.ini", "[MasterCompressorDsp]\nActive=1\nThreshold=-12\n") ||
        !tree.WriteEntryFile(c_szDemoSounds, c_szDemoProject, c_szProjectText))
        return false;
    for (xSWav const& rWav : c_aWavs)
    {
        std::string const sWav = MakeWav(rWav.m_pfMake());
        // Sounds and music load their cooked file, which is the WAV file itself;
        // the events read the entry's own.
        std::string const sRoot = tree.GetRoot();
        std::string const sSound = tree.GetCookedPath(c_szDemoSounds, rWav.m_szName, *xTGetMetaClassOf<xCSound>());
        std::string const sMusic = tree.GetCookedPath(c_szDemoSounds, rWav.m_szName, *xTGetMetaClassOf<xCMusic>());
        if (sSound.compare(0, sRoot.size(), sRoot) != 0 || sMusic.compare(0, sRoot.size(), sRoot) != 0 ||
            !tree.WriteEntryFile(c_szDemoSounds, rWav.m_szName, sWav) || !tree.WriteFile(sSound.substr(sRoot.size()), sWav) ||
            !tree.WriteFile(sMusic.substr(sRoot.size()), sWav))
        {
            xLog(xSLogLevel::Error, c_szTag, "cannot write the sound %s", rWav.m_szName);
            return false;
        }
    }
    return true;
}

void AddSoundObjects(xCGameLevel& level, xCFxGo& startFx)
{
    // A low hum looping everywhere in the room.
    xCBasicSoundGo* const pHum = new xCBasicSoundGo();
    pHum->SetGoName("RoomHum"_xs);
    xCSoundDesc& rHum = pHum->GetSoundCpt().m_oSound;
    rHum.m_rrSound = SoundRef(c_szDemoHumWav);
    rHum.m_b2d = true;
    rHum.m_bCanLoop = true;
    rHum.m_fVolume = 0.4f;
    pHum->m_bPlayOnStart = true;
    pHum->m_bPlayOnStartLoops = true;
    level.AddGameObject(*pHum);

    xCBasicMusicGo* const pMusic = new xCBasicMusicGo();
    pMusic->SetGoName("RoomMusic"_xs);
    pMusic->GetMusicCpt().UISetMusicRef(SoundRef(c_szDemoMusicWav));
    pMusic->m_bPlayOnStart = true;
    level.AddGameObject(*pMusic);

    // The wind's group loaded at the start, then the wind beside the camera,
    // within its full-volume distance.
    xCFModEventGroupsPreloadGo* const pPreload = new xCFModEventGroupsPreloadGo();
    pPreload->SetGoName("AmbPreload"_xs);
    pPreload->m_oGroups.m_rrProject = ProjectRef();
    pPreload->m_oGroups.AddGroup("AMB"_xs);
    pPreload->m_bLoadOnStart = true;
    level.AddGameObject(*pPreload);

    xCBasicFModEventGo* const pWind = new xCBasicFModEventGo();
    pWind->SetGoName(xCTStr<char>(c_szDemoWindObject));
    pWind->SetInitialPos(xCVec3(0.0f, 1.6f, 2.5f));
    pWind->m_oEvent.SetProjectRefAndEventName(ProjectRef(), "AMB/Wind"_xs);
    pWind->m_bPlayOnStart = true;
    pWind->m_bSaveWhetherPlaying = true;
    level.AddGameObject(*pWind);

    xCFModEventCategoryGo* const pAmb = new xCFModEventCategoryGo();
    pAmb->SetGoName("AmbCategory"_xs);
    pAmb->GrabCategory().SetName("amb"_xs);
    level.AddGameObject(*pAmb);

    xCFModEventMixGo* const pMix = new xCFModEventMixGo();
    pMix->SetGoName("QuietAmbMix"_xs);
    pMix->m_uPriority = c_uDemoMixPriority;
    xCFModEventMixSetup& rSetup = pMix->AddCategory();
    rSetup.m_pCategory.SetTargetName("AmbCategory"_xs);
    rSetup.m_oSetup.m_bApplyVolume = true;
    rSetup.m_oSetup.m_fVolume = c_fDemoMixVolume;
    level.AddGameObject(*pMix);

    CallOnEnd(AddTimer(level, "MixOnTimer", c_fDemoMixApplySeconds), "QuietAmbMix", c_u32MixApply);
    CallOnEnd(AddTimer(level, "MixOffTimer", c_fDemoMixApplySeconds + c_fDemoMixHoldSeconds), "QuietAmbMix",
              c_u32MixUnapply);

    // The start effect waits for its timer, whose end also sounds the menu's
    // click where the camera is: the mark its own click follows.
    startFx.m_bPlayOnStart = false;
    xCGoComponent* const pMade = startFx.AddSound();
    if (pMade && pMade->GetMetaClass() == xTGetMetaClassOf<xCGoCptSoundDelay>())
    {
        auto& rClick = static_cast<xCGoCptSoundDelay&>(*pMade);
        rClick.m_fDelay = c_fDemoFxClickDelay;
        rClick.m_sUiName = "Click"_xs;
        rClick.m_oSound.m_rrSound = SoundRef(c_szDemoClickWav);
        rClick.m_oSound.m_fVolume = 1.0f;
        rClick.m_oSound.m_b2d = true;
    }
    else
        xLog(xSLogLevel::Error, c_szTag, "the effect's sound sub-effect class is not registered");
    xCTimerGo& rFxTimer = AddTimer(level, "FxTimer", c_fDemoFxTimerSeconds);
    CallOnEnd(rFxTimer, startFx.GetGoName().Sz(), c_u32FxPlay);
    auto* const pMark = static_cast<xCFModEventCall*>(
        rFxTimer.m_oAllLoopsEndSignal.CreateCall(*xCTRegisterClass<xCFModEventCall>::MetaClass()));
    pMark->m_oEvent.SetProjectRefAndEventName(ProjectRef(), "MENU/Menu_Select"_xs);
    pMark->m_b3d = false;
}

std::string MakeDemoWav(std::vector<double> const& samples) { return MakeWav(samples); }
} // namespace xDemoData
