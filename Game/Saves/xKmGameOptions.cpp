// The player's options: defaults, the stored form and its checks, and their
// application to the input, audio, text and render services.
#include "Game/Saves/xKmGameOptions.h"

#include "Common/Audio/FMod/xFMod.h"
#include "Common/Audio/FMod/xFModEventCategory.h"
#include "Common/Audio/FMod/xFModModule.h"
#include "Common/Audio/xAudioModule.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Input/xInputModule.h"
#include "Common/Input/xInputVirtualStick.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Locale/xLocal.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Render/Windows/xRenderSettings.h"
#include "Game/App/xKmGlobals.h"
#include "Game/App/xKmInputs.h"
#include "Game/Saves/xKmSavesManager.h"
#include "Game/Settings/xKmSku.h"
#include "Game/Journal/xKmControlsApplied.h"

// Holds the player's choices and carries them between the saves manager and the running services.
// Loading, resetting and validating work on the fields alone; the Apply methods then push those
// fields to input, audio, text and rendering, so a load or reset takes effect only after them.
// Serialize defines the stored layout, grown by minor version, and replaces unusable content with
// defaults. The Has methods at the end tell whether an action has a key bound.
xREGISTER_CLASS(xCKmGameOptions);

namespace
{
// A handle on "master" held for the call: nothing is set while no event
// system runs.
void SetMasterEventCategoryVolume(float volume)
{
    xCFModEventCategory oMaster(xFMod::MasterEventCategoryName);
    if (oMaster.Initialize())
        oMaster.SetVolume(volume);
    // Runs after a failed Initialize as well, so the handle is closed on both paths.
    oMaster.Terminate();
}
} // namespace

// Volume changes go through this pointer, so another setter can be put in its place;
// ApplyMasterVolume skips the step when it is null.
void (*g_pfKmSetMasterEventCategoryVolume)(float volume) = &SetMasterEventCategoryVolume;
// While this is null, ApplyRuntimeGfxSettings leaves anti-aliasing alone.
bool* (*g_pfKmGrabGameAntiAliasing)() = nullptr;

namespace
{
constexpr char c_szTag[] = "xKmGameOptions";

// A slot counts as empty in two ways: 0, which unused slots are given when keys are set, and
// c_uNoKey, which the constructor writes.
bool IsAssigned(unsigned key) { return key != 0 && key < xCKmGameOptions::c_uNoKey; }
// Accepts c_uNoKey itself, and 0, because optional slots may be empty.
bool IsKeyInRange(unsigned key) { return key <= xCKmGameOptions::c_uNoKey; }
// Stricter than IsKeyInRange: 0 passes there but fails here, and so does 143. It guards the first
// slot of the actions that must have a key.
bool IsPrimaryKeyValid(unsigned key) { return key >= 1 && key <= 142; }

bool SerializeKey(xISerializer& serializer, unsigned& key) { return serializer.Serialize(key, ""); }

// The value travels as a plain number and is cast back unchecked; IsValid rejects numbers that are
// no language once everything is read. A failed read leaves the language as it was.
bool SerializeLanguage(xISerializer& serializer, xSLanguage::EType& language)
{
    unsigned uValue = unsigned(language);
    if (!serializer.Serialize(uValue, ""))
        return false;
    language = xSLanguage::EType(uValue);
    return true;
}

// False without an audio module too, so the default voice is then English and applying a voice
// language does nothing.
bool HasAudioLanguage(xSLanguage::EType language)
{
    xIAudioModule* const pAudio = xIAudioModule::GetInstance();
    return pAudio && pAudio->GrabLanguages().Find(language) != xCt::uMax;
}

// Used for menu and subtitle texts only; the voice falls back to English in every edition.
xSLanguage::EType FallbackLanguage()
{
    if (xKmSku::IsChina())
        return xSLanguage::eSimplifiedChinese;
    if (xKmSku::IsTaiwan())
        return xSLanguage::eTraditionalChinese;
    return xSLanguage::eEnglish;
}

// The sound module in use when it is the FMOD one.
xCFModModule* FModModule() { return dynamic_cast<xCFModModule*>(xIAudioModule::GetInstance()); }

// An empty name, or one no driver has any more, selects the first driver.
void SelectAudioOutput(xCTStr<char> const& name)
{
    xCFModModule* const pFMod = FModModule();
    // With a single driver, or none, there is nothing to choose between.
    if (!pFMod || pFMod->GetDriversCount() <= 1)
        return;
    // An empty name takes the same negative result as an unknown one, and the next line turns both
    // into driver 0.
    int const iIndex = name.IsEmpty() ? -1 : pFMod->FindDriverIndexByName(name);
    pFMod->SetCurrentDriver(iIndex < 0 ? 0u : unsigned(iIndex));
}

void SetKeys(xSKmKeyActions::EType action, unsigned k1, unsigned k2, unsigned k3)
{
    xKmGetKeyAction(action).SetKeys(k1, k2, k3);
}
} // namespace

// The minor declared here is the one Serialize goes by when saving. A new stored field needs a
// higher minor and its own block there, or existing files would be read out of step.
void xCKmGameOptions::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Game options"_xs).Version(1, c_uCurrentMinor);
}

// Leaves the keys unbound rather than at their defaults; CreateDefault or a load has to fill them
// in.
xCKmGameOptions::xCKmGameOptions()
{
    for (unsigned* pKeys : {m_auMoveUpKeys, m_auMoveDownKeys, m_auMoveLeftKeys, m_auMoveRightKeys})
        pKeys[0] = pKeys[1] = c_uNoKey;
    for (unsigned* pKeys : {m_auActivateKeys, m_auMatchKeys, m_auJournalKeys, m_auRunKeys})
        pKeys[0] = pKeys[1] = pKeys[2] = c_uNoKey;
}

xCKmGameOptions::~xCKmGameOptions() = default;

// Judges values that came from a file. Activate, match, run and journal need a first key, while a
// move direction may have both slots empty.
bool xCKmGameOptions::IsValid() const
{
    if (!IsPrimaryKeyValid(m_auActivateKeys[0]) || !IsPrimaryKeyValid(m_auMatchKeys[0]) ||
        !IsPrimaryKeyValid(m_auRunKeys[0]) || !IsPrimaryKeyValid(m_auJournalKeys[0]))
        return false;
    // A non-finite volume fails both comparisons.
    if (!(m_fMasterVolume >= 0.0f && m_fMasterVolume <= 1.0f))
        return false;
    for (unsigned const* pKeys : {m_auMoveUpKeys, m_auMoveDownKeys, m_auMoveLeftKeys, m_auMoveRightKeys})
        if (!IsKeyInRange(pKeys[0]) || !IsKeyInRange(pKeys[1]))
            return false;
    for (unsigned const* pKeys : {m_auActivateKeys, m_auMatchKeys, m_auJournalKeys, m_auRunKeys})
        if (!IsKeyInRange(pKeys[0]) || !IsKeyInRange(pKeys[1]) || !IsKeyInRange(pKeys[2]))
            return false;
    // As unsigned, a negative number becomes a huge one, so a single comparison covers both ends.
    // eNone itself is accepted.
    for (xSLanguage::EType const eLanguage : {m_eMenuTextLanguage, m_eVoiceLanguage, m_eSubtitlesLanguage})
        if (unsigned(eLanguage) > unsigned(xSLanguage::eNone))
            return false;
    return true;
}

// The order of the calls is the file layout, so fields may only be added at the end under a higher
// minor. A file of minor 2 supplies the first keys, anti-aliasing, the resolution-to-languages
// block and vertical sync; everything later keeps the value the object had before. A false return
// can leave the object partly overwritten.
bool xCKmGameOptions::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // The writer writes the minor its class declares.
    xCMetaClass const* const pClass = xCTRegisterClass<xCKmGameOptions>::ms_pMetaClass;
    // Loading follows the minor found in the file, saving the one of the registered class. The
    // constant stands in when the class is not registered.
    xUInt32 const u32Minor = !bSaving ? serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion()
                             : pClass ? xUInt32(pClass->GetVersion().GetMinor())
                                      : xUInt32(c_uCurrentMinor);

    if (!SerializeKey(serializer, m_auActivateKeys[0]) || !SerializeKey(serializer, m_auMatchKeys[0]) ||
        !SerializeKey(serializer, m_auJournalKeys[0]) || !serializer.Serialize(m_bAntiAliasing, ""))
        return false;
    if (u32Minor >= 1 &&
        (!m_u2Resolution.Serialize(serializer, "") || !serializer.Serialize(m_sResolutionName, "") ||
         !serializer.Serialize(m_bFullScreen, "") || !serializer.Serialize(m_fMasterVolume, "") ||
         !SerializeLanguage(serializer, m_eMenuTextLanguage) || !SerializeLanguage(serializer, m_eVoiceLanguage) ||
         !SerializeLanguage(serializer, m_eSubtitlesLanguage)))
        return false;
    if (u32Minor >= 2 && !serializer.Serialize(m_bVerticalSync, ""))
        return false;
    if (u32Minor >= 3)
    {
        // The first activate, match and journal keys are absent because the oldest layout already
        // stores them above. The sequence of this table is the stored sequence: swapping two
        // entries would swap those bindings in existing files.
        unsigned* const apKeys[] = {&m_auMoveUpKeys[0],    &m_auMoveUpKeys[1],    &m_auMoveDownKeys[0],
                                    &m_auMoveDownKeys[1],  &m_auMoveLeftKeys[0],  &m_auMoveLeftKeys[1],
                                    &m_auMoveRightKeys[0], &m_auMoveRightKeys[1], &m_auActivateKeys[1],
                                    &m_auActivateKeys[2],  &m_auMatchKeys[1],     &m_auMatchKeys[2],
                                    &m_auJournalKeys[1],   &m_auJournalKeys[2]};
        for (unsigned* pKey : apKeys)
            if (!SerializeKey(serializer, *pKey))
                return false;
    }
    if (u32Minor >= 4 && !serializer.Serialize(m_sAudioOutput, ""))
        return false;
    if (u32Minor >= 5 && !serializer.Serialize(m_bSubtitles, ""))
        return false;
    // A file older than minor 6 leaves the run keys as they were, and IsValid below then judges
    // that earlier value.
    if (u32Minor >= 6)
        for (unsigned& rKey : m_auRunKeys)
            if (!SerializeKey(serializer, rKey))
                return false;
    if (u32Minor >= 7 && !serializer.Serialize(m_bVibration, ""))
        return false;
    if (u32Minor >= 8 && (!serializer.Serialize(m_bHighlights, "") || !serializer.Serialize(m_bOnScreenMovePad, "")))
        return false;
    if (u32Minor >= 9 && !serializer.Serialize(m_bOnScreenTankControls, ""))
        return false;

    // Bad values are not a failed read: the object takes the defaults and the call still returns
    // true. The check applies to loading only.
    if (!bSaving && !IsValid())
    {
        xLogText(xSLogLevel::Warn, c_szTag, "the options read hold bindings, languages or a volume out of range: defaults");
        CreateDefault();
    }
    return true;
}

// Does not touch the resolution, its name or the audio output, so after a rejected file those keep
// what was read from it.
void xCKmGameOptions::CreateDefault()
{
    ResetDefaultControls();
    ResetDefaultGraphics();
    ResetDefaultLanguages(true);
    m_fMasterVolume = 0.75f;
}

void xCKmGameOptions::ResetDefaultControls()
{
    // On an AZERTY keyboard Z and Q sit where W and A do on QWERTY, so the left-hand movement
    // cluster keeps its shape: Z, Q, S, D instead of W, A, S, D.
    bool const bAzerty = g_oInputModule.IsAzertyKeyboard();
    m_bVibration = true;
    m_auMoveUpKeys[0] = xSInputKey::KEY_Up;
    m_auMoveUpKeys[1] = bAzerty ? xSInputKey::KEY_Z : xSInputKey::KEY_W;
    m_auMoveDownKeys[0] = xSInputKey::KEY_Down;
    m_auMoveDownKeys[1] = xSInputKey::KEY_S;
    m_auMoveLeftKeys[0] = xSInputKey::KEY_Left;
    m_auMoveLeftKeys[1] = bAzerty ? xSInputKey::KEY_Q : xSInputKey::KEY_A;
    m_auMoveRightKeys[0] = xSInputKey::KEY_Right;
    m_auMoveRightKeys[1] = xSInputKey::KEY_D;
    // In these four tables the third entry is the pad button, the slot that the withThird argument
    // of the Has methods asks about.
    unsigned const auActivate[] = {xSInputKey::KEY_Space, xSInputKey::KEY_End, xSInputKey::KEY_PadButton0};
    unsigned const auMatch[] = {xSInputKey::KEY_Return, xSInputKey::KEY_Delete, xSInputKey::KEY_PadButton1};
    unsigned const auJournal[] = {xSInputKey::KEY_J, xSInputKey::KEY_L, xSInputKey::KEY_PadButton3};
    unsigned const auRun[] = {xSInputKey::KEY_U, xSInputKey::KEY_O, xSInputKey::KEY_PadButton2};
    for (unsigned i = 0; i < 3; ++i)
    {
        m_auActivateKeys[i] = auActivate[i];
        m_auMatchKeys[i] = auMatch[i];
        m_auJournalKeys[i] = auJournal[i];
        m_auRunKeys[i] = auRun[i];
    }
    m_bOnScreenMovePad = false;
    m_bOnScreenTankControls = false;
    m_bHighlights = true;
}

// Resets the switches only; the chosen resolution stays.
void xCKmGameOptions::ResetDefaultGraphics()
{
    m_bAntiAliasing = true;
    m_bFullScreen = true;
    m_bVerticalSync = false;
}

// Each language follows the system where its own data exists, and the three are decided
// separately. If the system language has menu and subtitle texts but no voices, the voice becomes
// English, both texts use the system language, and subtitles come on because voice and system
// differ. With an English system they stay off, outside the editions tested below.
void xCKmGameOptions::ResetDefaultLanguages(bool subtitlesToo)
{
    xSLanguage::EType const eSystem = xLocal::GetSystemLanguage();
    m_eVoiceLanguage = HasAudioLanguage(eSystem) ? eSystem : xSLanguage::eEnglish;
    xSLanguage::EType const eFallback = FallbackLanguage();
    m_eMenuTextLanguage = xLocal::GetKindAvailableLanguage(c_sKmMenuLocalTextKind, eSystem) ? eSystem : eFallback;
    m_eSubtitlesLanguage =
        xLocal::GetKindAvailableLanguage(c_sKmSubtitlesLocalTextKind, eSystem) ? eSystem : eFallback;
    // With false, the player's own subtitle switch survives a reset of the languages.
    if (!subtitlesToo)
        return;
    // These editions start with subtitles even when the voice matches the system language.
    if (xKmSku::IsChina() || xKmSku::IsTaiwan() || xKmSku::IsChinaTapTap())
        m_bSubtitles = true;
    else
        m_bSubtitles = m_eVoiceLanguage != eSystem;
}

// Everything is written into memory first, so a failure while serialising never reaches the
// options file. The result is otherwise whatever the saves manager answers.
bool xCKmGameOptions::Save()
{
    xCMemoryBinaryStream oStream;
    if (!xISerializable::SaveContentToBinaryStream(*this, oStream))
    {
        xLogText(xSLogLevel::Error, c_szTag, "the options could not be written into memory: not saved");
        return false;
    }
    // A busy manager keeps the bytes and writes them once it is free.
    return g_oKmSavesMgr.SaveContentToUserFile(
        xTKmBytes(oStream.GetContent().GetData(), oStream.GetContent().GetCount()),
        xCKmSavesManager::xSFileKind::eOptions, xCKmSavesManager::c_fWaitBeforeSaving);
}

// False means that no file could be loaded and the defaults were taken. Neither outcome touches
// the services, so the Apply methods still have to run.
bool xCKmGameOptions::LoadFromFile()
{
    if (g_oKmSavesMgr.LoadObject(xCKmSavesManager::xSFileKind::eOptions, *this))
        return true;
    // A load can stop halfway through the fields, so the defaults replace bindings, languages and
    // volume as a whole.
    CreateDefault();
    return false;
}

void xCKmGameOptions::ApplyAll() const
{
    ApplyControlSettings();
    ApplyMasterVolume();
    SelectAudioOutput(m_sAudioOutput);
    ApplyAudioLanguageSettings();
    ApplyTextLanguageSettings();
    ApplyRuntimeGfxSettings();
}

void xCKmGameOptions::ApplyControlSettings() const
{
    g_oInputModule.SetVibrationEnabled(m_bVibration);
    // The actions leave the input module before their keys change and return once all are set, so
    // it does not work with a half-changed set.
    xKmRemoveKeyActionsFromModule();
    // Tablets get fixed keys for their actions, and the stored bindings are not used in this
    // branch.
    if (xKmSku::IsTablet())
    {
        SetKeys(xSKmKeyActions::eMoveUp, xSInputKey::KEY_PadButton12, 0, 0);
        SetKeys(xSKmKeyActions::eMoveDown, xSInputKey::KEY_PadButton13, 0, 0);
        SetKeys(xSKmKeyActions::eMoveLeft, xSInputKey::KEY_PadButton14, 0, 0);
        SetKeys(xSKmKeyActions::eMoveRight, xSInputKey::KEY_PadButton15, 0, 0);
        // One back key serves cancel and both pause actions.
        for (xSKmKeyActions::EType const eAction :
             {xSKmKeyActions::eMenuCancel, xSKmKeyActions::ePauseButton, xSKmKeyActions::ePauseEsc})
            SetKeys(eAction, xSInputKey::KEY_PhoneBack, 0, 0);
    }
    else
    {
        SetKeys(xSKmKeyActions::eAction, m_auActivateKeys[0], m_auActivateKeys[1], m_auActivateKeys[2]);
        SetKeys(xSKmKeyActions::eLight, m_auMatchKeys[0], m_auMatchKeys[1], m_auMatchKeys[2]);
        SetKeys(xSKmKeyActions::eRun, m_auRunKeys[0], m_auRunKeys[1], m_auRunKeys[2]);
        SetKeys(xSKmKeyActions::eJournal, m_auJournalKeys[0], m_auJournalKeys[1], m_auJournalKeys[2]);
        // Move directions store two keys, so the third slot is passed as 0, meaning empty.
        SetKeys(xSKmKeyActions::eMoveUp, m_auMoveUpKeys[0], m_auMoveUpKeys[1], 0);
        SetKeys(xSKmKeyActions::eMoveDown, m_auMoveDownKeys[0], m_auMoveDownKeys[1], 0);
        SetKeys(xSKmKeyActions::eMoveLeft, m_auMoveLeftKeys[0], m_auMoveLeftKeys[1], 0);
        SetKeys(xSKmKeyActions::eMoveRight, m_auMoveRightKeys[0], m_auMoveRightKeys[1], 0);
        // Menu and pause keys are fixed, so menus stay operable whatever the player binds to the
        // game actions.
        SetKeys(xSKmKeyActions::eMenuValidate, xSInputKey::KEY_Return, xSInputKey::KEY_Space,
                xSInputKey::KEY_PadButton0);
        SetKeys(xSKmKeyActions::eMenuCancel, xSInputKey::KEY_Esc, 0, xSInputKey::KEY_PadButton1);
        SetKeys(xSKmKeyActions::ePauseButton, xSInputKey::KEY_PadButton9, 0, 0);
        SetKeys(xSKmKeyActions::ePauseEsc, xSInputKey::KEY_Esc, 0, 0);
    }
    xKmAddKeyActionsToModule();
    // The move stick holds its own copy of the direction keys and has to be updated beside the
    // actions. This happens on tablets too, with the stored keys.
    xCInputVirtualStickState& rStick = xKmGrabMoveStickState();
    for (unsigned i = 0; i < 2; ++i)
    {
        rStick.m_aUpKeys[i] = m_auMoveUpKeys[i];
        rStick.m_aDownKeys[i] = m_auMoveDownKeys[i];
        rStick.m_aLeftKeys[i] = m_auMoveLeftKeys[i];
        rStick.m_aRightKeys[i] = m_auMoveRightKeys[i];
    }
    // Copies of the game's key actions follow the new bindings.
    xKmNotifyControlsApplied(*this);
}

void xCKmGameOptions::ApplySoundSettings() const
{
    ApplyMasterVolume();
    SelectAudioOutput(m_sAudioOutput);
}

// Sets the level in two places: the master event category, through the replaceable setter, and the
// module's global music volume. The second is skipped unless the FMOD module is in use.
void xCKmGameOptions::ApplyMasterVolume() const
{
    if (g_pfKmSetMasterEventCategoryVolume)
        g_pfKmSetMasterEventCategoryVolume(m_fMasterVolume);
    if (xCFModModule* const pFMod = FModModule())
        pFMod->SetGlobalMusicVolume(m_fMasterVolume);
}

// Takes effect at once but is not written to the file. The value is not clamped, so callers must
// keep it within 0 to 1, the range IsValid demands when the options are read back.
void xCKmGameOptions::SetMasterVolume(float volume)
{
    m_fMasterVolume = volume;
    ApplyMasterVolume();
}

// Covers only vertical sync and anti-aliasing; resolution and full screen are not applied here.
void xCKmGameOptions::ApplyRuntimeGfxSettings() const
{
    xCRenderSettings::Grab().m_bVSync = m_bVerticalSync;
    // Either the getter or the flag it returns may be null, and both cases leave anti-aliasing
    // unchanged.
    if (bool* const pAntiAliasing = g_pfKmGrabGameAntiAliasing ? g_pfKmGrabGameAntiAliasing() : nullptr)
        if (*pAntiAliasing != m_bAntiAliasing)
            *pAntiAliasing = m_bAntiAliasing;
}

// Menus and subtitles are separate kinds of text, so each can run in its own language.
void xCKmGameOptions::ApplyTextLanguageSettings() const
{
    xLocal::ChangeKindCurrentLanguage(c_sKmMenuLocalTextKind, m_eMenuTextLanguage);
    xLocal::ChangeKindCurrentLanguage(c_sKmSubtitlesLocalTextKind, m_eSubtitlesLanguage);
}

// A voice language the audio module does not offer leaves the current one playing.
void xCKmGameOptions::ApplyAudioLanguageSettings() const
{
    if (!HasAudioLanguage(m_eVoiceLanguage))
        return;
    if (xIAudioModule* const pAudio = xIAudioModule::GetInstance())
        pAudio->SetLanguage(m_eVoiceLanguage);
}

// Either of the first two keys is enough, while the third is an extra demand and not an
// alternative. With only the second slot bound, the answer is true without withThird and false
// with it.
bool _xKmGameOptionsHasCtrlActionAssigned(unsigned key1, unsigned key2, unsigned key3, bool withThird)
{
    return (IsAssigned(key1) || IsAssigned(key2)) && (!withThird || IsAssigned(key3));
}

bool xCKmGameOptions::HasCtrlActionAssigned(bool withThird) const
{
    return _xKmGameOptionsHasCtrlActionAssigned(m_auActivateKeys[0], m_auActivateKeys[1], m_auActivateKeys[2],
                                                withThird);
}

bool xCKmGameOptions::HasCtrlMatchAssigned(bool withThird) const
{
    return _xKmGameOptionsHasCtrlActionAssigned(m_auMatchKeys[0], m_auMatchKeys[1], m_auMatchKeys[2], withThird);
}

bool xCKmGameOptions::HasCtrlRunAssigned(bool withThird) const
{
    return _xKmGameOptionsHasCtrlActionAssigned(m_auRunKeys[0], m_auRunKeys[1], m_auRunKeys[2], withThird);
}

bool xCKmGameOptions::HasCtrlJournalAssigned(bool withThird) const
{
    return _xKmGameOptionsHasCtrlActionAssigned(m_auJournalKeys[0], m_auJournalKeys[1], m_auJournalKeys[2],
                                                withThird);
}

// The 0 only fills the parameter: with false as the last argument the third key is not examined.
bool xCKmGameOptions::HasCtrlMoveUpAssigned() const
{
    return _xKmGameOptionsHasCtrlActionAssigned(m_auMoveUpKeys[0], m_auMoveUpKeys[1], 0, false);
}

bool xCKmGameOptions::HasCtrlMoveDownAssigned() const
{
    return _xKmGameOptionsHasCtrlActionAssigned(m_auMoveDownKeys[0], m_auMoveDownKeys[1], 0, false);
}

bool xCKmGameOptions::HasCtrlMoveLeftAssigned() const
{
    return _xKmGameOptionsHasCtrlActionAssigned(m_auMoveLeftKeys[0], m_auMoveLeftKeys[1], 0, false);
}

// False is possible with valid options, since IsValid allows a direction without any key.
bool xCKmGameOptions::HasCtrlMoveRightAssigned() const
{
    return _xKmGameOptionsHasCtrlActionAssigned(m_auMoveRightKeys[0], m_auMoveRightKeys[1], 0, false);
}
