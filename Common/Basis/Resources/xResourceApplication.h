// The application base of programs that read game data: it sets the
// resource root up before anything else reads a file.
#pragma once

#include "Common/Kernel/Application/xApplication.h"
#include "Common/Kernel/Strings/xStr.h"

class xCResourceApplication : public xIApplication
{
public:
    static constexpr unsigned c_uKind = 1;

    xCResourceApplication(xCTStr<char> const& name, xCTStr<char> const& resourceFolder);

    bool IsKind(unsigned int kind) const override;
    void OnLowMemory() override;

    // "-ord=" when given, else the folder given to the constructor.
    xCTStr<char> GetRscDir() const;
    // Computes the resource root and starts the archive manager on it.
    void _SetupRscDir();

private:
    xCTStr<char> m_sResourceFolder;
};

// The start-up function of priority 9501.
void _xResourceApplicationSetupRscDir(bool start);
