// Several ini files read as one: the first file, in the order they were added,
// whose value exists and scans gives the answer.
#pragma once

#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Containers/xVector.h"

class xCConfigFileSet
{
public:
    // Adds the file when it exists; otherwise nothing.
    void AddCfgFile(xCTStr<char> const& path);

    bool ReadFloat(char const* section, char const* key, float& value) const;
    bool ReadBool(char const* section, char const* key, bool& value) const;
    bool ReadInt(char const* section, char const* key, int& value) const;
    bool ReadUInt(char const* section, char const* key, unsigned int& value) const;

    xCTVector<xCConfigFile> const& GetFiles() const { return m_oFiles; }

private:
    template <class T>
    bool _Read(char const* section, char const* key, T& value,
               bool (xCConfigFile::*read)(char const*, char const*, T&) const) const;

    xCTVector<xCConfigFile> m_oFiles;
};
