// The one table of GL entry points the back end calls: it starts on the
// device's GL ES 2.0 functions and the GL ES 3.0 ones found at run time;
// tests put a recorder in its place. Engine code calls the xGl:: functions.
#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <GLES3/gl3.h>

// Each entry: return type, name (without "gl"), parameters, arguments.
#define xGL_CALL_LIST(X)                                                                                              \
    X(void, ActiveTexture, (GLenum texture), (texture))                                                               \
    X(void, AttachShader, (GLuint program, GLuint shader), (program, shader))                                         \
    X(void, BindBuffer, (GLenum target, GLuint buffer), (target, buffer))                                             \
    X(void, BindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))                              \
    X(void, BindTexture, (GLenum target, GLuint texture), (target, texture))                                          \
    X(void, BlendEquation, (GLenum mode), (mode))                                                                     \
    X(void, BlendFunc, (GLenum source, GLenum destination), (source, destination))                                    \
    X(void, BufferData, (GLenum target, GLsizeiptr size, void const* data, GLenum usage), (target, size, data, usage)) \
    X(void, BufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, void const* data),                       \
      (target, offset, size, data))                                                                                   \
    X(GLenum, CheckFramebufferStatus, (GLenum target), (target))                                                      \
    X(void, Clear, (GLbitfield mask), (mask))                                                                         \
    X(void, ClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha))         \
    X(void, CompileShader, (GLuint shader), (shader))                                                                 \
    X(void, CompressedTexImage2D,                                                                                     \
      (GLenum target, GLint level, GLenum format, GLsizei width, GLsizei height, GLint border, GLsizei size,           \
       void const* data),                                                                                             \
      (target, level, format, width, height, border, size, data))                                                     \
    X(GLuint, CreateProgram, (), ())                                                                                  \
    X(GLuint, CreateShader, (GLenum type), (type))                                                                    \
    X(void, CullFace, (GLenum mode), (mode))                                                                          \
    X(void, DeleteBuffers, (GLsizei count, GLuint const* buffers), (count, buffers))                                  \
    X(void, DeleteFramebuffers, (GLsizei count, GLuint const* framebuffers), (count, framebuffers))                   \
    X(void, DeleteProgram, (GLuint program), (program))                                                               \
    X(void, DeleteShader, (GLuint shader), (shader))                                                                  \
    X(void, DeleteTextures, (GLsizei count, GLuint const* textures), (count, textures))                               \
    X(void, DepthFunc, (GLenum function), (function))                                                                 \
    X(void, DepthMask, (GLboolean flag), (flag))                                                                      \
    X(void, DetachShader, (GLuint program, GLuint shader), (program, shader))                                         \
    X(void, Disable, (GLenum capability), (capability))                                                               \
    X(void, DisableVertexAttribArray, (GLuint index), (index))                                                        \
    X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))                              \
    X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, void const* indices), (mode, count, type, indices)) \
    X(void, Enable, (GLenum capability), (capability))                                                                \
    X(void, EnableVertexAttribArray, (GLuint index), (index))                                                         \
    X(void, Finish, (), ())                                                                                           \
    X(void, Flush, (), ())                                                                                            \
    X(void, FramebufferTexture2D, (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level),   \
      (target, attachment, textarget, texture, level))                                                                \
    X(void, GenBuffers, (GLsizei count, GLuint * buffers), (count, buffers))                                          \
    X(void, GenFramebuffers, (GLsizei count, GLuint * framebuffers), (count, framebuffers))                           \
    X(void, GenTextures, (GLsizei count, GLuint * textures), (count, textures))                                       \
    X(void, GetActiveUniform,                                                                                         \
      (GLuint program, GLuint index, GLsizei size, GLsizei * length, GLint * count, GLenum * type, GLchar * name),     \
      (program, index, size, length, count, type, name))                                                              \
    X(GLint, GetAttribLocation, (GLuint program, GLchar const* name), (program, name))                                \
    X(GLenum, GetError, (), ())                                                                                       \
    X(void, GetIntegerv, (GLenum name, GLint * values), (name, values))                                               \
    X(void, GetProgramInfoLog, (GLuint program, GLsizei size, GLsizei * length, GLchar * log),                        \
      (program, size, length, log))                                                                                   \
    X(void, GetProgramiv, (GLuint program, GLenum name, GLint * value), (program, name, value))                       \
    X(void, GetShaderInfoLog, (GLuint shader, GLsizei size, GLsizei * length, GLchar * log),                          \
      (shader, size, length, log))                                                                                    \
    X(void, GetShaderiv, (GLuint shader, GLenum name, GLint * value), (shader, name, value))                          \
    X(GLubyte const*, GetString, (GLenum name), (name))                                                               \
    X(GLint, GetUniformLocation, (GLuint program, GLchar const* name), (program, name))                               \
    X(void, LinkProgram, (GLuint program), (program))                                                                 \
    X(void, LineWidth, (GLfloat width), (width))                                                                      \
    X(void, PixelStorei, (GLenum name, GLint value), (name, value))                                                   \
    X(void, PolygonOffset, (GLfloat factor, GLfloat units), (factor, units))                                          \
    X(void, ReadPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels),   \
      (x, y, width, height, format, type, pixels))                                                                    \
    X(void, ReleaseShaderCompiler, (), ())                                                                            \
    X(void, Scissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))                        \
    X(void, ShaderSource, (GLuint shader, GLsizei count, GLchar const* const* texts, GLint const* lengths),           \
      (shader, count, texts, lengths))                                                                                \
    X(void, TexImage2D,                                                                                               \
      (GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border, GLenum format,   \
       GLenum type, void const* pixels),                                                                              \
      (target, level, internalFormat, width, height, border, format, type, pixels))                                   \
    X(void, TexParameteri, (GLenum target, GLenum name, GLint value), (target, name, value))                          \
    X(void, TexSubImage2D,                                                                                            \
      (GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,        \
       void const* pixels),                                                                                           \
      (target, level, x, y, width, height, format, type, pixels))                                                     \
    X(void, Uniform1f, (GLint location, GLfloat value), (location, value))                                            \
    X(void, Uniform1fv, (GLint location, GLsizei count, GLfloat const* values), (location, count, values))            \
    X(void, Uniform1i, (GLint location, GLint value), (location, value))                                              \
    X(void, Uniform2fv, (GLint location, GLsizei count, GLfloat const* values), (location, count, values))            \
    X(void, Uniform3fv, (GLint location, GLsizei count, GLfloat const* values), (location, count, values))            \
    X(void, Uniform4fv, (GLint location, GLsizei count, GLfloat const* values), (location, count, values))            \
    X(void, UniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, GLfloat const* values),            \
      (location, count, transpose, values))                                                                           \
    X(void, UseProgram, (GLuint program), (program))                                                                  \
    X(void, VertexAttrib4f, (GLuint index, GLfloat x, GLfloat y, GLfloat z, GLfloat w), (index, x, y, z, w))          \
    X(void, VertexAttribPointer,                                                                                      \
      (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, void const* offset),              \
      (index, size, type, normalized, stride, offset))                                                                \
    X(void, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))

// The GL ES 3.0 entry points, looked up at run time: null when the driver
// lacks one, and the feature that needs it stays off.
#define xGL_CALL_LIST_ES3(X)                                                                                          \
    X(void, GetProgramBinary,                                                                                         \
      (GLuint program, GLsizei size, GLsizei * length, GLenum * format, void* binary),                                \
      (program, size, length, format, binary))                                                                        \
    X(void, ProgramBinary, (GLuint program, GLenum format, void const* binary, GLsizei length),                       \
      (program, format, binary, length))                                                                              \
    X(void, ProgramParameteri, (GLuint program, GLenum name, GLint value), (program, name, value))                    \
    X(void, ReadBuffer, (GLenum source), (source))

// Turns two macro lists of GL entry points into a struct of function pointers and a set of inline
// functions that call through one global table. Each row is expanded several times with different
// macros: here for the members and the wrappers, and in MakeRealCalls to fill the table. A call
// such as xGl::UseProgram reads its pointer from g_oCalls each time, so a replaced entry takes
// effect at the next call. Entries from the ES 3.0 list can be null, so code asks
// HasProgramBinaries or HasReadBuffer before it uses them.
struct xSGlCalls
{
// One row becomes one pointer member: the UseProgram row expands to void (*m_pfUseProgram)(GLuint
// program). The parameter column brings its own parentheses, so it can contain commas and still
// pass as a single macro argument. The argument column is not used here but has to be accepted,
// because each row hands over four values. The declared type must match the GL function's own, or
// taking its address in MakeRealCalls does not compile.
#define xGL_CALL_MEMBER(xRet, xName, xParams, xArgs) xRet(*m_pf##xName) xParams;
    // A new row in a list adds the member, its wrapper and its filling together. A row in the
    // first list must name a function the GL library exports, since its address is resolved at
    // link time; one that a driver may lack belongs in the ES 3.0 list, which is looked up by
    // name. The members have no default values, so a table made by hand needs empty braces, as in
    // MakeRealCalls: otherwise entries left out are indeterminate and not null.
    xGL_CALL_LIST(xGL_CALL_MEMBER)
    xGL_CALL_LIST_ES3(xGL_CALL_MEMBER)
#undef xGL_CALL_MEMBER
};

namespace xGl
{
// The table in use; tests replace entries (or the whole table) and put the
// previous one back.
xSGlCalls& GrabCalls();
// The device's functions; the GL ES 3.0 entries are looked up at the first
// call (null when missing).
xSGlCalls const& GetRealCalls();

// Starts as a copy of GetRealCalls, so changes here never reach the device's table, and the
// original entries can be copied back from it. It is filled during dynamic initialisation, before
// which its pointers are null; constructors of globals in other source files therefore must not
// rely on the wrappers. Nothing locks the table, so entries must not be replaced while another
// thread is making GL calls.
extern xSGlCalls g_oCalls;

// One row becomes one inline function: the UseProgram row expands to inline void UseProgram(GLuint
// program) { return g_oCalls.m_pfUseProgram(program); }. The argument column carries its own
// parentheses, so placing it after the pointer forms the call, and its names must be those of the
// parameter column. C++ lets a void function return a void expression, so the same macro serves
// rows with and without a result, such as CreateShader and Clear.
#define xGL_CALL_WRAPPER(xRet, xName, xParams, xArgs)                                                                 \
    inline xRet xName xParams { return g_oCalls.m_pf##xName xArgs; }
xGL_CALL_LIST(xGL_CALL_WRAPPER)
xGL_CALL_LIST_ES3(xGL_CALL_WRAPPER)
#undef xGL_CALL_WRAPPER

// Program binaries: glGetProgramBinary, glProgramBinary and glProgramParameteri.
inline bool HasProgramBinaries()
{
    // All three must be present; two out of three still give false. Together they cover the whole
    // cycle: glProgramParameteri can ask before linking for a retrievable binary,
    // glGetProgramBinary reads it out and glProgramBinary loads it back. The answer is taken from
    // the active table on each call, so a test can switch the feature off by setting one entry to
    // null. True says only that the pointers exist, not that the driver offers a binary format.
    return g_oCalls.m_pfGetProgramBinary && g_oCalls.m_pfProgramBinary && g_oCalls.m_pfProgramParameteri;
}
// Reading the back buffer through GL_READ_FRAMEBUFFER and glReadBuffer.
inline bool HasReadBuffer()
{
    // One pointer decides, because glReadBuffer is the only function of the pair that needs a
    // lookup: GL_READ_FRAMEBUFFER is just a target value passed to BindFramebuffer, which is in
    // the ES 2.0 list. Both the separate read target and the choice of read buffer came with ES
    // 3.0, so a null entry means falling back to plain GL_FRAMEBUFFER reads. Ask before calling
    // xGl::ReadBuffer, and ask again after the table has been replaced, as the answer follows it.
    return g_oCalls.m_pfReadBuffer != nullptr;
}
} // namespace xGl
