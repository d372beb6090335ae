// The test game's player files, rewritten every frame and checked at start.
#pragma once

#include <string>

class xCLauncherTestRewrite
{
public:
    // The files go into the folder; starts reflection for their classes.
    explicit xCLauncherTestRewrite(std::string const& folder);
    // Logs "rewrite check: whole, ..." with each file's frame (or none), or
    // "rewrite check: damaged <file>: <why>".
    void CheckFiles();
    // The three files, each replaced as a whole, for the next frame's number;
    // then the game's files through its saves manager.
    void RewriteFiles();
    // One saves-manager frame, and a new request when the manager is free.
    void RewriteGameFiles();

private:
    std::string m_sProfile;
    std::string m_sSettings;
    std::string m_sAchievements;
    std::string m_sGameProgress;
    std::string m_sGameProfile;
    std::string m_sGameOptions;
    unsigned m_uFrame = 0;
    bool m_bFailureLogged = false;
};
