// Field-tagged variants.
#include "Common/Basis/Values/xRecVariant.h"

#include "Common/Basis/Reflection/xMetaField.h"

// A missing or read-only field answers false before _CanSetValue is asked.
bool xCRecVariant::CanSetValue() const { return m_pField && !m_pField->IsReadOnly() && m_pField->_CanSetValue(); }
