// A resource root in a test folder, with an archive manager of its own that
// stays the manager singleton for the test.
#pragma once

#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Tests/Support/xTestFolder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class xCArchiveTestFixture : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        m_sRoot = Path("Res/");
        std::filesystem::create_directories(m_sRoot);
        m_pOldManager = xCArchiveManager::GetInstance();
        m_pManager = std::make_unique<xCArchiveManager>();
        m_pOldCommandLine = xCCommandLine::GetInstance();
        SetCommandLine({});
    }
    void TearDown() override
    {
        m_pManager->ShutDown();
        m_pManager.reset();
        *xCArchiveManager::_GrabPointer() = m_pOldManager;
        m_pCommandLine.reset();
        *xCCommandLine::_GrabPointer() = m_pOldCommandLine;
        xCTestFolder::TearDown();
    }

    // A file below the root, with its folders.
    void MakeRootFile(std::string const& name, std::string const& content = "x")
    {
        std::filesystem::create_directories(std::filesystem::path(m_sRoot + name).parent_path());
        std::ofstream(m_sRoot + name, std::ios::binary) << content;
    }
    void SetCommandLine(std::vector<char const*> const& arguments)
    {
        m_pCommandLine = std::make_unique<xCCommandLine>(int(arguments.size()), arguments.data());
    }
    // Init on the root, then a scan with the given engine settings (none when empty).
    bool Scan(std::string const& settings = "[Debug]\nUseRscCache=0\n", std::string const& root = std::string())
    {
        m_pManager->Init(xCTStr<char>((root.empty() ? m_sRoot : root).c_str()));
        MakeFile("engine.ini", settings);
        xCConfigFile oSettings;
        oSettings.Open(xCTStr<char>(Path("engine.ini").c_str()));
        return m_pManager->ScanArchives(oSettings);
    }
    xCArchive* Archive(char const* name) { return m_pManager->FindArchive(xCTStr<char>(name), false); }

    std::string m_sRoot;
    std::unique_ptr<xCArchiveManager> m_pManager;
    std::unique_ptr<xCCommandLine> m_pCommandLine;
    xCCommandLine* m_pOldCommandLine = nullptr;
    xCArchiveManager* m_pOldManager = nullptr;
};
