// A localised sentence as level objects embed it: the sentence, its speaker
// kind (font and colour) and the delay before it shows.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Game/Framework/xGameCheck.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xVec3.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Props/xKmTextSetting.h"

class xCGameReport;
class xCKmGameScene;
class xCKmUiInfoSlide;
class xIGameAtom;

class xCKmLocalSentence
{
    xMETA_CLASS(xCKmLocalSentence, xCNullClass, xKmClassId("xCKmLocalSentence"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt32 c_u32Version = 1;

    // A version word, the sentence, the kind, then (from version 1) the delay.
    bool Serialize(xISerializer& serializer, char const* name);
    // The sentence's text resource, requested while the owner is in a game.
    void OnGameRegister();
    void OnPostGameRegister();
    void OnGameUnregister();
    // Pre-start only: "m_oSentence : " and the sentence's own error.
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* atom) const;

    // Shows the sentence as a bottom text of the scene in its kind's font and
    // colour, after the delay (a duration of 0 is the text's read time); with
    // stay near the hero it closes once the hero leaves the settings' radius.
    // The slide is stored in slide out (null without a desktop); false, and
    // slide out left as it was, when the sentence names no row of its text.
    bool Display(xCKmGameScene& scene, float duration, bool skippable, bool stayNearHero,
                 xCKmUiInfoSlide** slideOut = nullptr) const;

    xCLocalSentence m_oSentence;
    xSKmTextSetting::EType m_eType = xSKmTextSetting::Hero;
    float m_fDelay = 0.0f;
};
