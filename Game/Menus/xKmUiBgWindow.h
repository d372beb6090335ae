// The full-screen veil behind boxes and menu layouts: a black backdrop that
// fades in when given a parent, lays its child out with fixed margins and
// deletes itself once faded out after HideAndDelete.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/UI/xUIWindow.h"
#include "Game/App/xKmClassTable.h"

class xCKmUiBgWindow : public xCUIWindow
{
    xMETA_CLASS(xCKmUiBgWindow, xCUIWindow, xKmClassId("xCKmUiBgWindow"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Fades over 0.5 s and does not take the focus when clicked.
    xCKmUiBgWindow();
    // A pending deletion check leaves the desktop's update calls.
    ~xCKmUiBgWindow() override;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    // Margins 50 pixels left and right, 10 top and bottom.
    void OnChildAdded(xCUIWindow& child) override;
    // With a parent: fills it, then fades in from hidden.
    void OnParentChanged() override;
    // A pending deletion check follows the window to its new desktop.
    void OnDesktopChanged(xCUIDesktop* previous) override;
    void Draw(xCUiDrawer& drawer) override;

    // Fades out, then deletes itself.
    void HideAndDelete();
    void UpdateCheckToDelete(xSTime const& time);

    bool IsDeletePending() const { return m_bDeletePending; }
    void SetDrawVeil(bool on) { m_bDrawVeil = on; }

private:
    void _RemoveCheck();

    bool m_bDeletePending = false;
    // Where the deletion check was registered (the window may have left it since).
    xCUIDesktop* m_pCheckDesktop = nullptr;
    bool m_bDrawVeil = true;
};
