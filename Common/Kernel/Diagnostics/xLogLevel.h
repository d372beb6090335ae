// The engine's log levels (labels, line prefixes, colours) and line ends.
#pragma once

class xCColor;
template <class T>
class xCTStr;

struct xSLogLevel
{
    enum EType
    {
        Trace = 0,
        Debug,
        Info,
        Warn,
        Error,
        Fatal
    };
    static constexpr unsigned int c_uCount = 6;

    // Levels are 0 to 5; others are not supported.
    static xCTStr<char> const& GetLabel(unsigned int level);
    // Eight characters each.
    static xCTStr<char> const& GetPrefix(unsigned int level);
    static xCColor const& GetColor(unsigned int level);
};

struct xSLogEndOfLine
{
    enum EType
    {
        None = 0,
        CR,
        CRLF,
        LF
    };
    static constexpr unsigned int c_uCount = 4;

    // "", "\r", "\r\n" or "\n"; others are not supported.
    static xCTStr<char> const& GetText(unsigned int type);
};
