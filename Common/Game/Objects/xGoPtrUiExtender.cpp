// The game-object reference name extender: the base offers nothing.
#include "Common/Game/Objects/xGoPtrUiExtender.h"

void xIGoPtrUiExtender::GetGlobalObjectNames(xCTStr<char> const&, xCTVector<xCGoPtrUiExtenderEntry>&) {}
