// The save warning the boot shows once: a layout with an "OK" button that
// stays until the player answers it.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/UI/Layouts/xWindowDescGs.h"
#include "Game/App/xKmClassTable.h"
#include "Game/App/xKmKindClass.h"

class xC2dElementEvent;

class xCKmWarnSaveGs : public xIWindowDescGs
{
    xMETA_ABSTRACT_CLASS(xCKmWarnSaveGs, xIWindowDescGs, xKmClassId("xCKmWarnSaveGs"));

public:
    // The layout fading in over 0.8 s with the focus on "OK".
    void OnEnter(xSTime const& time) override;
    // Leaves at once while cooking or without a valid user; else on "Menu validate".
    void PreUpdate(xSTime const& time) override;
    // "OK": the select sound, and the state leaves.
    void _On2dButtonClick(xC2dElementEvent& event);
};

xKM_KIND_ONLY_CLASS(xCKmWarnSaveGs);
