// Which cine bloc currently drives a controllable game object: a bloc that
// starts driving it becomes the controller (replacing any other), and gives
// the control back only while it is still the controller, so overlapping
// blocs hand the object over without the first undoing the second.
#pragma once

class xISerializable;

class xCKmGoControl
{
public:
    void _SetCurrent(xISerializable const& owner, bool current)
    {
        if (current)
            m_pCurrent = &owner;
        else if (m_pCurrent == &owner)
            m_pCurrent = nullptr;
    }
    bool IsCurrent(xISerializable const& owner) const { return m_pCurrent == &owner; }
    bool IsAnyCurrent() const { return m_pCurrent != nullptr; }

private:
    xISerializable const* m_pCurrent = nullptr;
};
