// The test game's player files: a profile (binary), the engine settings (ini)
// and the achievements (text), all rewritten every frame with the frame's
// number in every part of them, so a file cut or mixed by a kill shows at the
// next start; and the game's three player files (progress, profile, options)
// written through its saves manager as often as it takes them.
// scripts/kill-rewrite.sh kills such runs at random moments.
#include "Tests/Launcher/Game/xLauncherTestRewrite.h"

#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Saves/xUserProfile.h"
#include "Common/Input/Achievements/xAchievement.h"
#include "Common/Input/Achievements/xLocalAchievementsManager.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Kernel/Streams/xMiniIni.h"
#include "Game/Saves/xKmGameSave.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Saves/xKmSavesManager.h"
#include "Platform/Android/xAndroidLog.h"

#include <android/log.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace
{
// The completed names of the local achievements, as the profile keeps them.
class xCRewriteAchievements : public xISerializable
{
    xMETA_CLASS(xCRewriteAchievements, xISerializable, 0x0B1C0001u);

public:
    // Loading and saving both come through here, so the names are read back under the same
    // "Completed" they were written with.
    bool Serialize(xISerializer& serializer) override { return m_oManager.Serialize(serializer, "Completed"); }

    xCLocalAchievementsManager m_oManager;
};
xREGISTER_CLASS(xCRewriteAchievements);

// CheckAchievements wants exactly this many names, so after a change here files left by earlier
// runs are reported as damaged.
constexpr unsigned c_uAchievementsCount = 200;
constexpr unsigned c_uPadLength = 400;

void Log(std::string const& text)
{
    // The text goes in as an argument, not as the format, so a percent sign in a path or reason is
    // printed as it is.
    xAndroid::LogPrint(ANDROID_LOG_INFO, "xLauncherTestGame", "%s", text.c_str());
}

// Some 16 KB, so that a write takes several system calls.
std::string ProfileText(unsigned frame)
{
    std::string const sUnit = "frame " + std::to_string(frame) + ";";
    std::string sText;
    // Whole units only, so the length can pass 16384: "frame 7;" is 8 characters and fits exactly
    // 2048 times, while "frame 12;" is 9 and ends at 16389.
    while (sText.size() < 16384)
        sText += sUnit;
    return sText;
}

std::string AchievementName(unsigned frame, unsigned index)
{
    // CheckAchievements skips the five characters of "done_" to find the frame, so the prefix and
    // that offset must change together.
    return "done_" + std::to_string(frame) + "_" + std::to_string(index);
}

bool Exists(std::string const& path)
{
    struct stat oStat;
    // Any failure of stat counts as absence, so a path that cannot be reached is also reported as
    // "none".
    return stat(path.c_str(), &oStat) == 0;
}

// The frame the profile was written in; an empty reason when it is whole.
std::string CheckProfile(std::string const& path, unsigned& frame)
{
    xCUserProfile oProfile;
    // The last argument must be the one RewriteFiles saves with: true for this file, false for the
    // achievements.
    if (!xISerializable::LoadContentFromFile(oProfile, xCTStr<char>(path.c_str()), true))
        return "does not load";
    frame = oProfile.m_uValue1;
    // The frame is taken from one number and all the rest is built again from it, so a part left
    // over from another frame cannot match.
    std::string const sExpected = ProfileText(frame);
    for (xCTString<char> const* pText :
         {&oProfile.m_sText1, &oProfile.m_sText2, &oProfile.m_sText3, &oProfile.m_sText4, &oProfile.m_sText5})
        if (sExpected != pText->Sz())
            return "a text is not of frame " + std::to_string(frame);
    // For frame 5 the second number is 0x5a5f. The mask keeps the two from being equal, so a
    // number copied or zeroed in both places is caught.
    if (oProfile.m_uValue2 != (frame ^ 0x5a5au))
        return "its two numbers disagree";
    return std::string();
}

// The pad: the frame's number, then 'p' up to its length.
std::string SettingsPad(unsigned frame)
{
    std::string sPad = std::to_string(frame);
    // Frame 12 gives "12" and 398 times 'p'. The letter also ends the number when CheckSettings
    // parses it back.
    sPad.resize(c_uPadLength, 'p');
    return sPad;
}

std::string CheckSettings(std::string const& path, unsigned& frame)
{
    xCConfigFile oFile;
    if (!oFile.Open(xCTStr<char>(path.c_str())))
        return "does not open";
    unsigned uCheck = 0;
    xCTString<char> sPad;
    if (!oFile.ReadUInt("Test", "Frame", frame))
        return "misses its frame";
    // Each key is one rewrite, in the order frame, pad, check, and numbers
    // only grow: a kill between two leaves the later keys behind.
    if (!oFile.ReadString("Test", "Pad", sPad))
        return frame == 1 ? std::string() : "misses its pad";
    // The parse stops at the first 'p', and the pad is then rebuilt from that number and compared
    // whole. With the frame key at 8, a pad of 7 passes, as after a kill between the two writes,
    // but a pad of 9 does not.
    unsigned const uPadFrame = unsigned(std::strtoul(sPad.Sz(), nullptr, 10));
    if (SettingsPad(uPadFrame) != sPad.Sz() || uPadFrame > frame)
        return "its pad is damaged";
    if (!oFile.ReadUInt("Test", "Check", uCheck))
        return uPadFrame == 1 ? std::string() : "misses its check";
    // Older is fine, newer is not: frame 8, pad 8 and check 7 is what a kill before the last write
    // leaves.
    if (uCheck > uPadFrame)
        return "its check is of frame " + std::to_string(uCheck) + ", after its pad";
    return std::string();
}

std::string CheckAchievements(std::string const& path, unsigned& frame)
{
    xCRewriteAchievements oAchievements;
    if (!xISerializable::LoadContentFromFile(oAchievements, xCTStr<char>(path.c_str()), false))
        return "does not load";
    auto const& vsCompleted = oAchievements.m_oManager.GetCompleted();
    // Must come before the reads below, which index the first name and then all 200.
    if (vsCompleted.GetCount() != c_uAchievementsCount)
        return "holds " + std::to_string(vsCompleted.GetCount()) + " names";
    // From "done_42_0" the substring is "42_0", and the parse stops at the underscore with 42.
    frame = unsigned(std::stoul(std::string(vsCompleted[0].Sz()).substr(5)));
    // Compares by position, so the names must also come back in the order they were completed.
    for (unsigned i = 0; i < c_uAchievementsCount; ++i)
        if (AchievementName(frame, i) != vsCompleted[i].Sz())
            return "name " + std::to_string(i) + " is not of frame " + std::to_string(frame);
    return std::string();
}
// The game's files: the frame is the progress's play time and its state
// entries' values, the profile's games count and its progress names, and the
// options' text.
constexpr unsigned c_uProgressEntries = 3000;

std::string GameFrameName(unsigned frame, unsigned index)
{
    return "Level:Switch_" + std::to_string(index) + "_of_frame_" + std::to_string(frame);
}

std::string CheckGameProgress(std::string const& path, unsigned& frame)
{
    xCKmGameSave oSave;
    if (!oSave.LoadSavegameFromFile(xCTStr<char>(path.c_str())))
        return "does not load";
    frame = unsigned(oSave.GetPlayTime());
    auto const& rEntries = oSave.GetStateSave().GetMultiEntries();
    // Keeps the loop below within the entries, and catches a list that is cut short or holds more
    // than one frame's worth.
    if (rEntries.GetCount() != c_uProgressEntries)
        return "holds " + std::to_string(rEntries.GetCount()) + " entries";
    for (unsigned i = 0; i < c_uProgressEntries; ++i)
        if (rEntries[i]->m_uState != frame)
            return "entry " + std::to_string(i) + " is not of frame " + std::to_string(frame);
    return std::string();
}

std::string CheckGameProfile(std::string const& path, unsigned& frame)
{
    xCKmProfile oProfile;
    if (!xISerializable::LoadContentFromFile(oProfile, xCTStr<char>(path.c_str()), true))
        return "does not load";
    frame = oProfile.m_uTotalGamesCount;
    // The count is tested first, so the name at 0 is read only when there is one.
    if (oProfile.m_vsProgressNames.GetCount() != 1 || GameFrameName(frame, 0) != oProfile.m_vsProgressNames[0].Sz())
        return "its progress name is not of frame " + std::to_string(frame);
    return std::string();
}

std::string CheckGameOptions(std::string const& path, unsigned& frame)
{
    std::FILE* const pFile = std::fopen(path.c_str(), "rb");
    if (!pFile)
        return "does not open";
    std::string sText;
    char acBuffer[4096];
    // A read error ends the loop just as the end of the file does; the shortened text then fails
    // the comparison below.
    for (std::size_t u; (u = std::fread(acBuffer, 1, sizeof acBuffer, pFile)) > 0;)
        sText.append(acBuffer, u);
    std::fclose(pFile);
    // Skips the six characters of "frame ". The minimum keeps the pointer within a shorter text:
    // an empty file gives offset 0 and frame 0, and then fails against the full text of frame 0.
    frame = unsigned(std::strtoul(sText.c_str() + std::min<std::size_t>(sText.size(), 6), nullptr, 10));
    if (sText != ProfileText(frame))
        return "is not all of frame " + std::to_string(frame);
    return std::string();
}

xTKmBytes Bytes(xCMemoryBinaryStream const& stream)
{
    return xTKmBytes(stream.GetContent().GetData(), stream.GetContent().GetCount());
}
} // namespace

xCLauncherTestRewrite::xCLauncherTestRewrite(std::string const& folder)
    : m_sProfile(folder + "/profile.sav"), m_sSettings(folder + "/EngineSettings.ini"),
      m_sAchievements(folder + "/achievements.xt")
{
    // The reflection passes the engine's start-up would run.
    xCGlobalFunction::Sort();
    xCGlobalFunction::InvokeAll(true, c_uReflectionFinalNamesPriority, xSGlobalFunctionPriority::eReflectionClasses + 1);
    g_oKmSavesMgr.Initialize();
    // These three paths come from the game's own functions, not from the folder given to the
    // constructor.
    xCTString<char> sProgress, sProfile, sOptions;
    xKmGetGameProgressFilePath(sProgress);
    xKmGetProfileSaveFilePath(sProfile);
    xKmGetGameOptionsFilePath(sOptions);
    m_sGameProgress = sProgress.Sz();
    m_sGameProfile = sProfile.Sz();
    m_sGameOptions = sOptions.Sz();
}

// Call it before the first RewriteFiles, since it sets the number the rewrites go on from. The
// first damaged file ends the check: the files after it are not looked at and m_uFrame keeps its
// value.
void xCLauncherTestRewrite::CheckFiles()
{
    struct xSFile
    {
        char const* m_szName;
        std::string const& m_sPath;
        // Returns an empty reason for a whole file and stores the frame it found in the second
        // argument.
        std::string (*m_pCheck)(std::string const&, unsigned&);
    };
    std::string sFrames;
    unsigned uLatest = 0;
    for (xSFile const& oFile : {xSFile{"profile", m_sProfile, &CheckProfile},
                                xSFile{"settings", m_sSettings, &CheckSettings},
                                xSFile{"achievements", m_sAchievements, &CheckAchievements},
                                xSFile{"game progress", m_sGameProgress, &CheckGameProgress},
                                xSFile{"game profile", m_sGameProfile, &CheckGameProfile},
                                xSFile{"game options", m_sGameOptions, &CheckGameOptions}})
    {
        // A missing file is no damage: a first run has none, and a kill can come before a file's
        // first write.
        if (!Exists(oFile.m_sPath))
        {
            sFrames += std::string(" ") + oFile.m_szName + " none";
            continue;
        }
        unsigned uFrame = 0;
        std::string const sWhy = oFile.m_pCheck(oFile.m_sPath, uFrame);
        if (!sWhy.empty())
        {
            Log(std::string("rewrite check: damaged ") + oFile.m_szName + ": " + sWhy);
            return;
        }
        sFrames += std::string(" ") + oFile.m_szName + " " + std::to_string(uFrame);
        // The files may rightly differ: with the profile at 12 and the achievements at 11, the
        // next rewrite is frame 13.
        uLatest = std::max(uLatest, uFrame);
    }
    Log("rewrite check: whole," + sFrames);
    // Later frames go on from the latest, so numbers only grow.
    m_uFrame = uLatest;
}

void xCLauncherTestRewrite::RewriteFiles()
{
    // Counted up before use, so a fresh folder starts at frame 1, the one frame for which
    // CheckSettings accepts missing later keys.
    ++m_uFrame;
    xCUserProfile oProfile;
    std::string const sText = ProfileText(m_uFrame);
    for (xCTString<char>* pText :
         {&oProfile.m_sText1, &oProfile.m_sText2, &oProfile.m_sText3, &oProfile.m_sText4, &oProfile.m_sText5})
        *pText = xCTStr<char>(sText.c_str());
    oProfile.m_uValue1 = m_uFrame;
    oProfile.m_uValue2 = m_uFrame ^ 0x5a5au;
    bool bWritten = xISerializable::SaveContentToFile(oProfile, xCTStr<char>(m_sProfile.c_str()), true);

    std::string const sFrame = std::to_string(m_uFrame);
    // The write stands left of the && so that it runs even when an earlier one failed. The order
    // frame, pad, check is what CheckSettings relies on.
    bWritten = ini_puts("Test", "Frame", sFrame.c_str(), m_sSettings.c_str()) != 0 && bWritten;
    bWritten = ini_puts("Test", "Pad", SettingsPad(m_uFrame).c_str(), m_sSettings.c_str()) != 0 && bWritten;
    bWritten = ini_puts("Test", "Check", sFrame.c_str(), m_sSettings.c_str()) != 0 && bWritten;

    xCRewriteAchievements oAchievements;
    // The manager is new each frame, so the file holds this frame's 200 names and none from
    // before.
    for (unsigned i = 0; i < c_uAchievementsCount; ++i)
    {
        xCAchievement oAchievement(xCTStr<char>(AchievementName(m_uFrame, i).c_str()), i, 0, xCTStr<char>());
        oAchievements.m_oManager._CompleteAchievement(oAchievement);
    }
    bWritten = xISerializable::SaveContentToFile(oAchievements, xCTStr<char>(m_sAchievements.c_str()), false) &&
               bWritten;
    // Its outcome does not enter bWritten, so the failure message below speaks only for the three
    // files written directly above.
    RewriteGameFiles();
    // Logged once per run, as a lasting failure would otherwise repeat every frame.
    if (!bWritten && !m_bFailureLogged)
    {
        Log("rewrite: a file could not be written in frame " + sFrame);
        m_bFailureLogged = true;
    }
}

void xCLauncherTestRewrite::RewriteGameFiles()
{
    xSTime oTime;
    // A fixed step, whatever time really passed between two frames.
    oTime.Increment(1.0f / 30.0f);
    g_oKmSavesMgr.Update(oTime);
    // Skips the frame while the manager is busy or still keeps the last options, so the game's
    // files can skip numbers and lag behind the other three.
    if (!g_oKmSavesMgr.IsAvailable() || g_oKmSavesMgr.HasKeptRequest(xCKmSavesManager::xSFileKind::eOptions))
        return;
    // A progress save with the profile, then the options kept until the
    // manager is free: each of the three files is replaced in turn.
    xCKmGameSave oSave;
    for (unsigned i = 0; i < c_uProgressEntries; ++i)
        oSave.GrabStateSave().AddMultiEntry(xCTStr<char>(GameFrameName(m_uFrame, i).c_str())).m_uState = m_uFrame;
    // A float holds every whole number only up to 16777216; within that range the frame reads back
    // exactly in CheckGameProgress.
    oSave.SetPlayTime(float(m_uFrame));
    xCKmProfile oProfile;
    oProfile.m_uTotalGamesCount = m_uFrame;
    // Gives the profile the single progress name that CheckGameProfile expects.
    oProfile.SetAchievementProgress(xCTStr<char>(GameFrameName(m_uFrame, 0).c_str()), 0, 1);
    xCMemoryBinaryStream oProgressBytes, oProfileBytes;
    // Both are serialized before either is handed over, so a failure starts no save and a progress
    // never goes out without its profile.
    if (!xISerializable::SaveContentToBinaryStream(oSave, oProgressBytes) ||
        !xISerializable::SaveContentToBinaryStream(oProfile, oProfileBytes))
        return;
    g_oKmSavesMgr.StartSavingProgress(Bytes(oProgressBytes), Bytes(oProfileBytes), -1.0f);
    std::string const sOptions = ProfileText(m_uFrame);
    // Asked for right after the progress save; the test at the top holds back the next round while
    // this request is still kept.
    g_oKmSavesMgr.SaveContentToUserFile(
        xTKmBytes(reinterpret_cast<unsigned char const*>(sOptions.data()), unsigned(sOptions.size())),
        xCKmSavesManager::xSFileKind::eOptions, -1.0f);
}
