// The used-resource cache: the text file at the resource root that lists,
// record by record, each archive, entry and cooked-file pattern the game uses.
#pragma once

#include "Common/Kernel/Strings/xStr.h"

class xCArchiveManager;

class xCUsedResourceCache
{
public:
    static constexpr unsigned c_uLineCapacity = 1024;

    // Builds the manager's archives and entries from the file. The file is
    // required while the cache is in use: a missing file or a cut record is
    // logged, naming the file and the switches that turn the cache off, and
    // stops the program.
    static bool Read(xCArchiveManager& manager, xCTStr<char> const& file);
    // The reader under Read: builds what the text's records list. False, with
    // the reason, at a cut record; the records before it stay built.
    static bool ReadText(xCArchiveManager& manager, xCTStr<char> const& text, char const*& reason);
};
