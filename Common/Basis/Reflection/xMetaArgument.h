// One argument of a reflected method or function: its value type, its unit
// and its name (given by the registration of the method).
#pragma once

#include "Common/Basis/Reflection/xMetaItem.h"
#include "Common/Kernel/Locale/xUnit.h"

class xIMetaType;

class xCMetaArgument : public xIMetaItem
{
public:
    // Both constructor flags set, a dynamic id.
    xCMetaArgument();

    xSMetaItemType::EType GetItemType() const override { return xSMetaItemType::eArgument; }

    xIMetaType const* GetValueType() const { return m_pValueType; }
    void SetValueType(xIMetaType const* type) { m_pValueType = type; }
    xCUnitConvert const& GetUnitConvert() const { return m_oUnitConvert; }
    xCUnitConvert& GrabUnitConvert() { return m_oUnitConvert; }
    xUInt64 GetData() const { return m_u64Data; }
    void SetData(xUInt64 data) { m_u64Data = data; }

private:
    xIMetaType const* m_pValueType;
    xCUnitConvert m_oUnitConvert;
    xUInt64 m_u64Data;
};
