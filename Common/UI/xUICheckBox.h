// A check box as far as the engine's debug window uses one: its checked
// state. The debug tools make them; the GL engine mirrors flags into them.
#pragma once

class xCUICheckBox
{
public:
    void SetChecked(bool checked) { m_bChecked = checked; }
    bool IsChecked() const { return m_bChecked; }

private:
    bool m_bChecked = false;
};
