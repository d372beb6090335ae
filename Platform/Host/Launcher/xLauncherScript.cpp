// The launcher's script format: one timed event a line (GetLauncherScriptUsage
// describes it to the user). The clock starts at the game's first frame: the
// game reads no input before its input module is up, which is only known to
// be so once it draws.
#include "Platform/Host/Launcher/xLauncherScript.h"

#include "Platform/Host/Launcher/xLauncherKeyNames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace
{
using xLauncher::xSScriptEvent;

// Turns script text into a time-ordered vector of events, refusing the first bad line with its
// number. LoadLauncherScript reads a bounded regular file into memory and hands the text to
// ParseLauncherScript, which splits a line into words, looks the event up in c_aEventNames and
// converts its arguments through ParseNumber or the key-name lookup. That table also answers
// GetScriptEventName and GetScriptEventArgumentCount, so parsing and messages agree on names and
// counts. While parsing, the last time, the held keys and the finger's state carry over from line
// to line, since some events are valid only after others.
struct xSEventName
{
    char const* m_szName;
    xSScriptEvent::EKind m_eKind;
    // Exact count, not a maximum. It must not exceed the 4 slots of xSScriptEvent::m_afArguments,
    // because the parser writes that many without a further bound check; touch2 uses all 4.
    unsigned m_uArguments;
};

// Rows are found by searching, so their order is free and need not follow EKind. A new kind needs
// a row here, or no script can name it and GetScriptEventName returns "?" for it.
constexpr xSEventName c_aEventNames[] = {
    {"tap", xSScriptEvent::Tap, 2},
    {"touch2", xSScriptEvent::TwoFingerTouch, 4},
    {"key", xSScriptEvent::Key, 1},
    {"keydown", xSScriptEvent::KeyDown, 1},
    {"keyup", xSScriptEvent::KeyUp, 1},
    {"touchdown", xSScriptEvent::TouchDown, 2},
    {"touchmove", xSScriptEvent::TouchMove, 2},
    {"touchup", xSScriptEvent::TouchUp, 0},
    {"pad", xSScriptEvent::Pad, 1},
    {"accel", xSScriptEvent::Accelerometer, 3},
    {"pause", xSScriptEvent::Pause, 0},
    {"resume", xSScriptEvent::Resume, 0},
    {"stop", xSScriptEvent::Stop, 0},
    {"start", xSScriptEvent::Start, 0},
    {"focus-lost", xSScriptEvent::FocusLost, 0},
    {"focus-gained", xSScriptEvent::FocusGained, 0},
    {"window-lost", xSScriptEvent::WindowLost, 0},
    {"window-new", xSScriptEvent::WindowNew, 0},
    {"low-memory", xSScriptEvent::LowMemory, 0},
    {"config-changed", xSScriptEvent::ConfigChanged, 0},
    {"save-state", xSScriptEvent::SaveState, 0},
    {"home", xSScriptEvent::Home, 0},
    {"return", xSScriptEvent::Return, 0},
    {"rotate", xSScriptEvent::Rotate, 0},
    {"quit", xSScriptEvent::Quit, 0},
    {"kill", xSScriptEvent::Kill, 0},
};

// Script numbers are window pixels, key codes, milliseconds and m/s^2:
// anything bigger is a mistake, and float would not hold it exactly.
constexpr double c_dLargestNumber = 1.0e7;

// Bad and out of range are kept apart because the caller words its message differently: "4x" is
// not a number, while "99999999" is one that is too big.
enum ENumber
{
    NumberRead,
    NumberBad,
    NumberOutOfRange
};

// Writes value only when it returns NumberRead. With integer set, strtol stops at the first
// character that is not a decimal digit, so "4.5" leaves ".5" unread and is bad; without it strtod
// takes "4.5" whole.
ENumber ParseNumber(std::string const& text, bool integer, float& value)
{
    if (text.empty())
        return NumberBad;
    char* szEnd = nullptr;
    // The C library sets errno on overflow but never clears it on success, so a leftover ERANGE
    // from an earlier call would be mistaken for this one's.
    errno = 0;
    double const dValue = integer ? double(std::strtol(text.c_str(), &szEnd, 10)) : std::strtod(text.c_str(), &szEnd);
    // The whole word must be used up, and at least one character of it. "nan" is read by strtod as
    // a value and is refused here, since a NaN would slip through the size comparison below.
    if (*szEnd != '\0' || szEnd == text.c_str() || std::isnan(dValue))
        return NumberBad;
    // Overflow (ERANGE) is out of range too; an underflow is a tiny number.
    if ((errno == ERANGE && std::fabs(dValue) > 1.0) || !std::isfinite(dValue) || std::fabs(dValue) > c_dLargestNumber)
        return NumberOutOfRange;
    // Whole numbers survive this exactly: a float holds integers up to 16777216 without loss, and
    // the limit is 10000000.
    value = float(dValue);
    return NumberRead;
}

// The figure in the text is c_dLargestNumber written out by hand, so the two have to be changed
// together.
std::string OutOfRange(std::string const& text)
{
    return "\"" + text + "\" is out of range (at most 10000000)";
}

// A word that starts like a number is read as one, so that "4.5" is a bad
// number rather than an unknown key name.
bool LooksNumeric(std::string const& word)
{
    // A lone "+" or "-" has no digit after the sign, so it counts as a key name; "-5" and "+5"
    // count as numbers. The word must not be empty, which holds for words split off by the stream.
    std::size_t const uDigit = word[0] == '-' || word[0] == '+' ? 1 : 0;
    return uDigit < word.size() && word[uDigit] >= '0' && word[uDigit] <= '9';
}

// Always returns false, so that the parser can set the message and leave in one statement.
bool Fail(unsigned line, std::string const& reason, std::string& error)
{
    error = "line " + std::to_string(line) + ": " + reason;
    return false;
}
} // namespace

namespace xLauncher
{
// On failure events still holds the lines accepted before the bad one, so a caller has to go by
// the result and not by the vector. A text with no events, empty or only comments, succeeds with
// an empty vector.
bool ParseLauncherScript(std::string const& text, std::vector<xSScriptEvent>& events, std::string& error)
{
    events.clear();
    std::istringstream oLines(text);
    std::string sLine;
    unsigned uLine = 0;
    // Starting at 0 lets the first event have any time from 0 up.
    uint32_t u32Last = 0;
    // The keys a keydown holds, by code.
    std::vector<float> vHeld;
    bool bFingerDown = false;
    while (std::getline(oLines, sLine))
    {
        // Counted before blank and comment lines are skipped, so the number in a message is the
        // one an editor shows.
        ++uLine;
        // Measured before the comment is cut off, so a long comment counts towards the limit too.
        if (sLine.size() > c_uLauncherScriptMaxLineBytes)
            return Fail(uLine, "longer than " + std::to_string(c_uLauncherScriptMaxLineBytes) + " bytes", error);
        if (std::string::size_type const uHash = sLine.find('#'); uHash != std::string::npos)
            sLine.resize(uHash);
        // Splitting on white space takes any run of blanks or tabs as one gap, and also drops the
        // carriage return that a line ending in CR LF leaves behind.
        std::istringstream oWords(sLine);
        std::vector<std::string> vWords;
        for (std::string sWord; oWords >> sWord;)
            vWords.push_back(sWord);
        if (vWords.empty())
            continue;
        // Besides giving a clearer message, this keeps vWords[1] valid and the subtraction of 2
        // below from wrapping round.
        if (vWords.size() < 2)
            return Fail(uLine, "a time and an event are needed", error);

        float fTime = 0.0f;
        // The sign is tested first so that "-0" is refused as well, which ParseNumber would read
        // as plain 0. A fraction such as "1.5" fails as a bad number because times are read as
        // integers.
        ENumber const eTime = vWords[0][0] == '-' ? NumberBad : ParseNumber(vWords[0], true, fTime);
        if (eTime == NumberOutOfRange)
            return Fail(uLine, "time " + OutOfRange(vWords[0]), error);
        if (eTime != NumberRead)
            return Fail(uLine, "\"" + vWords[0] + "\" is not a time in milliseconds", error);
        // The value is a whole number from 0 to 10000000 here, so the conversion loses nothing.
        // The latest possible time is thus 10000 seconds, or 2 h 46 min 40 s.
        uint32_t const u32Time = uint32_t(fTime);
        // Equal times are allowed and keep their file order: 0, 100, 100 passes, while 100, 50 is
        // refused at the second line.
        if (u32Time < u32Last)
            return Fail(uLine, "times must not decrease", error);
        u32Last = u32Time;

        xSEventName const* pName = nullptr;
        for (xSEventName const& oName : c_aEventNames)
            if (vWords[1] == oName.m_szName)
                pName = &oName;
        if (!pName)
            return Fail(uLine, "unknown event \"" + vWords[1] + "\"", error);
        // For "0 tap 640 360" there are 4 words, and 4 - 2 = 2 matches tap's row. Surplus words
        // are refused like missing ones, so "900 touchup 5" fails.
        if (vWords.size() - 2 != pName->m_uArguments)
            return Fail(uLine, "\"" + vWords[1] + "\" takes " + std::to_string(pName->m_uArguments) + " arguments", error);

        // Only three zeros are listed for four slots; aggregate initialisation zeroes the fourth,
        // so unused arguments read as 0.
        xSScriptEvent oEvent{u32Time, pName->m_eKind, {0.0f, 0.0f, 0.0f}, uLine};
        // Accelerometer readings alone may have fractions: "accel 0 9.81 0" is read, "tap 640.5
        // 360" is refused.
        bool const bInteger = pName->m_eKind != xSScriptEvent::Accelerometer;
        for (unsigned i = 0; i < pName->m_uArguments; ++i)
        {
            std::string const& sArgument = vWords[2 + i];
            // Pad is left out on purpose of the lookup: its button is given by number only, so a
            // name after "pad" falls through to ParseNumber and is reported as not a number.
            bool const bKey = pName->m_eKind == xSScriptEvent::Key || pName->m_eKind == xSScriptEvent::KeyDown ||
                              pName->m_eKind == xSScriptEvent::KeyUp;
            if (bKey && !LooksNumeric(sArgument))
            {
                int32_t const i32Code = xLauncher::FindLauncherKeyCode(sArgument.c_str());
                // A negative code means the name is unknown. For an engine name, the rest after
                // its first 4 characters is tried as a window key: "KEY_Up" gives "Up", which has
                // a code, so the message explains the mix-up instead of calling the key unknown.
                // The prefix is tested first, which keeps the offset inside the string.
                if (i32Code < 0)
                    return Fail(uLine,
                                sArgument.starts_with(xLauncher::c_szEngineKeyPrefix) &&
                                        xLauncher::FindLauncherKeyCode(sArgument.c_str() + 4) >= 0
                                    ? "the engine's key \"" + sArgument + "\" has no Android key code (\"" +
                                          sArgument.substr(4) + "\" sends another key's)"
                                    : "unknown key \"" + sArgument + "\" (kestrelmoor --help lists the key names)",
                                error);
                oEvent.m_afArguments[i] = float(i32Code);
            }
            else if (ENumber const eValue = ParseNumber(sArgument, bInteger, oEvent.m_afArguments[i]);
                     eValue == NumberOutOfRange)
                return Fail(uLine, OutOfRange(sArgument), error);
            else if (eValue != NumberRead)
                return Fail(uLine, "\"" + sArgument + "\" is not a number", error);
        }
        // Runs after the arguments are converted, because it needs the code. Plain "key" events
        // neither consult nor change the held list.
        if (pName->m_eKind == xSScriptEvent::KeyDown || pName->m_eKind == xSScriptEvent::KeyUp)
        {
            // Compared by code and not by spelling, so a key pressed by name can be released by
            // its number. Comparing floats for equality works because the codes are whole numbers
            // that a float holds exactly.
            auto const itHeld = std::find(vHeld.begin(), vHeld.end(), oEvent.m_afArguments[0]);
            bool const bDown = pName->m_eKind == xSScriptEvent::KeyDown;
            if (bDown && itHeld != vHeld.end())
                return Fail(uLine, "\"" + vWords[2] + "\" is held already (keyup first)", error);
            if (!bDown && itHeld == vHeld.end())
                return Fail(uLine, "\"" + vWords[2] + "\" is not held (no keydown before)", error);
            if (bDown)
                vHeld.push_back(oEvent.m_afArguments[0]);
            else
                vHeld.erase(itHeld);
        }
        if (pName->m_eKind == xSScriptEvent::TouchDown && bFingerDown)
            return Fail(uLine, "the finger is down already (touchup first)", error);
        // A stray move or up is dropped by the input, as the window's are.
        if (pName->m_eKind == xSScriptEvent::TouchDown || pName->m_eKind == xSScriptEvent::TouchUp)
            bFingerDown = pName->m_eKind == xSScriptEvent::TouchDown;
        // Reached only when the line has passed its checks, so the vector never holds a half-read
        // event.
        events.push_back(oEvent);
    }
    return true;
}

// Opens, checks, reads and then parses; the descriptor is closed on each way out before parsing
// starts. Read errors name the path, and parse errors get it put in front of their line number.
bool LoadLauncherScript(std::string const& path, std::vector<xSScriptEvent>& events, std::string& error)
{
    events.clear();
    // A folder opens as a stream that reads nothing: it would be an empty
    // script, not the mistake it is. Without O_NONBLOCK a FIFO with no writer
    // would hang here instead of being refused below.
    int const iFile = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat oStat;
    // The order matters: fstat runs only on a valid descriptor, and oStat is looked at only once
    // fstat has filled it.
    if (iFile < 0 || fstat(iFile, &oStat) != 0 || S_ISDIR(oStat.st_mode))
    {
        if (iFile >= 0)
            close(iFile);
        error = "cannot read the script \"" + path + "\"";
        return false;
    }
    // A device or a FIFO may never end (/dev/zero): only a regular file has a
    // size to hold the read to.
    if (!S_ISREG(oStat.st_mode))
    {
        close(iFile);
        error = "cannot read the script \"" + path + "\": not a regular file";
        return false;
    }
    // The file may grow while it is read: the limit holds the read itself,
    // not only the size seen first.
    std::string sText;
    // A file already over the limit skips the read loop altogether.
    bool bTooLarge = uint64_t(oStat.st_size) > c_uLauncherScriptMaxBytes;
    bool bFailed = false;
    char acBuffer[16384];
    while (!bTooLarge)
    {
        ssize_t const iRead = read(iFile, acBuffer, sizeof acBuffer);
        // A signal can interrupt the read before any data has come; that is no failure, so the
        // read is tried again.
        if (iRead < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file, a negative count an error; only the latter sets bFailed.
        if (iRead <= 0)
        {
            bFailed = iRead < 0;
            break;
        }
        // Tested before appending, so sText never grows past the limit. The limit of 1048576 bytes
        // is 64 full buffers of 16384: a file of exactly that size is accepted, and one byte more
        // in a further read is refused.
        if (sText.size() + std::size_t(iRead) > c_uLauncherScriptMaxBytes)
            bTooLarge = true;
        else
            sText.append(acBuffer, std::size_t(iRead));
    }
    // Saved before close, which may overwrite errno. It has a meaning only when bFailed is set.
    int const iError = errno;
    close(iFile);
    if (bTooLarge)
    {
        error = "cannot read the script \"" + path + "\": larger than " + std::to_string(c_uLauncherScriptMaxBytes) +
                " bytes";
        return false;
    }
    if (bFailed)
    {
        error = "cannot read the script \"" + path + "\": " + std::strerror(iError);
        return false;
    }
    if (!ParseLauncherScript(sText, events, error))
    {
        error = path + ": " + error;
        return false;
    }
    return true;
}

char const* GetLauncherScriptUsage()
{
    // Written by hand and not built from c_aEventNames: a new or renamed event, or a changed
    // argument count, has to be entered here as well.
    return "script (--script FILE): one event a line, TIME EVENT [ARGUMENTS], where TIME is\n"
           "in milliseconds after the game's first frame and never decreases; \"#\" starts\n"
           "a comment. The events, each with an example line:\n"
           "  tap X Y         a touch down and up at window pixel X, Y    0 tap 640 360\n"
           "  touch2 X Y X Y  two fingers down, then up in turn           0 touch2 600 360 680 360\n"
           "  key NAME|CODE   a key down and up, by name or Android code  0 key Space\n"
           "  keydown NAME|CODE  a key down, held until its keyup         0 keydown Up\n"
           "  keyup NAME|CODE    the key a keydown holds goes up (a keyup without its\n"
           "                  keydown, or a second keydown, is refused).\n"
           "  touchdown X Y   one finger down at window pixel X, Y         0 touchdown 200 600\n"
           "  touchmove X Y   the finger moves there (while it is down)    100 touchmove 240 560\n"
           "  touchup         the finger goes up (a stray one is dropped)  900 touchup\n"
           "  pad CODE        a game-pad button, by Android key code      50 pad 96\n"
           "  accel X Y Z     an accelerometer reading in m/s^2           100 accel 0 9.81 0\n"
           "  pause           the activity is paused                      500 pause\n"
           "  resume          the activity is resumed                     1500 resume\n"
           "  stop            the activity is hidden                      2000 stop\n"
           "  start           the activity is shown again                 2500 start\n"
           "  focus-lost      the window loses the focus                  3000 focus-lost\n"
           "  focus-gained    the window has the focus again              3500 focus-gained\n"
           "  window-lost     the window is withdrawn                     4000 window-lost\n"
           "  window-new      the window is offered again                 4500 window-new\n"
           "  low-memory      the system runs short of memory             5000 low-memory\n"
           "  config-changed  the device's configuration changed          5500 config-changed\n"
           "  save-state      the activity saves its state                6000 save-state\n"
           "  home            home button: pause, focus lost, stop, state  6500 home\n"
           "                  saved, window destroyed\n"
           "  return          back: start, resume, window, focus gained   6800 return\n"
           "  rotate          a quarter turn: the window swaps its sides;  6900 rotate\n"
           "                  the activity is made again with its saved\n"
           "                  state (with --config-changes: a configuration\n"
           "                  change and a resize)\n"
           "  quit            the activity finishes, as Android does it   7000 quit\n"
           "  kill            the system ends the paused or stopped       7000 kill\n"
           "                  process with SIGKILL, as it ends an app in\n"
           "                  the background: no callback, no shut-down\n"
           "Events the device would not send in the activity's state (a resume without\n"
           "pause, a second start without stop) are refused with a message; input comes\n"
           "only while the window has the focus.\n"
           "A tap, key or pad button is held until a frame has seen it down. Key names\n"
           "(letter case aside) are the window's keys, sent as the Android key code a\n"
           "device's keyboard sends: A-Z, N0-N9 (the main row's digits), Numpad0-Numpad9,\n"
           "F1-F12, Up, Down, Left, Right (the D-pad's codes: the game reads them as pad\n"
           "directions), Space, Return, Esc, Tab, Backspace and PhoneBack (the phone's\n"
           "Back), Delete, Insert, Begin (Home), End, PageUp, PageDown, CapsLock, Pause,\n"
           "Shift, Ctrl, Alt, and + - * / of the numeric pad. The engine's key names\n"
           "(KEY_Space, KEY_Esc, KEY_A, ...) send the code the game reads as that key;\n"
           "those no Android code gives (KEY_Up, KEY_PageUp, ...) are refused. A number\n"
           "is an Android key code as it stands.\n";
}

// The pointer is to a string literal, so it stays valid and must not be freed.
char const* GetScriptEventName(xSScriptEvent::EKind kind)
{
    for (xSEventName const& oName : c_aEventNames)
        if (oName.m_eKind == kind)
            return oName.m_szName;
    return "?";
}

// An event without arguments and a kind that has no row both give 0.
unsigned GetScriptEventArgumentCount(xSScriptEvent::EKind kind)
{
    for (xSEventName const& oName : c_aEventNames)
        if (oName.m_eKind == kind)
            return oName.m_uArguments;
    return 0;
}
} // namespace xLauncher
