// The facts of play: gathered from the game's states and scene, compared with
// the last frame's, written as lines of the log.
#include "Game/Scene/xKmPlayFacts.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Game/App/xKmPlayGs.h"
#include "Game/Ghosts/xKmGhostGo.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Scene/xKmUiInfoSlide.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace
{
// The attribute has the compiler check the arguments against the format string: the format is
// parameter 1, the first variadic argument is 2.
std::string Format(char const* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(char const* format, ...)
{
    char acLine[512];
    va_list oArguments;
    va_start(oArguments, format);
    // vsnprintf stops at the buffer's size and still ends the text with a zero, so a longer line
    // is cut to 511 characters and cannot overrun acLine.
    std::vsnprintf(acLine, sizeof(acLine), format, oArguments);
    va_end(oArguments);
    return acLine;
}

std::string StateLine(xSKmPlayFacts const& facts)
{
    return "state " + (facts.m_sTopState.empty() ? std::string("none") : facts.m_sTopState);
}

std::string HeroLine(xSKmPlayFacts const& facts)
{
    return Format("hero pos %.2f %.2f %.2f sanity %.2f matches %u burning %d dead %d dark %d light %d",
                  facts.m_afHeroPos[0], facts.m_afHeroPos[1], facts.m_afHeroPos[2], facts.m_fSanity, facts.m_uMatches,
                  facts.m_bMatchBurning ? 1 : 0, facts.m_bHeroDead ? 1 : 0, facts.m_bInDark ? 1 : 0,
                  facts.m_bInLight ? 1 : 0);
}

std::string GhostLine(xSKmPlayFacts::xSGhost const& ghost)
{
    return Format("ghost %s %s pos %.2f %.2f %.2f", ghost.m_sName.c_str(), ghost.m_sState.c_str(), ghost.m_afPos[0],
                  ghost.m_afPos[1], ghost.m_afPos[2]);
}

void Copy(xCVec3 const& from, float (&to)[3])
{
    to[0] = from.m_fX;
    to[1] = from.m_fY;
    to[2] = from.m_fZ;
}
} // namespace

void xCKmPlayFacts::Gather(xIGame const& game, xSTime const& time, xSKmPlayFacts& facts)
{
    (void)time;
    // Starting from defaults means an early exit or a missing object leaves its facts at false, 0
    // or empty instead of a value from an earlier frame.
    facts = xSKmPlayFacts();
    xCGameStateStack const& rStack = game.GetStateStack();
    if (xIGameState const* const pTop = rStack.GetTop())
        if (xIMetaClass const* const pClass = pTop->GetMetaClass())
            facts.m_sTopState = pClass->GetName().Sz();
    auto* const pPlay =
        dynamic_cast<xCKmPlayGs*>(rStack.FindTopMost(*xCTRegisterClass<xCKmPlayGs>::ms_pMetaClass));
    // The play state is looked up in the whole stack, as it may lie under another state. Until its
    // scene has started, the facts hold just the top state, so ComposeLines can write nothing but
    // the state line.
    if (!pPlay || !pPlay->GrabScene().IsStarted())
        return;
    xCKmGameScene const& rScene = pPlay->GrabScene();
    // The match is timed on the scene's own clock, so this total is used and not the time passed
    // in.
    float const fNow = rScene.GetGameTime().m_fTotal;
    if (xIKmSceneHero const* const pHero = rScene.GetHero())
    {
        facts.m_bHero = true;
        Copy(pHero->GetScenePosition(), facts.m_afHeroPos);
        facts.m_fSanity = rScene.GetSanity();
        facts.m_bMatchBurning = pHero->IsMatchBurning(fNow);
        facts.m_bHeroDead = pHero->IsDead();
        facts.m_bInDark = rScene.GetWorstDarkZone() != nullptr;
        facts.m_bInLight = rScene.IsHeroInLight();
        if (facts.m_bHeroDead)
        {
            facts.m_sDeathCause = xSKmDeathCause::GetLabel(rScene.GetDeathCause());
            if (!rScene.GetDeathCauseBy().IsEmpty())
                facts.m_sDeathCause += std::string(" ") + rScene.GetDeathCauseBy().Sz();
        }
        facts.m_bGameOver = pPlay->IsGameOverShown();
        // The match count and the mark are read from the concrete hero class; with another hero
        // they stay 0 and hidden.
        if (auto const* const pKmHero = dynamic_cast<xCKmHeroGo const*>(pHero))
        {
            facts.m_uMatches = pKmHero->GetMatchesCount();
            // The tap-to-move mark.
            if (xCGameObject const* const pMark = pKmHero->m_oHeroMark.GetTarget(); pMark && pMark->IsVisible())
            {
                facts.m_bHeroMark = true;
                Copy(pMark->GetPos(), facts.m_afHeroMarkPos);
            }
        }
    }
    rScene.GetGhosts().ForEach([&](xIKmSceneGhost& ghost) {
        auto const* const pGhost = dynamic_cast<xCKmGhostGo const*>(&ghost);
        // Ghosts of another class are left out, as the name and state label are read through
        // xCKmGhostGo.
        if (!pGhost)
            return;
        xSKmPlayFacts::xSGhost oGhost;
        oGhost.m_sName = pGhost->GetGoName().Sz();
        oGhost.m_sState = pGhost->GetCurrentStateLabel().Sz();
        Copy(pGhost->GetPos(), oGhost.m_afPos);
        facts.m_vGhosts.push_back(std::move(oGhost));
    });
    // The bottom text, whether or not the font draws its glyphs.
    for (xCKmUiInfoSlide const& rSlide : pPlay->GrabScene().GrabBottomTextSlides())
        if (!rSlide.IsHiding())
            facts.m_sBottomText = rSlide.GetTitle().Sz();
}

void xCKmPlayFacts::ComposeLines(xSKmPlayFacts const& facts, xSTime const& time, std::vector<std::string>& lines)
{
    lines.clear();
    // Raised before the stamp is made, so the first composed frame is 1.
    ++m_uFrame;
    float const fSecond = std::floor(time.m_fTotal);
    // True on the first frame and when the whole second goes up: after 4.98, a frame at 5.01
    // writes everything, one at 5.03 only changes. If time jumps back from 90 to 0, that frame
    // writes only changes, but the 0 stored at the end lets second 1 write everything again.
    bool const bAll = !m_bAny || fSecond > m_fLastSecond;
    std::string const sStamp = Format("t=%.3f frame=%u ", double(time.m_fTotal), m_uFrame);
    if (bAll || facts.m_sTopState != m_oLast.m_sTopState)
        lines.push_back(sStamp + StateLine(facts));
    bool const bHeroChanged = facts.m_bHero != m_oLast.m_bHero || facts.m_uMatches != m_oLast.m_uMatches ||
                              facts.m_bMatchBurning != m_oLast.m_bMatchBurning ||
                              facts.m_bHeroDead != m_oLast.m_bHeroDead || facts.m_bInDark != m_oLast.m_bInDark ||
                              facts.m_bInLight != m_oLast.m_bInLight;
    if (facts.m_bHero && (bAll || bHeroChanged))
        lines.push_back(sStamp + HeroLine(facts));
    // The cause has its own comparison because it can differ while the hero's flags stay the same.
    if (facts.m_bHero && facts.m_bHeroDead && (bAll || bHeroChanged || facts.m_sDeathCause != m_oLast.m_sDeathCause))
        lines.push_back(sStamp + "death " + facts.m_sDeathCause);
    // While the screen shows, the line is written when it appears and again at each new second;
    // the hidden line is written once, on the first frame without the screen.
    if (facts.m_bHero && (facts.m_bGameOver ? bAll || !m_oLast.m_bGameOver : m_oLast.m_bGameOver))
        lines.push_back(sStamp + (facts.m_bGameOver ? "gameover shown" : "gameover hidden"));
    for (xSKmPlayFacts::xSGhost const& rGhost : facts.m_vGhosts)
    {
        // Names match ghosts between frames. A ghost absent from the last frame keeps true and is
        // written at once; a known one is written between seconds only for a new state, not for
        // movement.
        bool bChanged = true;
        for (xSKmPlayFacts::xSGhost const& rLast : m_oLast.m_vGhosts)
            if (rLast.m_sName == rGhost.m_sName)
                bChanged = rLast.m_sState != rGhost.m_sState;
        if (bAll || bChanged)
            lines.push_back(sStamp + GhostLine(rGhost));
    }
    // The mark at each second while it shows and when it comes or goes.
    if (facts.m_bHero && ((bAll && facts.m_bHeroMark) || facts.m_bHeroMark != m_oLast.m_bHeroMark))
        lines.push_back(sStamp + (facts.m_bHeroMark ? Format("mark shown %.2f %.2f %.2f", facts.m_afHeroMarkPos[0],
                                                             facts.m_afHeroMarkPos[1], facts.m_afHeroMarkPos[2])
                                                      : std::string("mark hidden")));
    // A bottom text at each second and when it changes.
    if (!facts.m_sBottomText.empty() && (bAll || facts.m_sBottomText != m_oLast.m_sBottomText))
        lines.push_back(sStamp + "text " + facts.m_sBottomText);
    // Stored only after the comparisons above; copied earlier, each fact would equal itself and no
    // change would show.
    m_oLast = facts;
    m_bAny = true;
    m_fLastSecond = fSecond;
}

void xCKmPlayFacts::Update(xIGame const& game, xSTime const& time)
{
    // With the lines off, the frame count and the last facts stand still, so after switching on,
    // the first comparison is with the last composed frame.
    if (!xLogIsOn(xSLogLevel::Trace, c_szKmPlayFactsTag, xSLogLevel::Info))
        return;
    xSKmPlayFacts oFacts;
    Gather(game, time, oFacts);
    std::vector<std::string> vLines;
    ComposeLines(oFacts, time, vLines);
    for (std::string const& rLine : vLines)
        xLogText(xSLogLevel::Trace, c_szKmPlayFactsTag, rLine.c_str());
}
