// A localised sentence as level objects embed it: the sentence, its speaker
// kind (font and colour) and the delay before it shows.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Game/Framework/xGameCheck.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xVec3.h"
#include "Game/Props/xKmTextSetting.h"
#include "Game/xKmClassTable.h"

class xCGameReport;
class xCKmGameScene;
class xIGameAtom;

// What a sentence asks of the scene's bottom-text list.
struct xSKmSentenceSlide
{
    xCTString<char> m_sText;
    xCColor m_cColor;
    xCKmTextSetting const* m_pSetting = nullptr;
    // 0: the scene picks a reading time from the text.
    float m_fDuration = 0.0f;
    bool m_bSkippable = false;
    float m_fVerticalPosition = 0.8f;
    float m_fHeightRatio = 0.05f;
    bool m_bTextBackground = true;
    float m_fStartDelay = 0.0f;
    // The slide closes once the hero leaves the sphere.
    bool m_bHasStaySphere = false;
    xCVec3 m_v3StayCentre = xCVec3::Null;
    float m_fStayRadiusSquared = 0.0f;
};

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

    // The slide that shows the sentence in the scene; false (and the slide
    // left as it was) when the sentence names no row of its text.
    bool Display(xCKmGameScene const& scene, float duration, bool skippable, bool stayNearHero,
                 xSKmSentenceSlide* slideOut) const;

    xCLocalSentence m_oSentence;
    xSKmTextSetting::EType m_eType = xSKmTextSetting::Hero;
    float m_fDelay = 0.0f;
};
