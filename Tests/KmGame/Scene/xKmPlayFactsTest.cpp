// The facts of play: every fact on the first frame and at each new second of
// game time, between seconds only what changed (moving positions and a
// draining sanity wait for the next second).
#include "Game/Scene/xKmPlayFacts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
xSKmPlayFacts Facts(unsigned matches, bool burning, char const* ghostState, float z)
{
    xSKmPlayFacts oFacts;
    oFacts.m_sTopState = "xCKmPlayGs";
    oFacts.m_bHero = true;
    oFacts.m_afHeroPos[2] = z;
    oFacts.m_fSanity = 10.0f - z;
    oFacts.m_uMatches = matches;
    oFacts.m_bMatchBurning = burning;
    xSKmPlayFacts::xSGhost oGhost;
    oGhost.m_sName = "Ghost";
    oGhost.m_sState = ghostState;
    oFacts.m_vGhosts.push_back(oGhost);
    return oFacts;
}

xSTime At(float total)
{
    xSTime oTime;
    oTime.m_fDelta = 0.1f;
    oTime.m_fTotal = total;
    return oTime;
}

// The kinds of the lines ("state", "hero", "ghost"), in order.
std::string Kinds(std::vector<std::string> const& lines)
{
    std::string sKinds;
    for (std::string const& rLine : lines)
    {
        std::string::size_type const uStart = rLine.find(' ', rLine.find(" frame=") + 1) + 1;
        sKinds += (sKinds.empty() ? "" : " ") + rLine.substr(uStart, rLine.find(' ', uStart) - uStart);
    }
    return sKinds;
}
} // namespace

TEST(xKmPlayFactsTest, EverySecondSaysAllAndBetweenThemOnlyChangesAreSaid)
{
    struct xSCase
    {
        float m_fTime;
        xSKmPlayFacts m_oFacts;
        char const* m_szKinds;
    } const aCases[] = {
        {0.5f, Facts(3, false, "Roaming", 3.5f), "state hero ghost"},
        // He walks, sanity changes: nothing until the second.
        {0.6f, Facts(3, false, "Roaming", 3.0f), ""},
        {0.9f, Facts(3, false, "Roaming", 2.5f), ""},
        {1.0f, Facts(3, false, "Roaming", 2.4f), "state hero ghost"},
        // A struck match: one fewer, burning.
        {1.1f, Facts(2, true, "Roaming", 2.4f), "hero"},
        // The ghost attacks.
        {1.2f, Facts(2, true, "Attacking hero from zone", 2.4f), "ghost"},
        {1.3f, Facts(2, false, "Roaming", 2.4f), "hero ghost"},
        {2.05f, Facts(2, false, "Roaming", 2.4f), "state hero ghost"},
    };
    xCKmPlayFacts oFacts;
    std::vector<std::string> vLines;
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_fTime);
        oFacts.ComposeLines(c.m_oFacts, At(c.m_fTime), vLines);
        EXPECT_EQ(Kinds(vLines), c.m_szKinds);
    }
    // The last second's hero line, as the log gets it.
    EXPECT_EQ(vLines[1], "t=2.050 frame=8 hero pos 0.00 0.00 2.40 sanity 7.60 matches 2 burning 0 dead 0 dark 0 light 0");
    EXPECT_EQ(vLines[2], "t=2.050 frame=8 ghost Ghost Roaming pos 0.00 0.00 0.00");
}

TEST(xKmPlayFactsTest, AStateChangeIsSaidAtOnceAndWithoutAHeroNoHeroLineIs)
{
    xCKmPlayFacts oFacts;
    std::vector<std::string> vLines;
    xSKmPlayFacts oMenu;
    oMenu.m_sTopState = "xCKmMainMenuGs";
    oFacts.ComposeLines(oMenu, At(0.1f), vLines);
    EXPECT_EQ(Kinds(vLines), "state");
    xSKmPlayFacts oPlay = Facts(1, false, "Roaming", 0.0f);
    oFacts.ComposeLines(oPlay, At(0.2f), vLines);
    EXPECT_EQ(Kinds(vLines), "state hero ghost");
    oPlay.m_sTopState = "xCKmPauseGs";
    oFacts.ComposeLines(oPlay, At(0.3f), vLines);
    EXPECT_EQ(Kinds(vLines), "state");
}

// The tap-to-move mark and the bottom text are said while they show, each
// second and when they change; once gone, the mark's going is said once.
TEST(xKmPlayFactsTest, TheMarkAndTheBottomTextAreSaidWhileTheyShow)
{
    auto const With = [](bool mark, char const* text) {
        xSKmPlayFacts oFacts = Facts(3, false, "Roaming", 1.0f);
        oFacts.m_bHeroMark = mark;
        oFacts.m_afHeroMarkPos[2] = -0.5f;
        oFacts.m_sBottomText = text;
        return oFacts;
    };
    struct xSCase
    {
        float m_fTime;
        xSKmPlayFacts m_oFacts;
        char const* m_szKinds;
    } const aCases[] = {
        {0.5f, With(false, ""), "state hero ghost"},
        {0.6f, With(true, ""), "mark"},
        {0.7f, With(true, ""), ""},
        {1.0f, With(true, "Too dark."), "state hero ghost mark text"},
        {1.1f, With(true, "A key."), "text"},
        {1.2f, With(false, "A key."), "mark"},
        {1.3f, With(false, ""), ""},
        {2.0f, With(false, ""), "state hero ghost"},
    };
    xCKmPlayFacts oFacts;
    std::vector<std::string> vLines;
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_fTime);
        oFacts.ComposeLines(c.m_oFacts, At(c.m_fTime), vLines);
        EXPECT_EQ(Kinds(vLines), c.m_szKinds);
        if (c.m_fTime == 1.0f)
        {
            ASSERT_EQ(vLines.size(), 5u);
            EXPECT_EQ(vLines[3], "t=1.000 frame=4 mark shown 0.00 0.00 -0.50");
            EXPECT_EQ(vLines[4], "t=1.000 frame=4 text Too dark.");
        }
        if (c.m_fTime == 1.2f)
        {
            EXPECT_EQ(vLines[0], "t=1.200 frame=6 mark hidden");
        }
    }
}

// A death is said with its cause at once and at each second while he stays
// dead; the game-over screen when it comes and when it goes.
TEST(xKmPlayFactsTest, ADeathIsSaidWithWhatTookTheSanityAndTheGameOverScreenWithIt)
{
    auto const With = [](bool dead, char const* cause, bool gameOver) {
        xSKmPlayFacts oFacts = Facts(3, false, "Roaming", 1.0f);
        oFacts.m_bHeroDead = dead;
        oFacts.m_sDeathCause = cause;
        oFacts.m_bGameOver = gameOver;
        return oFacts;
    };
    struct xSCase
    {
        float m_fTime;
        xSKmPlayFacts m_oFacts;
        char const* m_szKinds;
    } const aCases[] = {
        {0.5f, With(false, "", false), "state hero ghost"},
        {0.6f, With(true, "hands Hands", false), "hero death"},
        {0.7f, With(true, "hands Hands", false), ""},
        {0.8f, With(true, "hands Hands", true), "gameover"},
        {1.0f, With(true, "hands Hands", true), "state hero death gameover ghost"},
        // Retried: alive again, the screen gone.
        {1.1f, With(false, "", false), "hero gameover"},
        {2.0f, With(false, "", false), "state hero ghost"},
    };
    xCKmPlayFacts oFacts;
    std::vector<std::string> vLines;
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_fTime);
        oFacts.ComposeLines(c.m_oFacts, At(c.m_fTime), vLines);
        EXPECT_EQ(Kinds(vLines), c.m_szKinds);
        if (c.m_fTime == 0.6f)
        {
            EXPECT_EQ(vLines[1], "t=0.600 frame=2 death hands Hands");
        }
        if (c.m_fTime == 0.8f)
        {
            EXPECT_EQ(vLines[0], "t=0.800 frame=4 gameover shown");
        }
        if (c.m_fTime == 1.1f)
        {
            EXPECT_EQ(vLines[1], "t=1.100 frame=6 gameover hidden");
        }
    }
}
