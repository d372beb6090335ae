// Field-tagged variants.
#include "Common/Basis/xRecVariant.h"

#include "Common/Basis/xMetaField.h"

// Allows a write only with a field that is not read-only and itself agrees; the null test comes
// first to protect the calls after it.
bool xCRecVariant::CanSetValue() const { return m_pField && !m_pField->IsReadOnly() && m_pField->_CanSetValue(); }
