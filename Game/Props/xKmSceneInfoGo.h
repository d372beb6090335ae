// An invisible placed object that gives level scripts the game-wide facts
// and actions: the outline, saving and reloading, the full moon, the end of
// the game and the kind of device.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Game/App/xKmClassTable.h"

class xCKmGameScene;

class xCKmSceneInfoGo : public xIImmaterialGo
{
    xMETA_CLASS(xCKmSceneInfoGo, xIImmaterialGo, xKmClassId("xCKmSceneInfoGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Sc_IsOutlineActive() const;
    void Sc_SaveCurrent();
    void Sc_LoadLastSave();
    bool Sc_IsFullMoon();
    void Sc_GameEnd();
    bool Sc_IsTablet() const;
    bool Sc_IsAndroid() const;
    bool Sc_IsIos() const;

private:
    xCKmGameScene* _GetKmScene() const;
};
