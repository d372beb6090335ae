// Fixtures of the level tests: a game object and an extra object with a
// value of their own, scene services that record what the streamer and the
// levels put into a scene and take out, and level files written at test time.
#pragma once

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xGameLevelIdentifier.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameLevelLinks.h"
#include "Common/Game/Levels/xGameLevelSceneServices.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Tests/Support/xStartReflection.h"

#include <string>
#include <vector>

class xCLevelTestGo : public xCGameObject
{
    xMETA_CLASS(xCLevelTestGo, xCGameObject, 0x0A7000B1u);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }

    explicit xCLevelTestGo(char const* name = "", int value = 0) : m_iValue(value) { SetGoName(xCTStr<char>(name)); }

    bool Serialize(xISerializer& serializer) override
    {
        return xCGameObject::Serialize(serializer) && serializer.Serialize(m_iValue, "m_iValue");
    }

    int m_iValue;
};

class xCLevelTestExtra : public xISerializable
{
    xMETA_CLASS(xCLevelTestExtra, xISerializable, 0x0A7000B2u);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }

    bool Serialize(xISerializer& serializer) override { return serializer.Serialize(m_iValue, "m_iValue"); }

    int m_iValue = 0;
};

inline std::string xText(xCTStr<char> const& text) { return std::string(text.Sz(), text.GetLength()); }

// Any address: the levels and the streamer only keep and compare it.
inline xCGameScene* xLevelTestScene() { return reinterpret_cast<xCGameScene*>(0x5CE7E); }

// A scene of one event list ("add:<level>", "remove:<level>", "object+:<name>",
// "object-:<name>"); installs itself while it lives.
class xCLevelTestSceneServices : public xIGameLevelSceneServices
{
public:
    explicit xCLevelTestSceneServices(xCGameStreamer* streamer = nullptr) : m_pStreamer(streamer) { Install(this); }
    ~xCLevelTestSceneServices() override { Install(nullptr); }

    void AddGameObject(xCGameScene&, xCGameObject& object) const override
    {
        m_vEvents.push_back("object+:" + xText(object.GetGoName()));
    }
    void RemoveGameObject(xCGameScene&, xCGameObject& object) const override
    {
        m_vEvents.push_back("object-:" + xText(object.GetGoName()));
    }
    void AddLevel(xCGameScene& scene, xCGameLevel& level, bool) const override
    {
        level._SetScene(&scene);
        m_vEvents.push_back("add:" + Name(level));
    }
    void RemoveLevel(xCGameScene&, xCGameLevel& level) const override
    {
        level._SetScene(nullptr);
        m_vEvents.push_back("remove:" + Name(level));
    }
    void PostRegisterAllGo(xCGameScene&) const override { ++m_iPostRegisters; }
    xIGame* GetGame(xCGameScene const&) const override { return nullptr; }
    xCGameStreamer* GetStreamer(xCGameScene const&) const override { return m_pStreamer; }

    // The test levels hold an object named after the level first.
    static std::string Name(xCGameLevel const& level)
    {
        return level.GetGameObjects().IsEmpty() ? std::string("?") : xText(level.GetGameObjects()[0]->GetGoName());
    }

    xCGameStreamer* m_pStreamer;
    mutable std::vector<std::string> m_vEvents;
    mutable int m_iPostRegisters = 0;
};
