// The level calls that act on the scene and the game: a game mesh's
// animation, the ambient sound event, the master level, the top game state
// and the sanity.
#pragma once

#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Audio/xKmAmbientFModEventGo.h"

class xCKmGameScene;
class xCKmMeshGo;

class xCKmPlayMeshAnimCall : public xIGameCall
{
    xMETA_CLASS(xCKmPlayMeshAnimCall, xIGameCall, xKmClassId("xCKmPlayMeshAnimCall"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCKmPlayMeshAnimCall();
    xCKmPlayMeshAnimCall(xCKmPlayMeshAnimCall const&) = delete;
    xCKmPlayMeshAnimCall& operator=(xCKmPlayMeshAnimCall const&) = delete;

    // The call's part, the animation, the mesh, blend, speed, loop.
    bool Serialize(xISerializer& serializer) override;
    void Call() override;
    // The animation's path.
    void BuildShortName(xCTString<char>& name) const override;
    // The animation loaded while registered.
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source) override;

    xCTResourceRef<xCAnimation> m_oAnim;
    xCTGoPtr<xCKmMeshGo> m_pMesh;
    float m_fBlendTime = 0.5f;
    bool m_bLoop = false;
    float m_fPlaySpeed = 1.0f;
    xCTResourcePtr<xCAnimation> m_hAnim;
};

class xCKmStartAmbientFModEventCall : public xIGameCall
{
    xMETA_CLASS(xCKmStartAmbientFModEventCall, xIGameCall, xKmClassId("xCKmStartAmbientFModEventCall"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCKmStartAmbientFModEventCall() = default;
    xCKmStartAmbientFModEventCall(xCKmStartAmbientFModEventCall const&) = delete;
    xCKmStartAmbientFModEventCall& operator=(xCKmStartAmbientFModEventCall const&) = delete;

    bool Serialize(xISerializer& serializer) override;
    // The event becomes the scene's ambient event; nothing while it is not found.
    void Call() override;
    void OnGameRegister() override;
    // The event stops in the scene that started it when it is still current there.
    void OnGameUnregister() override;

    xCKmAmbientFModEvent m_oEvent;
    xCKmGameScene* m_pStartedScene = nullptr;
};

class xCKmStopAnyAmbientFModEventCall : public xIGameCall
{
    xMETA_CLASS(xCKmStopAnyAmbientFModEventCall, xIGameCall, xKmClassId("xCKmStopAnyAmbientFModEventCall"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    void Call() override;

    // Stored, shown by no editor field.
    bool m_bImmediate = false;
};

class xCKmSetMasterLevelCall : public xIGameCall
{
    xMETA_CLASS(xCKmSetMasterLevelCall, xIGameCall, xKmClassId("xCKmSetMasterLevelCall"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    // Nothing when the scene's masters already hold the level.
    void Call() override;
    void BuildShortName(xCTString<char>& name) const override;

    xCTResourceRef<xCGameStream> m_oLevelRef;
};

class xCKmPopGameStateCall : public xIGameCall
{
    xMETA_CLASS(xCKmPopGameStateCall, xIGameCall, xKmClassId("xCKmPopGameStateCall"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The top state of the game's stack asked to pop.
    void Call() override;
    // "Exit".
    void BuildShortName(xCTString<char>& name) const override;
};

class xCKmForceSanityCall : public xIGameCall
{
    xMETA_CLASS(xCKmForceSanityCall, xIGameCall, xKmClassId("xCKmForceSanityCall"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    // The sanity and its shown ratio jump to the value, a ratio of the maximum.
    void Call() override;

    float m_fSanityValue = 1.0f;
};
