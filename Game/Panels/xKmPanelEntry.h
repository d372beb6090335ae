// One page of a reading panel: a localised text, an optional voice played
// when the page shows, how long the page stays and the pause after it, and
// the signal fired as it shows. Its object references are resolved by the
// panel that owns it.
#pragma once

#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Audio/FMod/xFModEventInstance.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Framework/xGameCheck.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Game/App/xKmClassTable.h"

class xCGameReport;
class xCGameScene;
class xCKmPanelGo;

class xCKmPanelEntry : public xISerializable, public xCGoPtrOwnerRelay
{
    xMETA_CLASS(xCKmPanelEntry, xISerializable, xKmClassId("xCKmPanelEntry"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 3;
    // The remaining time of a page that waits for its sound to end.
    static constexpr float c_fUntilSoundEnds = 3.4028235e38f;

    xCKmPanelEntry();
    ~xCKmPanelEntry() override;
    xCKmPanelEntry(xCKmPanelEntry const&) = delete;
    xCKmPanelEntry& operator=(xCKmPanelEntry const&) = delete;

    // Text, signal, display duration; the sound from minor 1, the extra
    // duration from 2, the pause from 3. A read text naming one of the four
    // edition-specific club texts takes the running edition's.
    bool Serialize(xISerializer& serializer) override;
    // The stored form of an older minor, as files of that minor hold it.
    bool SaveAtMinor(xISerializer& serializer, xUInt32 minor);
    void BuildShortName(xCTString<char>& name) const override;

    // Requests the text, registers the signal, initialises the sound and
    // binds the sound's end to the panel.
    void OnGameRegister(xCKmPanelGo& panel, xCGameScene& scene);
    void OnPostGameRegister();
    // The sound stopped at once and everything registration took given back.
    void OnGameUnregister();
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report, unsigned index, xIGameAtom const* atom) const;

    // Empty while the sentence refers to no text.
    xCTStr<char> GetText() const;
    // Until the sound ends for a display duration of 0, else the duration plus the extra time.
    float GetBestDisplayTime() const;
    void SetPanelGo(xCKmPanelGo* panel);
    xCKmPanelGo* GetPanelGo() const { return m_pPanel; }
    void PlaySound();
    void StopSound(bool immediate = false);
    xCFModEvent2dInstance const& GetSoundInstance() const { return m_oSoundInstance; }

    // The text identifier the edition shows for one of the four club texts;
    // any other identifier comes back as it is.
    static xCTStr<char> GetEditionTextId(xCTStr<char> const& id);

    xCLocalSentence m_oText;
    xCFModDataDrivenEvent m_oSound;
    float m_fDisplayDuration = 0.0f;
    float m_fExtraDisplayDuration = 0.5f;
    float m_fPauseBeforeNextEntry = 0.0f;
    xCGameCallSignal m_oDisplaySignal;

private:
    bool _Serialize(xISerializer& serializer, xUInt32 minor);
    void _SoundFinished(xCFModEventInstance& instance, bool stolen);

    xCFModEvent2dInstance m_oSoundInstance;
    xCKmPanelGo* m_pPanel = nullptr;
};
