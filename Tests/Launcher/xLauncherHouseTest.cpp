// The bundled demo house on real frames through the new game, on a fixed
// step with the facts of play: in the keys edition the hero opens the first
// door with a burning match (the second room shows through the doorway) and
// cannot without one; in the touch edition a tap on the floor walks him
// there and shows his mark where he goes until he arrives.
#include "Platform/Host/Tools/DemoData/xDemoHouse.h"
#include "Tests/Launcher/xLauncherBundledRun.h"
#include "Tests/Launcher/xLauncherRunner.h"
#include "Tests/Launcher/xLauncherTestFolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using xLauncherBundledRun::FactFrame;
using xLauncherBundledRun::FactLines;
constexpr uint32_t c_u32Width = 640;
constexpr uint32_t c_u32Height = 360;

struct xSHouseFrame
{
    std::vector<uint8_t> m_vPixels;
    int At(uint32_t x, uint32_t y, int channel) const
    {
        return m_vPixels[(std::size_t(y) * c_u32Width + x) * 4 + std::size_t(channel)];
    }
    std::string Rgb(uint32_t x, uint32_t y) const
    {
        return std::to_string(At(x, y, 0)) + " " + std::to_string(At(x, y, 1)) + " " + std::to_string(At(x, y, 2));
    }
};

bool ReadFrame(std::string const& path, xSHouseFrame& frame)
{
    png_image oImage{};
    oImage.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&oImage, path.c_str()))
        return false;
    oImage.format = PNG_FORMAT_RGBA;
    frame.m_vPixels.assign(PNG_IMAGE_SIZE(oImage), 0);
    return png_image_finish_read(&oImage, nullptr, frame.m_vPixels.data(), 0, nullptr) && oImage.width == c_u32Width &&
           oImage.height == c_u32Height;
}

// The mean pixel run between the back wall's checker steps along a row
// (0 with fewer than three steps), on the row about 144 that shows the most.
double CheckerRun(xSHouseFrame const& frame)
{
    double dBest = 0.0;
    std::size_t uBest = 0;
    for (uint32_t y = 136; y <= 152; ++y)
    {
        std::vector<int> vBlue;
        for (uint32_t x = 120; x <= 520; ++x)
            vBlue.push_back(frame.At(x, y, 2));
        std::vector<std::size_t> vEdges;
        for (std::size_t i = 0; i + 4 < vBlue.size(); ++i)
        {
            int const iLow = std::min(vBlue[i], vBlue[i + 4]);
            int const iHigh = std::max(vBlue[i], vBlue[i + 4]);
            if (iLow < 0.85 * iHigh && (vEdges.empty() || vEdges.back() + 6 < i))
                vEdges.push_back(i);
        }
        if (vEdges.size() >= 3 && vEdges.size() > uBest)
        {
            uBest = vEdges.size();
            dBest = double(vEdges.back() - vEdges.front()) / double(vEdges.size() - 1);
        }
    }
    return dBest;
}

// Scripts start 2.5 s after the first frame (on the fixed step of 30 frames
// a second), once the house has loaded.
constexpr int c_iStart = 2500;



// The hero's facts of a line: false on a line without them.
struct xSHeroFact
{
    unsigned m_uFrame = 0;
    float m_afPos[3] = {};
    unsigned m_uMatches = 0;
    int m_iBurning = 0;
};
bool HeroFact(std::string const& line, xSHeroFact& fact)
{
    std::string::size_type const uAt = line.find(" hero pos ");
    if (uAt == std::string::npos)
        return false;
    fact.m_uFrame = FactFrame(line);
    return std::sscanf(line.c_str() + uAt, " hero pos %f %f %f sanity %*f matches %u burning %d", &fact.m_afPos[0],
                       &fact.m_afPos[1], &fact.m_afPos[2], &fact.m_uMatches, &fact.m_iBurning) == 5;
}

// The hero's facts, in order.
std::vector<xSHeroFact> HeroFacts(std::string const& output)
{
    std::vector<xSHeroFact> vFacts;
    for (std::string const& rLine : FactLines(output))
        if (xSHeroFact oFact; HeroFact(rLine, oFact))
            vFacts.push_back(oFact);
    return vFacts;
}

// The hero's last facts at or before the frame (the first ones when none is).
xSHeroFact HeroAt(std::vector<xSHeroFact> const& facts, unsigned frame)
{
    xSHeroFact oFact = facts.empty() ? xSHeroFact() : facts.front();
    for (xSHeroFact const& rFact : facts)
        if (rFact.m_uFrame <= frame)
            oFact = rFact;
    return oFact;
}

// The frame of a script time, on the fixed step.
constexpr unsigned FrameOf(int scriptTime) { return unsigned((c_iStart + scriptTime) * 30 / 1000); }

// The script's lines, their times from the start.
std::string Script(std::vector<std::pair<int, char const*>> const& lines)
{
    std::string sScript;
    for (auto const& rLine : lines)
        sScript += std::to_string(c_iStart + rLine.first) + " " + rLine.second + "\n";
    return sScript;
}

// The keys edition's walk to the first door: forward toward the back wall to
// the doorway's line, a quarter turn right, forward to within 3 m of the
// leaf; with a match struck there when asked; then "Action".
std::string DoorScript(bool match, int end)
{
    std::vector<std::pair<int, char const*>> vLines = {
        {0, "keydown W"}, {3500, "keyup W"}, {3700, "keydown D"}, {4900, "keyup D"}, {5100, "keydown W"}, {7100, "keyup W"}};
    if (match)
        vLines.push_back({7300, "key Return"});
    vLines.push_back({9300, "key Space"});
    vLines.push_back({end, "quit"});
    return Script(vLines);
}

// The bundled fonts' glyphs of "7" and "8": seven rows, bit 4 the leftmost
// of five columns.
constexpr uint8_t c_au8Seven[7] = {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08};
constexpr uint8_t c_au8Eight[7] = {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E};
constexpr uint8_t c_au8CapitalT[7] = {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04};

// A pixel of white ink (filtered glyph edges included): every channel above 120.
bool IsInk(xSHouseFrame const& frame, uint32_t x, uint32_t y)
{
    return frame.At(x, y, 0) > 120 && frame.At(x, y, 1) > 120 && frame.At(x, y, 2) > 120;
}

// Whether the white ink within the rectangle is the glyph: its box cut in
// five columns and seven rows, each cell's middle inked (its mean darkest
// channel above 140) exactly where the glyph is.
bool InkReads(xSHouseFrame const& frame, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, uint8_t const (&glyph)[7])
{
    uint32_t uLeft = x1, uTop = y1, uRight = x0, uBottom = y0;
    for (uint32_t y = y0; y < y1; ++y)
        for (uint32_t x = x0; x < x1; ++x)
            if (IsInk(frame, x, y))
            {
                uLeft = std::min(uLeft, x);
                uRight = std::max(uRight, x + 1);
                uTop = std::min(uTop, y);
                uBottom = std::max(uBottom, y + 1);
            }
    if (uRight <= uLeft + 4 || uBottom <= uTop + 6)
        return false;
    float const fCellW = float(uRight - uLeft) / 5.0f, fCellH = float(uBottom - uTop) / 7.0f;
    for (unsigned r = 0; r < 7; ++r)
        for (unsigned c = 0; c < 5; ++c)
        {
            uint32_t const xa = uLeft + uint32_t((float(c) + 0.3f) * fCellW);
            uint32_t const xb = std::min(uRight, std::max(xa + 1, uLeft + uint32_t((float(c) + 0.7f) * fCellW) + 1));
            uint32_t const ya = uTop + uint32_t((float(r) + 0.3f) * fCellH);
            uint32_t const yb = std::min(uBottom, std::max(ya + 1, uTop + uint32_t((float(r) + 0.7f) * fCellH) + 1));
            int iSum = 0, iCount = 0;
            for (uint32_t y = ya; y < yb; ++y)
                for (uint32_t x = xa; x < xb; ++x)
                {
                    iSum += std::min({frame.At(x, y, 0), frame.At(x, y, 1), frame.At(x, y, 2)});
                    ++iCount;
                }
            bool const bGlyph = (glyph[r] >> (4 - c)) & 1u;
            if ((iCount > 0 && iSum > 140 * iCount) != bGlyph)
                return false;
        }
    return true;
}

class xLauncherHouseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!xCanRunLauncher())
            GTEST_SKIP() << "no X display and no xvfb-run (Debian package xvfb): the launcher cannot open its window";
    }
    // The new game (the house) in the edition, a cooking run: the run of the
    // script ends cleanly in the house and its last frame is read. The data
    // folder is the run's own unless named; the start may be another game switch.
    xSLauncherRunResult Run(char const* name, std::string const& script, char const* edition, xSHouseFrame& frame,
                            char const* data = nullptr, char const* start = "-kmsave=NewGame.xb",
                            std::vector<std::string> const& more = {})
    {
        std::string const sScript = m_oFolder.Path() + "/" + name + ".txt";
        std::string const sShot = m_oFolder.Path() + "/" + name + ".png";
        std::ofstream(sScript, std::ios::binary | std::ios::trunc) << script;
        std::string const sArgs = std::string(edition) + "-kmcook " + start;
        std::vector<std::string> vArguments = {"--library", X_GAME_LIBRARY_PATH, "--data", m_oFolder.Path() + "/" + (data ? data : name),
                                               "--size", "640x360", "--screenshot", sShot, "--script", sScript, "--fixed-fps", "30",
                                               "--facts", "--args", sArgs};
        vArguments.insert(vArguments.end(), more.begin(), more.end());
        xSLauncherRunResult const oRun = xRunLauncher(X_LAUNCHER_PATH, vArguments);
        EXPECT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
        EXPECT_EQ(oRun.m_sOutput.find("\nE/"), std::string::npos) << oRun.m_sOutput;
        std::istringstream oLines(oRun.m_sOutput);
        for (std::string sLine; std::getline(oLines, sLine);)
        {
            if (sLine.find("default content") != std::string::npos)
            {
                EXPECT_TRUE(!m_sAllowedDefault.empty() && sLine.find(m_sAllowedDefault) != std::string::npos) << sLine;
            }
        }
        EXPECT_NE(oRun.m_sOutput.find("[Levels/Demo/House.level.xt]"), std::string::npos) << oRun.m_sOutput;
        EXPECT_TRUE(ReadFrame(sShot, frame)) << sShot;
        return oRun;
    }
    static bool IsTeal(xSHouseFrame const& frame, uint32_t x, uint32_t y)
    {
        return frame.At(x, y, 2) > frame.At(x, y, 0) + 30 && frame.At(x, y, 1) > frame.At(x, y, 0) + 30;
    }
    // The leaf's brown: red above green above blue.
    static bool IsBrown(xSHouseFrame const& frame, uint32_t x, uint32_t y)
    {
        return frame.At(x, y, 0) > frame.At(x, y, 1) + 15 && frame.At(x, y, 1) > frame.At(x, y, 2) + 5;
    }

    xCLauncherTestFolder const m_oFolder;
    // A resource a run may show as its class's default content.
    std::string m_sAllowedDefault;
};
} // namespace

// The near ghost waits in the first room's dark back half: the game switch
// lights it away in the first seconds, and the walk to the door keeps to the
// lit half. With a burning match the hero walks to the door's snap position
// and the leaf swings away: through the doorway the second room's teal wall
// shows where the leaf stood. Without one the press leaves the door shut and
// the hero where he was, and the missing-light sentence comes up (the facts
// read it: the run's font may draw no glyphs).
TEST_F(xLauncherHouseTest, TheFirstDoorOpensForAHeroWithABurningMatchOnly)
{
    constexpr int c_iPress = 9300;
    xSHouseFrame oOpen;
    xSLauncherRunResult const oOpenRun = Run("open", DoorScript(true, 13000), "-kmsku=Steam -kmghostlight ", oOpen);
    ASSERT_FALSE(oOpen.m_vPixels.empty());
    std::vector<xSHeroFact> const vOpen = HeroFacts(oOpenRun.m_sOutput);
    ASSERT_FALSE(vOpen.empty()) << oOpenRun.m_sOutput;
    xSHeroFact const oLit = HeroAt(vOpen, FrameOf(c_iPress));
    EXPECT_EQ(oLit.m_iBurning, 1) << oOpenRun.m_sOutput;
    EXPECT_EQ(oLit.m_uMatches + 1, vOpen.front().m_uMatches);
    EXPECT_LT(oLit.m_afPos[0], 2.5f);
    // At the snap position, a metre before the doorway's middle.
    xSHeroFact const& rOpened = vOpen.back();
    EXPECT_NEAR(rOpened.m_afPos[0], 3.1f, 0.15f);
    EXPECT_NEAR(rOpened.m_afPos[2], 0.0f, 0.15f);
    EXPECT_TRUE(IsTeal(oOpen, 380, 160)) << oOpen.Rgb(380, 160);
    EXPECT_FALSE(IsBrown(oOpen, 380, 160)) << oOpen.Rgb(380, 160);

    xSHouseFrame oShut;
    std::string const sTextFrames = std::to_string(FrameOf(c_iPress) - 5) + "," + std::to_string(FrameOf(c_iPress) + 30);
    xSLauncherRunResult const oShutRun = Run("shut", DoorScript(false, 13000), "-kmsku=Steam -kmghostlight ", oShut,
                                             nullptr, "-kmsave=NewGame.xb", {"--screenshot-frames", sTextFrames});
    ASSERT_FALSE(oShut.m_vPixels.empty());
    std::vector<xSHeroFact> const vShut = HeroFacts(oShutRun.m_sOutput);
    ASSERT_FALSE(vShut.empty()) << oShutRun.m_sOutput;
    xSHeroFact const oBefore = HeroAt(vShut, FrameOf(c_iPress) - 1);
    for (int i : {0, 2})
        EXPECT_NEAR(vShut.back().m_afPos[i], oBefore.m_afPos[i], 0.05f) << i;
    EXPECT_LT(oBefore.m_afPos[0], 2.5f);
    EXPECT_EQ(vShut.back().m_uMatches, vShut.front().m_uMatches);
    EXPECT_EQ(vShut.back().m_iBurning, 0);
    unsigned uSentence = 0;
    for (std::string const& rLine : FactLines(oShutRun.m_sOutput))
        if (!uSentence && rLine.find(" text Too dark to find the handle.") != std::string::npos)
            uSentence = FactFrame(rLine);
    EXPECT_GE(uSentence, FrameOf(c_iPress)) << oShutRun.m_sOutput;
    EXPECT_LE(uSentence, FrameOf(c_iPress) + 3) << oShutRun.m_sOutput;
    for (uint32_t x : {130u, 380u})
        EXPECT_FALSE(IsTeal(oShut, x, 160)) << x << ": " << oShut.Rgb(x, 160);
    // The sentence on the frame: nothing written in the bottom band before
    // the press; a second after it one centred line of white ink that spans
    // its 28 letters and begins with a "T".
    xSHouseFrame oUnsaid, oSaid;
    ASSERT_TRUE(ReadFrame(m_oFolder.Path() + "/shut-" + std::to_string(FrameOf(c_iPress) - 5) + ".png", oUnsaid));
    ASSERT_TRUE(ReadFrame(m_oFolder.Path() + "/shut-" + std::to_string(FrameOf(c_iPress) + 30) + ".png", oSaid));
    uint32_t uLeft = c_u32Width, uRight = 0, uTop = c_u32Height, uBottom = 0, uBeforeInk = 0;
    for (uint32_t y = 240; y < c_u32Height; ++y)
        for (uint32_t x = 0; x < c_u32Width; ++x)
        {
            uBeforeInk += IsInk(oUnsaid, x, y) ? 1u : 0u;
            if (!IsInk(oSaid, x, y))
                continue;
            uLeft = std::min(uLeft, x);
            uRight = std::max(uRight, x + 1);
            uTop = std::min(uTop, y);
            uBottom = std::max(uBottom, y + 1);
        }
    EXPECT_EQ(uBeforeInk, 0u);
    ASSERT_GT(uBottom, uTop + 6);
    ASSERT_GT(uRight, uLeft);
    float const fRow = float(uBottom - uTop) / 7.0f;
    EXPECT_NEAR(float(uRight - uLeft), (28.0f * 6.0f - 1.0f) * fRow, 12.0f * fRow) << uLeft << " " << uRight;
    EXPECT_NEAR(float(uLeft + uRight) / 2.0f, c_u32Width / 2.0f, 2.0f * fRow);
    EXPECT_TRUE(InkReads(oSaid, uLeft, uTop, uLeft + uint32_t(5.5f * fRow), uBottom, c_au8CapitalT));
}

namespace
{
// The mark's facts: where it showed first and the frames it came and went
// (0 when it did not).
struct xSMarkFacts
{
    float m_afPos[3] = {};
    unsigned m_uShown = 0;
    unsigned m_uHidden = 0;
};
xSMarkFacts MarkFacts(std::string const& output)
{
    xSMarkFacts oMark;
    for (std::string const& rLine : FactLines(output))
    {
        std::string::size_type const uAt = rLine.find(" mark shown ");
        if (!oMark.m_uShown && uAt != std::string::npos &&
            std::sscanf(rLine.c_str() + uAt, " mark shown %f %f %f", &oMark.m_afPos[0], &oMark.m_afPos[1],
                        &oMark.m_afPos[2]) == 3)
            oMark.m_uShown = FactFrame(rLine);
        if (oMark.m_uShown && !oMark.m_uHidden && rLine.find(" mark hidden") != std::string::npos)
            oMark.m_uHidden = FactFrame(rLine);
    }
    return oMark;
}
} // namespace

// In the touch edition a tap on the floor 2 m ahead walks the hero there
// along the navigation mesh: his mark shows where he goes while he walks,
// he stops within 0.25 m of it and it goes; the back wall's checker comes
// nearer as those metres bring it.
TEST_F(xLauncherHouseTest, ATapOnTheFloorWalksTheHeroThere)
{
    xSHouseFrame oStill;
    Run("still", Script({{500, "quit"}}), "-kmghostlight ", oStill);
    ASSERT_FALSE(oStill.m_vPixels.empty());
    xSHouseFrame oWalked;
    xSLauncherRunResult const oRun = Run("tapped", Script({{0, "tap 320 354"}, {5000, "quit"}}), "-kmghostlight ", oWalked);
    ASSERT_FALSE(oWalked.m_vPixels.empty());
    std::vector<xSHeroFact> const vHero = HeroFacts(oRun.m_sOutput);
    ASSERT_FALSE(vHero.empty()) << oRun.m_sOutput;
    xSMarkFacts const oMark = MarkFacts(oRun.m_sOutput);
    ASSERT_NE(oMark.m_uShown, 0u) << oRun.m_sOutput;
    ASSERT_NE(oMark.m_uHidden, 0u) << oRun.m_sOutput;
    // On the floor ahead, about 2 m on.
    EXPECT_NEAR(oMark.m_afPos[1], 0.075f, 0.03f);
    EXPECT_NEAR(vHero.front().m_afPos[2] - oMark.m_afPos[2], 2.0f, 0.4f);
    EXPECT_LE(oMark.m_uShown, FrameOf(0) + 2);
    // Arrived where it lay, standing since it went.
    // The first facts after it went.
    xSHeroFact oArrived = vHero.back();
    for (auto it = vHero.rbegin(); it != vHero.rend() && it->m_uFrame > oMark.m_uHidden; ++it)
        oArrived = *it;
    xSHeroFact const& rLast = vHero.back();
    EXPECT_LE(std::hypot(rLast.m_afPos[0] - oMark.m_afPos[0], rLast.m_afPos[2] - oMark.m_afPos[2]), 0.25f);
    EXPECT_GT(rLast.m_uFrame, oMark.m_uHidden);
    EXPECT_NEAR(oArrived.m_afPos[2], rLast.m_afPos[2], 0.1f);
    double const dStill = CheckerRun(oStill), dWalked = CheckerRun(oWalked);
    EXPECT_GT(dStill, 20.0);
    EXPECT_GT(dWalked, 1.1 * dStill) << dStill;
}

// A second tap on the same spot while he walks makes him run and stop
// further from it: he covers the 2 m in fewer frames than after one tap.
TEST_F(xLauncherHouseTest, ADoubleTapCoversTheWalkInLessTime)
{
    xSHouseFrame oFrame;
    xSLauncherRunResult const oOne = Run("one tap", Script({{0, "tap 320 354"}, {5000, "quit"}}), "-kmghostlight ", oFrame);
    xSLauncherRunResult const oTwo =
        Run("two taps", Script({{0, "tap 320 354"}, {200, "tap 320 354"}, {5000, "quit"}}), "-kmghostlight ", oFrame);
    xSMarkFacts const oOneMark = MarkFacts(oOne.m_sOutput);
    xSMarkFacts const oTwoMark = MarkFacts(oTwo.m_sOutput);
    ASSERT_NE(oOneMark.m_uShown, 0u) << oOne.m_sOutput;
    ASSERT_NE(oOneMark.m_uHidden, 0u) << oOne.m_sOutput;
    ASSERT_NE(oTwoMark.m_uShown, 0u) << oTwo.m_sOutput;
    ASSERT_NE(oTwoMark.m_uHidden, 0u) << oTwo.m_sOutput;
    // The second tap casts no ray of its own: the same spot.
    EXPECT_NEAR(oTwoMark.m_afPos[2], oOneMark.m_afPos[2], 0.05f);
    uint32_t const uOne = oOneMark.m_uHidden - oOneMark.m_uShown, uTwo = oTwoMark.m_uHidden - oTwoMark.m_uShown;
    EXPECT_LT(uTwo, uOne) << oTwo.m_sOutput;
    // He stops within the run's arrival distance.
    std::vector<xSHeroFact> const vHero = HeroFacts(oTwo.m_sOutput);
    ASSERT_FALSE(vHero.empty());
    xSHeroFact const& rLast = vHero.back();
    float const fLeft = std::hypot(rLast.m_afPos[0] - oTwoMark.m_afPos[0], rLast.m_afPos[2] - oTwoMark.m_afPos[2]);
    EXPECT_LE(fLeft, 0.55f);
}

namespace
{
// The first row between 240 and 300 of the picture's middle column that is
// grey rather than the floor's green (dim under the house's lamp): where the
// hero's mark lies, or 0.
uint32_t MarkRow(xSHouseFrame const& frame)
{
    for (uint32_t y = 240; y <= 300; ++y)
    {
        int const r = frame.At(320, y, 0), g = frame.At(320, y, 1), b = frame.At(320, y, 2);
        if (g >= 10 && 4 * r >= 3 * g && 4 * b >= 3 * g)
            return y;
    }
    return 0;
}
} // namespace

// A tap 4 m ahead shows the mark on the floor where the hero walks to, as
// soon as he sets off.
TEST_F(xLauncherHouseTest, ATapShowsTheMarkWhereTheHeroGoes)
{
    xSHouseFrame oStill;
    Run("unmarked", Script({{200, "quit"}}), "-kmghostlight ", oStill);
    ASSERT_FALSE(oStill.m_vPixels.empty());
    EXPECT_EQ(MarkRow(oStill), 0u);
    xSHouseFrame oMarked;
    xSLauncherRunResult const oRun = Run("marked", Script({{0, "tap 320 260"}, {200, "quit"}}), "-kmghostlight ", oMarked);
    ASSERT_FALSE(oMarked.m_vPixels.empty());
    EXPECT_NE(MarkRow(oMarked), 0u) << oMarked.Rgb(320, 260) << " / " << oMarked.Rgb(320, 270);
    xSMarkFacts const oMark = MarkFacts(oRun.m_sOutput);
    ASSERT_NE(oMark.m_uShown, 0u) << oRun.m_sOutput;
    EXPECT_NEAR(oMark.m_afPos[2], -0.5f, 0.5f);
}

namespace
{
// The floats and counts of the first object of a save converted to text, in order.
std::vector<double> SavedHeroNumbers(std::string const& text)
{
    std::vector<double> vNumbers;
    // The hero's state is the object of its class, among the level objects' states.
    std::string::size_type const uClass = text.find("=xCGoStateKmHero[");
    std::string::size_type const uMark = text.rfind("*Class", uClass);
    if (uClass == std::string::npos || uMark == std::string::npos)
        return vNumbers;
    std::string const sClass = "=C" + text.substr(uMark + 6, uClass - uMark - 6) + "\n{";
    std::string::size_type uObject = text.find("\nSingleObject");
    while (uObject != std::string::npos && text.compare(text.find('=', uObject), sClass.size(), sClass) != 0)
        uObject = text.find("\nSingleObject", uObject + 1);
    std::istringstream oIn(text.substr(std::min(text.size(), uObject)));
    // Its numbers, named by the member they are of (not the lengths of its arrays).
    for (std::string sLine; std::getline(oIn, sLine) && sLine != "}";)
        if ((sLine.rfind("f|", 0) == 0 || sLine.rfind("u|", 0) == 0) && sLine.find("rray") == std::string::npos &&
            sLine.find('=') != std::string::npos)
            vNumbers.push_back(std::strtod(sLine.c_str() + sLine.find('=') + 1, nullptr));
    return vNumbers;
}
} // namespace

// In the keys edition, past the first door with a burning match, the hero
// faces the table's matches and presses "Action": within 2 s he carries 8
// (the count the HUD shows). At the chair "Action" walks him to the seat, he
// sits, the progress save appears whole in the data folder, and he stands up
// and can walk off. A second run going on from that save finds him at the
// seat, with his 8 matches.
TEST_F(xLauncherHouseTest, TheTablesMatchesArriveAndTheChairSavesWhereTheNextRunFindsHim)
{
    constexpr int c_iPickup = 20300;
    constexpr int c_iChair = 30000;
    std::vector<std::pair<int, char const*>> vLines = {
        {0, "keydown W"},       {3500, "keyup W"},      {3700, "keydown D"},    {4900, "keyup D"},
        {5100, "keydown W"},    {7100, "keyup W"},      {7300, "key Return"},   {9300, "key Space"},
        // Through the doorway, a turn left toward the table, up to it.
        {13500, "keydown W"},   {17100, "keyup W"},     {17300, "keydown A"},   {18200, "keyup A"},
        {18400, "keydown W"},   {19900, "keyup W"},     {c_iPickup, "key Space"},
        // Along the table to before the chair, a quarter turn left to face it.
        {23000, "keydown D"},   {23900, "keyup D"},     {24100, "keydown W"},   {27900, "keyup W"},
        {28100, "keydown A"},   {29600, "keyup A"},     {c_iChair, "key Space"},
        // Up again, a step away.
        {36500, "keydown W"},   {37500, "keyup W"},     {39000, "quit"}};
    xSHouseFrame oFrame;
    std::string const sCounts = std::to_string(FrameOf(c_iPickup) - 15) + "," + std::to_string(FrameOf(c_iPickup) + 90);
    xSLauncherRunResult const oRun = Run("chair", Script(vLines), "-kmsku=Steam -kmghostlight -kmcookplay=60 ", oFrame,
                                         nullptr, "-kmsave=NewGame.xb", {"--screenshot-frames", sCounts});
    std::vector<xSHeroFact> const vHero = HeroFacts(oRun.m_sOutput);
    ASSERT_FALSE(vHero.empty()) << oRun.m_sOutput;
    // One match struck for the door, three on the table, room for one.
    xSHeroFact const oBefore = HeroAt(vHero, FrameOf(c_iPickup));
    EXPECT_EQ(oBefore.m_uMatches, 7u) << oRun.m_sOutput;
    unsigned uEight = 0;
    for (xSHeroFact const& rFact : vHero)
        if (!uEight && rFact.m_uFrame > FrameOf(c_iPickup) && rFact.m_uMatches == 8)
            uEight = rFact.m_uFrame;
    ASSERT_NE(uEight, 0u) << oRun.m_sOutput;
    EXPECT_LE(uEight, FrameOf(c_iPickup) + 60);
    EXPECT_NE(oRun.m_sOutput.find(" text I leave the rest here."), std::string::npos);
    // The count's white label on the dark matchbox icon at the top left
    // reads "7" before the press and "8" after.
    xSHouseFrame oSeven, oEight;
    ASSERT_TRUE(ReadFrame(m_oFolder.Path() + "/chair-" + std::to_string(FrameOf(c_iPickup) - 15) + ".png", oSeven));
    ASSERT_TRUE(ReadFrame(m_oFolder.Path() + "/chair-" + std::to_string(FrameOf(c_iPickup) + 90) + ".png", oEight));
    EXPECT_TRUE(InkReads(oSeven, 24, 24, 104, 104, c_au8Seven));
    EXPECT_FALSE(InkReads(oSeven, 24, 24, 104, 104, c_au8Eight));
    EXPECT_TRUE(InkReads(oEight, 24, 24, 104, 104, c_au8Eight));
    EXPECT_FALSE(InkReads(oEight, 24, 24, 104, 104, c_au8Seven));
    // Seated on the chair's seat, saved there, and off again.
    xSHeroFact const oSeated = HeroAt(vHero, FrameOf(36000));
    EXPECT_NEAR(oSeated.m_afPos[0], 10.8f, 0.05f);
    EXPECT_NEAR(oSeated.m_afPos[2], -1.95f, 0.05f);
    float const fOffX = vHero.back().m_afPos[0] - oSeated.m_afPos[0];
    float const fOffZ = vHero.back().m_afPos[2] - oSeated.m_afPos[2];
    float const fOff = std::hypot(fOffX, fOffZ);
    EXPECT_GT(fOff, 0.5f);
    std::string const sSave = m_oFolder.Path() + "/chair/KestrelMoor/SaveProgress.xb";
    std::string const sText = m_oFolder.Path() + "/chair.xt";
    xSLauncherRunResult const oConvert =
        xRunWithDisplay(xLauncherCommand(X_RESOURCE_TOOL_PATH, {"convert", "xCKmGameSave", sSave, sText, "--root",
                                                                X_BUNDLED_DATA_DIR "/obb/main.1.com.KestrelMoor.KestrelMoor.obb/KMoorResources"}));
    ASSERT_EQ(oConvert.m_iExitCode, 0) << oConvert.m_sOutput;
    std::ifstream oText(sText);
    std::vector<double> const vSaved =
        SavedHeroNumbers(std::string(std::istreambuf_iterator<char>(oText), std::istreambuf_iterator<char>()));
    // Position, rotation (x, y, z, w), matches: at the seat, facing half a
    // turn from the way he walked off it.
    ASSERT_GE(vSaved.size(), 8u);
    EXPECT_NEAR(vSaved[0], 10.8, 0.05);
    EXPECT_NEAR(vSaved[2], -1.95, 0.05);
    double const dFacingX = 2.0 * (vSaved[3] * vSaved[5] + vSaved[6] * vSaved[4]);
    double const dFacingZ = 1.0 - 2.0 * (vSaved[3] * vSaved[3] + vSaved[4] * vSaved[4]);
    EXPECT_LT((dFacingX * fOffX + dFacingZ * fOffZ) / std::max(fOff, 1e-3f), -0.9) << dFacingX << " " << dFacingZ;
    EXPECT_EQ(vSaved[7], 8.0);

    xSHouseFrame oNext;
    xSLauncherRunResult const oNextRun =
        Run("next", Script({{0, "quit"}}), "-kmsku=Steam -kmghostlight ", oNext, "chair", "-kmcontinue");
    std::vector<xSHeroFact> const vNext = HeroFacts(oNextRun.m_sOutput);
    ASSERT_FALSE(vNext.empty()) << oNextRun.m_sOutput;
    EXPECT_NEAR(vNext.front().m_afPos[0], 10.8f, 0.05f);
    EXPECT_NEAR(vNext.front().m_afPos[2], -1.95f, 0.05f);
    EXPECT_EQ(vNext.front().m_uMatches, 8u);
}

namespace
{
// The game's options with the on-screen pad on, in the text form the
// resource tool reads (the game keeps them in the binary form).
constexpr char c_szPadOptions[] = R"(//XPROJECT xCTextSaver
//V1.12
//FLAGS=0
*Classes=2
*Class0=xCKmGameOptions[132155222](1.9)<[1941868]
*Class1=xISerializable[1941868](1.0)
*Objects=0
Object=C0
{
u|=78
u|=74
u|=10
b|=1
u|=0
u|=0
s|=
b|=1
f|=0.75
u|=0
u|=0
u|=0
b|=0
u|=59
u|=23
u|=60
u|=19
u|=61
u|=1
u|=62
u|=4
u|=72
u|=94
u|=68
u|=95
u|=12
u|=97
s|=
b|=1
u|=21
u|=15
u|=96
b|=1
b|=1
b|=1
b|=0
}
)";
} // namespace

// With the on-screen pad on, the touch edition's hero goes by the stick: a
// finger down at the lower left pushed up walks him ahead as "Move up" does,
// a metre a second, and no mark shows (no tap walk).
TEST_F(xLauncherHouseTest, WithThePadOnAFingerAtTheLowerLeftWalksTheHero)
{
    std::string const sText = m_oFolder.Path() + "/pad.xt";
    std::ofstream(sText, std::ios::binary | std::ios::trunc) << c_szPadOptions;
    std::string const sFolder = m_oFolder.Path() + "/pad/KestrelMoor";
    ASSERT_EQ(std::system(("mkdir -p " + xQuoteForShell(sFolder)).c_str()), 0);
    xSLauncherRunResult const oConvert = xRunWithDisplay(
        xLauncherCommand(X_RESOURCE_TOOL_PATH, {"convert", "xCKmGameOptions", sText, sFolder + "/GameOptions.xb"}));
    ASSERT_EQ(oConvert.m_iExitCode, 0) << oConvert.m_sOutput;
    ASSERT_EQ(std::rename((sFolder + "/GameOptions.xb").c_str(), (sFolder + "/GameOptions.xt").c_str()), 0);
    // The stick's circle comes from the bundled interface archive (no default content).
    xSHouseFrame oFrame;
    xSLauncherRunResult const oRun =
        Run("pad", Script({{0, "touchdown 90 290"}, {100, "touchmove 90 250"}, {200, "touchmove 90 220"},
                           {3000, "touchup"}, {4000, "quit"}}),
            "-kmghostlight ", oFrame);
    std::vector<xSHeroFact> const vHero = HeroFacts(oRun.m_sOutput);
    ASSERT_FALSE(vHero.empty()) << oRun.m_sOutput;
    xSHeroFact const oOneSecond = HeroAt(vHero, FrameOf(1000) + 15);
    xSHeroFact const oTwoSeconds = HeroAt(vHero, FrameOf(2000) + 15);
    EXPECT_NEAR(oOneSecond.m_afPos[2] - oTwoSeconds.m_afPos[2], 1.0f, 0.15f) << oRun.m_sOutput;
    EXPECT_GT(vHero.front().m_afPos[2] - vHero.back().m_afPos[2], 2.0f);
    EXPECT_NEAR(vHero.back().m_afPos[0], vHero.front().m_afPos[0], 0.3f);
    EXPECT_EQ(MarkFacts(oRun.m_sOutput).m_uShown, 0u);
}
