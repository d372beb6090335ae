// The pad-test state: a window over the whole desktop showing the live state
// of the first pad, until Esc or another close key.
#pragma once

#include "Common/UI/Layouts/xAutoPopGs.h"
#include "Game/App/xKmClassTable.h"
#include "Game/App/xKmKindClass.h"

class xCUiInputPadTestWindow;

class xCWInputPadTestGs : public xIAutoPopGs
{
    xMETA_ABSTRACT_CLASS(xCWInputPadTestGs, xIAutoPopGs, xKmClassId("xCWInputPadTestGs"));

public:
    // Esc among the close keys.
    xCWInputPadTestGs();
    ~xCWInputPadTestGs() override;

    void OnEnter(xSTime const& time) override;
    void OnExit(xSTime const& time) override;

    xCUiInputPadTestWindow* GetWindow() const { return m_pWindow; }

private:
    void _DeleteWindow();

    xCUiInputPadTestWindow* m_pWindow = nullptr;
};

xKM_KIND_ONLY_CLASS(xCWInputPadTestGs);
