// The editor-control hook that engine objects call: whether the attached
// editor has an object selected, and a request to refresh its property grid.
// An editor installs itself by constructing its own control (the singleton);
// without one, nothing is selected and refreshing does nothing.
#pragma once

#include "Common/Kernel/Memory/xSingleton.h"

class xISerializable;

class xCUiEditorControl : public xCTSingleton<xCUiEditorControl>
{
public:
    xCUiEditorControl() = default;
    virtual ~xCUiEditorControl() = default;

    virtual bool IsObjectSelected(xISerializable const&) const { return false; }
    virtual void RefreshPropGrid() {}

    // Through the installed control, if any.
    static bool IsSelected(xISerializable const& object)
    {
        xCUiEditorControl const* const pControl = GetInstance();
        return pControl && pControl->IsObjectSelected(object);
    }
    static void RefreshPropGridIfSelected(xISerializable const& object)
    {
        xCUiEditorControl* const pControl = GetInstance();
        if (pControl && pControl->IsObjectSelected(object))
            pControl->RefreshPropGrid();
    }
};
