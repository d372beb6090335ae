// The level preloader: a placed, invisible object that, when its trigger
// level becomes the master level (or a script asks), loads a coming level's
// resources behind the loading screen on the editions that allow it; on the
// touch editions it gives memory back instead.
#pragma once

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Menus/xKmLoadingScreen.h"

class xCGameStream;

class xCKmPreloadGo : public xIImmaterialGo
{
    xMETA_CLASS(xCKmPreloadGo, xIImmaterialGo, xKmClassId("xCKmPreloadGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The base, then the preload level, then the trigger.
    bool Serialize(xISerializer& serializer) override;
    // With a trigger, the object listens to the scene's master-level changes.
    void GameStart() override;
    void GameStop() override;

    void Preload();
    void Sc_Preload() { Preload(); }
    void _AsyncMasterLevelChanged(xCResourceRef const& reference);
    // The loading screen's work: the level added to the streamer and removed again.
    void _DoPreload(xSTime const& time);

    bool IsListening() const { return m_bListening; }

    xCTResourceRef<xCGameStream> m_oTriggerLevel;
    xCTResourceRef<xCGameStream> m_oPreloadLevel;

private:
    xCKmLoadingScreen m_oLoadingScreen;
    bool m_bListening = false;
    bool m_bLevelLoaded = false;
};
