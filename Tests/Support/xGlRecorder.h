// A stand-in for the GL table: records every call with its arguments and
// either answers from a script (names, errors, compile and link status,
// uniform lists, integers, strings, binary formats) or passes the call on
// to the table it replaced. Installed while it lives.
#pragma once

#include "Common/Gl/xGlCalls.h"

#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class xCGlRecorder
{
public:
    // One uniform the scripted program reports.
    struct xSUniform
    {
        std::string m_sName;
        GLenum m_eType;
        GLint m_iSize;
        GLint m_iLocation;
    };

    explicit xCGlRecorder(bool passThrough = false);
    ~xCGlRecorder();
    xCGlRecorder(xCGlRecorder const&) = delete;
    xCGlRecorder& operator=(xCGlRecorder const&) = delete;

    // The calls so far, each as "glName(arg, arg)".
    std::vector<std::string> const& GetCalls() const { return m_vsCalls; }
    void Clear() { m_vsCalls.clear(); }
    unsigned Count(std::string const& name) const;
    bool Contains(std::string const& call) const;
    // The call right after the first call of that name, or "" (none, or
    // nothing after it).
    std::string CallAfter(std::string const& name) const;
    // The calls of these names only, in order.
    std::vector<std::string> Filter(std::vector<std::string> const& names) const;
    // The text last handed to glShaderSource, its pieces joined.
    std::string const& GetLastShaderSource() const { return m_sLastSource; }
    // Text form of one call, as recorded.
    template <class... TArgs>
    static std::string Call(char const* name, TArgs... args)
    {
        std::string sText = name;
        sText += '(';
        bool bFirst = true;
        ((sText += (bFirst ? "" : ", ") + Format(args), bFirst = false), ...);
        return sText + ')';
    }

    // Script, used while not passing calls on.
    bool m_bPassThrough;
    // Errors glGetError answers next, first to last; then GL_NO_ERROR.
    std::vector<GLenum> m_veErrors;
    // Answers glGetError gives at a chosen call number of glGetError (1-based).
    std::map<unsigned, GLenum> m_mErrorAtCall;
    GLint m_iCompileStatus = GL_TRUE;
    GLint m_iLinkStatus = GL_TRUE;
    std::vector<xSUniform> m_vUniforms;
    // glGetAttribLocation answers; -1 for others.
    std::map<std::string, GLint> m_mAttribLocations;
    std::map<GLenum, std::vector<GLint>> m_mIntegers;
    std::map<GLenum, std::string> m_mStrings;
    GLint m_iProgramBinaryLength = 0;
    GLenum m_eProgramBinaryFormat = 0;
    unsigned m_uGetErrorCalls = 0;

    static std::string Format(int value) { return std::to_string(value); }
    static std::string Format(unsigned value) { return std::to_string(value); }
    static std::string Format(long value) { return std::to_string(value); }
    static std::string Format(unsigned char value) { return std::to_string(unsigned(value)); }
    static std::string Format(float value);
    static std::string Format(char const* text) { return text ? '"' + std::string(text) + '"' : "null"; }
    static std::string Format(void const* pointer) { return pointer ? "ptr" : "null"; }
    static std::string Format(std::nullptr_t) { return "null"; }
    // Stands for any non-null pointer argument in an expected call.
    static inline int const s_iAnyData = 0;
    static constexpr void const* c_pAny = &s_iAnyData;
    // Output buffers are not read.
    static std::string Format(char* pointer) { return pointer ? "ptr" : "null"; }

    void _Record(std::string&& call) { m_vsCalls.push_back(std::move(call)); }
    xSGlCalls const& _GetPrevious() const { return m_oPrevious; }
    std::string m_sLastSource;
    GLuint m_uNextName = 1;

    static xCGlRecorder* ms_pCurrent;

private:
    std::vector<std::string> m_vsCalls;
    xSGlCalls m_oPrevious;
    xCGlRecorder* m_pPreviousRecorder;
};
