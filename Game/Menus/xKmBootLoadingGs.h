// The boot's two loading states: the player's options and the profile, read
// through the saves manager and applied; a damaged file gives the defaults
// (options) or a cleared profile, and is kept aside.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Levels/xGameState.h"
#include "Game/App/xKmClassTable.h"
#include "Game/App/xKmKindClass.h"

class xCKmOptionsLoadingGs : public xIGameState
{
    xMETA_ABSTRACT_CLASS(xCKmOptionsLoadingGs, xIGameState, xKmClassId("xCKmOptionsLoadingGs"));

public:
    // Starts reading the options file.
    void OnEnter(xSTime const& time) override;
    void OnExit(xSTime const& time) override;
    // Once read: the options taken (or the defaults), applied, and the state leaves.
    void PreUpdate(xSTime const& time) override;
};

class xCKmProfileLoadingGs : public xIGameState
{
    xMETA_ABSTRACT_CLASS(xCKmProfileLoadingGs, xIGameState, xKmClassId("xCKmProfileLoadingGs"));

public:
    // The profile cleared, then its file read.
    void OnEnter(xSTime const& time) override;
    void OnExit(xSTime const& time) override;
    // Once read: the profile taken (or left cleared), and the state leaves.
    void PreUpdate(xSTime const& time) override;

    bool IsDone() const { return m_bDone; }

private:
    bool m_bDone = false;
};

xKM_KIND_ONLY_CLASS(xCKmOptionsLoadingGs);
xKM_KIND_ONLY_CLASS(xCKmProfileLoadingGs);
