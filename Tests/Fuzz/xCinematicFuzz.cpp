// libFuzzer target: any bytes as a ".xb" or ".xt" placed cinematic (the
// class-target input layout, the class being always the cinematic object),
// registered in a scene, played looping for 60 steps with named events
// among them, then saved.
#include "Tests/Support/xEveryCineBloc.h"
#include "Tests/Fuzz/xFuzzClasses.h"
#include "Tests/Fuzz/xFuzzLoadSave.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Support/xStartReflection.h"

#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameNamedEvent.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"

#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xStartReflectionForTests();
    xFuzzQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size < xFuzzClasses::c_uHeaderSize)
        return 0;
    bool const bText = (data[4] & xFuzzClasses::c_u8Text) != 0;
    char const* const pFile = reinterpret_cast<char const*>(data) + xFuzzClasses::c_uHeaderSize;
    std::size_t const uFile = size - xFuzzClasses::c_uHeaderSize;

    auto* pObject = new xCCinematicGo();
    if (!xFuzzLoadSave::Load(*pObject, bText, pFile, uFile))
    {
        delete pObject;
        return 0;
    }
    pObject->SetGoName("Cine"_xs);
    auto pScene = std::make_unique<xCGameScene>();
    auto pLevel = std::make_unique<xCGameLevel>();
    pLevel->AddGameObject(*pObject);
    pScene->AddLevel(*pLevel, true);
    pScene->GameStart();
    pObject->PlayCinematicLoop(true);
    xSTime oTime;
    for (int i = 0; i < 60; ++i)
    {
        if (i % 10 == 5)
            pObject->OnGameNamedEvent(xCGameNamedEvent("Go"_xs));
        oTime.Increment(1.0f / 30.0f);
        pScene->_GameUpdate(oTime);
    }
    std::string sSaved;
    xFuzzLoadSave::Save(*pObject, bText, sSaved);
    pScene->GameStop();
    pScene->RemoveLevel(*pLevel);
    return 0;
}
