// The test game's player files: a profile (binary), the engine settings (ini)
// and the achievements (text), all rewritten every frame with the frame's
// number in every part of them, so a file cut or mixed by a kill shows at the
// next start. scripts/kill-rewrite.sh kills such runs at random moments.
#include "Tests/Launcher/Game/xLauncherTestRewrite.h"

#include "Common/Basis/Achievements/xAchievement.h"
#include "Common/Basis/Achievements/xLocalAchievementsManager.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Saves/xUserProfile.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Kernel/Streams/xMiniIni.h"
#include "Platform/Android/xAndroidLog.h"

#include <android/log.h>

#include <algorithm>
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
    bool Serialize(xISerializer& serializer) override { return m_oManager.Serialize(serializer, "Completed"); }

    xCLocalAchievementsManager m_oManager;
};
xREGISTER_CLASS(xCRewriteAchievements);

constexpr unsigned c_uAchievementsCount = 200;
constexpr unsigned c_uPadLength = 400;

void Log(std::string const& text)
{
    xAndroid::LogPrint(ANDROID_LOG_INFO, "xLauncherTestGame", "%s", text.c_str());
}

// Some 16 KB, so that a write takes several system calls.
std::string ProfileText(unsigned frame)
{
    std::string const sUnit = "frame " + std::to_string(frame) + ";";
    std::string sText;
    while (sText.size() < 16384)
        sText += sUnit;
    return sText;
}

std::string AchievementName(unsigned frame, unsigned index)
{
    return "done_" + std::to_string(frame) + "_" + std::to_string(index);
}

bool Exists(std::string const& path)
{
    struct stat oStat;
    return stat(path.c_str(), &oStat) == 0;
}

// The frame the profile was written in; an empty reason when it is whole.
std::string CheckProfile(std::string const& path, unsigned& frame)
{
    xCUserProfile oProfile;
    if (!xISerializable::LoadContentFromFile(oProfile, xCTStr<char>(path.c_str()), true))
        return "does not load";
    frame = oProfile.m_uValue1;
    std::string const sExpected = ProfileText(frame);
    for (xCTString<char> const* pText :
         {&oProfile.m_sText1, &oProfile.m_sText2, &oProfile.m_sText3, &oProfile.m_sText4, &oProfile.m_sText5})
        if (sExpected != pText->Sz())
            return "a text is not of frame " + std::to_string(frame);
    if (oProfile.m_uValue2 != (frame ^ 0x5a5au))
        return "its two numbers disagree";
    return std::string();
}

// The pad: the frame's number, then 'p' up to its length.
std::string SettingsPad(unsigned frame)
{
    std::string sPad = std::to_string(frame);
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
    unsigned const uPadFrame = unsigned(std::strtoul(sPad.Sz(), nullptr, 10));
    if (SettingsPad(uPadFrame) != sPad.Sz() || uPadFrame > frame)
        return "its pad is damaged";
    if (!oFile.ReadUInt("Test", "Check", uCheck))
        return uPadFrame == 1 ? std::string() : "misses its check";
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
    if (vsCompleted.GetCount() != c_uAchievementsCount)
        return "holds " + std::to_string(vsCompleted.GetCount()) + " names";
    frame = unsigned(std::stoul(std::string(vsCompleted[0].Sz()).substr(5)));
    for (unsigned i = 0; i < c_uAchievementsCount; ++i)
        if (AchievementName(frame, i) != vsCompleted[i].Sz())
            return "name " + std::to_string(i) + " is not of frame " + std::to_string(frame);
    return std::string();
}
} // namespace

xCLauncherTestRewrite::xCLauncherTestRewrite(std::string const& folder)
    : m_sProfile(folder + "/profile.sav"), m_sSettings(folder + "/EngineSettings.ini"),
      m_sAchievements(folder + "/achievements.xt")
{
    // The reflection passes the engine's start-up would run.
    xCGlobalFunction::Sort();
    xCGlobalFunction::InvokeAll(true, c_uReflectionFinalNamesPriority, xSGlobalFunctionPriority::eReflectionClasses + 1);
}

void xCLauncherTestRewrite::CheckFiles()
{
    struct xSFile
    {
        char const* m_szName;
        std::string const& m_sPath;
        std::string (*m_pCheck)(std::string const&, unsigned&);
    };
    std::string sFrames;
    unsigned uLatest = 0;
    for (xSFile const& oFile : {xSFile{"profile", m_sProfile, &CheckProfile},
                                xSFile{"settings", m_sSettings, &CheckSettings},
                                xSFile{"achievements", m_sAchievements, &CheckAchievements}})
    {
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
        uLatest = std::max(uLatest, uFrame);
    }
    Log("rewrite check: whole," + sFrames);
    // Later frames go on from the latest, so numbers only grow.
    m_uFrame = uLatest;
}

void xCLauncherTestRewrite::RewriteFiles()
{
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
    bWritten = ini_puts("Test", "Frame", sFrame.c_str(), m_sSettings.c_str()) != 0 && bWritten;
    bWritten = ini_puts("Test", "Pad", SettingsPad(m_uFrame).c_str(), m_sSettings.c_str()) != 0 && bWritten;
    bWritten = ini_puts("Test", "Check", sFrame.c_str(), m_sSettings.c_str()) != 0 && bWritten;

    xCRewriteAchievements oAchievements;
    for (unsigned i = 0; i < c_uAchievementsCount; ++i)
    {
        xCAchievement oAchievement(xCTStr<char>(AchievementName(m_uFrame, i).c_str()), i, 0, xCTStr<char>());
        oAchievements.m_oManager._CompleteAchievement(oAchievement);
    }
    bWritten = xISerializable::SaveContentToFile(oAchievements, xCTStr<char>(m_sAchievements.c_str()), false) &&
               bWritten;
    if (!bWritten && !m_bFailureLogged)
    {
        Log("rewrite: a file could not be written in frame " + sFrame);
        m_bFailureLogged = true;
    }
}
