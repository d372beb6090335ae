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
    // The three files, each replaced as a whole, for the next frame's number.
    void RewriteFiles();

private:
    std::string m_sProfile;
    std::string m_sSettings;
    std::string m_sAchievements;
    unsigned m_uFrame = 0;
    bool m_bFailureLogged = false;
};
