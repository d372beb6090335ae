// The touch editions' question whether the player rates the game in the
// store: "YES" opens the store's page, "NEVER" refuses for good, "LATER"
// just closes; the profile counts the offers, refusals and openings.
#pragma once

#include "Game/Menus/xKmMessageGs.h"

class xC2dElementEvent;
class xC2dWindowDescWindow;

class xCKmAskForReviewMessageGs : public xIKmMessageGs
{
    xMETA_CLASS(xCKmAskForReviewMessageGs, xIKmMessageGs, xKmClassId("xCKmAskForReviewMessageGs"));

public:
    xCKmAskForReviewMessageGs() = default;
    ~xCKmAskForReviewMessageGs() override;

    // The layout shown and one more offer counted.
    void OnEnter(xSTime const& time) override;
    // The exit callback, then the layout deleted.
    void OnExit(xSTime const& time) override;
    // The buttons answer; nothing each frame.
    void PreUpdate(xSTime const&) override {}

    void RecreateWnds();
    void _OnButtonClick(xC2dElementEvent& event);

    xC2dWindowDescWindow* GetLayout() const { return m_pLayout; }

private:
    void _DestroyWnds();

    xC2dWindowDescWindow* m_pLayout = nullptr;
};
