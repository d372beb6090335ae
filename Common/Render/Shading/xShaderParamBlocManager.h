// The pool of shader parameter bloc definitions that the render module owns,
// sorted by uid; each definition gets the next register index.
#pragma once

#include "Common/Kernel/Containers/xPair.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCShaderParamBlocDef;

class xCShaderParamBlocManager
{
public:
    xCShaderParamBlocManager() = default;
    xCShaderParamBlocManager(xCShaderParamBlocManager const&) = delete;
    xCShaderParamBlocManager& operator=(xCShaderParamBlocManager const&) = delete;
    ~xCShaderParamBlocManager();

    // A new definition of that name and uid, owned by the manager, after
    // every definition whose uid is not greater.
    xCShaderParamBlocDef* RegisterNewDef(xCTStr<char> const& name, unsigned int uid);
    // Takes the definition in the same way; returns its register index.
    unsigned int RegisterDef(xCShaderParamBlocDef& definition);
    // Binary search; null when no definition has the uid.
    xCShaderParamBlocDef* FindByUid(unsigned int uid) const;
    // Removes the definition; does not destroy it.
    void UnregisterDef(xCShaderParamBlocDef& definition);
    // Destroys every definition; the next register index stays.
    void ClearAndFreeAll();

    unsigned int GetCount() const { return m_voDefs.GetCount(); }
    xUInt32 GetNextRegisterIndex() const { return m_u32NextRegisterIndex; }

private:
    void _Insert(xCShaderParamBlocDef& definition);
    // The index of the first pair of a uid above the given one.
    unsigned int _UpperBound(xUInt32 uid) const;

    using xCDefPair = xCTPair<xUInt32, xCShaderParamBlocDef*>;
    xCTVector<xCDefPair> m_voDefs;
    xUInt32 m_u32NextRegisterIndex = 0;
};
