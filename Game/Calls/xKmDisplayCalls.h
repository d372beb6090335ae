// The level calls that show things on the game's screen: a localised text at
// the bottom, closed early when the hero walks away or, for a text an action
// zone fired, turns away from the zone; and a full-screen picture that may
// lock the hero's inputs while it shows.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Game/Logic/xGameProbe.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Render/Resources/xTexture.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Props/xKmTextSetting.h"

class xCKmActionZoneGo;
class xCKmUiInfoSlide;
class xIKmSceneHero;

class xCKmDisplayTextCall : public xIGameCall
{
    xMETA_CLASS(xCKmDisplayTextCall, xIGameCall, xKmClassId("xCKmDisplayTextCall"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 8;
    // The list that old levels' text identifiers name.
    static constexpr char const* c_szLegacyTextArchive = "Levels";
    static constexpr char const* c_szLegacyTextPath = "Demo_July_2013/Demo_July_2013_local_texts~SUB.csv";

    xCKmDisplayTextCall();
    xCKmDisplayTextCall(xCKmDisplayTextCall const&) = delete;
    xCKmDisplayTextCall& operator=(xCKmDisplayTextCall const&) = delete;
    ~xCKmDisplayTextCall() override;

    // Older files: a colour (minors 0 to 3) and a probe (1 to 3) read and
    // dropped; a minor-7 or older "no end" of 3 s becomes the reading time.
    bool Serialize(xISerializer& serializer) override;
    void Call() override;
    void OnGameRegister() override;
    // Every live slide forgets the call.
    void OnGameUnregister() override;

    // Slide callbacks of a text fired by an action zone.
    bool ActionZoneInfoSlideInterrupts(xCKmUiInfoSlide const& slide);
    void SlideFinished(xCKmUiInfoSlide const& slide);

    unsigned GetLiveSlideCount() const { return m_oSlides.GetCount(); }
    xCKmActionZoneGo const* GetActionZone() const { return m_pActionZone; }

    bool m_bUseDisplayRadius = false;
    float m_fDisplayRadius = 0.6f;
    bool m_bUseDuration = true;
    float m_fDuration = 0.0f;
    xCLocalSentence m_oSentence;
    xSKmTextSetting::EType m_eTextSetting = xSKmTextSetting::Hero;
    xCTString<char> m_sLegacyTextId;
    xCGameProbe m_oLegacyProbe;

private:
    void _UnlinkSlides();

    xCKmActionZoneGo const* m_pActionZone = nullptr;
    xCTNodeList<xCKmUiInfoSlide, 1u> m_oSlides;
};

class xCKmDisplayPictureCall : public xIGameCall
{
    xMETA_CLASS(xCKmDisplayPictureCall, xIGameCall, xKmClassId("xCKmDisplayPictureCall"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 4;

    xCKmDisplayPictureCall() = default;
    xCKmDisplayPictureCall(xCKmDisplayPictureCall const&) = delete;
    xCKmDisplayPictureCall& operator=(xCKmDisplayPictureCall const&) = delete;
    ~xCKmDisplayPictureCall() override;

    bool Serialize(xISerializer& serializer) override;
    // Each picture that locks the hero keeps its own record of the lock.
    void Call() override;
    // The picture's path.
    void BuildShortName(xCTString<char>& name) const override;
    // The live slides forget the call and every lock still held is released.
    void OnGameUnregister() override;
    // A picture's end: its lock released while its hero is the scene's, started.
    void _Finished(xCKmUiInfoSlide const& slide);

    unsigned GetHeldLockCount() const { return m_vLocks.GetCount(); }

    bool m_bUseDisplayRadius = false;
    float m_fDisplayRadius = 0.6f;
    bool m_bUseDisplayTime = true;
    float m_fDisplayTime = 3.0f;
    bool m_bInputInterrupts = false;
    bool m_bDisableHeroInputs = false;
    xCTResourceRef<xCTexture> m_rrPicture;
    xCTResourcePtr<xCTexture> m_hPicture;

private:
    struct xSLock
    {
        xCKmUiInfoSlide const* m_pSlide;
        xIKmSceneHero* m_pHero;
    };
    void _Release(xSLock const& lock) const;
    // The live slides end without telling the call.
    void _DetachSlides();

    xCTVector<xSLock> m_vLocks;
    xCTNodeList<xCKmUiInfoSlide, 1u> m_oSlides;
};
