// The walk's sounds in the demo house: a knock for each of the hero's steps,
// played by footstep blocs at the feet's landings in his walk and run
// animatics through the game settings' step effect (the same for every
// ground and for none), and a burst of noise in the match's strike effect.
#include "Platform/Host/Tools/DemoData/xDemoWalk.h"

#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"
#include "Platform/Host/Tools/DemoData/xDemoLevelFind.h"
#include "Platform/Host/Tools/DemoData/xDemoSound.h"

#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Audio/Game/xGoCptSoundDelay.h"
#include "Common/Audio/xSound.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Effects/Game/xFxGo.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Game/Hero/xKmHeroAnimProba.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Props/xKmGameSettingsGo.h"
#include "Game/Story/xKmFootStepCineBloc.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace xDemoData
{
namespace
{
constexpr char c_szTag[] = "xDemoWalk";
constexpr double c_dPi = 3.14159265358979323846;

// 60 ms of the step's tone, falling off in 15 ms: a soft knock.
std::vector<double> Step()
{
    std::size_t const uCount = c_uDemoSoundRate * 6 / 100;
    std::vector<double> vOut(uCount);
    for (std::size_t i = 0; i < uCount; ++i)
    {
        double const dT = double(i) / c_uDemoSoundRate;
        vOut[i] = 0.8 * std::exp(-dT / 0.015) * std::sin(2.0 * c_dPi * c_dDemoStepHz * dT);
    }
    return vOut;
}

// The strike's rasp: fixed noise through a second difference (what lies
// below a few kHz is gone), up in 2 ms and down over its length.
std::vector<double> Strike()
{
    std::uint32_t u32State = 0x5A17u;
    auto const Next = [&u32State] {
        u32State = u32State * 1664525u + 1013904223u;
        return double(u32State >> 8) / double(1u << 23) - 1.0;
    };
    std::size_t const uCount = std::size_t(c_uDemoSoundRate * c_dDemoStrikeSeconds);
    std::vector<double> vOut(uCount);
    double dPrev = 0.0, dPrevPrev = 0.0;
    for (std::size_t i = 0; i < uCount; ++i)
    {
        double const dT = double(i) / c_uDemoSoundRate;
        double const dNoise = Next();
        double const dHigh = 0.25 * (dNoise - 2.0 * dPrev + dPrevPrev);
        dPrevPrev = dPrev;
        dPrev = dNoise;
        double const dEnvelope = std::fmin(1.0, dT / 0.002) * (1.0 - dT / c_dDemoStrikeSeconds);
        vOut[i] = 0.9 * dEnvelope * dHigh;
    }
    return vOut;
}

struct xSWalkWav
{
    char const* m_szName;
    std::vector<double> (*m_pfMake)();
};
constexpr xSWalkWav c_aWalkWavs[] = {{c_szDemoStepWav, &Step}, {c_szDemoStrikeWav, &Strike}};

// The hero's looping walks (the house's clips: the walk 1 s, the run 0.6 s).
struct xSStepping
{
    unsigned m_uGroup;
    unsigned m_uAlternate;
    float m_fSeconds;
};
constexpr xSStepping c_aSteppings[] = {
    {xSKmHeroAnimatic::eWalk, 0, 1.0f},
    {xSKmHeroAnimatic::eWalk, 1, 0.6f},
    {xSKmHeroAnimatic::eWalkWithHandLight, 0, 1.0f},
};

xCResourceRef SoundRef(char const* path)
{
    return xCResourceRef(xCTStr<char>(c_szDemoSounds), xCTStr<char>(path), nullptr);
}

// A flat (2-D) sound of the effect, played as it plays.
bool AddFlatSound(xCFxGo& fx, char const* wav, char const* name, float volume)
{
    xCGoComponent* const pMade = fx.AddSound();
    if (!pMade || pMade->GetMetaClass() != xTGetMetaClassOf<xCGoCptSoundDelay>())
    {
        xLog(xSLogLevel::Error, c_szTag, "the effect's sound sub-effect class is not registered");
        return false;
    }
    auto& rSound = static_cast<xCGoCptSoundDelay&>(*pMade);
    rSound.m_fDelay = 0.0f;
    rSound.m_sUiName = xCTStr<char>(name);
    rSound.m_oSound.m_rrSound = SoundRef(wav);
    rSound.m_oSound.m_fVolume = volume;
    rSound.m_oSound.m_b2d = true;
    return true;
}

bool WriteWalkWavs(xCDemoDataTree& tree)
{
    for (xSWalkWav const& rWav : c_aWalkWavs)
    {
        std::string const sWav = MakeDemoWav(rWav.m_pfMake());
        // A sound loads its cooked file, which is the WAV itself.
        std::string const sRoot = tree.GetRoot();
        std::string const sSound = tree.GetCookedPath(c_szDemoSounds, rWav.m_szName, *xTGetMetaClassOf<xCSound>());
        if (sSound.compare(0, sRoot.size(), sRoot) != 0 || !tree.WriteEntryFile(c_szDemoSounds, rWav.m_szName, sWav) ||
            !tree.WriteFile(sSound.substr(sRoot.size()), sWav))
        {
            xLog(xSLogLevel::Error, c_szTag, "cannot write the sound %s", rWav.m_szName);
            return false;
        }
    }
    return true;
}
} // namespace

void AddWalkEntries(xCDemoDataTree& tree)
{
    for (xSWalkWav const& rWav : c_aWalkWavs)
        tree.AddEntry(c_szDemoSounds, rWav.m_szName);
}

bool AddWalkDemo(xCDemoDataTree& tree, xCGameLevel& house)
{
    if (!WriteWalkWavs(tree))
        return false;
    xCKmHeroGo* const pHero = FindIn<xCKmHeroGo>(house);
    xCKmGameSettingsGo* const pSettings = FindIn<xCKmGameSettingsGo>(house);
    xCFxGo* const pStrike = FindIn<xCFxGo>(house, "MatchStrikeFx");
    if (!pHero || !pSettings || !pStrike)
    {
        xLog(xSLogLevel::Error, c_szTag, "the house lacks its hero, its game settings or the match's strike effect");
        return false;
    }

    xCFxGo* const pStep = new xCFxGo();
    pStep->SetGoName(xCTStr<char>(c_szHouseStepFx));
    pStep->m_bPlayOnStart = false;
    house.AddGameObject(*pStep);
    if (!AddFlatSound(*pStep, c_szDemoStepWav, "Step", 0.8f) || !AddFlatSound(*pStrike, c_szDemoStrikeWav, "Rasp", 1.0f))
        return false;
    // Whatever he walks on, or nothing known, sounds the same.
    pSettings->m_pDefaultFootStepFx.SetTargetName(pStep->GetGoName());
    for (xCTGoPtr<xCFxGo>& rGround : pSettings->m_apGroundFootStepFx)
        rGround.SetTargetName(pStep->GetGoName());

    for (xSStepping const& rStepping : c_aSteppings)
    {
        xCAnimaticsGroup* const pGroup = pHero->m_oAnimLogic.GrabAnimaticGroup(rStepping.m_uGroup);
        if (!pGroup || pGroup->GetAlternateCount() <= rStepping.m_uAlternate)
        {
            xLog(xSLogLevel::Error, c_szTag, "the hero has no walk animatic %u.%u to step in", rStepping.m_uGroup,
                 rStepping.m_uAlternate);
            return false;
        }
        xCCinematic& rCinematic = pGroup->GetAlternate(rStepping.m_uAlternate)->m_oCinematic;
        for (unsigned uFoot = 0; uFoot < 2; ++uFoot)
        {
            xCKmFootStepCineBloc* const pBloc = new xCKmFootStepCineBloc();
            pBloc->m_fStartTime = c_afDemoStepPhases[uFoot] * rStepping.m_fSeconds;
            pBloc->m_bIsLeftFoot = uFoot == 0;
            rCinematic.AddBloc(*pBloc);
        }
    }
    return true;
}
} // namespace xDemoData
