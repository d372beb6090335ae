// The recording GL table.
#include "Tests/Support/xGlRecorder.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

// The GL table holds plain function pointers, which carry no object, so the functions below find
// their recorder through this pointer. The constructor sets it and the destructor puts the earlier
// value back.
xCGlRecorder* xCGlRecorder::ms_pCurrent = nullptr;

namespace
{
// A callable object rather than a plain function, so that xGL_RECORD can put a call's
// parenthesised argument list straight behind it, whatever the number of arguments.
struct xSCallText
{
    char const* m_szName;
    template <class... TArgs>
    std::string operator()(TArgs... args) const
    {
        return xCGlRecorder::Call(m_szName, args...);
    }
};

// The zero of a return type (void included).
template <class T>
T xTValue()
{
    // For void the branch is dropped at compile time and the function just ends. Other types give
    // 0, false or a null pointer.
    if constexpr (!std::is_void_v<T>)
        return T{};
}

xCGlRecorder& Rec()
{
    // Not checked for null: the table entries that lead here are installed only while a recorder
    // exists.
    return *xCGlRecorder::ms_pCurrent;
}

// Makes one RecXxx function per list entry. The call is recorded before it is forwarded, and an
// entry that the previous table lacks answers with zero even in pass-through mode.
#define xGL_RECORD(xRet, xName, xParams, xArgs)                                                                       \
    xRet Rec##xName xParams                                                                                           \
    {                                                                                                                 \
        Rec()._Record(xSCallText{"gl" #xName} xArgs);                                                                 \
        if (Rec().m_bPassThrough && Rec()._GetPrevious().m_pf##xName)                                                 \
            return Rec()._GetPrevious().m_pf##xName xArgs;                                                            \
        return xTValue<xRet>();                                                                                       \
    }
xGL_CALL_LIST(xGL_RECORD)
xGL_CALL_LIST_ES3(xGL_RECORD)
#undef xGL_RECORD

// Calls with outputs or answers of their own.
GLenum CustomGetError()
{
    xCGlRecorder& r = Rec();
    r._Record("glGetError()");
    // Counted before the lookup, so a key in m_mErrorAtCall is the number of the call including
    // this one. Pass-through calls count too.
    ++r.m_uGetErrorCalls;
    if (r.m_bPassThrough)
        return r._GetPrevious().m_pfGetError();
    auto const it = r.m_mErrorAtCall.find(r.m_uGetErrorCalls);
    // An error set for a certain call wins and leaves the queue alone. With A queued and B set for
    // call 2, a fresh recorder answers A, B, then GL_NO_ERROR.
    if (it != r.m_mErrorAtCall.end())
        return it->second;
    if (r.m_veErrors.empty())
        return GL_NO_ERROR;
    GLenum const eError = r.m_veErrors.front();
    // Each queued error is reported once, oldest first, so a caller that loops until GL_NO_ERROR
    // comes to an end.
    r.m_veErrors.erase(r.m_veErrors.begin());
    return eError;
}


std::string NamesText(char const* name, GLsizei count, GLuint const* names)
{
    // Two names 5 and 6 give "glGenTextures(2, 5, 6)"; a count of 0 gives "glGenTextures(0)".
    std::string sText = std::string(name) + '(' + std::to_string(count);
    for (GLsizei i = 0; i < count; ++i)
        sText += ", " + std::to_string(names[i]);
    return sText + ')';
}

// Records after the names are made, since the text lists them. Without pass-through all kinds of
// object draw from the one counter m_uNextName, so a texture and a buffer do not get the same
// number and a name in the log points to one object.
#define xGL_GEN(xName)                                                                                                \
    void Custom##xName(GLsizei count, GLuint* names)                                                                  \
    {                                                                                                                 \
        xCGlRecorder& r = Rec();                                                                                      \
        if (r.m_bPassThrough)                                                                                         \
            r._GetPrevious().m_pf##xName(count, names);                                                               \
        else                                                                                                          \
            for (GLsizei i = 0; i < count; ++i)                                                                       \
                names[i] = r.m_uNextName++;                                                                           \
        r._Record(NamesText("gl" #xName, count, names));                                                              \
    }
xGL_GEN(GenTextures)
xGL_GEN(GenBuffers)
xGL_GEN(GenFramebuffers)
#undef xGL_GEN

#define xGL_DELETE(xName)                                                                                             \
    void Custom##xName(GLsizei count, GLuint const* names)                                                            \
    {                                                                                                                 \
        xCGlRecorder& r = Rec();                                                                                      \
        r._Record(NamesText("gl" #xName, count, names));                                                              \
        if (r.m_bPassThrough)                                                                                         \
            r._GetPrevious().m_pf##xName(count, names);                                                               \
    }
xGL_DELETE(DeleteTextures)
xGL_DELETE(DeleteBuffers)
xGL_DELETE(DeleteFramebuffers)
#undef xGL_DELETE

GLuint CustomCreateShader(GLenum type)
{
    xCGlRecorder& r = Rec();
    GLuint const uName = r.m_bPassThrough ? r._GetPrevious().m_pfCreateShader(type) : r.m_uNextName++;
    // The result is part of the recorded text, as in "glCreateProgram() = 7" for a program.
    // Contains compares whole texts, so it must be given the " = 7" as well.
    r._Record(xCGlRecorder::Call("glCreateShader", type) + " = " + std::to_string(uName));
    return uName;
}

GLuint CustomCreateProgram()
{
    xCGlRecorder& r = Rec();
    GLuint const uName = r.m_bPassThrough ? r._GetPrevious().m_pfCreateProgram() : r.m_uNextName++;
    r._Record("glCreateProgram() = " + std::to_string(uName));
    return uName;
}

void CustomShaderSource(GLuint shader, GLsizei count, GLchar const* const* texts, GLint const* lengths)
{
    xCGlRecorder& r = Rec();
    // Only the shader and the number of strings go into the log. The text itself is kept in
    // m_sLastSource, which each call replaces.
    r._Record(xCGlRecorder::Call("glShaderSource", shader, count));
    r.m_sLastSource.clear();
    // As in GL, a null length array or a negative length means that the string ends at its zero
    // character; otherwise exactly that many characters are taken.
    for (GLsizei i = 0; i < count; ++i)
        r.m_sLastSource += lengths && lengths[i] >= 0 ? std::string(texts[i], size_t(lengths[i])) : texts[i];
    if (r.m_bPassThrough)
        r._GetPrevious().m_pfShaderSource(shader, count, texts, lengths);
}

void CustomGetShaderiv(GLuint shader, GLenum name, GLint* value)
{
    xCGlRecorder& r = Rec();
    // The output pointer is left out of the text, so the log does not vary with addresses.
    r._Record(xCGlRecorder::Call("glGetShaderiv", shader, name));
    if (r.m_bPassThrough)
        return r._GetPrevious().m_pfGetShaderiv(shader, name, value);
    *value = name == GL_COMPILE_STATUS ? r.m_iCompileStatus : 0;
}

void CustomGetProgramiv(GLuint program, GLenum name, GLint* value)
{
    xCGlRecorder& r = Rec();
    r._Record(xCGlRecorder::Call("glGetProgramiv", program, name));
    if (r.m_bPassThrough)
        return r._GetPrevious().m_pfGetProgramiv(program, name, value);
    // The number of active uniforms comes from m_vUniforms itself, so a caller looping below it
    // stays within what CustomGetActiveUniform accepts.
    switch (name)
    {
    case GL_LINK_STATUS: *value = r.m_iLinkStatus; break;
    case GL_ACTIVE_UNIFORMS: *value = GLint(r.m_vUniforms.size()); break;
    case GL_PROGRAM_BINARY_LENGTH: *value = r.m_iProgramBinaryLength; break;
    default: *value = 0; break;
    }
}

void CustomGetActiveUniform(GLuint program, GLuint index, GLsizei size, GLsizei* length, GLint* count, GLenum* type,
                            GLchar* name)
{
    xCGlRecorder& r = Rec();
    r._Record(xCGlRecorder::Call("glGetActiveUniform", program, index));
    if (r.m_bPassThrough)
        return r._GetPrevious().m_pfGetActiveUniform(program, index, size, length, count, type, name);
    // at() throws std::out_of_range for an index outside the list.
    xCGlRecorder::xSUniform const& oUniform = r.m_vUniforms.at(index);
    // Keeps one place for the closing zero: a size of 4 cuts "colour" to "col" and reports a
    // length of 3.
    size_t const uLength = std::min(oUniform.m_sName.size(), size_t(size > 0 ? size - 1 : 0));
    std::memcpy(name, oUniform.m_sName.data(), uLength);
    name[uLength] = 0;
    if (length)
        *length = GLsizei(uLength);
    *count = oUniform.m_iSize;
    *type = oUniform.m_eType;
}

GLint CustomGetUniformLocation(GLuint program, GLchar const* name)
{
    xCGlRecorder& r = Rec();
    r._Record(xCGlRecorder::Call("glGetUniformLocation", program, name));
    if (r.m_bPassThrough)
        return r._GetPrevious().m_pfGetUniformLocation(program, name);
    for (xCGlRecorder::xSUniform const& oUniform : r.m_vUniforms)
    {
        // An array uniform listed as "lights[0]" is found as "lights" and as "lights[0]", but
        // "lights[1]" gives -1. Without a bracket find returns npos and the whole name is the
        // base.
        std::string const sBase = oUniform.m_sName.substr(0, oUniform.m_sName.find('['));
        if (sBase == name || oUniform.m_sName == name)
            return oUniform.m_iLocation;
    }
    return -1;
}

GLint CustomGetAttribLocation(GLuint program, GLchar const* name)
{
    xCGlRecorder& r = Rec();
    r._Record(xCGlRecorder::Call("glGetAttribLocation", program, name));
    if (r.m_bPassThrough)
        return r._GetPrevious().m_pfGetAttribLocation(program, name);
    // An attribute that the test did not list gives -1, GL's answer for one that is not active.
    auto const it = r.m_mAttribLocations.find(name);
    return it == r.m_mAttribLocations.end() ? -1 : it->second;
}

void CustomGetIntegerv(GLenum name, GLint* values)
{
    xCGlRecorder& r = Rec();
    r._Record(xCGlRecorder::Call("glGetIntegerv", name));
    if (r.m_bPassThrough)
        return r._GetPrevious().m_pfGetIntegerv(name, values);
    auto const it = r.m_mIntegers.find(name);
    // An unknown name sets only the first value. A query with several, such as a viewport, needs
    // an entry in m_mIntegers that holds them all, and the caller's array must have room for the
    // whole entry.
    if (it == r.m_mIntegers.end())
        values[0] = 0;
    else
        std::copy(it->second.begin(), it->second.end(), values);
}

GLubyte const* CustomGetString(GLenum name)
{
    xCGlRecorder& r = Rec();
    r._Record(xCGlRecorder::Call("glGetString", name));
    if (r.m_bPassThrough)
        return r._GetPrevious().m_pfGetString(name);
    auto const it = r.m_mStrings.find(name);
    // The pointer leads into the recorder's own map, so it lasts only while the entry is unchanged
    // and the recorder lives.
    return it == r.m_mStrings.end() ? nullptr : reinterpret_cast<GLubyte const*>(it->second.c_str());
}

GLenum CustomCheckFramebufferStatus(GLenum target)
{
    xCGlRecorder& r = Rec();
    r._Record(xCGlRecorder::Call("glCheckFramebufferStatus", target));
    if (r.m_bPassThrough)
        return r._GetPrevious().m_pfCheckFramebufferStatus(target);
    return GL_FRAMEBUFFER_COMPLETE;
}

void CustomGetProgramBinary(GLuint program, GLsizei size, GLsizei* length, GLenum* format, void* binary)
{
    xCGlRecorder& r = Rec();
    r._Record(xCGlRecorder::Call("glGetProgramBinary", program, size));
    if (r.m_bPassThrough)
        return r._GetPrevious().m_pfGetProgramBinary(program, size, length, format, binary);
    // Writes no more than the caller's buffer holds: 16 bytes set and a size of 10 give 10 bytes,
    // and 10 as the length. Here length and format must both be non-null.
    GLsizei const iWritten = std::min(size, GLsizei(r.m_iProgramBinaryLength));
    std::memset(binary, 0x5A, size_t(iWritten));
    *length = iWritten;
    *format = r.m_eProgramBinaryFormat;
}
} // namespace

std::string xCGlRecorder::Format(float value)
{
    char acText[32];
    // %g keeps six significant digits and drops trailing zeros: 1.0f becomes "1", 0.5f "0.5" and a
    // third "0.333333". Expected texts must be written the same way.
    std::snprintf(acText, sizeof(acText), "%g", double(value));
    return acText;
}

xCGlRecorder::xCGlRecorder(bool passThrough) :
    m_bPassThrough(passThrough), m_oPrevious(xGl::GrabCalls()), m_pPreviousRecorder(ms_pCurrent)
{
    // The initialisers have saved the old table and recorder by now, before anything is
    // overwritten. Pass-through needs a table that is already loaded, because the Custom functions
    // forward without the null test of the Rec ones.
    ms_pCurrent = this;
    xSGlCalls& rCalls = xGl::GrabCalls();
#define xGL_INSTALL(xRet, xName, xParams, xArgs) rCalls.m_pf##xName = &Rec##xName;
    // The general entries go in first, then the missing ones are cleared, then the Custom ones
    // replace those with outputs or answers of their own. A Custom entry installed earlier would
    // be overwritten here.
    xGL_CALL_LIST(xGL_INSTALL)
    xGL_CALL_LIST_ES3(xGL_INSTALL)
#undef xGL_INSTALL
    // The GL ES 3.0 entries stay missing when the table had none.
#define xGL_KEEP_MISSING(xRet, xName, xParams, xArgs)                                                                 \
    if (passThrough && !m_oPrevious.m_pf##xName)                                                                      \
        rCalls.m_pf##xName = nullptr;
    xGL_CALL_LIST_ES3(xGL_KEEP_MISSING)
#undef xGL_KEEP_MISSING
    rCalls.m_pfGetError = &CustomGetError;
    rCalls.m_pfGenTextures = &CustomGenTextures;
    rCalls.m_pfGenBuffers = &CustomGenBuffers;
    rCalls.m_pfGenFramebuffers = &CustomGenFramebuffers;
    rCalls.m_pfDeleteTextures = &CustomDeleteTextures;
    rCalls.m_pfDeleteBuffers = &CustomDeleteBuffers;
    rCalls.m_pfDeleteFramebuffers = &CustomDeleteFramebuffers;
    rCalls.m_pfCreateShader = &CustomCreateShader;
    rCalls.m_pfCreateProgram = &CustomCreateProgram;
    rCalls.m_pfShaderSource = &CustomShaderSource;
    rCalls.m_pfGetShaderiv = &CustomGetShaderiv;
    rCalls.m_pfGetProgramiv = &CustomGetProgramiv;
    rCalls.m_pfGetActiveUniform = &CustomGetActiveUniform;
    rCalls.m_pfGetUniformLocation = &CustomGetUniformLocation;
    rCalls.m_pfGetAttribLocation = &CustomGetAttribLocation;
    rCalls.m_pfGetIntegerv = &CustomGetIntegerv;
    rCalls.m_pfGetString = &CustomGetString;
    rCalls.m_pfCheckFramebufferStatus = &CustomCheckFramebufferStatus;
    // Tested so that an entry cleared above stays null, and code that checks the pointer still
    // sees that the driver lacks the call.
    if (rCalls.m_pfGetProgramBinary)
        rCalls.m_pfGetProgramBinary = &CustomGetProgramBinary;
}

xCGlRecorder::~xCGlRecorder()
{
    // Puts back the whole table as it was at construction, so nested recorders have to be
    // destroyed in the reverse order of their creation.
    xGl::GrabCalls() = m_oPrevious;
    ms_pCurrent = m_pPreviousRecorder;
}

unsigned xCGlRecorder::Count(std::string const& name) const
{
    unsigned uCount = 0;
    // The character after the name must be the bracket, so "glUniform1i" does not count
    // "glUniform1iv(...)". Pass the name without a bracket.
    for (std::string const& sCall : m_vsCalls)
        if (sCall.compare(0, name.size(), name) == 0 && sCall.size() > name.size() && sCall[name.size()] == '(')
            ++uCount;
    return uCount;
}

bool xCGlRecorder::Contains(std::string const& call) const
{
    // Compares the full text with its arguments; use Count to ask for a name alone.
    return std::find(m_vsCalls.begin(), m_vsCalls.end(), call) != m_vsCalls.end();
}

std::string xCGlRecorder::CallAfter(std::string const& name) const
{
    std::string const sPrefix = name + '(';
    auto const it = std::find_if(m_vsCalls.begin(), m_vsCalls.end(),
                                 [&](std::string const& rCall) { return rCall.rfind(sPrefix, 0) == 0; });
    // Looks at the first call of that name only. The result is empty when there is none or when it
    // is the last call recorded.
    return it == m_vsCalls.end() || it + 1 == m_vsCalls.end() ? std::string() : it[1];
}

std::vector<std::string> xCGlRecorder::Filter(std::vector<std::string> const& names) const
{
    std::vector<std::string> vsResult;
    // Calls are the outer loop, so the result keeps the order in which they were made, not the
    // order of names. A name listed twice yields its calls twice.
    for (std::string const& sCall : m_vsCalls)
        for (std::string const& sName : names)
            if (sCall.compare(0, sName.size(), sName) == 0 && sCall.size() > sName.size() && sCall[sName.size()] == '(')
                vsResult.push_back(sCall);
    return vsResult;
}
