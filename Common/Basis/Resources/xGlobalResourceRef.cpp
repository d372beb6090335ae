// The global references' list walks.
#include "Common/Basis/Resources/xGlobalResourceRef.h"

// Runs group operations over a global list of process-wide resource references. InitializeAll has
// to come before LoadAll for references built as globals, because Initialize gives them the
// resource class that was not yet registered at construction.
xIGlobalResourceRef::xIGlobalResourceRef(unsigned group, xIMetaClass const* resourceClass)
    : m_oReference(resourceClass), m_uGroup(group)
{
}

xIGlobalResourceRef::xIGlobalResourceRef(unsigned group, xCTStr<char> const& archive, xCTStr<char> const& path,
                                         xIMetaClass const* resourceClass)
    : m_oReference(archive, path, resourceClass), m_uGroup(group)
{
}

xIGlobalResourceRef::xIGlobalResourceRef(xIGlobalResourceRef const& other)
    : xCTGlobalListNode(other), m_oReference(other.m_oReference.GetResourceClass()), m_uGroup(other.m_uGroup)
{
}

xIGlobalResourceRef::~xIGlobalResourceRef() = default;

namespace
{
template <class F>
void _ForEach(F const& call)
{
    xIGlobalResourceRef::xSList* const pList = xIGlobalResourceRef::GetGlobalList();
    // There may be no list at all, in which case nothing is called.
    if (!pList)
        return;
    for (xIGlobalResourceRef* p = pList->m_pFirst; p && p != xIGlobalResourceRef::GetEnd();)
    {
        // The successor is read before the call, so the call may unlink or destroy the current
        // node, but not the next one.
        xIGlobalResourceRef* const pNext = p->GetNext();
        call(*p);
        p = pNext;
    }
}
} // namespace

void xIGlobalResourceRef::InitializeAll()
{
    _ForEach([](xIGlobalResourceRef& r) { r.Initialize(); });
}

void xIGlobalResourceRef::TerminateAll()
{
    _ForEach([](xIGlobalResourceRef& r) { r.Destroy(); });
}

void xIGlobalResourceRef::LoadAll(unsigned group, xCRscRequest const& request)
{
    _ForEach([&](xIGlobalResourceRef& r) {
        if (r.m_uGroup == group && !r.m_oReference.IsEmpty())
            r.Load(request);
    });
}

void xIGlobalResourceRef::UnloadAll(unsigned group)
{
    _ForEach([&](xIGlobalResourceRef& r) {
        // Empty references are not filtered out here, unlike in LoadAll.
        if (r.m_uGroup == group)
            r.Unload();
    });
}
