// Which cine bloc currently controls a game object: blocs that drive the
// object take the control and give it back; the object asks whether any does.
#pragma once

class xCKmGoControl
{
public:
    void Take() { ++m_uCount; }
    void Release()
    {
        if (m_uCount > 0)
            --m_uCount;
    }
    bool IsAnyCurrent() const { return m_uCount > 0; }

private:
    unsigned m_uCount = 0;
};
