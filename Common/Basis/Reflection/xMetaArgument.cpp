// Arguments of reflected methods and functions.
#include "Common/Basis/Reflection/xMetaArgument.h"

xCMetaArgument::xCMetaArgument() : xIMetaItem(true, true, GetNewDynamicId()), m_pValueType(nullptr), m_u64Data(0)
{
}
