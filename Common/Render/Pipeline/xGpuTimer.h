// A named GPU timer in a tree: the back end measures between Start and Stop;
// a parent without a measure of its own reports the sum of its children.
#pragma once

#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Strings/xString.h"

class xCGpuTimer : public xCTNodeListNode<xCGpuTimer>
{
public:
    // Joins the parent's children, at the end.
    explicit xCGpuTimer(xCTStr<char> const& name, xCGpuTimer* parent = nullptr);
    xCGpuTimer(xCGpuTimer const&) = delete;
    xCGpuTimer& operator=(xCGpuTimer const&) = delete;
    // Leaves the parent and lets the children go.
    ~xCGpuTimer();

    // Forwarded to the render module.
    void Start();
    void Stop();
    // The result, asked of the render module unless it is ready.
    float GetResultMs();
    // The same; a result of exactly 0 gives the sum of the children's.
    float GetResultRecMs();

    xCTString<char> const& GetName() const { return m_sName; }
    xCGpuTimer* GetParent() const { return m_pParent; }
    xCTNodeList<xCGpuTimer> const& GetChildren() const { return m_oChildren; }

    // The root of the tree, "Root", built at load with no children.
    static xCGpuTimer ms_oRoot;

    // Written by the back end.
    void* m_pDeviceData = nullptr;
    double m_dResultMs = 0.0;
    bool m_bResultReady = false;

private:
    void _FetchResult();

    xCTString<char> m_sName;
    xCGpuTimer* m_pParent;
    xCTNodeList<xCGpuTimer> m_oChildren;
};

// The renderer's build information at start-up: nothing is recorded on this
// platform (priority 3000).
void _xRenderBuildInfos(bool start);
