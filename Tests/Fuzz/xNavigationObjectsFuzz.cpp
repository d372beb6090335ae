// libFuzzer target: any bytes as one of the level navigation objects (the
// single-mesh, tiled-mesh, tile and multi-tile objects, area-mark and
// off-mesh-link objects) in the binary or the text format, chosen by the
// first byte. A damaged input must fail cleanly; one that loads joins a
// level of a scene with the navigation context and the physics world, is
// stepped a few frames and saved again.
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Navigation/Detour/xDetourAdapter.h"
#include "Common/Navigation/Detour/xDetourSceneContext.h"
#include "Common/Physics/Bullet/xBulletPhysicModule.h"
#include "Common/Physics/Bullet/xBulletSceneContext.h"
#include "Tests/Fuzz/xFuzzLoadSave.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Fuzz/xNavigationObjectsFuzz.h"
#include "Tests/Support/xStartReflection.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    xStartReflectionForTests();
    xFuzzQuietLog();
    static bool const s_bMemory = (_xInitTermDetourMemory(true), true);
    (void)s_bMemory;
    if (size == 0)
        return 0;
    static std::vector<xIMetaClass const*> const s_vClasses = xNavigationObjectsFuzzClasses();
    bool const bText = (data[0] & 1) != 0;
    xIMetaClass const* const pClass = s_vClasses[(data[0] >> 1) % s_vClasses.size()];
    if (!pClass)
        std::abort();
    xCGameObject* const pObject = static_cast<xCGameObject*>(pClass->CreateObject());
    if (!pObject)
        std::abort();
    if (!xFuzzLoadSave::Load(*pObject, bText, reinterpret_cast<char const*>(data + 1), size - 1))
    {
        pClass->DestroyObject(pObject);
        return 0;
    }
    {
        xCGameScene oScene;
        xCDetourSceneContext oNavigation;
        oScene.AddSceneContext(oNavigation);
        xIPhysicSceneContext* const pPhysics = g_oBulletPhysicModule.CreateSceneContext();
        oScene.AddSceneContext(*pPhysics);
        {
            // The level owns the object from here.
            xCGameLevel oLevel;
            oLevel.AddGameObject(*pObject);
            oScene.AddLevel(oLevel, true);
            oScene.GameStart();
            xSTime oTime;
            for (int i = 0; i < 3; ++i)
            {
                oTime.Increment(1.0f / 30.0f);
                oScene._GameUpdate(oTime);
            }
            std::string sSaved;
            xFuzzLoadSave::Save(*pObject, bText, sSaved);
            oScene.GameStop();
            oScene.RemoveLevel(oLevel);
        }
        g_oBulletPhysicModule.DestroySceneContext(*pPhysics);
        oScene.RemoveSceneContext(oNavigation);
    }
    return 0;
}
