// A stand-in for a user at the launcher's window: finds the window by its
// title on the X display and sends it key presses (one held long enough to
// repeat), releases and a drag with the left mouse button, then says so.
// With X_TEST_SENDER=desktop it plays the desktop instead: a key held while
// the window loses the keyboard focus, the focus given back, the window
// minimised (unmapped) and shown again, then resized.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr char c_szTitle[] = "Kestrel Moor";
// Long enough apart for the game to fold each in its own frames.
constexpr useconds_t c_uGapUs = 150000;

Window FindWindow(Display* display, Window window)
{
    char* szName = nullptr;
    if (XFetchName(display, window, &szName) && szName)
    {
        bool const bFound = std::strcmp(szName, c_szTitle) == 0;
        XFree(szName);
        if (bFound)
            return window;
    }
    Window oRoot, oParent, *pChildren = nullptr;
    unsigned uCount = 0;
    if (!XQueryTree(display, window, &oRoot, &oParent, &pChildren, &uCount))
        return 0;
    Window oFound = 0;
    for (unsigned i = 0; i < uCount && !oFound; ++i)
        oFound = FindWindow(display, pChildren[i]);
    if (pChildren)
        XFree(pChildren);
    return oFound;
}

void SendKey(Display* display, Window window, KeySym keySym, bool press)
{
    XEvent oEvent;
    std::memset(&oEvent, 0, sizeof(oEvent));
    oEvent.xkey.type = press ? KeyPress : KeyRelease;
    oEvent.xkey.display = display;
    oEvent.xkey.window = window;
    oEvent.xkey.root = DefaultRootWindow(display);
    oEvent.xkey.keycode = XKeysymToKeycode(display, keySym);
    oEvent.xkey.same_screen = True;
    XSendEvent(display, window, True, press ? KeyPressMask : KeyReleaseMask, &oEvent);
    XFlush(display);
    usleep(c_uGapUs);
}

void SendButton(Display* display, Window window, int type, int x, int y)
{
    XEvent oEvent;
    std::memset(&oEvent, 0, sizeof(oEvent));
    oEvent.type = type;
    oEvent.xbutton.display = display;
    oEvent.xbutton.window = window;
    oEvent.xbutton.root = DefaultRootWindow(display);
    oEvent.xbutton.button = Button1;
    oEvent.xbutton.x = x;
    oEvent.xbutton.y = y;
    oEvent.xbutton.same_screen = True;
    oEvent.xbutton.state = type == ButtonPress ? 0 : Button1Mask;
    long const iMask = type == ButtonPress ? ButtonPressMask : type == ButtonRelease ? ButtonReleaseMask : Button1MotionMask;
    XSendEvent(display, window, True, iMask, &oEvent);
    XFlush(display);
    usleep(c_uGapUs);
}
} // namespace

int main()
{
    Display* const pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay)
    {
        std::fprintf(stderr, "xLauncherX11Sender: no X display\n");
        return 1;
    }
    Window oWindow = 0;
    for (int i = 0; i < 200 && !(oWindow = FindWindow(pDisplay, DefaultRootWindow(pDisplay))); ++i)
        usleep(50000);
    if (!oWindow)
    {
        std::fprintf(stderr, "xLauncherX11Sender: no window \"%s\"\n", c_szTitle);
        XCloseDisplay(pDisplay);
        return 1;
    }
    // The activity is shown a little after its window, and the game starts
    // its input module after that; the launcher holds input until then. A
    // game that says when it is ready (X_TEST_READY_FILE) is waited for, up
    // to half a minute: the desktop's changes before then reach no activity.
    if (char const* const szReady = std::getenv("X_TEST_READY_FILE"))
    {
        for (int i = 0; i < 600 && access(szReady, F_OK) != 0; ++i)
            usleep(50000);
        usleep(200000);
    }
    else
        usleep(1000000);
    char const* const szMode = std::getenv("X_TEST_SENDER");
    if (szMode && std::strcmp(szMode, "desktop") == 0)
    {
        XSetInputFocus(pDisplay, oWindow, RevertToNone, CurrentTime);
        SendKey(pDisplay, oWindow, XK_space, true);
        XSetInputFocus(pDisplay, DefaultRootWindow(pDisplay), RevertToNone, CurrentTime);
        XFlush(pDisplay);
        usleep(c_uGapUs);
        XSetInputFocus(pDisplay, oWindow, RevertToNone, CurrentTime);
        XFlush(pDisplay);
        usleep(c_uGapUs);
        XUnmapWindow(pDisplay, oWindow);
        XFlush(pDisplay);
        usleep(c_uGapUs * 2);
        XMapWindow(pDisplay, oWindow);
        XFlush(pDisplay);
        usleep(c_uGapUs * 2);
        XResizeWindow(pDisplay, oWindow, 240, 300);
        XCloseDisplay(pDisplay);
        std::fprintf(stderr, "xLauncherX11Sender: sent\n");
        return 0;
    }
    SendKey(pDisplay, oWindow, XK_Escape, true);
    SendKey(pDisplay, oWindow, XK_Escape, false);
    SendKey(pDisplay, oWindow, XK_Up, true);
    SendKey(pDisplay, oWindow, XK_Up, true);
    SendKey(pDisplay, oWindow, XK_Up, false);
    SendKey(pDisplay, oWindow, XK_BackSpace, true);
    SendKey(pDisplay, oWindow, XK_BackSpace, false);
    SendButton(pDisplay, oWindow, ButtonPress, 30, 40);
    SendButton(pDisplay, oWindow, MotionNotify, 60, 70);
    SendButton(pDisplay, oWindow, ButtonRelease, 60, 70);
    XCloseDisplay(pDisplay);
    std::fprintf(stderr, "xLauncherX11Sender: sent\n");
    return 0;
}
