// Hints: an invisible object that helps a stuck player. Once begun it waits;
// each time the player has spent the current level's time without being
// interrupted (an attack, locked input, no sanity) it shows that level's
// sentence and plays the game's hint sound, then moves to the next level;
// the third level repeats. One hint runs in a scene at a time.
#pragma once

#include "Common/Audio/FMod/xFModEventInstance.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Props/xKmLocalSentence.h"

class xCKmGameScene;
class xCKmUiInfoSlide;
struct xSTime;

class xCKmHintGo : public xIImmaterialGo
{
    xMETA_CLASS(xCKmHintGo, xIImmaterialGo, xKmClassId("xCKmHintGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr unsigned c_uLevelCount = 3;

    xCKmHintGo();
    xCKmHintGo(xCKmHintGo const&) = delete;
    xCKmHintGo& operator=(xCKmHintGo const&) = delete;
    ~xCKmHintGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    void GameStart() override;
    void GameStop() override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    // A running hint ends; a saved running one begins again at level 0.
    void LoadGoState(xIGoState const& state) override;

    void Sc_Begin();
    void Sc_End();
    void _GameUpdate(xSTime const& time);
    void _OnSlideFinished(xCKmUiInfoSlide const& slide);

    bool IsRunning() const { return m_bRunning; }
    int GetCurrentLevel() const { return m_iCurrentLevel; }
    float GetCurrentLevelElapsed() const { return m_fCurrentLevelElapsed; }
    xCKmUiInfoSlide* GetShownSlide() const { return m_pShownSlide; }
    xCFModEvent2dInstance const& GetSoundInstance() const { return m_oSoundInstance; }
    unsigned GetShownCount() const { return m_uShownCount; }

    float m_afLevelDurations[c_uLevelCount] = {120.0f, 120.0f, 120.0f};
    xCKmLocalSentence m_aLevelSentences[c_uLevelCount];

private:
    void _Begin();
    void _End();
    // Whether the frame's time counts: a hero with inputs, unattacked, not at sanity 0.
    bool _TimeCounts(xCKmGameScene const& scene) const;
    void _ShowLevel(xCKmGameScene& scene);
    xCKmGameScene* _GetKmScene() const;

    int m_iCurrentLevel = -1;
    float m_fCurrentLevelElapsed = -1.0f;
    xCKmUiInfoSlide* m_pShownSlide = nullptr;
    xCFModEvent2dInstance m_oSoundInstance;
    bool m_bRunning = false;
    bool m_bInStep = false;
    unsigned m_uShownCount = 0;
};

class xCKmHintGoState : public xIGoState
{
    xMETA_CLASS(xCKmHintGoState, xIGoState, xKmClassId("xCKmHintGoState"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    bool Serialize(xISerializer& serializer) override;

    bool m_bRunning = false;
    xUInt32 m_uCurrentLevel = 0;
    float m_fCurrentLevelElapsed = 0.0f;
};
