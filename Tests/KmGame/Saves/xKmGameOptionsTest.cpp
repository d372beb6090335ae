// The player's options: the stored form by minor version, the checks after a
// read, the defaults, the key actions they bind and the audio output chosen.
#include "Common/Audio/FMod/xFModModule.h"
#include "Common/Audio/xAudioModule.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Input/xInputVirtualStick.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Serialization/xBinaryLoader.h"
#include "Common/Basis/Serialization/xBinarySaver.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Game/Saves/xKmGameOptions.h"
#include "Game/App/xKmInputs.h"
#include "Game/Settings/xKmSku.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>
#include <xHost/xHostFMod.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace
{
// Sends game options through a memory stream and back, whole, in an older form, out of range or
// cut short, and then applies them to the program's shared state. The write and read tests go
// through Write and Read, which share one stream, and an xCOldMinor held around Write gives an
// older file. The control and sound tests change globals instead: the edition string, the key
// action table and the audio module. The fixture copies the edition and the keys before a test and
// puts them back afterwards, while the audio tests undo their own changes.
class xCKmGameOptionsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }
    void SetUp() override
    {
        // These copies are taken before the test body, because ApplyControlSettings overwrites the
        // shared key table and one test replaces the edition. An action has three key slots, hence
        // the inner loop to 3.
        m_sSku = g_sKmSku;
        for (unsigned i = 0; i < xSKmKeyActions::eCount; ++i)
            for (unsigned v = 0; v < 3; ++v)
                m_aKeys[i][v] = g_aKeyActions[i].GetValue(v).GetKey();
    }
    void TearDown() override
    {
        // ApplyControlSettings leaves actions in the input module, so they are taken out before
        // the old keys go back. This also runs after tests that bound nothing.
        xKmRemoveKeyActionsFromModule();
        for (unsigned i = 0; i < xSKmKeyActions::eCount; ++i)
            g_aKeyActions[i].SetKeys(m_aKeys[i][0], m_aKeys[i][1], m_aKeys[i][2]);
        g_sKmSku = m_sSku;
    }

    // The options' bytes with the class's minor version forced, fields
    // written as the writer of that minor would (the minor's own fields only).
    static bool Write(xCKmGameOptions& options, xCMemoryBinaryStream& stream)
    {
        // The minor is not passed in: it comes from the class's registered version at the time of
        // the call, so an old form needs an xCOldMinor alive around this call.
        return xISerializable::SaveContentToBinaryStream(options, stream);
    }
    static bool Read(xCKmGameOptions& options, xCMemoryBinaryStream& stream)
    {
        // Lets a test pass a stream on straight after Write, or one whose content it filled by
        // hand, without rewinding it first.
        stream.SeekToBeginning();
        return xISerializable::LoadContentFromBinaryStream(options, stream);
    }

    xCTString<char> m_sSku;
    unsigned m_aKeys[xSKmKeyActions::eCount][3];
};

// Temporarily lowers the class's current minor, so the writer writes an old file.
class xCOldMinor
{
public:
    // The major stays 1; only the minor is lowered, from construction to the end of the scope.
    explicit xCOldMinor(xUInt16 minor)
    {
        // The lookup gives the one registered class object, so the change holds for all uses of
        // the class, reads included. Reflection must have been started, which the suite's set-up
        // does.
        m_pClass = static_cast<xCMetaClass*>(g_oMetaClassLister.TryFindMetaClass(xCKmGameOptions::c_u32MetaClassId));
        m_oSaved = m_pClass->GetVersion();
        m_pClass->SetVersion(xCVersion(1, minor));
    }
    // Restoring in the destructor also covers an ASSERT that leaves the test early; otherwise
    // later tests would write old files.
    ~xCOldMinor() { m_pClass->SetVersion(m_oSaved); }

private:
    xCMetaClass* m_pClass = nullptr;
    xCVersion m_oSaved;
};
} // namespace

// Checks three stages: the registered class, an object as constructed, and the same object after
// CreateDefault. The constructed values, such as volume -1, are placeholders; CreateDefault turns
// them into settings that pass IsValid.
TEST_F(xCKmGameOptionsTest, ClassAndDefaults)
{
    // The id is a literal and not c_u32MetaClassId, so changing the constant makes this lookup
    // fail.
    xCMetaClass const* const pClass = static_cast<xCMetaClass const*>(g_oMetaClassLister.TryFindMetaClass(132155222u));
    ASSERT_NE(pClass, nullptr);
    EXPECT_STREQ(pClass->GetLabel().Sz(), "Game options");
    EXPECT_EQ(pClass->GetVersion().GetMinor(), 9u);

    xCKmGameOptions oOptions;
    EXPECT_EQ(oOptions.m_auActivateKeys[0], 143u);
    EXPECT_FLOAT_EQ(oOptions.m_fMasterVolume, -1.0f);
    EXPECT_EQ(oOptions.m_eMenuTextLanguage, xSLanguage::eNone);
    oOptions.CreateDefault();
    unsigned const auExpected[][3] = {{78, 72, 94}, {74, 68, 95}, {10, 12, 97}, {21, 15, 96}};
    // The rows of auExpected follow the order of this array, so the two must be changed together.
    unsigned const* const apKeys[] = {oOptions.m_auActivateKeys, oOptions.m_auMatchKeys, oOptions.m_auJournalKeys,
                                      oOptions.m_auRunKeys};
    for (unsigned a = 0; a < 4; ++a)
        for (unsigned k = 0; k < 3; ++k)
            EXPECT_EQ(apKeys[a][k], auExpected[a][k]) << a << " " << k;
    EXPECT_EQ(oOptions.m_auMoveUpKeys[1], 23u);
    EXPECT_EQ(oOptions.m_auMoveLeftKeys[1], 1u);
    EXPECT_TRUE(oOptions.m_bAntiAliasing);
    EXPECT_TRUE(oOptions.m_bFullScreen);
    EXPECT_TRUE(oOptions.m_bHighlights);
    EXPECT_FLOAT_EQ(oOptions.m_fMasterVolume, 0.75f);
    EXPECT_TRUE(oOptions.IsValid());
}

// The values written differ from the defaults, so a field that is not stored shows up. They must
// also be in range, since a bad one would make the read fall back to defaults.
TEST_F(xCKmGameOptionsTest, EveryFieldSurvivesTheCurrentForm)
{
    xCKmGameOptions oWritten;
    oWritten.CreateDefault();
    oWritten.m_auMoveDownKeys[1] = 5;
    oWritten.m_auRunKeys[2] = 100;
    oWritten.m_sAudioOutput = "Speakers"_xs;
    oWritten.m_u2Resolution = xCUInt2(1280, 720);
    oWritten.m_bOnScreenTankControls = true;
    oWritten.m_fMasterVolume = 0.5f;
    oWritten.m_eVoiceLanguage = xSLanguage::eFrench;
    xCMemoryBinaryStream oStream;
    ASSERT_TRUE(Write(oWritten, oStream));
    // No CreateDefault here: what is checked below has to come from the stream.
    xCKmGameOptions oRead;
    ASSERT_TRUE(Read(oRead, oStream));
    EXPECT_EQ(oRead.m_auMoveDownKeys[1], 5u);
    EXPECT_EQ(oRead.m_auRunKeys[2], 100u);
    EXPECT_STREQ(oRead.m_sAudioOutput.Sz(), "Speakers");
    EXPECT_EQ(oRead.m_u2Resolution.m_uY, 720u);
    EXPECT_TRUE(oRead.m_bOnScreenTankControls);
    EXPECT_FLOAT_EQ(oRead.m_fMasterVolume, 0.5f);
    EXPECT_EQ(oRead.m_eVoiceLanguage, xSLanguage::eFrench);
}

// The run key 33 and the volume 0.2 are set before writing but must not come back: minor 0 carries
// neither, so the reader keeps 21 and 0.75.
TEST_F(xCKmGameOptionsTest, AMinorZeroFileRestoresOnlyThePrimaryKeysAndAntiAliasing)
{
    xCKmGameOptions oWritten;
    oWritten.CreateDefault();
    oWritten.m_auActivateKeys[0] = 30;
    oWritten.m_auMatchKeys[0] = 31;
    oWritten.m_auJournalKeys[0] = 32;
    oWritten.m_auRunKeys[0] = 33;
    oWritten.m_bAntiAliasing = false;
    oWritten.m_fMasterVolume = 0.2f;
    xCMemoryBinaryStream oStream;
    {
        // The inner scope ends before the read, so the reader runs at the current version and has
        // to go by the minor stored in the bytes.
        xCOldMinor const oMinor(0);
        ASSERT_TRUE(Write(oWritten, oStream));
    }
    // Defaults before the read, as the game sets them at start.
    xCKmGameOptions oRead;
    // Fields the old form lacks keep what the object held before, so without this the volume would
    // stay at the constructed -1.
    oRead.CreateDefault();
    ASSERT_TRUE(Read(oRead, oStream));
    EXPECT_EQ(oRead.m_auActivateKeys[0], 30u);
    EXPECT_EQ(oRead.m_auMatchKeys[0], 31u);
    EXPECT_EQ(oRead.m_auJournalKeys[0], 32u);
    EXPECT_FALSE(oRead.m_bAntiAliasing);
    // Newer fields keep their defaults.
    EXPECT_EQ(oRead.m_auRunKeys[0], 21u);
    EXPECT_FLOAT_EQ(oRead.m_fMasterVolume, 0.75f);
}

// One bad field is enough to reset the others too, yet the read still returns true. The audio
// output name is the exception and survives the reset.
TEST_F(xCKmGameOptionsTest, OutOfRangeFieldsGiveTheDefaults)
{
    struct xSCase
    {
        char const* m_szWhat;
        // Spoils one field of an otherwise valid object. NaN has its own case because comparisons
        // with it are false, so a check that only looks for values below or above the limits would
        // let it through.
        std::function<void(xCKmGameOptions&)> m_fChange;
    } const aCases[] = {
        {"run key 0", [](xCKmGameOptions& o) { o.m_auRunKeys[0] = 0; }},
        {"run key 143", [](xCKmGameOptions& o) { o.m_auRunKeys[0] = 143; }},
        {"volume 1.5", [](xCKmGameOptions& o) { o.m_fMasterVolume = 1.5f; }},
        {"volume NaN", [](xCKmGameOptions& o) { o.m_fMasterVolume = std::numeric_limits<float>::quiet_NaN(); }},
        {"volume -inf", [](xCKmGameOptions& o) { o.m_fMasterVolume = -std::numeric_limits<float>::infinity(); }},
        {"move key 144", [](xCKmGameOptions& o) { o.m_auMoveUpKeys[1] = 144; }},
        {"third key huge", [](xCKmGameOptions& o) { o.m_auJournalKeys[2] = 0xFFFFFFFFu; }},
        {"language 30", [](xCKmGameOptions& o) { o.m_eSubtitlesLanguage = xSLanguage::EType(30); }},
    };
    for (xSCase const& rCase : aCases)
    {
        xCKmGameOptions oWritten;
        oWritten.CreateDefault();
        oWritten.m_auActivateKeys[0] = 40;
        oWritten.m_bFullScreen = false;
        oWritten.m_sAudioOutput = "Kept"_xs;
        // Applied last, over valid values that are not defaults: activate key 40 must come back as
        // 78 and full screen false as true, which tells a reset from a plain read.
        rCase.m_fChange(oWritten);
        xCMemoryBinaryStream oStream;
        ASSERT_TRUE(Write(oWritten, oStream)) << rCase.m_szWhat;
        xCKmGameOptions oRead;
        EXPECT_TRUE(Read(oRead, oStream)) << rCase.m_szWhat;
        EXPECT_EQ(oRead.m_auActivateKeys[0], 78u) << rCase.m_szWhat;
        EXPECT_TRUE(oRead.m_bFullScreen) << rCase.m_szWhat;
        EXPECT_FLOAT_EQ(oRead.m_fMasterVolume, 0.75f) << rCase.m_szWhat;
        EXPECT_TRUE(oRead.IsValid()) << rCase.m_szWhat;
        EXPECT_STREQ(oRead.m_sAudioOutput.Sz(), "Kept") << rCase.m_szWhat;
    }
}

TEST_F(xCKmGameOptionsTest, BytesThatDoNotReadLeaveTheDefaults)
{
    xCKmGameOptions oWritten;
    oWritten.CreateDefault();
    oWritten.m_auActivateKeys[0] = 40;
    xCMemoryBinaryStream oStream;
    ASSERT_TRUE(Write(oWritten, oStream));
    // Every cut of the file: a failed read, or a whole one.
    unsigned const uSize = oStream.GetContent().GetCount();
    // Runs from an empty stream up to one byte short of the whole.
    for (unsigned uCut = 0; uCut < uSize; ++uCut)
    {
        xCMemoryBinaryStream oCut;
        for (unsigned i = 0; i < uCut; ++i)
            oCut.GetContent().AddCopy(oStream.GetContent()[i]);
        xCKmGameOptions oRead;
        oRead.CreateDefault();
        // The result is ignored on purpose, as either outcome is accepted; what counts is that the
        // options stay valid, whatever part was read.
        Read(oRead, oCut);
        EXPECT_TRUE(oRead.IsValid()) << uCut;
    }
}

TEST_F(xCKmGameOptionsTest, AssignmentTests)
{
    // With true, key 78 in the first slot is not enough; with false it is. In the fourth call 0
    // and 143 do not count as keys, and 94 in the third slot does not count while the flag is
    // false.
    EXPECT_FALSE(_xKmGameOptionsHasCtrlActionAssigned(78, 143, 143, true));
    EXPECT_TRUE(_xKmGameOptionsHasCtrlActionAssigned(78, 143, 143, false));
    EXPECT_TRUE(_xKmGameOptionsHasCtrlActionAssigned(0, 5, 94, true));
    EXPECT_FALSE(_xKmGameOptionsHasCtrlActionAssigned(0, 143, 94, false));
    xCKmGameOptions oOptions;
    oOptions.CreateDefault();
    EXPECT_TRUE(oOptions.HasCtrlActionAssigned(true));
    // Both slots are set to 143, because a key left in either could still count as assigned.
    oOptions.m_auMoveRightKeys[0] = oOptions.m_auMoveRightKeys[1] = 143;
    EXPECT_FALSE(oOptions.HasCtrlMoveRightAssigned());
}

TEST_F(xCKmGameOptionsTest, ControlsBindTheKeyActionsByEdition)
{
    xCKmGameOptions oOptions;
    oOptions.CreateDefault();
    // Differs from the default, so the binding below is seen to come from the options and not from
    // a fixed table.
    oOptions.m_auMoveUpKeys[0] = 30;
    g_sKmSku = "Steam"_xs;
    oOptions.ApplyControlSettings();
    xCInputKeyAction const& rUp = xKmGetKeyAction(xSKmKeyActions::eMoveUp);
    EXPECT_EQ(rUp.GetValue(0).GetKey(), 30u);
    EXPECT_TRUE(rUp.IsInModule());
    EXPECT_EQ(rUp.GetPriority(), 100u);
    // The menu's cancel action takes its third key from the match keys, whose default there is 95.
    EXPECT_EQ(xKmGetKeyAction(xSKmKeyActions::eMenuCancel).GetValue(2).GetKey(), 95u);
    EXPECT_EQ(xKmGetKeyAction(xSKmKeyActions::eAction).GetValue(0).GetKey(), 78u);
    EXPECT_EQ(xKmGrabMoveStickState().m_aUpKeys[0], 30u);

    // Touch: the moves go to the direction buttons whatever is saved.
    g_sKmSku = "Android"_xs;
    // Applied over the first binding, so old keys must be cleared as well: move up had 23 in its
    // second slot, and that slot must now hold no valid key.
    oOptions.ApplyControlSettings();
    unsigned const auMoves[] = {106, 107, 108, 109};
    for (unsigned i = 0; i < 4; ++i)
    {
        // Relies on the four move actions being consecutive values from eMoveUp on, in the order
        // of auMoves.
        xCInputKeyAction const& rMove = xKmGetKeyAction(xSKmKeyActions::EType(xSKmKeyActions::eMoveUp + i));
        EXPECT_EQ(rMove.GetValue(0).GetKey(), auMoves[i]);
        EXPECT_FALSE(rMove.GetValue(1).HasValidKey());
    }
    EXPECT_EQ(xKmGetKeyAction(xSKmKeyActions::ePauseEsc).GetValue(0).GetKey(), 142u);
}

TEST_F(xCKmGameOptionsTest, AnAudioOutputThatIsGoneSelectsTheFirstDriver)
{
    xStartReflectionForTests();
    xHost::ResetFModHost();
    // The drivers are set before the module starts, so that it finds these two; a driver's index
    // is its place in this list.
    xHost::SetFModDrivers({{"Speakers", 0, FMOD_SPEAKERMODE_STEREO}, {"USB Headset", 0, FMOD_SPEAKERMODE_STEREO}});
    xCConfigFile oSettings;
    std::vector<char const*> vArguments{"game"};
    xCCommandLine oCommandLine(int(vArguments.size()), vArguments.data());
    {
        // The scope destroys the module before the host is reset below.
        xCFModModule oModule;
        xIEngineModule::xCConfigSignal oSignal;
        oModule.PreInitialize(oSettings, oSignal);
        oModule.InitializeModule();
        ASSERT_EQ(oModule.GetDriversCount(), 2u);
        xCKmGameOptions oOptions;
        oOptions.CreateDefault();
        oOptions.m_sAudioOutput = "USB Headset"_xs;
        oOptions.ApplySoundSettings();
        EXPECT_EQ(oModule.GetCurrentDriver(), 1);
        // The driver is 1 at this point, so ending at 0 shows that an unknown name makes a
        // selection and does not just leave the current one.
        oOptions.m_sAudioOutput = "Bluetooth"_xs;
        oOptions.ApplySoundSettings();
        EXPECT_EQ(oModule.GetCurrentDriver(), 0);
        oModule.TerminateModule();
    }
    xHost::ResetFModHost();
}

// The master volume reaches the master event category and the music; with no
// event system running only the music follows.
TEST_F(xCKmGameOptionsTest, TheMasterVolumeSetsTheMasterEventCategoryAndTheMusic)
{
    xStartReflectionForTests();
    xHost::ResetFModHost();
    // The options reach the audio module through this shared pointer, so the old one is kept and
    // put back at the end.
    xIAudioModule* const pOldModule = *xIAudioModule::_GrabPointer();
    *xIAudioModule::_GrabPointer() = &g_oFModAudioModule;
    xCKmGameOptions oOptions;
    oOptions.CreateDefault();

    // The module is not initialised yet, so there is no event category to set; the call must still
    // reach the music volume.
    oOptions.SetMasterVolume(0.4f);
    EXPECT_FLOAT_EQ(g_oFModAudioModule.GetGlobalMusicVolume(), 0.4f);

    // Has to come before InitializeModule, which then provides the master category asked for next.
    g_oFModAudioModule.SetRequiresEvents();
    g_oFModAudioModule.InitializeModule();
    FMOD::EventCategory* const pMaster = g_oFModAudioModule.GetMasterEventCategory();
    ASSERT_NE(pMaster, nullptr);
    oOptions.SetMasterVolume(0.25f);
    // Starts outside the volume range, so a call that wrote nothing would not pass for a real
    // volume.
    float fVolume = -1.0f;
    ASSERT_EQ(pMaster->getVolume(&fVolume), FMOD_OK);
    EXPECT_FLOAT_EQ(fVolume, 0.25f);
    EXPECT_FLOAT_EQ(g_oFModAudioModule.GetGlobalMusicVolume(), 0.25f);
    // Zero is a valid volume and must be passed on like any other, here through ApplySoundSettings
    // and the stored field.
    oOptions.m_fMasterVolume = 0.0f;
    oOptions.ApplySoundSettings();
    ASSERT_EQ(pMaster->getVolume(&fVolume), FMOD_OK);
    EXPECT_FLOAT_EQ(fVolume, 0.0f);

    // The module is a global that outlives this test, so its music volume, running state and event
    // flag are put back before the pointer and the host.
    g_oFModAudioModule.SetGlobalMusicVolume(1.0f);
    g_oFModAudioModule.TerminateModule();
    g_oFModAudioModule.m_bRequiresEvents = false;
    *xIAudioModule::_GrabPointer() = pOldModule;
    xHost::ResetFModHost();
}
