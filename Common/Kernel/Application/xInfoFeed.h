// Info feeds: objects that describe themselves as named properties and files
// for reports, kept in one global list ordered by their order value.
#pragma once

#include "Common/Kernel/Containers/xPair.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

class xIInfoFeedParam;

class xIInfoFeed
{
public:
    explicit xIInfoFeed(xInt32 order) : m_iOrder(order) {}
    xIInfoFeed(xIInfoFeed const&) = delete;
    xIInfoFeed& operator=(xIInfoFeed const&) = delete;

    virtual xCTStr<char> GetFeedName() const = 0;
    virtual void AppendFeed(xIInfoFeedParam& param) const = 0;
    // Leaves the global list.
    virtual ~xIInfoFeed();

    xInt32 GetOrder() const { return m_iOrder; }
    // Before the first feed of a lower or equal order: among equal orders the
    // newest registration comes first.
    void Register();
    // Removes the first occurrence.
    void Unregister();
    bool IsRegistered() const;

    // Highest order first. Never destroyed, so feeds that outlive the other
    // globals can still leave it.
    static xCTVector<xIInfoFeed const*>& GetAllFeeds();

private:
    xInt32 m_iOrder;
};

// The receiver of a feed's description.
class xIInfoFeedParam
{
public:
    virtual void AddFile(xCTStr<char> const& name, xCTStr<char> const& path, bool flag) = 0;
    virtual void AddProperty(xCTStr<char> const& name, xCTStr<char> const& value) = 0;
    virtual ~xIInfoFeedParam() {}

    // "true" or "false".
    void AddBooleanProperty(xCTStr<char> const& name, bool value);
    // The text formatter's default form of each type.
    void AddIntegerProperty(xCTStr<char> const& name, xUInt value);
    void AddIntegerProperty(xCTStr<char> const& name, xInt value);
    void AddFloatProperty(xCTStr<char> const& name, xFloat value);
};

// A named value, described as the property "Value". It does not register by itself.
class xCBasicInfoFeed : public xIInfoFeed
{
public:
    xCBasicInfoFeed() : xIInfoFeed(0) {}
    explicit xCBasicInfoFeed(xCTStr<char> const& name) : xIInfoFeed(0), m_sName(name) {}
    xCBasicInfoFeed(xCTStr<char> const& name, xCTStr<char> const& value) : xIInfoFeed(0), m_sName(name), m_sValue(value)
    {
    }

    xCTStr<char> GetFeedName() const override { return m_sName; }
    void AppendFeed(xIInfoFeedParam& param) const override;

    xCTString<char> const& GetName() const { return m_sName; }
    xCTString<char> const& GetValue() const { return m_sValue; }
    void SetName(xCTStr<char> const& name) { m_sName = name; }
    void SetValue(xCTStr<char> const& value) { m_sValue = value; }

private:
    xCTString<char> m_sName;
    xCTString<char> m_sValue;
};

// Keeps what it receives: (name, path) of files and (name, value) of properties.
class xCBasicInfoFeedParam : public xIInfoFeedParam
{
public:
    using xCEntries = xCTVector<xCTPair<xCTString<char>, xCTString<char>>>;

    void AddFile(xCTStr<char> const& name, xCTStr<char> const& path, bool flag) override;
    void AddProperty(xCTStr<char> const& name, xCTStr<char> const& value) override;

    xCEntries const& GetFiles() const { return m_aFiles; }
    xCEntries const& GetProperties() const { return m_aProperties; }

private:
    xCEntries m_aFiles;
    xCEntries m_aProperties;
};

// Writes what it receives as lines of a text it refers to.
class xCStringInfoFeedParam : public xIInfoFeedParam
{
public:
    explicit xCStringInfoFeedParam(xCTString<char>& target) : m_rTarget(target) {}

    // " * name : 'path'" and a newline.
    void AddFile(xCTStr<char> const& name, xCTStr<char> const& path, bool flag) override;
    // " * name : value" and a newline.
    void AddProperty(xCTStr<char> const& name, xCTStr<char> const& value) override;

    // Every registered feed in list order: the header ("\n==== " when empty),
    // " (order) ", the name, the footer (" ====\n" when empty), then its description.
    static void AppendAllFeeds(xCTString<char>& out, xCTStr<char> const& header, xCTStr<char> const& footer);

private:
    xCTString<char>& m_rTarget;
};
