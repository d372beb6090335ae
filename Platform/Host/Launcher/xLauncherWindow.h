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
        InputClose,
        // The desktop's own changes of the window: its keyboard focus came or
        // went, it was minimised or shown again, or resized (m_iX, m_iY: the
        // new size).
        InputFocusIn,
        InputFocusOut,
        InputHidden,
        InputShown,
        InputResized
    };

    xCLauncherWindow() = default;
    xCLauncherWindow(xCLauncherWindow const&) = delete;
    xCLauncherWindow& operator=(xCLauncherWindow const&) = delete;
    ~xCLauncherWindow();

    // Opens the display named by DISPLAY and a mapped window; false with a
    // reason.
    bool Open(int width, int height, std::string& error);
    void Close();
    // The window takes the new size (a rotation swaps them); that change is
    // not reported back as InputResized.
    void Resize(int width, int height);

    // What came with a key or a touch.
    struct xSInput
    {
        // A key or button press (false: a release or a drag).
        bool m_bPressed = false;
        bool m_bMotion = false;
        // Keys: the unshifted key symbol; touches: the button (0 for a drag).
        unsigned long m_uKeySym = 0;
        unsigned m_uButton = 0;
        int m_iX = 0;
        int m_iY = 0;
    };

    unsigned long GetXWindow() const { return m_uWindow; }
    // Waits at most timeoutMs for the next input; InputNone when none came.
    // Key presses and releases are keys (a key held down repeats its press,
    // with no release between); button presses, releases and drags with the
    // left button are touches; the window manager's close button is
    // InputClose.
    // A readable wakeFd (an eventfd, drained here) ends the wait early.
    EInput WaitForInput(int timeoutMs, xSInput& input, int wakeFd = -1);

private:
    Display* m_pDisplay = nullptr;
    unsigned long m_uWindow = 0;
    unsigned long m_uDeleteAtom = 0;
    int m_iWidth = 0;
    int m_iHeight = 0;
};
} // namespace xLauncher
