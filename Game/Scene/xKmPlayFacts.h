// The facts of play as lines of the log, for whoever watches a run from
// outside (a test, a developer at the device's log): at each second of game
// time every fact, and between seconds each fact that changed. The lines go
// under the tag "KmFacts" at the Trace level, which the device's log setting
// for that tag must let through ("log.tag.KmFacts" at V): off by default.
#pragma once

#include "Common/Kernel/Time/xTime.h"

#include <string>
#include <vector>

class xIGame;

inline constexpr char c_szKmPlayFactsTag[] = "KmFacts";

// One frame's facts.
struct xSKmPlayFacts
{
    struct xSGhost
    {
        std::string m_sName;
        std::string m_sState;
        float m_afPos[3] = {};
    };

    // The top game state's class.
    std::string m_sTopState;
    bool m_bHero = false;
    float m_afHeroPos[3] = {};
    float m_fSanity = 0.0f;
    unsigned m_uMatches = 0;
    bool m_bMatchBurning = false;
    bool m_bHeroDead = false;
    // In a dark zone (the worst one the scene found), in a light zone.
    bool m_bInDark = false;
    bool m_bInLight = false;
    // While he is dead: what took his sanity ("ghost strike Ghost", "hands
    // Hands", "darkness CorridorDark", "level call"), and whether the play
    // state shows its game-over screen.
    std::string m_sDeathCause;
    bool m_bGameOver = false;
    std::vector<xSGhost> m_vGhosts;
    // The bottom text on the screen (the newest not hiding), empty without one.
    std::string m_sBottomText;
    // The hero's tap-to-move mark: whether it shows, where.
    bool m_bHeroMark = false;
    float m_afHeroMarkPos[3] = {};
};

class xCKmPlayFacts
{
public:
    // The facts of the game now; nothing is composed unless the lines are on.
    void Update(xIGame const& game, xSTime const& time);

    // The lines of a frame at the time: every fact when a new second of game
    // time began (or on the first frame), else those that changed since the
    // last frame (positions and sanity move every frame: seconds only).
    void ComposeLines(xSKmPlayFacts const& facts, xSTime const& time, std::vector<std::string>& lines);

    static void Gather(xIGame const& game, xSTime const& time, xSKmPlayFacts& facts);

private:
    xSKmPlayFacts m_oLast;
    bool m_bAny = false;
    float m_fLastSecond = 0.0f;
    unsigned m_uFrame = 0;
};
