// The credits: a long layout of names scrolling over a background that fades
// in and out, each line coloured by its indentation, the sections of other
// editions hidden, and the credits music after a short pause. The main menu
// opens them, and the play state when the story ends.
#pragma once

#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Render/Text/xTextDrawRectModifier.h"
#include "Game/App/xKmClassTable.h"

class xCKmUiBgWindow;
class xCUIEvent;
class xCUIWindow;

class xCKmCreditsGs : public xIGameState, public xITextDrawRectModifier
{
    xMETA_CLASS(xCKmCreditsGs, xIGameState, xKmClassId("xCKmCreditsGs"));

public:
    static constexpr float c_fScrollSpeed = 50.0f;
    static constexpr float c_fPadSpeed = -500.0f;
    static constexpr float c_fEasing = 5.0f;
    static constexpr float c_fMusicPause = 5.0f;
    static constexpr int c_iScrolledHeight = 50000;

    xCKmCreditsGs() = default;

    void OnEnter(xSTime const& time) override;
    void OnExit(xSTime const& time) override;
    void PreUpdate(xSTime const& time) override;
    // White, orange from 4 leading spaces, light grey from 8.
    void ModifyRect(xS2dUvRectModifierInfo const& info, xC2dUvRect& rect) override;
    void _OnBackPressed(xCUIEvent& event);
    void _MusicFinished(xCFModSimpleEvent& event, bool stolen);

    // Seconds of the background's fades (0: it shows and hides at once).
    void SetFadeDuration(float seconds) { m_fFadeDuration = seconds; }
    // Whether a section of the credits shows on the current edition; other
    // sections are left as the layout has them (-1).
    static int IsSectionShown(xCTStr<char> const& id);

    xCKmUiBgWindow* GetBackground() const { return m_pBackground; }
    xCUIWindow* GetScrollable() const { return m_pScrollable; }
    xCUIWindow* GetScrolled() const { return m_pScrolled; }
    float GetShownOffset() const { return m_fShown; }
    float GetTargetOffset() const { return m_fTarget; }
    float GetContentEnd() const { return m_fContentEnd; }
    float GetMusicCountdown() const { return m_fMusicCountdown; }
    bool IsLeaving() const { return m_bLeaving; }
    xCFModSimpleEvent& GrabMusic() { return m_oMusic; }

private:
    void _StartLeaving();

    xCKmUiBgWindow* m_pBackground = nullptr;
    xCUIWindow* m_pScrollable = nullptr;
    xCUIWindow* m_pScrolled = nullptr;
    float m_fFadeDuration = 1.0f;
    float m_fShown = 0.0f;
    float m_fTarget = 0.0f;
    float m_fContentEnd = 0.0f;
    float m_fMusicCountdown = 0.0f;
    xCFModSimpleEvent m_oMusic;
    bool m_bFirstFrame = true;
    bool m_bLeaving = false;
    unsigned m_uLine = ~0u;
    int m_iLeadingSpaces = 0;
    xCColor m_oLineColor = xColors::White;
};
