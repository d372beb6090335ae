// The player's options: key bindings, vibration, touch-screen aids, text and
// voice languages, graphics switches, master volume and audio output. The
// game object owns one; "GameOptions.xt" (binary despite its name) stores it
// in the player's folder, and a file whose bindings, languages or volume are
// out of range gives the defaults.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Locale/xLanguage.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xUInt2.h"
#include "Game/App/xKmClassTable.h"

class xCMetaClass;

class xCKmGameOptions : public xISerializable
{
    xMETA_CLASS(xCKmGameOptions, xISerializable, xKmClassId("xCKmGameOptions"));

public:
    static constexpr xUInt16 c_uCurrentMinor = 9;
    // A key that is not bound.
    static constexpr unsigned c_uNoKey = 143;

    static void StaticConstructor(xCMetaClass& meta);

    xCKmGameOptions();
    ~xCKmGameOptions() override;

    // The fields of the minor the file has; after a read, out-of-range
    // bindings, languages or volume reset the defaults (resolution, its name
    // and the audio output kept). True either way once the fields read.
    bool Serialize(xISerializer& serializer) override;

    void CreateDefault();
    void ResetDefaultControls();
    void ResetDefaultGraphics();
    void ResetDefaultLanguages(bool subtitlesToo);
    // Queues the options' bytes for writing after the saving delay; true when
    // they are queued or kept for a busy saves manager.
    bool Save();
    // The options from "GameOptions.xt" through the saves manager; a missing
    // file, or one that does not read (kept aside as damaged), gives the
    // defaults. True when the file was read.
    bool LoadFromFile();

    void ApplyAll() const;
    void ApplyControlSettings() const;
    void ApplySoundSettings() const;
    void ApplyMasterVolume() const;
    void SetMasterVolume(float volume);
    void ApplyRuntimeGfxSettings() const;
    void ApplyTextLanguageSettings() const;
    void ApplyAudioLanguageSettings() const;

    bool HasCtrlActionAssigned(bool withThird) const;
    bool HasCtrlMatchAssigned(bool withThird) const;
    bool HasCtrlRunAssigned(bool withThird) const;
    bool HasCtrlJournalAssigned(bool withThird) const;
    bool HasCtrlMoveUpAssigned() const;
    bool HasCtrlMoveDownAssigned() const;
    bool HasCtrlMoveLeftAssigned() const;
    bool HasCtrlMoveRightAssigned() const;

    // Whether every field a table is indexed with lies in its range.
    bool IsValid() const;

    bool m_bModified = false;
    bool m_bVibration = true;
    unsigned m_auMoveUpKeys[2];
    unsigned m_auMoveDownKeys[2];
    unsigned m_auMoveLeftKeys[2];
    unsigned m_auMoveRightKeys[2];
    unsigned m_auActivateKeys[3];
    unsigned m_auMatchKeys[3];
    unsigned m_auJournalKeys[3];
    unsigned m_auRunKeys[3];
    xSLanguage::EType m_eMenuTextLanguage = xSLanguage::eNone;
    xSLanguage::EType m_eVoiceLanguage = xSLanguage::eNone;
    xSLanguage::EType m_eSubtitlesLanguage = xSLanguage::eNone;
    bool m_bSubtitles = false;
    xCUInt2 m_u2Resolution;
    xCTString<char> m_sResolutionName;
    bool m_bAntiAliasing = false;
    bool m_bFullScreen = false;
    bool m_bVerticalSync = false;
    float m_fMasterVolume = -1.0f;
    xCTString<char> m_sAudioOutput;
    bool m_bOnScreenMovePad = false;
    bool m_bOnScreenTankControls = false;
    bool m_bHighlights = false;
};

// Key 1 or key 2 assigned, and key 3 too when withThird.
bool _xKmGameOptionsHasCtrlActionAssigned(unsigned key1, unsigned key2, unsigned key3, bool withThird);

// The master event category's volume; a seam that tests may replace.
extern void (*g_pfKmSetMasterEventCategoryVolume)(float volume);
// Set by the game object: its anti-aliasing switch, read and written.
extern bool* (*g_pfKmGrabGameAntiAliasing)();
