// The saved state of a reading panel: whether it has been shown, and whether
// it shows again when the save is applied. One record of the scene's state
// save.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Game/App/xKmClassTable.h"

class xCKmPanelGoState : public xIGoState
{
    xMETA_CLASS(xCKmPanelGoState, xIGoState, xKmClassId("xCKmPanelGoState"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Both flags unnamed; a record of minor 0 holds neither, minors 1 and 2
    // only the first.
    bool Serialize(xISerializer& serializer) override;

    bool m_bHasBeenShown = false;
    bool m_bVisibleOnReload = false;
};
