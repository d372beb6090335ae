// The launch and command-line modes and the application's identity.
#include "Common/Kernel/Application/xPlatform.h"

#include <cstring>

namespace
{
// A process-wide text: shares constant texts, copies the others.
struct xSIdentityText
{
    static constexpr unsigned c_uMaxLength = 64;

    void Set(xCTStr<char> const& text)
    {
        if (text.IsConst())
        {
            m_sText = text;
            return;
        }
        unsigned const uLength = text.GetLength() < c_uMaxLength ? text.GetLength() : c_uMaxLength;
        // The text may be this buffer itself.
        std::memmove(m_acBuffer, text.Sz(), uLength);
        m_acBuffer[uLength] = 0;
        m_sText = xCTStr<char>(m_acBuffer, uLength, false, true);
    }

    xCTStr<char> m_sText;
    char m_acBuffer[c_uMaxLength + 1];
};

// Constant-initialised: the application global sets its name during static
// initialisation, whatever the order of the units.
constinit xSIdentityText g_oApplicationName{xCTStr<char>("XEngine", true, true), {}};
constinit xSIdentityText g_oApplicationBuildId{xCTStr<char>("Dev", true, true), {}};
constinit xUInt32 g_uApplicationBuildNumber = 0;
constinit xPlatform::ELaunchMode::Type g_eLaunchMode = xPlatform::ELaunchMode::eDemo;
constinit bool g_bCommandLineMode = false;
} // namespace

void xPlatform::SetLaunchMode(ELaunchMode::Type mode)
{
    g_eLaunchMode = mode;
}

xPlatform::ELaunchMode::Type xPlatform::GetLaunchMode()
{
    return g_eLaunchMode;
}

void xPlatform::SetCommandLineMode(bool commandLineMode)
{
    g_bCommandLineMode = commandLineMode;
}

bool xPlatform::IsCommandLineMode()
{
    return g_bCommandLineMode;
}

void xPlatform::SetApplicationName(xCTStr<char> const& name)
{
    g_oApplicationName.Set(name);
}

xCTStr<char> const& xPlatform::GetApplicationName()
{
    return g_oApplicationName.m_sText;
}

void xPlatform::SetApplicationBuildId(xCTStr<char> const& buildId)
{
    g_oApplicationBuildId.Set(buildId);
}

xCTStr<char> const& xPlatform::GetApplicationBuildId()
{
    return g_oApplicationBuildId.m_sText;
}

void xPlatform::SetApplicationBuildNumber(unsigned int buildNumber)
{
    g_uApplicationBuildNumber = buildNumber;
}

unsigned int xPlatform::GetApplicationBuildNumber()
{
    return g_uApplicationBuildNumber;
}
