// The application base: kernel start-up and shut-down around the frames.
#include "Common/Kernel/Application/xApplication.h"

#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"
#include "Common/Kernel/Application/xKernelMain.h"
#include "Common/Kernel/Application/xPlatform.h"

namespace
{
constexpr xCTStr<char> c_sDefaultApplicationName("XEngine application", true, true);
} // namespace

// Returns the constant itself, so the reference stays valid for the whole run.
xCTStr<char> const& xIApplication::GetDefaultName()
{
    return c_sDefaultApplicationName;
}

xIApplication::xIApplication() : xIApplication(c_sDefaultApplicationName)
{
}

xIApplication::xIApplication(xCTStr<char> const& name)
    : m_sName(name.IsEmpty() ? c_sDefaultApplicationName : name), m_bInitialized(false)
{
    // Uses m_sName rather than the parameter, so an empty argument publishes the default name.
    xPlatform::SetApplicationName(m_sName);
}

xIApplication::~xIApplication()
{
    // Done in the body because m_sName is destroyed only after it.
    xPlatform::SetApplicationName(xCTStr<char>());
    // The command line and the base leave their singletons as they go.
}

bool xIApplication::IsKind(unsigned int kind) const
{
    return kind == 0;
}

void xIApplication::Initialize()
{
    // Terminate resets the flag, so Initialize, Terminate, Initialize passes.
    if (m_bInitialized)
        xFATAL_STOP();
    xKernelMainInit();
    // Set last: IsInitialized still answers false while the kernel starts.
    m_bInitialized = true;
}

void xIApplication::Terminate()
{
    if (!m_bInitialized)
        xFATAL_STOP();
    xKernelMainTerminate();
    m_bInitialized = false;
}

void xIApplication::Run()
{
}

bool xIApplication::MustTerminate() const
{
    // An application that does not override this runs no frame in RunUntilMustTerminate.
    return true;
}

void xIApplication::OnLowMemory()
{
}

void xIApplication::OnPause()
{
}

void xIApplication::RunUntilMustTerminate()
{
    // Asked only between frames, so a frame that brings about the end still completes.
    while (!MustTerminate())
        Run();
}
