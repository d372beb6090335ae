// The X11 window behind the launcher's native window.
#include "Platform/Host/Launcher/xLauncherWindow.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <cstdint>

#include <cstdlib>

namespace xLauncher
{
// Owns one X connection and one window on it, and turns X events into the launcher's few kinds of
// input. Open connects, creates the window and returns once it is mapped; after that WaitForInput
// hands out at most one event a call. The stored width and height are the last size known to the
// caller, and Resize and WaitForInput both keep them so that only a real change by the desktop is
// reported. Close releases both resources and may be called repeatedly, and the destructor relies
// on it.
xCLauncherWindow::~xCLauncherWindow()
{
    Close();
}

bool xCLauncherWindow::Open(int width, int height, std::string& error)
{
    // Read only for the message, as XOpenDisplay(nullptr) looks DISPLAY up itself. It is null when
    // the variable is unset, hence the fallback to an empty string below.
    char const* const szName = std::getenv("DISPLAY");
    m_pDisplay = XOpenDisplay(nullptr);
    if (!m_pDisplay)
    {
        error = std::string("cannot open the X display \"") + (szName ? szName : "") +
                "\" (without a desktop, run under xvfb-run)";
        return false;
    }
    int const iScreen = DefaultScreen(m_pDisplay);
    XSetWindowAttributes oAttributes{};
    oAttributes.background_pixel = BlackPixel(m_pDisplay, iScreen);
    // StructureNotifyMask brings the MapNotify that the loop below waits for, and later the resize
    // and hide notices. Button1MotionMask reports motion only while the left button is held, so
    // mere hovering sends nothing.
    oAttributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | Button1MotionMask |
                             StructureNotifyMask | FocusChangeMask;
    m_uWindow = XCreateWindow(m_pDisplay, RootWindow(m_pDisplay, iScreen), 0, 0, unsigned(width), unsigned(height), 0,
                              CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &oAttributes);
    if (!m_uWindow)
    {
        error = "cannot create the X window";
        Close();
        return false;
    }
    XStoreName(m_pDisplay, m_uWindow, "Kestrel Moor");
    m_iWidth = width;
    m_iHeight = height;
    // By joining this protocol the window gets a message when its close button is used, instead of
    // the window manager cutting the connection. The atom is kept to recognise that message in
    // WaitForInput.
    Atom oDelete = XInternAtom(m_pDisplay, "WM_DELETE_WINDOW", False);
    m_uDeleteAtom = oDelete;
    XSetWMProtocols(m_pDisplay, m_uWindow, &oDelete, 1);
    // Held keys repeat as presses alone, as a device's keys do.
    XkbSetDetectableAutoRepeat(m_pDisplay, True, nullptr);
    XMapWindow(m_pDisplay, m_uWindow);
    // Mapping is only a request, and a window manager may carry it out later. Waiting here means
    // the window is mapped when Open returns; events that arrive before the notice are dropped.
    for (XEvent oEvent;;)
    {
        XNextEvent(m_pDisplay, &oEvent);
        if (oEvent.type == MapNotify && oEvent.xmap.window == m_uWindow)
            break;
    }
    return true;
}

void xCLauncherWindow::Resize(int width, int height)
{
    if (!m_pDisplay || !m_uWindow)
        return;
    // Stored before the request, so that a notice of this size arriving later still compares equal
    // in WaitForInput and is not reported.
    m_iWidth = width;
    m_iHeight = height;
    XResizeWindow(m_pDisplay, m_uWindow, unsigned(width), unsigned(height));
    // Waits until the server has handled the request; False keeps the queued events instead of
    // discarding them.
    XSync(m_pDisplay, False);
    // The change's own notices are in the queue now: they are not the
    // desktop's resizes (several rotations in a row would otherwise read as
    // resizes back to the sizes between).
    for (XEvent oEvent; XCheckTypedWindowEvent(m_pDisplay, m_uWindow, ConfigureNotify, &oEvent);)
    {
    }
}

void xCLauncherWindow::Close()
{
    if (!m_pDisplay)
        return;
    // The window is destroyed while its connection is still open. It is 0 when Open failed to
    // create it.
    if (m_uWindow)
        XDestroyWindow(m_pDisplay, m_uWindow);
    XCloseDisplay(m_pDisplay);
    // Clearing both makes a second Close do nothing, and lets Resize and WaitForInput return
    // early.
    m_pDisplay = nullptr;
    m_uWindow = 0;
}

// InputNone can come before the time is up, for an event that is of no interest or for a wake-up,
// so a caller must not take it as proof that timeoutMs has passed.
xCLauncherWindow::EInput xCLauncherWindow::WaitForInput(int timeoutMs, xSInput& input, int wakeFd)
{
    input = xSInput();
    if (!m_pDisplay)
        return InputNone;
    // Xlib may have read events into its own queue already, and poll would not see those on the
    // socket; so the queue is asked first. XPending also sends off buffered requests.
    if (!XPending(m_pDisplay))
    {
        pollfd aoPoll[2] = {{ConnectionNumber(m_pDisplay), POLLIN, 0}, {wakeFd, POLLIN, 0}};
        int const iReady = poll(aoPoll, wakeFd >= 0 ? 2 : 1, timeoutMs);
        if (iReady > 0 && wakeFd >= 0 && (aoPoll[1].revents & POLLIN))
        {
            uint64_t u64Count = 0;
            // Reading the eight-byte counter resets the eventfd. Left unread, it would stay
            // readable and end each later wait at once.
            ssize_t const iRead = read(wakeFd, &u64Count, sizeof(u64Count));
            static_cast<void>(iRead);
        }
        // Asked again because a wake-up, or socket data that makes no whole event, leaves the
        // queue empty, and XNextEvent would then block past the timeout.
        if (iReady <= 0 || !XPending(m_pDisplay))
            return InputNone;
    }
    XEvent oEvent;
    XNextEvent(m_pDisplay, &oEvent);
    switch (oEvent.type)
    {
    case KeyPress:
    case KeyRelease:
        input.m_bPressed = oEvent.type == KeyPress;
        // Index 0 is the symbol without modifiers, so the A key gives the same symbol with Shift
        // held or not.
        input.m_uKeySym = XLookupKeysym(&oEvent.xkey, 0);
        return InputKey;
    case ButtonPress:
    case ButtonRelease:
        input.m_bPressed = oEvent.type == ButtonPress;
        input.m_uButton = oEvent.xbutton.button;
        input.m_iX = oEvent.xbutton.x;
        input.m_iY = oEvent.xbutton.y;
        return InputTouch;
    case MotionNotify:
        input.m_bMotion = true;
        input.m_iX = oEvent.xmotion.x;
        input.m_iY = oEvent.xmotion.y;
        return InputTouch;
    case FocusIn:
    case FocusOut:
        // Only the window's own focus: not the pointer's passing focus, nor
        // the moments of a grab (a window manager's move or menu).
        if (oEvent.xfocus.mode != NotifyNormal || oEvent.xfocus.detail == NotifyPointer ||
            oEvent.xfocus.detail == NotifyInferior)
            return InputNone;
        return oEvent.type == FocusIn ? InputFocusIn : InputFocusOut;
    case UnmapNotify:
        return oEvent.xunmap.window == m_uWindow ? InputHidden : InputNone;
    case MapNotify:
        return oEvent.xmap.window == m_uWindow ? InputShown : InputNone;
    case ConfigureNotify:
        // Moving the window sends this notice too, with the size unchanged: at 1280x720 a notice
        // of 1280x720 is ignored, one of 1024x720 is reported.
        if (oEvent.xconfigure.window != m_uWindow ||
            (oEvent.xconfigure.width == m_iWidth && oEvent.xconfigure.height == m_iHeight))
            return InputNone;
        m_iWidth = input.m_iX = oEvent.xconfigure.width;
        m_iHeight = input.m_iY = oEvent.xconfigure.height;
        return InputResized;
    case ClientMessage:
        // The first data item of a protocol message holds the protocol's atom; it is a signed
        // long, hence the cast.
        if (static_cast<unsigned long>(oEvent.xclient.data.l[0]) == m_uDeleteAtom)
            return InputClose;
        return InputNone;
    default:
        return InputNone;
    }
}
} // namespace xLauncher
