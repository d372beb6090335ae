// The launcher's X11 window: the game's screen, and the keyboard and mouse
// that stand for the device's keys and touch screen.
#pragma once

#include <string>

typedef struct _XDisplay Display;

namespace xLauncher
{
class xCLauncherWindow
{
public:
    enum EInput
    {
        InputNone,
        InputKey,
        InputTouch,
        InputClose
    };

    xCLauncherWindow() = default;
    xCLauncherWindow(xCLauncherWindow const&) = delete;
    xCLauncherWindow& operator=(xCLauncherWindow const&) = delete;
    ~xCLauncherWindow();

    // Opens the display named by DISPLAY and a mapped window; false with a
    // reason.
    bool Open(int width, int height, std::string& error);
    void Close();

    unsigned long GetXWindow() const { return m_uWindow; }
    // Waits at most timeoutMs for the next input; InputNone when none came.
    // Key presses and releases are keys; button presses, releases and drags
    // are touches; the window manager's close button is InputClose.
    EInput WaitForInput(int timeoutMs);

private:
    Display* m_pDisplay = nullptr;
    unsigned long m_uWindow = 0;
    unsigned long m_uDeleteAtom = 0;
};
} // namespace xLauncher
