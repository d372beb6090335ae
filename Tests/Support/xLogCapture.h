// Collects what the system log receives while a test runs.
#pragma once

#include "xHost/xHostLog.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

// Takes over the host log's sink for as long as an xCLogCapture lives and keeps each message it is
// handed. The static callback gets its object back from the data pointer and appends under the
// mutex. The readers search a copy made under the same mutex, so a message may arrive while a test
// walks the lines.
struct xSLogLine
{
    int m_iPriority;
    std::string m_sTag;
    std::string m_sText;
};

class xCLogCapture
{
public:
    xCLogCapture() { xHost::SetLogSink(&Receive, this); }
    ~xCLogCapture() { xHost::SetLogSink(nullptr, nullptr); }
    // The sink holds this object's address, so a copy would not be registered, and its destructor
    // would remove the original's sink.
    xCLogCapture(xCLogCapture const&) = delete;
    xCLogCapture& operator=(xCLogCapture const&) = delete;

    std::vector<xSLogLine> GetLines() const
    {
        std::lock_guard<std::mutex> const oLock(m_oProtect);
        return m_vLines;
    }
    std::vector<std::string> GetTexts() const
    {
        std::vector<std::string> vTexts;
        for (xSLogLine const& oLine : GetLines())
            vTexts.push_back(oLine.m_sText);
        return vTexts;
    }
    // Compares whole texts; Find accepts a part of one.
    bool Has(std::string const& text) const
    {
        std::vector<std::string> const vTexts = GetTexts();
        return std::find(vTexts.begin(), vTexts.end(), text) != vTexts.end();
    }
    // The first line holding the text; false when none does.
    bool Find(std::string const& part, xSLogLine& line) const
    {
        for (xSLogLine const& oLine : GetLines())
            if (oLine.m_sText.find(part) != std::string::npos)
            {
                line = oLine;
                return true;
            }
        return false;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> const oLock(m_oProtect);
        m_vLines.clear();
    }

private:
    static void Receive(int priority, char const* tag, char const* text, void* data)
    {
        xCLogCapture& oCapture = *static_cast<xCLogCapture*>(data);
        std::lock_guard<std::mutex> const oLock(oCapture.m_oProtect);
        oCapture.m_vLines.push_back({priority, tag, text});
    }

    mutable std::mutex m_oProtect;
    std::vector<xSLogLine> m_vLines;
};
