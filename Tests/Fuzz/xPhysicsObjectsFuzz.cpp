// libFuzzer target: any bytes as a ".xb" or ".xt" file loaded into one of
// the physics classes that levels and saves store (the box and extent
// objects, their states, the character component on an owner). What loads
// must save, load again and save the same; a loaded object then plays one
// frame in a scene with the Bullet world. Input: a class byte (taken modulo
// the class count), a format byte (bit 0 set: ".xt"), then the file.
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Physics/Bullet/xBulletPhysicModule.h"
#include "Common/Physics/Bullet/xBulletSceneContext.h"
#include "Common/Physics/Game/xPhysicCharacterGoCpt.h"
#include "Common/Physics/Game/xPhysicDynamicBoxGo.h"
#include "Common/Physics/Game/xPhysicStaticBoxGo.h"
#include "Common/Physics/Game/xPhysicStaticExtentGo.h"
#include "Tests/Fuzz/xFuzzLoadSave.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Support/xStartReflection.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

// The component's owner in a level: a placed object that carries it.
class xCFuzzCharacterOwnerGo : public xCPosRotGo
{
    xMETA_CLASS(xCFuzzCharacterOwnerGo, xCPosRotGo, 0x0A7D0002u);

public:
    xCFuzzCharacterOwnerGo() { AddExistingComponent(m_oCharacter, "Character"_xs); }

    xCPhysicCharacterGoCpt m_oCharacter;
};
xREGISTER_CLASS(xCFuzzCharacterOwnerGo);

namespace
{
using xFuzzLoadSave::Load;
using xFuzzLoadSave::Save;

[[noreturn]] void Stop(char const* what)
{
    std::fprintf(stderr, "xPhysicsObjectsFuzz: %s\n", what);
    std::abort();
}

// One frame of the object in a scene with the Bullet world, then out again.
void Play(xCGameObject& object)
{
    xCGameScene oScene;
    xIPhysicSceneContext* const pContext = g_oBulletPhysicModule.CreateSceneContext();
    oScene.AddSceneContext(*pContext);
    pContext->GetWorld()->SetGravity(xCVec3(0.0f, -9.81f, 0.0f));
    {
        xCGameLevel oLevel;
        oLevel.AddGameObject(object);
        oScene.AddLevel(oLevel, false);
        oScene.GameStart();
        xSTime oTime;
        oTime.Increment(1.0f / 60.0f);
        oScene.GameUpdate(oTime);
        oScene.GameStop();
        oLevel.RemoveGameObject(object);
        oScene.RemoveLevel(oLevel);
    }
    oScene.RemoveSceneContext(*pContext);
    g_oBulletPhysicModule.DestroySceneContext(*pContext);
}

template <class T>
void Run(bool text, char const* file, std::size_t size)
{
    T oObject;
    if (!Load(oObject, text, file, size))
        return;
    std::string sSaved;
    if (!Save(oObject, text, sSaved))
        Stop("a loaded object cannot be saved");
    T oAgain;
    if (!Load(oAgain, text, sSaved.data(), sSaved.size()))
        Stop("the saved bytes do not load again");
    std::string sAgain;
    if (!Save(oAgain, text, sAgain) || sAgain != sSaved)
        Stop("the reloaded object saves other bytes");
    if constexpr (std::is_base_of_v<xCGameObject, T>)
        Play(oObject);
    else if constexpr (std::is_same_v<T, xCPhysicCharacterGoCpt>)
    {
        xCFuzzCharacterOwnerGo oOwner;
        if (!Load(oOwner.m_oCharacter, text, sSaved.data(), sSaved.size()))
            Stop("the saved bytes do not load into an owned component");
        Play(oOwner);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xStartReflectionForTests();
    xFuzzQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size < 2)
        return 0;
    bool const bText = (data[1] & 1) != 0;
    char const* const pFile = reinterpret_cast<char const*>(data) + 2;
    std::size_t const uFile = size - 2;
    switch (data[0] % 6)
    {
    case 0:
        Run<xCPhysicStaticBoxGo>(bText, pFile, uFile);
        break;
    case 1:
        Run<xCPhysicStaticExtentGo>(bText, pFile, uFile);
        break;
    case 2:
        Run<xCPhysicDynamicBoxGo>(bText, pFile, uFile);
        break;
    case 3:
        Run<xCPhysicStaticBoxGoState>(bText, pFile, uFile);
        break;
    case 4:
        Run<xCPhysicStaticExtentGoState>(bText, pFile, uFile);
        break;
    default:
        Run<xCPhysicCharacterGoCpt>(bText, pFile, uFile);
        break;
    }
    return 0;
}
