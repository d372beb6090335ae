// The walk of the README on real frames and the game's own facts, in the keys
// edition on a fixed step: from the boot through the save warning and the
// title page into a new game in the house; the hero walks from his spawn
// point into the dark back half, strikes a match, the ghost that waits there
// comes at him until the light holds it off, the match burns out; a second
// match opens the first door, the key is taken in the second room, the key
// door opens at the dark corridor's end and the far room's ghost comes at
// him; the pause menu's quit brings the title page back. The capture holds
// his steps while he walks and the strike's rasp. Two runs of the script log
// the same facts at the same frames and keep the same pictures.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoHouse.h"
#include "Platform/Host/Tools/DemoData/xDemoWalk.h"
#include "Tests/Launcher/xLauncherBundledRun.h"
#include "Tests/Launcher/xLauncherReadme.h"
#include "Tests/Launcher/xLauncherTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using xSWalkFrame = xLauncherBundledRun::xSFrame;

// The README's sample walk: the save warning's OK (Enter), "PLAY" and
// "NEW_GAME" tapped, W held for 3.7 s, the "Light" key (Enter); once the
// ghost is gone and the match out, a quarter turn right (D) to the first
// door, a second match and "Action" (Space) there; through the doorway and
// the second room to its front right corner, where "Action" takes the key;
// back to the doorway's line, along the corridor to the key door, "Action",
// and on into the far room; then the pause key (Esc), its "QUIT" and the
// question's "YES".
constexpr char c_szWalk[] = "15000 key Return\n"
                            "17000 tap 158 95\n"
                            "18500 tap 320 189\n"
                            "22000 keydown W\n"
                            "25700 keyup W\n"
                            "25700 key Return\n"
                            "38500 keydown D\n"
                            "39500 keyup D\n"
                            "39900 keydown W\n"
                            "41900 keyup W\n"
                            "42100 key Return\n"
                            "44100 key Space\n"
                            "48400 keydown W\n"
                            "57000 keyup W\n"
                            "57200 keydown D\n"
                            "58200 keyup D\n"
                            "58400 keydown W\n"
                            "60800 keyup W\n"
                            "61200 key Space\n"
                            "63500 keydown D\n"
                            "65500 keyup D\n"
                            "65700 keydown W\n"
                            "68100 keyup W\n"
                            "68300 keydown D\n"
                            "69300 keyup D\n"
                            "69500 keydown W\n"
                            "77750 keyup W\n"
                            "78000 key Space\n"
                            "82300 keydown W\n"
                            "85300 keyup W\n"
                            "86500 key Esc\n"
                            "88000 tap 176 252\n"
                            "89000 tap 240 260\n"
                            "92000 quit\n";
// The title page, the hero at his spawn point, after 3 s of walking, just
// before and after the strike, and the held-off ghost's light.
constexpr unsigned c_auFrames[] = {500, 650, 750, 770, 790, 870};
// The frames of the script's turn to the door, its "Action" there and its
// Esc, at 30 frames a second.
constexpr unsigned c_uTurnFrame = 38500 * 30 / 1000;
constexpr unsigned c_uDoorFrame = 44100 * 30 / 1000;
constexpr unsigned c_uPauseFrame = 86500 * 30 / 1000;
constexpr char c_szFrames[] = "500,650,750,770,790,870";

struct xSFact
{
    float m_fTime = 0.0f;
    unsigned m_uFrame = 0;
    std::string m_sText;
};

// The log's fact lines, with their time and frame.
std::vector<xSFact> Facts(std::string const& output)
{
    std::vector<xSFact> vFacts;
    std::istringstream oIn(output);
    for (std::string sLine; std::getline(oIn, sLine);)
    {
        if (sLine.rfind("V/KmFacts: ", 0) != 0)
            continue;
        xSFact oFact;
        oFact.m_sText = sLine.substr(11);
        if (std::sscanf(oFact.m_sText.c_str(), "t=%f frame=%u", &oFact.m_fTime, &oFact.m_uFrame) == 2)
            vFacts.push_back(oFact);
    }
    return vFacts;
}

bool Has(xSFact const& fact, char const* text) { return fact.m_sText.find(text) != std::string::npos; }

struct xSHero
{
    float m_afPos[3] = {};
    float m_fSanity = -1.0f;
    int m_iMatches = -1, m_iBurning = -1, m_iDead = -1, m_iDark = -1, m_iLight = -1;
};

bool ReadHero(xSFact const& fact, xSHero& hero)
{
    std::string::size_type const uAt = fact.m_sText.find(" hero pos ");
    return uAt != std::string::npos &&
           std::sscanf(fact.m_sText.c_str() + uAt, " hero pos %f %f %f sanity %f matches %d burning %d dead %d dark %d light %d",
                       &hero.m_afPos[0], &hero.m_afPos[1], &hero.m_afPos[2], &hero.m_fSanity, &hero.m_iMatches,
                       &hero.m_iBurning, &hero.m_iDead, &hero.m_iDark, &hero.m_iLight) == 9;
}

// The named ghost's (the near one's by default) state label and position on its line.
bool ReadGhost(xSFact const& fact, std::string& state, float (&pos)[3], char const* name = xDemoData::c_szHouseNearGhost)
{
    std::string const sAt = std::string(" ghost ") + name + " ";
    std::string::size_type const uAt = fact.m_sText.find(sAt);
    std::string::size_type const uPos = fact.m_sText.find(" pos ", uAt);
    if (uAt == std::string::npos || uPos == std::string::npos)
        return false;
    state = fact.m_sText.substr(uAt + sAt.size(), uPos - uAt - sAt.size());
    return std::sscanf(fact.m_sText.c_str() + uPos, " pos %f %f %f", &pos[0], &pos[1], &pos[2]) == 3;
}

// The mean of the three channels over the picture's lower half.
double LowerHalfBrightness(xSWalkFrame const& frame)
{
    double dSum = 0.0;
    for (uint32_t y = xLauncherBundledRun::c_u32Height / 2; y < xLauncherBundledRun::c_u32Height; ++y)
        for (uint32_t x = 0; x < xLauncherBundledRun::c_u32Width; ++x)
            dSum += frame.At(x, y, 0) + frame.At(x, y, 1) + frame.At(x, y, 2);
    return dSum / (3.0 * xLauncherBundledRun::c_u32Width * xLauncherBundledRun::c_u32Height / 2);
}

// The same words, and numbers within the last printed digit (a position of
// -0.00 is one of 0.00).
bool SameFact(std::string const& first, std::string const& second)
{
    std::istringstream oFirst(first), oSecond(second);
    std::string sA, sB;
    while (oFirst >> sA)
    {
        if (!(oSecond >> sB))
            return false;
        char* pEndA = nullptr;
        char* pEndB = nullptr;
        double const dA = std::strtod(sA.c_str(), &pEndA), dB = std::strtod(sB.c_str(), &pEndB);
        bool const bNumbers = pEndA && !*pEndA && pEndB && !*pEndB && !sA.empty() && !sB.empty();
        if (bNumbers ? std::fabs(dA - dB) > 0.011 : sA != sB)
            return false;
    }
    return !(oSecond >> sB);
}

// Cuts a file to its first half.
void HalveFile(std::string const& path)
{
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}

// Each update of the sound mixes one frame's step of a fixed-step run: the
// capture's second of a fact's frame.
double CaptureSeconds(unsigned frame) { return double(frame) / 30.0; }

// A block of 20 ms of the capture (whole periods of the steps' tone): the
// amplitude of that tone, and the RMS of the second difference, which the
// strike's rasp fills and the house's low sounds leave nearly empty.
struct xSSoundBlock
{
    double m_dSeconds = 0.0;
    double m_dStep = 0.0;
    double m_dRasp = 0.0;
};

std::vector<xSSoundBlock> SoundBlocks(std::vector<double> const& mono, uint32_t rate, double from, double to)
{
    std::vector<xSSoundBlock> vBlocks;
    std::size_t const uBlock = rate / 50;
    double const dPi = std::acos(-1.0);
    for (double dAt = std::max(from, 0.0); uBlock > 2 && dAt < to; dAt += 0.02)
    {
        std::size_t const uStart = std::size_t(dAt * rate);
        if (uStart + uBlock > mono.size())
            break;
        xSSoundBlock oBlock;
        oBlock.m_dSeconds = dAt;
        double dRe = 0.0, dIm = 0.0, dRasp = 0.0;
        for (std::size_t k = 0; k < uBlock; ++k)
        {
            double const dPhase = 2.0 * dPi * xDemoData::c_dDemoStepHz * double(k) / rate;
            dRe += mono[uStart + k] * std::cos(dPhase);
            dIm += mono[uStart + k] * std::sin(dPhase);
            if (uStart + k >= 2)
            {
                double const dSecond = mono[uStart + k] - 2.0 * mono[uStart + k - 1] + mono[uStart + k - 2];
                dRasp += dSecond * dSecond;
            }
        }
        oBlock.m_dStep = 2.0 * std::hypot(dRe, dIm) / double(uBlock);
        oBlock.m_dRasp = std::sqrt(dRasp / double(uBlock));
        vBlocks.push_back(oBlock);
    }
    return vBlocks;
}

double MaxOf(std::vector<xSSoundBlock> const& blocks, double xSSoundBlock::*value)
{
    double dMax = 0.0;
    for (xSSoundBlock const& rBlock : blocks)
        dMax = std::max(dMax, rBlock.*value);
    return dMax;
}

// The steps heard: the blocks where the tone rises above the threshold, at
// least 0.15 s after the last rise.
unsigned StepsHeard(std::vector<xSSoundBlock> const& blocks, double threshold, std::string& times)
{
    unsigned uSteps = 0;
    double dLast = -1.0;
    bool bAbove = false;
    for (xSSoundBlock const& rBlock : blocks)
    {
        bool const bNow = rBlock.m_dStep > threshold;
        if (bNow && !bAbove && (dLast < 0.0 || rBlock.m_dSeconds - dLast >= 0.15))
        {
            ++uSteps;
            dLast = rBlock.m_dSeconds;
            times += " " + std::to_string(rBlock.m_dSeconds);
        }
        bAbove = bNow;
    }
    return uSteps;
}

int WorstChannelDifference(xSWalkFrame const& first, xSWalkFrame const& second)
{
    int iWorst = 0;
    for (std::size_t i = 0; i < first.m_vPixels.size() && i < second.m_vPixels.size(); ++i)
        iWorst = std::max(iWorst, std::abs(int(first.m_vPixels[i]) - int(second.m_vPixels[i])));
    return iWorst;
}

class xLauncherWalkTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!xCanRunLauncher())
            GTEST_SKIP() << "no X display and no xvfb-run (Debian package xvfb): the launcher cannot open its window";
    }
    // The walk on a copy of the bundled data of its own; the listed frames read back.
    void Walk(std::string const& name, std::string& output, std::vector<xSWalkFrame>& frames)
    {
        std::string const sFolder = m_oFolder.Path() + "/" + name;
        std::string const sScript = sFolder + "/walk.txt";
        std::string const sShot = sFolder + "/walk.png";
        std::vector<std::string> vArguments = {"--library", X_GAME_LIBRARY_PATH, "--data", sFolder + "/data", "--size",
                                               "640x360", "--script", sScript, "--screenshot", sShot,
                                               "--screenshot-frames", c_szFrames, "--fixed-fps", "30", "--facts",
                                               "--audio-capture", sFolder + "/walk.wav", "--args", "-kmsku=Steam"};
        std::vector<std::string> const vImage = xImageArguments(X_BUNDLED_DATA_DIR "/obb");
        vArguments.insert(vArguments.end(), vImage.begin(), vImage.end());
        std::filesystem::create_directories(sFolder);
        std::ofstream(sScript, std::ios::binary | std::ios::trunc) << c_szWalk;
        xSLauncherRunResult const oRun = xRunLauncher(X_LAUNCHER_PATH, vArguments);
        ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
        output = oRun.m_sOutput;
        frames.clear();
        for (unsigned const uFrame : c_auFrames)
        {
            frames.emplace_back();
            std::string const sPath = sFolder + "/walk-" + std::to_string(uFrame) + ".png";
            ASSERT_TRUE(xLauncherBundledRun::ReadFrame(sPath, frames.back())) << sPath;
        }
    }

    xCLauncherTestFolder const m_oFolder;
};
} // namespace

// The walk played here is the README's, with the options it gives.
TEST(xLauncherWalkReadmeTest, TheReadmesWholeWalkIsTheOnePlayedHere)
{
    xLauncherReadme::xSScript const oHouse = xLauncherReadme::FindScript("house.txt");
    EXPECT_EQ(oHouse.m_sText, c_szWalk);
    EXPECT_EQ(oHouse.m_vCommand,
              (std::vector<std::string>{"build/release/kestrelmoor", "--size", "640x360", "--script", "house.txt",
                                        "--fixed-fps", "30", "--facts", "--args", "-kmsku=Steam"}));
}

TEST_F(xLauncherWalkTest, TheReadmesWalkPlaysFromTheTitlePageThroughTheDarkAndBackAndRepeats)
{
    std::string sOutput;
    std::vector<xSWalkFrame> vFrames;
    ASSERT_NO_FATAL_FAILURE(Walk("first", sOutput, vFrames));
    EXPECT_EQ(sOutput.find("\nE/"), std::string::npos) << sOutput;
    std::vector<xSFact> const vFacts = Facts(sOutput);
    ASSERT_FALSE(vFacts.empty()) << sOutput;

    // The route: the title page, play, pause, the title page again.
    std::vector<std::string> vStates;
    for (xSFact const& rFact : vFacts)
    {
        std::string::size_type const uAt = rFact.m_sText.find(" state ");
        if (uAt != std::string::npos && (vStates.empty() || vStates.back() != rFact.m_sText.substr(uAt + 7)))
            vStates.push_back(rFact.m_sText.substr(uAt + 7));
    }
    std::vector<std::string> vRoute;
    for (std::string const& rState : vStates)
        if ((rState == "xCKmMainMenuGs" || rState == "xCKmPlayGs" || rState == "xCKmPauseGs") &&
            (vRoute.empty() || vRoute.back() != rState))
            vRoute.push_back(rState);
    EXPECT_EQ(vRoute, (std::vector<std::string>{"xCKmMainMenuGs", "xCKmPlayGs", "xCKmPauseGs", "xCKmMainMenuGs"}))
        << sOutput;
    // The title page's frame holds its "PLAY", not a cleared screen: probed 8
    // pixels below the button's top (y 44), above its text.
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(vFrames[0].At(158, 52, c), xDemoData::c_au8TitlePlayRgb[c], 24) << "channel " << c;

    // The hero's story, line by line.
    xSHero oSpawn, oWalked, oEntered, oLit, oHeld, oLast;
    bool bSpawn = false, bWalked = false, bEntered = false, bLit = false, bHeld = false;
    unsigned uSpawn = 0, uLit = 0;
    std::string sGhostFirst, sGhostAttack, sGhostAfter;
    float afGhostAtAttack[3] = {}, afGhostLastAttacking[3] = {};
    for (xSFact const& rFact : vFacts)
    {
        xSHero oHero;
        if (rFact.m_uFrame < c_uTurnFrame && ReadHero(rFact, oHero))
        {
            if (!bSpawn)
            {
                oSpawn = oHero;
                uSpawn = rFact.m_uFrame;
                bSpawn = true;
            }
            // Three seconds after W goes down (22 s of the script: frame 660).
            if (!bWalked && rFact.m_uFrame >= 750)
            {
                oWalked = oHero;
                bWalked = true;
            }
            if (!bEntered && oHero.m_iDark == 1)
            {
                oEntered = oHero;
                bEntered = true;
            }
            if (!bLit && oHero.m_iBurning == 1)
            {
                oLit = oHero;
                uLit = rFact.m_uFrame;
                bLit = true;
            }
            if (bLit && !bHeld && oHero.m_iLight == 1)
            {
                oHeld = oHero;
                bHeld = true;
            }
            oLast = oHero;
        }
        std::string sState;
        float afPos[3] = {};
        if (ReadGhost(rFact, sState, afPos))
        {
            if (sGhostFirst.empty())
                sGhostFirst = sState;
            if (sState.rfind("Attacking", 0) == 0)
            {
                if (sGhostAttack.empty())
                {
                    sGhostAttack = sState;
                    std::copy(afPos, afPos + 3, afGhostAtAttack);
                }
                std::copy(afPos, afPos + 3, afGhostLastAttacking);
            }
            else if (!sGhostAttack.empty() && sGhostAfter.empty())
                sGhostAfter = sState;
        }
    }
    ASSERT_TRUE(bSpawn && bWalked && bEntered && bLit && bHeld) << sOutput;
    // At the spawn point in the lit room, then more than a metre on.
    EXPECT_NEAR(oSpawn.m_afPos[0], 0.0f, 0.05f);
    EXPECT_NEAR(oSpawn.m_afPos[2], 3.5f, 0.05f);
    EXPECT_EQ(oSpawn.m_iDark, 0);
    EXPECT_GT(std::hypot(oWalked.m_afPos[0] - oSpawn.m_afPos[0], oWalked.m_afPos[2] - oSpawn.m_afPos[2]), 1.0f);
    // Into the dark, where sanity falls; one match fewer once it burns.
    EXPECT_LT(oLit.m_fSanity, oEntered.m_fSanity);
    EXPECT_GE(oLit.m_fSanity, 0.0f);
    EXPECT_EQ(oLit.m_iMatches, oSpawn.m_iMatches - 1);
    // The ghost leaves its place for the hero and comes nearer until the light holds it off.
    EXPECT_EQ(sGhostFirst, "Roaming");
    EXPECT_FALSE(sGhostAttack.empty()) << sOutput;
    auto const Distance = [&](float const (&ghost)[3]) {
        return std::hypot(ghost[0] - oEntered.m_afPos[0], ghost[2] - oEntered.m_afPos[2]);
    };
    EXPECT_LT(Distance(afGhostLastAttacking), Distance(afGhostAtAttack) - 0.3f);
    EXPECT_EQ(sGhostAfter, "Dying") << sOutput;
    EXPECT_LT(oHeld.m_fSanity, oEntered.m_fSanity);
    EXPECT_GE(oLast.m_fSanity, oHeld.m_fSanity) << "sanity stops falling in the light";
    EXPECT_EQ(oLast.m_iDead, 0);
    // The match burned out before the turn to the door.
    EXPECT_EQ(oLast.m_iBurning, 0);

    // On to the far room: a second match lights the first door's handle and
    // the hero stands at its snap point; through the doorway into the second
    // room, where "A key." is said as he takes it; along the corridor (dark,
    // sanity falls there) through the key door into the far room.
    xSHero oDoor, oSecondRoom, oCorridor, oFarRoom, oEnd;
    bool bDoor = false, bSecondRoom = false, bCorridor = false, bFarRoom = false, bKey = false;
    unsigned uFarRoom = 0;
    for (xSFact const& rFact : vFacts)
    {
        bKey = bKey || (rFact.m_uFrame >= c_uTurnFrame && Has(rFact, " text A key."));
        xSHero oHero;
        if (rFact.m_uFrame < c_uTurnFrame || rFact.m_uFrame >= c_uPauseFrame || !ReadHero(rFact, oHero))
            continue;
        if (!bDoor && rFact.m_uFrame >= c_uDoorFrame + 30)
        {
            oDoor = oHero;
            bDoor = true;
        }
        if (!bSecondRoom && oHero.m_afPos[0] > 4.6f)
        {
            oSecondRoom = oHero;
            bSecondRoom = true;
        }
        if (!bCorridor && oHero.m_afPos[0] > 13.5f && oHero.m_afPos[0] < 20.0f)
        {
            oCorridor = oHero;
            bCorridor = true;
        }
        if (!bFarRoom && oHero.m_afPos[0] > 21.2f)
        {
            oFarRoom = oHero;
            uFarRoom = rFact.m_uFrame;
            bFarRoom = true;
        }
        oEnd = oHero;
    }
    ASSERT_TRUE(bDoor) << sOutput;
    EXPECT_NEAR(oDoor.m_afPos[0], xDemoData::c_fHouseFirstDoorX - 1.0f, 0.15f) << sOutput;
    EXPECT_NEAR(oDoor.m_afPos[2], 0.0f, 0.15f);
    EXPECT_EQ(oDoor.m_iMatches, oLit.m_iMatches - 1);
    EXPECT_EQ(oDoor.m_iBurning, 1);
    ASSERT_TRUE(bSecondRoom) << sOutput;
    EXPECT_EQ(oSecondRoom.m_iDark, 0);
    EXPECT_TRUE(bKey) << sOutput;
    ASSERT_TRUE(bCorridor) << sOutput;
    EXPECT_LT(std::fabs(oCorridor.m_afPos[2]), xDemoData::c_fHouseCorridorHalfWidth);
    EXPECT_EQ(oCorridor.m_iDark, 1);
    ASSERT_TRUE(bFarRoom) << sOutput;
    EXPECT_EQ(oFarRoom.m_iDark, 1);
    EXPECT_LT(oFarRoom.m_fSanity, oCorridor.m_fSanity);
    EXPECT_GT(oEnd.m_afPos[0], 21.5f);
    EXPECT_EQ(oEnd.m_iDead, 0);
    // The far room's ghost goes its round until the hero comes in, then
    // comes at him.
    std::string sFarFirst, sFarAttack;
    float afFarAtAttack[3] = {}, afFarLastAttacking[3] = {};
    unsigned uFarAttack = 0;
    for (xSFact const& rFact : vFacts)
    {
        std::string sState;
        float afPos[3] = {};
        if (rFact.m_uFrame >= c_uPauseFrame || !ReadGhost(rFact, sState, afPos, xDemoData::c_szHouseFarGhost))
            continue;
        if (sFarFirst.empty())
            sFarFirst = sState;
        if (sState.rfind("Attacking", 0) == 0)
        {
            if (sFarAttack.empty())
            {
                sFarAttack = sState;
                uFarAttack = rFact.m_uFrame;
                std::copy(afPos, afPos + 3, afFarAtAttack);
            }
            std::copy(afPos, afPos + 3, afFarLastAttacking);
        }
    }
    EXPECT_EQ(sFarFirst, "Roaming");
    ASSERT_FALSE(sFarAttack.empty()) << sOutput;
    EXPECT_GE(uFarAttack + 30, uFarRoom);
    auto const FarDistance = [&](float const (&ghost)[3]) {
        return std::hypot(ghost[0] - oEnd.m_afPos[0], ghost[2] - oEnd.m_afPos[2]);
    };
    EXPECT_LT(FarDistance(afFarLastAttacking), FarDistance(afFarAtAttack) - 0.3f);

    // The frames: the walk changed the view; the flame lights the lower half.
    EXPECT_GT(WorstChannelDifference(vFrames[1], vFrames[2]), 16);
    EXPECT_GT(LowerHalfBrightness(vFrames[4]), 1.5 * LowerHalfBrightness(vFrames[3]) + 1.0)
        << LowerHalfBrightness(vFrames[3]);

    // What was heard: no step while he stands at the spawn point, a step at
    // each foot's landing while W is held (down at 22 s of the script, frame
    // 660, up at 25.7 s, frame 771), and the strike's rasp as the match
    // lights, far above the steps before it.
    {
        uint32_t u32Rate = 0;
        std::vector<double> const vMono =
            xLauncherBundledRun::ReadMonoCapture(m_oFolder.Path() + "/first/walk.wav", u32Rate);
        ASSERT_GT(vMono.size(), std::size_t(u32Rate) * 30) << "no capture of the walk";
        std::vector<xSSoundBlock> const vStand =
            SoundBlocks(vMono, u32Rate, CaptureSeconds(uSpawn + 15), CaptureSeconds(655));
        std::vector<xSSoundBlock> const vWalk = SoundBlocks(vMono, u32Rate, CaptureSeconds(675), CaptureSeconds(768));
        ASSERT_FALSE(vStand.empty() || vWalk.empty());
        double const dWalk = MaxOf(vWalk, &xSSoundBlock::m_dStep);
        EXPECT_GT(dWalk, 0.01);
        EXPECT_LT(MaxOf(vStand, &xSSoundBlock::m_dStep), 0.2 * dWalk);
        std::string sTimes;
        EXPECT_GE(StepsHeard(vWalk, 0.5 * dWalk, sTimes), 4u) << "steps at" << sTimes;
        double const dLit = CaptureSeconds(uLit);
        std::vector<xSSoundBlock> const vBefore = SoundBlocks(vMono, u32Rate, dLit - 3.0, dLit - 1.2);
        std::vector<xSSoundBlock> const vStrike = SoundBlocks(vMono, u32Rate, dLit - 1.0, dLit + 0.5);
        ASSERT_FALSE(vBefore.empty() || vStrike.empty());
        double const dRasp = MaxOf(vStrike, &xSSoundBlock::m_dRasp);
        double dRaspAt = 0.0;
        for (xSSoundBlock const& rBlock : vStrike)
            if (rBlock.m_dRasp == dRasp)
                dRaspAt = rBlock.m_dSeconds;
        EXPECT_GT(dRasp, 5.0 * MaxOf(vBefore, &xSSoundBlock::m_dRasp) + 1e-3)
            << "loudest at " << dRaspAt << " s, lit at " << dLit << " s";
    }

    // Held off and dead, the ghost had the game save where the hero stood:
    // the progress and the profile are in the data folder, and
    // "CONTINUE_GAME" on the next run starts there with the matches he had,
    // not at the spawn point, and the ghost dead.
    std::string const sPlayers = m_oFolder.Path() + "/first/data/KestrelMoor";
    EXPECT_TRUE(std::filesystem::exists(sPlayers + "/SaveProgress.xb"));
    EXPECT_TRUE(std::filesystem::exists(sPlayers + "/Profile.xb"));
    {
        std::string const sScript = m_oFolder.Path() + "/continue.txt";
        std::ofstream(sScript, std::ios::binary | std::ios::trunc)
            << "15000 key Return\n17000 tap 158 95\n18500 tap 320 117\n22000 quit\n";
        std::vector<std::string> vArguments = {"--library", X_GAME_LIBRARY_PATH, "--data", m_oFolder.Path() + "/first/data",
                                               "--size", "640x360", "--script", sScript, "--fixed-fps", "30", "--facts",
                                               "--args", "-kmsku=Steam"};
        std::vector<std::string> const vImage = xImageArguments(X_BUNDLED_DATA_DIR "/obb");
        vArguments.insert(vArguments.end(), vImage.begin(), vImage.end());
        xSLauncherRunResult const oContinue = xRunLauncher(X_LAUNCHER_PATH, vArguments);
        ASSERT_EQ(oContinue.m_iExitCode, 0) << oContinue.m_sOutput;
        xSHero oStart;
        bool bStart = false;
        unsigned uGhostLines = 0;
        for (xSFact const& rFact : Facts(oContinue.m_sOutput))
        {
            bStart = bStart || ReadHero(rFact, oStart);
            // The ghost the light killed before the save stays dead.
            std::string sState;
            float afGhost[3] = {};
            if (ReadGhost(rFact, sState, afGhost))
            {
                ++uGhostLines;
                EXPECT_EQ(sState, "Dead") << rFact.m_sText;
            }
        }
        ASSERT_TRUE(bStart) << oContinue.m_sOutput;
        EXPECT_GT(uGhostLines, 0u) << oContinue.m_sOutput;
        EXPECT_NEAR(oStart.m_afPos[2], oHeld.m_afPos[2], 0.05f);
        EXPECT_EQ(oStart.m_iMatches, oLit.m_iMatches);
    }

    // The same script again: from the level's start (the play state's first
    // line) to the pause, every fact is logged the same at the same frame in
    // both runs (the hero's way, sanity and matches, when each match burns
    // out, both ghosts' states and places), and the pictures of the walk are
    // the same.
    std::string sAgain;
    std::vector<xSWalkFrame> vAgain;
    ASSERT_NO_FATAL_FAILURE(Walk("second", sAgain, vAgain));
    auto const Played = [](std::vector<xSFact> const& facts) {
        std::vector<std::string> vLines;
        bool bPlay = false;
        for (xSFact const& rFact : facts)
        {
            bPlay = bPlay || Has(rFact, " state xCKmPlayGs");
            if (bPlay && rFact.m_uFrame < c_uPauseFrame)
                vLines.push_back(rFact.m_sText);
        }
        return vLines;
    };
    auto const BurnOuts = [](std::vector<xSFact> const& facts) {
        std::vector<unsigned> vFrames;
        xSHero oLastHero;
        for (xSFact const& rFact : facts)
        {
            xSHero oHero;
            if (!ReadHero(rFact, oHero))
                continue;
            if (oLastHero.m_iBurning == 1 && oHero.m_iBurning == 0)
                vFrames.push_back(rFact.m_uFrame);
            oLastHero = oHero;
        }
        return vFrames;
    };
    std::vector<xSFact> const vAgainFacts = Facts(sAgain);
    std::vector<unsigned> const vBurnOuts = BurnOuts(vFacts);
    EXPECT_GE(vBurnOuts.size(), 2u) << sOutput;
    EXPECT_EQ(vBurnOuts, BurnOuts(vAgainFacts));
    std::vector<std::string> const vFirst = Played(vFacts), vSecond = Played(vAgainFacts);
    EXPECT_GT(vFirst.size(), 100u);
    EXPECT_EQ(vFirst.size(), vSecond.size());
    // The first few that differ tell where the runs part.
    unsigned uDiffering = 0;
    for (std::size_t i = 0; i < std::min(vFirst.size(), vSecond.size()) && uDiffering < 5; ++i)
        if (!SameFact(vFirst[i], vSecond[i]))
        {
            ADD_FAILURE() << vFirst[i] << "\n" << vSecond[i];
            ++uDiffering;
        }
    for (std::size_t f = 0; f < vFrames.size(); ++f)
        EXPECT_LE(WorstChannelDifference(vFrames[f], vAgain[f]), 2) << "frame " << c_auFrames[f];
}

// The route from the boot through the title page into the house (a cooking
// run: its new game starts by itself) with one of the house's files damaged
// at a time: each run logs a line naming the file, reaches the title page
// and the game, and ends cleanly; a damaged profile is kept aside. Without
// its level the house does not play: the play state leaves again (and the
// cooking run then ends) rather than play an empty scene.
TEST_F(xLauncherWalkTest, TheRouteWithAFileOfTheHouseDamagedNamesItAndStillPlays)
{
    struct xSCase
    {
        char const* m_szName;
        void (*m_pfDamage)(std::string const& root, std::string const& players);
        char const* m_szNamed;
        bool m_bPlays = true;
    };
    xSCase const aCases[] = {
        {"the house's level",
         [](std::string const& root, std::string const&) {
             HalveFile(root + "/_Cooking/Levels/Demo/House.level.xt.GameStream.gen");
         },
         "House.level.xt", false},
        {"the title page's layout",
         [](std::string const& root, std::string const&) {
             HalveFile(root + "/_Cooking/Levels/Hud/ScMainMenu.level.xt.GameStream.gen");
         },
         "ScMainMenu.level.xt"},
        {"the game's settings",
         [](std::string const& root, std::string const&) {
             std::ofstream(root + "/KMoorSettings.ini", std::ios::binary | std::ios::trunc)
                 << std::string(600, '\x7f') << "\n[Game]\n" << std::string(2000, 'x') << "\n";
         },
         "KMoorSettings.ini"},
        {"the event project",
         [](std::string const& root, std::string const&) { std::filesystem::resize_file(root + "/Sounds/Demo.fev", 150); },
         "Demo.fev"},
        {"the ghost's WAV cut",
         [](std::string const& root, std::string const&) {
             std::filesystem::resize_file(root + "/Sounds/ghost_drone~L.wav", 30);
         },
         "ghost_drone~L.wav"},
        {"the ghost's WAV missing",
         [](std::string const& root, std::string const&) { std::filesystem::remove(root + "/Sounds/ghost_drone~L.wav"); },
         "ghost_drone~L.wav"},
        {"the player's profile",
         [](std::string const&, std::string const& players) {
             std::filesystem::create_directories(players);
             std::ofstream(players + "/Profile.xb", std::ios::binary | std::ios::trunc)
                 << "\x01\x02\xff\xfe not a profile" << std::string(500, '\xa5');
         },
         "Profile.xb"},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szName);
        std::string const sFolder = m_oFolder.Path() + "/damaged";
        std::filesystem::remove_all(sFolder);
        std::filesystem::create_directories(sFolder);
        std::string const sRoot = xCopyBundledImage(sFolder);
        std::string const sPlayers = sFolder + "/data/KestrelMoor";
        rCase.m_pfDamage(sRoot, sPlayers);
        std::vector<std::string> vArguments = {"--library", X_GAME_LIBRARY_PATH, "--data", sFolder + "/data", "--size",
                                               "640x360", "--frames", "300", "--fixed-fps", "30", "--facts", "--args",
                                               "-kmsku=Steam -kmcook"};
        std::vector<std::string> const vImage = xImageArguments(sFolder + "/obb");
        vArguments.insert(vArguments.end(), vImage.begin(), vImage.end());
        xSLauncherRunResult const oRun = xRunLauncher(X_LAUNCHER_PATH, vArguments);
        EXPECT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
        if (rCase.m_bPlays)
            EXPECT_NE(oRun.m_sOutput.find("kestrelmoor: frames shown: 300"), std::string::npos) << oRun.m_sOutput;
        else
            EXPECT_NE(oRun.m_sOutput.find("did not load: back to the title page"), std::string::npos) << oRun.m_sOutput;
        bool bNamed = false;
        std::istringstream oIn(oRun.m_sOutput);
        for (std::string sLine; std::getline(oIn, sLine);)
            bNamed = bNamed || ((sLine.rfind("E/", 0) == 0 || sLine.rfind("W/", 0) == 0) &&
                                sLine.find(rCase.m_szNamed) != std::string::npos);
        EXPECT_TRUE(bNamed) << oRun.m_sOutput;
        bool bTitle = false, bPlay = false;
        for (xSFact const& rFact : Facts(oRun.m_sOutput))
        {
            bTitle = bTitle || Has(rFact, " state xCKmMainMenuGs");
            bPlay = bPlay || (bTitle && Has(rFact, " state xCKmPlayGs"));
        }
        EXPECT_TRUE(bTitle) << oRun.m_sOutput;
        if (rCase.m_bPlays)
        {
            EXPECT_TRUE(bPlay) << oRun.m_sOutput;
        }
        if (std::string(rCase.m_szNamed) == "Profile.xb")
        {
            EXPECT_TRUE(std::filesystem::exists(sPlayers + "/Profile.xb.damaged"));
        }
    }
}
