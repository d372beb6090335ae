// The root of everything reflection describes (classes, types built from
// classes, members, method arguments, enumeration values): a name, a label, a
// numeric id, a word of item flags and owned user data.
#pragma once

#include "Common/Basis/Reflection/xMetaItemFlags.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"

class xIMetaItemUserData;
class xIIconMetaItemUserDataApi;

// The user-data id of an item's editor icon.
inline constexpr xUInt32 c_uIconTextureMetaItemUserDataId = 14860;

class xIMetaItem
{
public:
    // The item flags start with eFirst and eSecond as given.
    xIMetaItem(bool first, bool second, xUInt32 id);
    xIMetaItem(xIMetaItem const&) = delete;
    xIMetaItem& operator=(xIMetaItem const&) = delete;
    virtual ~xIMetaItem();

    // Empties name and label and destroys the user data.
    virtual void Clear();
    virtual xSMetaItemType::EType GetItemType() const = 0;
    // A constant text is shared, anything else copied.
    virtual void SetName(xCTStr<char> const& name);
    virtual void SetLabel(xCTStr<char> const& label);

    xCTString<char> const& GetName() const { return m_sName; }
    // The label, or the name when the label is empty.
    xCTStr<char> const& GetLabel() const { return m_sLabel.IsEmpty() ? m_sName : m_sLabel; }
    bool HasLabel() const { return !m_sLabel.IsEmpty(); }
    xCTString<char>& GrabLabel() { return m_sLabel; }

    xUInt32 GetId() const { return m_u32Id; }
    void SetId(xUInt32 id) { m_u32Id = id; }

    xUInt32 GetItemFlags() const { return m_u32ItemFlags; }
    // True when every given bit is set.
    bool HasItemFlags(xUInt32 flags) const { return (m_u32ItemFlags & flags) == flags; }
    void SetItemFlags(xUInt32 flags, bool set) { m_u32ItemFlags = set ? (m_u32ItemFlags | flags) : (m_u32ItemFlags & ~flags); }

    // Help and icon texts are not kept on this platform.
    void SetHelp(xCTStr<char> const&) {}
    xCTStr<char> const& GetHelp() const { return c_sEmptyA; }
    bool HasHelp() const { return false; }
    void SetIcon(xCTStr<char> const&) {}
    xCTStr<char> const& GetIcon() const { return c_sEmptyA; }
    bool HasIcon() const { return false; }

    // User data, in insertion order. AddUserData takes ownership of the entry.
    xIMetaItemUserData& AddUserData(xIMetaItemUserData& data);
    xCTVector<xIMetaItemUserData*> const& GetUserData() const { return m_vpUserData; }
    xCTVector<xIMetaItemUserData*>& GrabUserData() { return m_vpUserData; }
    // The first entry with the id, or null.
    xIMetaItemUserData* FindUserData(xUInt32 id) const;
    // Destroys the first entry with the id; nothing when there is none.
    void RemoveUserDataValue(xUInt32 id);
    // The editor-icon entry, or null.
    xIMetaItemUserData* GetIconData() const { return FindUserData(c_uIconTextureMetaItemUserDataId); }

    // Installs the object that supplies the editor icons of items.
    static void SetIconApi(xIIconMetaItemUserDataApi* api);

    // Ids for items registered without one: 0xFFFFFFFF, then 0xFFFFFFFE and so
    // on downwards, far from the small constant ids.
    static xUInt32 GetNewDynamicId();

    // The name without leading "_", then without "Ui", "UI", "Sc" and "SC",
    // each tested once in this order, then without leading "_" again: a view
    // into the text. UiSc_Foo gives Foo.
    static xCTStr<char> GetCleanName(xCTStr<char> const& text);
    // Appends a readable label made from an identifier: the first character in
    // upper case, a space before each digit and before each further capital
    // (put in lower case), a space for each "_". MaxHP gives "Max h p".
    static void BuildDummyLabel(xCTStr<char> const& text, xCTString<char>& label);

protected:
    xCTString<char> m_sName;
    xCTString<char> m_sLabel;
    xUInt32 m_u32Id;
    xUInt32 m_u32ItemFlags;
    xCTVector<xIMetaItemUserData*> m_vpUserData;

private:
    void _DestroyUserData(bool clearFirst);

    static xUInt32 ms_u32NextDynamicId;
};

extern xIIconMetaItemUserDataApi* g_pIconMetaItemUserDataApi;

// The text form of an item, driven by the placeholder's code (empty: "l(i)"):
// "i" the id, "l" the label (the name when empty), "n" the name, "x" the
// item's address in hexadecimal; any other character stands for itself.
template <class TChar>
void _xFormatMetaItem(xIMetaItem const& item, xCTString<TChar>& out, xITypeFormatParam& param);

template <class TChar>
struct xSTStringFormat<xIMetaItem, TChar>
{
    static void Format(xIMetaItem const& item, xCTString<TChar>& out, xITypeFormatParam& param)
    {
        _xFormatMetaItem(item, out, param);
    }
};
