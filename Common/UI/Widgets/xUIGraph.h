// A picture showing the dynamic texture that its data source fills; without
// a source it draws nothing.
#pragma once

#include "Common/UI/xUIPicture.h"

class xCUIGraph : public xCUIPicture
{
    xMETA_CLASS(xCUIGraph, xCUIPicture, 5767);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCUIGraph();

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void Draw(xCUiDrawer& drawer) override;

    void SetDataSource(void* source) { m_pDataSource = source; }
    void* GetDataSource() const { return m_pDataSource; }
    void SetNeedsRefresh() { m_bNeedsRefresh = true; }
    bool NeedsRefresh() const { return m_bNeedsRefresh; }

private:
    void* m_pDataSource = nullptr;
    bool m_bNeedsRefresh = false;
};
