// Line graphs of integer samples for debug windows: each graph keeps a ring
// of samples, the change per step of a counter when differential.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/UI/xUIWindow.h"

class xCUI2DBoardGraph
{
public:
    // A capacity of 0 stores nothing.
    void AddPoint(xInt32 value);

    xCTVector<xInt32> m_vi32Samples;
    xCColor m_oColor{1.0f, 1.0f, 1.0f, 1.0f};
    unsigned m_uCapacity = 50;
    xInt32 m_i32LastValue = 0;
    unsigned m_uPointsAdded = 0;
    bool m_bDifferential = true;
};

class xCUI2DBoard : public xCUIWindow
{
    xMETA_CLASS(xCUI2DBoard, xCUIWindow, 5757);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void Draw(xCUiDrawer& drawer) override;

    xCUI2DBoardGraph& AddGraph(xCColor const& colour, bool differential, unsigned capacity);
    xCTVector<xCUI2DBoardGraph*> const& GetGraphs() const { return m_vpGraphs; }

    xCUI2DBoard() = default;
    ~xCUI2DBoard() override;

private:
    // Pointers, so a graph handed out stays where it is.
    xCTVector<xCUI2DBoardGraph*> m_vpGraphs;
};
