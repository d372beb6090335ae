// The typed reader of one ini file through which every subsystem reads its
// settings. It keeps only the path: every read opens the file, scans it and
// closes it. A section argument may list alternatives separated by "|", tried
// in order; the first that holds a readable value answers.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

class xCColor;
template <class T>
class xCTInterval;

class xCConfigFile
{
public:
    // The default given to the reader to mark a missing key; a value of
    // exactly this text reads as missing.
    static constexpr char const* c_szNotFound = "~*NOT~FOUND*~";

    xCConfigFile() = default;

    // Keeps the path when the file exists; otherwise changes nothing.
    bool Open(xCTStr<char> const& path);
    void Close() { m_sPath = xCTStr<char>(); }
    bool IsOpen() const { return !m_sPath.IsEmpty(); }
    xCTString<char> const& GetPath() const { return m_sPath; }

    // The value of the key in the first alternative section that has it whole
    // (a value of size - 2 characters or more may have been cut: it counts
    // as not read).
    bool _ReadValueFromIniFile(char const* section, char const* key, char* buffer, unsigned int size) const;
    // The same for one section name, taken as it stands.
    bool __ReadValueFromIniFile(char const* section, char const* key, char* buffer, unsigned int size) const;
    bool _WriteValueToIniFile(char const* section, char const* key, char const* value);

    // Typed reads: false when the file is not open, the key is missing, the
    // value has 126 characters or more or does not scan. A read that scans
    // only some of its values has already set the leading outputs.
    bool ReadUInt(char const* section, char const* key, unsigned int& value) const;
    bool ReadUInt(char const* section, char const* key, unsigned int& a, unsigned int& b) const;
    bool ReadUInt(char const* section, char const* key, unsigned int& a, unsigned int& b, unsigned int& c) const;
    bool ReadInt(char const* section, char const* key, int& value) const;
    bool ReadInt(char const* section, char const* key, int& a, int& b) const;
    bool ReadInt(char const* section, char const* key, int& a, int& b, int& c) const;
    bool ReadFloat(char const* section, char const* key, float& value) const;
    bool ReadFloat(char const* section, char const* key, float& a, float& b) const;
    bool ReadFloat(char const* section, char const* key, float& a, float& b, float& c) const;
    bool ReadFloat(char const* section, char const* key, float& a, float& b, float& c, float& d) const;
    // One value sets both ends; the interval changes only on success.
    bool ReadFloatInterval(char const* section, char const* key, xCTInterval<float>& interval) const;
    // Red, green, blue and alpha.
    bool ReadColor(char const* section, char const* key, xCColor& color) const;
    // Any non-zero integer is true; the output changes only on success.
    bool ReadBool(char const* section, char const* key, bool& value) const;
    // At most 1021 characters.
    bool ReadString(char const* section, char const* key, xCTString<char>& value) const;

    float ReadOrDefaultFloat(char const* section, char const* key, float defaultValue) const;
    xCTString<char> ReadOrDefaultString(char const* section, char const* key, xCTStr<char> const& defaultValue) const;

private:
    xCTString<char> m_sPath;
};
