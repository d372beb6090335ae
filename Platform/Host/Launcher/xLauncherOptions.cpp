// The launcher's options, parsed strictly: a typo must not start a run that
// silently ignores it.
#include "Platform/Host/Launcher/xLauncherOptions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace
{
// Accepts a plain decimal number from 0 to maximum and nothing around it. Null and empty text are
// refused, and value is written only on success, so a caller's variable keeps its old content
// after a failure. Zero passes; callers that need a positive number test for it themselves.
bool ParseUnsigned(char const* text, unsigned long maximum, unsigned long& value)
{
    // strtoul on its own would skip leading blanks and take a sign, turning "-1" into a huge
    // value. Requiring a digit first shuts out both, and also the empty string.
    if (!text || *text < '0' || *text > '9')
        return false;
    char* szEnd = nullptr;
    // strtoul reports overflow by setting errno to ERANGE but does not clear it on success, so an
    // error left by an earlier call would otherwise refuse a good number.
    errno = 0;
    unsigned long const uValue = std::strtoul(text, &szEnd, 10);
    // szEnd points at the first character not used: for "30x" it is the 'x', so the text is
    // refused rather than read as 30.
    if (errno != 0 || *szEnd != '\0' || uValue > maximum)
        return false;
    value = uValue;
    return true;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a plain number. Both sides must lie in 1 to 16384, which also keeps the casts to int
// lossless. The outputs change only when both sides are good. The text must not be null.
bool ParseSize(char const* text, int& width, int& height)
{
    char const* const szX = std::strchr(text, 'x');
    if (!szX)
        return false;
    // The width is copied out because ParseUnsigned demands that the string end right after the
    // digits; the height already ends with the text.
    std::string const sWidth(text, szX);
    unsigned long uWidth = 0, uHeight = 0;
    if (!ParseUnsigned(sWidth.c_str(), 16384, uWidth) || !ParseUnsigned(szX + 1, 16384, uHeight) || !uWidth ||
        !uHeight)
        return false;
    width = int(uWidth);
    height = int(uHeight);
    return true;
}

// Compares against plain ASCII ranges, so the result does not depend on the C locale. The caller
// must make sure that count characters can be read.
bool IsLetters(char const* text, std::size_t count, bool upper)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        char const c = text[i];
        if (upper ? (c < 'A' || c > 'Z') : (c < 'a' || c > 'z'))
            return false;
    }
    return true;
}

// Positive frame numbers separated by commas, each given once.
bool ParseFrameList(char const* text, std::vector<unsigned>& frames)
{
    // A repeated option replaces the earlier list instead of adding to it. After a failure the
    // list may hold the numbers read before the bad one.
    frames.clear();
    std::string const sText = text;
    std::string::size_type uStart = 0;
    for (;;)
    {
        std::string::size_type const uComma = sText.find(',', uStart);
        // A stray comma, as in "30,,90" or "30,", yields an empty piece here, which ParseUnsigned
        // refuses. With a trailing comma uStart equals the length, which substr still allows.
        std::string const sFrame = sText.substr(uStart, uComma == std::string::npos ? std::string::npos : uComma - uStart);
        unsigned long uFrame = 0;
        if (!ParseUnsigned(sFrame.c_str(), 100000000ul, uFrame) || uFrame == 0)
            return false;
        // Duplicates are refused wherever they stand in the list, not just side by side; the
        // numbers need not ascend and are kept in the order given.
        for (unsigned const uGiven : frames)
            if (uGiven == uFrame)
                return false;
        frames.push_back(unsigned(uFrame));
        if (uComma == std::string::npos)
            return frames.size() <= 1000;
        uStart = uComma + 1;
    }
}

// Two lower-case letters, "_", two upper-case letters.
bool IsLocale(char const* text)
{
    // The length is tested first, so the fixed positions after it are inside the string. For
    // "en_GB" the checks see "en", '_' and "GB".
    return std::strlen(text) == 5 && IsLetters(text, 2, false) && text[2] == '_' && IsLetters(text + 3, 2, true);
}
} // namespace

namespace xLauncher
{
// Reading starts at index 0, so the caller passes the arguments without the program's name, which
// would be refused as an unknown option. The first bad argument ends the parse with a message in
// error; options set before it stay changed. Options not given are left untouched, so defaults
// must already be in the structure, and a repeated option takes its last value.
bool ParseLauncherOptions(int argc, char const* const* argv, xSLauncherOptions& options, std::string& error)
{
    for (int i = 0; i < argc; ++i)
    {
        std::string const sOption = argv[i];
        if (sOption == "--help" || sOption == "-h")
        {
            // Parsing goes on after the help flag, so a typo later in the line is still reported.
            options.m_bHelp = true;
            continue;
        }
        if (sOption == "--java-init-fails")
        {
            options.m_bJavaInitFails = true;
            continue;
        }
        if (sOption == "--audio")
        {
            options.m_bAudio = true;
            continue;
        }
        if (sOption == "--config-changes")
        {
            options.m_bHandlesConfigChanges = true;
            continue;
        }
        if (sOption == "--facts")
        {
            options.m_bFacts = true;
            continue;
        }
        // Options whose value is stored as plain text share one path: the pointer selects the
        // field, and null means a flagless name that is either checked further down or unknown.
        std::string* const pText = sOption == "--assets"       ? &options.m_sAssets
                                   : sOption == "--data"       ? &options.m_sData
                                   : sOption == "--obb"        ? &options.m_sObb
                                   : sOption == "--screenshot" ? &options.m_sScreenshot
                                   : sOption == "--script"     ? &options.m_sScript
                                   : sOption == "--args"       ? &options.m_sArgs
                                   : sOption == "--library"    ? &options.m_sLibrary
                                   : sOption == "--entry"      ? &options.m_sEntry
                                   : sOption == "--audio-capture" ? &options.m_sAudioCapture
                                                               : nullptr;
        // An option whose value is checked must be named here and also have its own branch below;
        // without the branch it would be handled as --locale.
        bool const bTakesValue = pText || sOption == "--frames" || sOption == "--size" || sOption == "--locale" ||
                                 sOption == "--screenshot-frames" || sOption == "--fixed-fps";
        if (!bTakesValue)
        {
            error = "unknown option \"" + sOption + "\"";
            return false;
        }
        // An empty value counts as a missing one. A leading dash is allowed, since --args takes
        // text such as "-kmsku=Steam".
        if (i + 1 >= argc || argv[i + 1][0] == '\0')
        {
            error = sOption + " needs a value";
            return false;
        }
        // Advancing i here consumes the value, so the loop does not read it as the next option.
        char const* const szValue = argv[++i];
        if (pText)
            *pText = szValue;
        else if (sOption == "--frames")
        {
            unsigned long uFrames = 0;
            if (!ParseUnsigned(szValue, 100000000ul, uFrames) || uFrames == 0)
            {
                error = "--frames takes a positive number, not \"" + std::string(szValue) + "\"";
                return false;
            }
            options.m_uFrames = unsigned(uFrames);
        }
        else if (sOption == "--screenshot-frames")
        {
            if (!ParseFrameList(szValue, options.m_vScreenshotFrames))
            {
                error = "--screenshot-frames takes frame numbers as 30,90,150 (each once, at most 1000), not \"" +
                        std::string(szValue) + "\"";
                return false;
            }
        }
        else if (sOption == "--fixed-fps")
        {
            unsigned long uFps = 0;
            if (!ParseUnsigned(szValue, 1000ul, uFps) || uFps == 0)
            {
                error = "--fixed-fps takes frames per second from 1 to 1000, not \"" + std::string(szValue) + "\"";
                return false;
            }
            options.m_uFixedFps = unsigned(uFps);
        }
        else if (sOption == "--size")
        {
            if (!ParseSize(szValue, options.m_iWidth, options.m_iHeight))
            {
                error = "--size takes WIDTHxHEIGHT, not \"" + std::string(szValue) + "\"";
                return false;
            }
        }
        else if (!IsLocale(szValue))
        {
            // Only --locale can get this far, as the other options that take a value were handled
            // above.
            error = "--locale takes ll_CC (as en_GB), not \"" + std::string(szValue) + "\"";
            return false;
        }
        else
            options.m_sLocale = szValue;
    }
    return true;
}

// Puts the number before the last four characters: "shot.png" with frame 30 becomes "shot-30.png".
// It takes those four to be the extension, which CheckLauncherScreenshotPath makes sure of. A name
// shorter than four gets the number at its end.
std::string GetListedScreenshotPath(std::string const& screenshot, unsigned frame)
{
    std::string const sFrame = "-" + std::to_string(frame);
    return screenshot.size() >= 4 ? screenshot.substr(0, screenshot.size() - 4) + sFrame + screenshot.substr(screenshot.size() - 4)
                                  : screenshot + sFrame;
}

// Tests the path without creating or opening anything, so a bad name is reported before there is a
// picture to write. It uses the parsed options, so it belongs after ParseLauncherOptions. No
// screenshot and no listed frames is a valid choice and returns true.
bool CheckLauncherScreenshotPath(xSLauncherOptions const& options, std::string& error)
{
    std::string const& sPath = options.m_sScreenshot;
    if (sPath.empty() && !options.m_vScreenshotFrames.empty())
    {
        error = "--screenshot-frames needs --screenshot FILE.png to name the pictures";
        return false;
    }
    if (sPath.empty())
        return true;
    // Returns false so that a check can report and leave in one statement. The reason arrives by
    // value, so errno is read before building the message could change it.
    auto const Refuse = [&](int reason) {
        error = "cannot write the screenshot \"" + sPath + "\": " + std::strerror(reason);
        return false;
    };
    struct stat oStat;
    // The slash is tested by itself because stat fails for a folder that does not exist yet, and
    // "out/" would slip past. Since stat follows links, a link to a folder is reported as a
    // folder.
    if (sPath.back() == '/' || (stat(sPath.c_str(), &oStat) == 0 && S_ISDIR(oStat.st_mode)))
        return Refuse(EISDIR);
    // The new file is renamed over the old one: a device node, a FIFO or a
    // link there would be replaced, not written through.
    if (lstat(sPath.c_str(), &oStat) == 0 && !S_ISREG(oStat.st_mode))
    {
        error = "cannot write the screenshot \"" + sPath + "\": not a regular file";
        return false;
    }
    // Only PNG is written: another name would hold a picture its reader
    // does not expect.
    std::string::size_type const uName = sPath.rfind('/') == std::string::npos ? 0 : sPath.rfind('/') + 1;
    // Measured from the last slash, the name needs at least one character before its extension:
    // "a.png" passes, while "out/.png" leaves this empty and is refused.
    std::string sExtension = sPath.size() - uName > 4 ? sPath.substr(sPath.size() - 4) : std::string();
    // Only the copy is lowered, so "SHOT.PNG" is accepted and keeps its spelling. The cast matters
    // because tolower is undefined for negative char values.
    for (char& c : sExtension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (sExtension != ".png")
    {
        error = "cannot write the screenshot \"" + sPath + "\": only PNG is written (name it .png)";
        return false;
    }
    std::string::size_type const uSlash = sPath.rfind('/');
    // "shot.png" gives ".", "out/shot.png" gives "out", and "/shot.png" needs its own case because
    // cutting at position 0 would leave an empty folder name.
    std::string const sFolder = uSlash == std::string::npos ? "." : uSlash == 0 ? "/" : sPath.substr(0, uSlash);
    if (stat(sFolder.c_str(), &oStat) != 0)
        return Refuse(errno);
    if (!S_ISDIR(oStat.st_mode))
        return Refuse(ENOTDIR);
    // The file is made beside its target and renamed over it.
    if (access(sFolder.c_str(), W_OK | X_OK) != 0)
        return Refuse(errno);
    // The old file's own permissions are not tested, since renaming over it depends on rights to
    // the folder.
    return true;
}

// Returns a string literal, which lives as long as the program and must not be freed. Names and
// limits are repeated here by hand, so a change in ParseLauncherOptions needs one here too.
char const* GetLauncherUsage()
{
    return "usage: kestrelmoor [options]\n"
           "  --assets DIR         the package's assets (default: the build tree's Data/assets,\n"
           "                       with the bundled demo data; without it, an empty folder)\n"
           "  --data DIR           the external data folder (default: ~/.local/share/kestrelmoor)\n"
           "  --obb DIR            the expansion files' folder (default: the build tree's Data/obb\n"
           "                       with the default assets, else DIR/obb of --data)\n"
           "  --frames N           show N of the game's frames, then finish the activity\n"
           "  --screenshot FILE    write the last frame shown as a PNG (also after SIGINT, SIGTERM)\n"
           "                       to a regular file or a new name\n"
           "  --screenshot-frames N,M,...\n"
           "                       also write these frames as they are shown, beside the\n"
           "                       screenshot: FILE-N.png (--screenshot FILE.png names them)\n"
           "  --size WxH           the window's size (default 1280x720)\n"
           "  --script FILE        timed input and life-cycle events (format: see --help), a\n"
           "                       regular file of at most 1 MiB\n"
           "  --locale ll_CC       the device's locale (default en_GB)\n"
           "  --args TEXT          the game's command line, as the device's intent gives it\n"
           "                       (words split at spaces; \"-kmsku=Steam\" plays the keys-and-pad\n"
           "                       edition)\n"
           "  --java-init-fails    the Java side reports a failed initialisation\n"
           "  --config-changes     the activity handles orientation and size changes\n"
           "                       itself (rotate sends a configuration change)\n"
           "  --library FILE       the game library (default: libKestrelMoor.so next to the launcher)\n"
           "  --entry NAME         the library's activity entry, a function it defines\n"
           "                       (default ANativeActivity_onCreate)\n"
           "  --audio              play the game's sound through the sound server (PulseAudio);\n"
           "                       with none answering, one line is logged and the run is silent\n"
           "  --audio-capture FILE.wav\n"
           "                       write the game's sound mix to a WAV file (48 kHz stereo)\n"
           "  --facts              log the facts of play (tag KmFacts: each second and each change,\n"
           "                       the hero's position, sanity, matches, a burning match, each\n"
           "                       ghost's state and position, the top game state)\n"
           "  --fixed-fps N        each frame is 1/N s of game time and the script's times count\n"
           "                       in such frames, the game waiting for the script's input: the\n"
           "                       same script gives the same frames (input events stamped\n"
           "                       with the frames' time, each update of the sound mixing one\n"
           "                       frame's time unless --audio plays it, random draws seeded\n"
           "                       the same)\n"
           "  --help               this text\n"
           "Without a desktop, run it under xvfb-run. SIGINT (Ctrl-C) and SIGTERM finish the\n"
           "activity as --frames does; a second one ends the launcher at once.\n";
}
} // namespace xLauncher
