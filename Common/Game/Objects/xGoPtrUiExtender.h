// The extension point through which names that are not objects of a level
// are offered where a game-object reference is picked. Extenders join a
// global list; the system registers none.
#pragma once

#include "Common/Kernel/Containers/xGlobalListNode.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

class xIMetaClass;

// One offered name and the class of what it names.
struct xCGoPtrUiExtenderEntry
{
    xCTString<char> m_sName;
    xIMetaClass const* m_pMetaClass = nullptr;
};

class xIGoPtrUiExtender : public xCTGlobalListNode<xIGoPtrUiExtender>
{
public:
    virtual ~xIGoPtrUiExtender() = default;
    // Adds the names offered for the context; the base adds nothing.
    virtual void GetGlobalObjectNames(xCTStr<char> const& context, xCTVector<xCGoPtrUiExtenderEntry>& entries);
};
