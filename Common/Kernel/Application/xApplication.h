// The abstract base of the one application object of the process: it owns
// the command line, starts and stops the kernel and runs the frames.
#pragma once

#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Memory/xSingleton.h"
#include "Common/Kernel/Strings/xStr.h"

class xIApplication : public xCTSingleton<xIApplication>
{
public:
    // Becomes the application singleton, its command line the command-line
    // singleton, and its name the process-wide application name. No name or
    // an empty one gives "XEngine application".
    xIApplication();
    explicit xIApplication(xCTStr<char> const& name);
    xIApplication(xIApplication const&) = delete;
    xIApplication& operator=(xIApplication const&) = delete;
    // Empties the process-wide application name and leaves both singletons.
    virtual ~xIApplication();

    // The base is kind 0; derived applications answer their own kind and pass
    // any other to their base.
    virtual bool IsKind(unsigned int kind) const;
    // Starts the kernel; a second Initialize is a fatal stop. Derived
    // applications call the base first.
    virtual void Initialize();
    // Stops the kernel; without Initialize a fatal stop. Derived applications
    // call the base last.
    virtual void Terminate();
    // One frame.
    virtual void Run();
    virtual bool MustTerminate() const;
    virtual void OnLowMemory();
    // The activity is leaving the screen: the system may end the process
    // from now on without another word.
    virtual void OnPause();

    // Runs frames until MustTerminate answers true (none when it already does).
    void RunUntilMustTerminate();

    xCTStr<char> const& GetName() const { return m_sName; }
    xCCommandLine& GetCommandLine() { return m_oCommandLine; }
    xCCommandLine const& GetCommandLine() const { return m_oCommandLine; }
    bool IsInitialized() const { return m_bInitialized; }

    static xCTStr<char> const& GetDefaultName();

private:
    xCTStr<char> m_sName;
    xCCommandLine m_oCommandLine;
    bool m_bInitialized;
};
