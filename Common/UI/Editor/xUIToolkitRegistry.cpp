// Registrations of the toolkit that belong to no class's own unit: the font
// reference type, which the label, button and text-style fields hold.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Render/Text/xFont.h"

xREGISTER_CLASS(xCTResourceRef<xCFont>);
