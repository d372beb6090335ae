// The linked GL programs that shader variants share: variants whose vertex
// and pixel texts are the same, under the same define lines that those
// texts use, compile to the same program, so the second such variant takes
// the first one's program instead of linking its own (the driver keeps
// compiled code per program and per draw state). A define that neither text
// names, nor any define's value, changes nothing GL compiles. A program goes
// with its last variant. No GL call is made here.
//
//   std::string const sKey = xCGlProgramShares::BuildKey(defines, vertexText, pixelText);
//   if (xSGlSharedProgram* pShared = oShares.Acquire(sKey))   // pShared->m_u32Program
//       ...
//   else   // link, then
//       pShared = oShares.Add(sKey, u32Program);
//   ...
//   if (oShares.Release(pShared))   // the last user: delete the program
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <string>
#include <unordered_map>

struct xSGlSharedProgram
{
    std::string m_sKey;
    xUInt32 m_u32Program = 0;
    unsigned m_uUsers = 0;
    // Out of the table, the program is handed out no more; its users still
    // release it.
    bool m_bInTable = true;
    // The context went with the program: no one deletes its name.
    bool m_bLost = false;
};

class xCGlProgramShares
{
public:
    xCGlProgramShares() = default;
    xCGlProgramShares(xCGlProgramShares const&) = delete;
    xCGlProgramShares& operator=(xCGlProgramShares const&) = delete;
    ~xCGlProgramShares();

    // The key of a program: for each text, the define lines (from the
    // "-DNAME=VALUE" compile arguments, null-terminated) whose names it or
    // a define's value uses as a word, then the text itself.
    static std::string BuildKey(char const* const* defines, xCTStr<char> const& vertexText,
                                xCTStr<char> const& pixelText);

    // The program linked under the key, with one user more; null when none.
    xSGlSharedProgram* Acquire(std::string const& key);
    // A program just linked (or loaded) under the key, with one user.
    xSGlSharedProgram* Add(std::string const& key, xUInt32 program);
    // One user less, freed with the last: true when the caller should then
    // delete its GL program (never once a context loss took it: a release
    // for the loss hands it out no more).
    bool Release(xSGlSharedProgram* shared, bool contextLost = false);
    // The context is gone with every program: none is handed out again.
    void ContextLost();

    unsigned GetCount() const { return unsigned(m_mPrograms.size()); }

private:
    void _Forget(xSGlSharedProgram& shared);

    std::unordered_map<std::string, xSGlSharedProgram*> m_mPrograms;
};
