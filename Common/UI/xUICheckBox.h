// A tri-state check box: a picture of the box and a label side by side. A
// release of the left button over it toggles it (undetermined becomes
// checked) and reports the click through the click call and a value change.
#pragma once

#include "Common/Math/Values/xTriBool.h"
#include "Common/UI/xUILayoutWindow.h"

class xCUILabel;
class xCUIPicture;

class xCUICheckBox : public xCUILayoutWindow
{
    xMETA_CLASS(xCUICheckBox, xCUILayoutWindow, 5764);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The skin cells of the unchecked and checked box.
    static constexpr xInt32 c_iUncheckedCellX = 0;
    static constexpr xInt32 c_iCheckedCellX = 25;
    static constexpr xInt32 c_iCellY = 301;
    static constexpr xInt32 c_iCellSize = 25;

    xCUICheckBox();

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void OnMouseEvent(xCUIEvent& event) override;
    void SetTitle(xCTStr<char> const& title) override;
    void SetTextColor(xCColor const& colour) override;

    void SetChecked(xCTriBool::EType state);
    void SetChecked(bool checked) { SetChecked(checked ? xCTriBool::True : xCTriBool::False); }
    bool IsChecked() const { return m_oState.GetValue() == xCTriBool::True; }
    xCTriBool::EType GetCheckState() const { return m_oState.GetValue(); }
    void SetTogglesOnClick(bool on) { m_bToggles = on; }
    bool GetTogglesOnClick() const { return m_bToggles; }
    void SetCheckColor(xCColor const& colour);
    // Shows the state on the picture.
    void UpdCheckStatus();
    xCUIPicture* GetPicture() const { return m_pPicture; }
    xCUILabel* GetLabel() const { return m_pLabel; }

    xCTCall1<xCUIEvent&> m_oOnClick;

private:
    xCTriBool m_oState{xCTriBool::False};
    bool m_bToggles = true;
    xCUIPicture* m_pPicture;
    xCUILabel* m_pLabel;
};
