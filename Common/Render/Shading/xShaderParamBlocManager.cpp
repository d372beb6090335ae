// The pool of shader parameter bloc definitions.
#include "Common/Render/Shading/xShaderParamBlocManager.h"

#include "Common/Render/Shading/xShaderParamBloc.h"

// Keeps the owned definitions in one vector sorted by uid, which every insertion and search relies
// on. Registered definitions must come from new, because the manager deletes those it still holds
// when it is cleared or destroyed; one that is to outlive it must be unregistered first.
xCShaderParamBlocManager::~xCShaderParamBlocManager() { ClearAndFreeAll(); }

xCShaderParamBlocDef* xCShaderParamBlocManager::RegisterNewDef(xCTStr<char> const& name, unsigned int uid)
{
    xCShaderParamBlocDef* const pDef = new xCShaderParamBlocDef();
    pDef->Configure(name, uid);
    RegisterDef(*pDef);
    return pDef;
}

unsigned int xCShaderParamBlocManager::RegisterDef(xCShaderParamBlocDef& definition)
{
    // Indices start at 0 and are not reused, even after definitions are removed.
    unsigned int const uIndex = m_u32NextRegisterIndex++;
    definition.SetRegisterIndex(uIndex);
    _Insert(definition);
    return uIndex;
}

unsigned int xCShaderParamBlocManager::_UpperBound(xUInt32 uid) const
{
    unsigned int uLo = 0;
    unsigned int uHi = m_voDefs.GetCount();
    while (uLo < uHi)
    {
        unsigned int const uMid = (uLo + uHi) / 2;
        // Equal uids move the lower bound up, so the result lies past all of them. For uids 3, 5,
        // 5, 9 and uid 5, uMid 2 gives uLo 3, uMid 3 gives uHi 3, and 3 is returned.
        if (m_voDefs[uMid].m_tKey <= uid)
            uLo = uMid + 1;
        else
            uHi = uMid;
    }
    return uLo;
}

void xCShaderParamBlocManager::_Insert(xCShaderParamBlocDef& definition)
{
    m_voDefs.InsertCopy(_UpperBound(definition.GetUid()), xCDefPair(definition.GetUid(), &definition));
}

xCShaderParamBlocDef* xCShaderParamBlocManager::FindByUid(unsigned int uid) const
{
    unsigned int const uAt = _UpperBound(uid);
    // The pair just before the bound is the last one with this uid, so among duplicates the latest
    // registered wins. The test for 0 keeps uAt - 1 from wrapping.
    return uAt > 0 && m_voDefs[uAt - 1].m_tKey == uid ? m_voDefs[uAt - 1].m_tValue : nullptr;
}

void xCShaderParamBlocManager::UnregisterDef(xCShaderParamBlocDef& definition)
{
    for (unsigned int i = 0; i < m_voDefs.GetCount(); ++i)
    {
        // Another definition of the same uid stays.
        if (m_voDefs[i].m_tValue != &definition)
            continue;
        m_voDefs.Remove(i);
        return;
    }
}

void xCShaderParamBlocManager::ClearAndFreeAll()
{
    for (xCDefPair const& rPair : m_voDefs)
        delete rPair.m_tValue;
    m_voDefs.Clear();
}
